#pragma once
// The export menu of a grid (right click into its cells): the grid as shown,
// to a word-processor, spreadsheet (XLS, or XLSX from the fourth item) or
// PDF file on the desktop, named after the header strip above the grid,
// replaced without asking and opened in its application.

#include "export/advgridio.h"

#include <QObject>
#include <QString>

#include <functional>

class TAdvStringGrid;
class THeaderControl;
class TPopupMenu;
class QWidget;

namespace korvel {

class TGridExportMenu : public QObject {
  Q_OBJECT

public:
  // header: the strip whose first section names the exported file.
  TGridExportMenu(QWidget* form, TAdvStringGrid* grid, THeaderControl* header);

  TPopupMenu* PMGridExport() const { return menu_; }

  // The items' actions.
  void MSWordrtf1Click();
  void MSExcelxls1Click();
  void MenuItem1Click();
  void MSExcelxlsx1Click();

  // The header's first section trimmed, or "Empty Caption" when blank.
  QString ExportCaption() const;
  // Desktop + the caption made a plain file name + extension (".xls").
  QString ExportPath(const QString& extension) const;

private:
  void exportTo(const QString& extension, const std::function<void(const QString& path)>& write);

  TAdvStringGrid* grid_;
  THeaderControl* header_;
  TPopupMenu* menu_;
  TAdvGridRTFIO AdvGridRTFIO;
  TAdvGridExcelIO AdvGridExcelIO;
  TAdvGridPDFIO AdvGridPDFIO;
};

} // namespace korvel
