/*
 * Pops up four export items, each going through exportTo: the file path is built from the header
 * caption on the desktop (home folder if no desktop), its folder is created, the writer runs under
 * a busy cursor, and the file is then opened. The RTF, Excel and PDF writer objects are members
 * tied to the grid at construction, and the caption is read again for every export.
 */
#include "gridexportmenu.h"

#include "func.h"

#include "export/safefilename.h"
#include "shell/folders.h"
#include "shell/openfile.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/headercontrol.h"
#include "ui/controls/popupmenu.h"
#include "ui/cursor.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace korvel {
namespace {

// Used both as the caption of a blank header and as the fallback name for SafeFileName.
const QString kEmptyCaption = QStringLiteral("Empty Caption");

} // namespace

TGridExportMenu::TGridExportMenu(QWidget* form, TAdvStringGrid* grid, THeaderControl* header)
    : QObject(form), grid_(grid), header_(header), menu_(new TPopupMenu(form)), AdvGridRTFIO(grid),
      AdvGridExcelIO(grid), AdvGridPDFIO(grid) {
  menu_->setObjectName("PMGridExport");
  menu_->AddItem("MSWordrtf1", "Экспорт таблицы в MS Word (.rtf)",
                 [this](TMenuItem*) { MSWordrtf1Click(); });
  menu_->AddItem("MSExcelxls1", "Экспорт таблицы в MS Excel (.xls)",
                 [this](TMenuItem*) { MSExcelxls1Click(); });
  menu_->AddItem("MenuItem1", "Экспорт таблицы в Acrobat (.pdf)",
                 [this](TMenuItem*) { MenuItem1Click(); });
  menu_->AddItem("MSExcelxlsx1", "Экспорт таблицы в MS Excel 2007+ (.xlsx)",
                 [this](TMenuItem*) { MSExcelxlsx1Click(); });
}

// header_ may be null or have no sections; both give the fallback caption.
QString TGridExportMenu::ExportCaption() const {
  const QString caption =
      header_ && header_->SectionCount() > 0 ? header_->SectionText(0).trimmed() : QString();
  return caption.isEmpty() ? kEmptyCaption : caption;
}

QString TGridExportMenu::ExportPath(const QString& extension) const {
  QString desktop = Shell::DesktopFolder();
  if (desktop.isEmpty())
    desktop = QDir::homePath();
  return desktop + "/" + exporting::SafeFileName(ExportCaption(), kEmptyCaption) + extension;
}

// The busy cursor is scoped to the write, so it is gone before the file is opened.
void TGridExportMenu::exportTo(const QString& extension,
                               const std::function<void(const QString& path)>& write) {
  const QString path = ExportPath(extension);
  QDir().mkpath(QFileInfo(path).absolutePath());
  {
    TBusyCursor busy;
    write(path);
  }
  Shell::OpenFile(path);
}

void TGridExportMenu::MSWordrtf1Click() {
  exportTo(".rtf", [this](const QString& path) {
    AdvGridRTFIO.SetTitle(ExportCaption());
    AdvGridRTFIO.ExportRTF(path);
  });
}

void TGridExportMenu::MSExcelxls1Click() {
  exportTo(".xls", [this](const QString& path) {
    AdvGridExcelIO.SetSheetName(ExportCaption());
    AdvGridExcelIO.XLSExport(path);
  });
}

void TGridExportMenu::MSExcelxlsx1Click() {
  exportTo(".xlsx", [this](const QString& path) {
    AdvGridExcelIO.SetSheetName(ExportCaption());
    AdvGridExcelIO.XLSXExport(path);
  });
}

// The PDF is written with columns fitted with margin 10 and minimum 40; Restore's destructor
// refits them and ends the update even if Save throws.
void TGridExportMenu::MenuItem1Click() {
  exportTo(".pdf", [this](const QString& path) {
    grid_->BeginUpdate();
    // The grid gets its fitted widths and its update back even when the
    // file cannot be written.
    struct Restore {
      TAdvStringGrid* grid;
      ~Restore() {
        grid->AutoFitColumns(false);
        grid->EndUpdate();
      }
    } restore{grid_};
    AutoSizeColumns(*grid_, 1, 0, 10, 40, -1);
    AdvGridPDFIO.SetHeader(ExportCaption());
    AdvGridPDFIO.Save(path);
  });
}

} // namespace korvel
