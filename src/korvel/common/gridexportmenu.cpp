#include "gridexportmenu.h"

#include "ui/controls/popupmenu.h"

#include <QWidget>

namespace korvel {

TGridExportMenu::TGridExportMenu(QWidget* form, TAdvStringGrid* grid, THeaderControl* header)
    : QObject(form), grid_(grid), header_(header), menu_(new TPopupMenu(form)) {
  menu_->setObjectName("PMGridExport");
  menu_->AddItem("MSWordrtf1", "Экспорт таблицы в MS Word (.rtf)");
  menu_->AddItem("MSExcelxls1", "Экспорт таблицы в MS Excel (.xls)");
  menu_->AddItem("MenuItem1", "Экспорт таблицы в Acrobat (.pdf)");
}

} // namespace korvel
