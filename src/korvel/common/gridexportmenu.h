#pragma once
// The export menu of a grid (right click into its cells): the grid as shown,
// to a word-processor, spreadsheet or PDF file on the desktop.

#include <QObject>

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

private:
  TAdvStringGrid* grid_;
  THeaderControl* header_;
  TPopupMenu* menu_;
};

} // namespace korvel
