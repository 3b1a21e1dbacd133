#pragma once
// The column menus of a window's main grid and the settings behind them:
// "r<k>" says whether logical column k is shown, "i<k>" where it stands.
// The header strip's popup (PMColShow) shows and hides columns, the title
// popup (PMColHide) hides the clicked one, "Восстановить умолчания" puts
// every column back. A hidden column goes to the end of the data columns;
// the grid's key column always stays last, so the key of a row is always in
// the last column.

#include <QString>

#include <functional>
#include <vector>

class TAdvStringGrid;
class THeaderControl;
class TMenuItem;
class TPopupMenu;
class QWidget;

namespace korvel {

struct GridColumn {
  QString title;         // grid title (multi-line with "\r"); identifies the column
  int width;             // before fitting
  QString menuText = {}; // the column menu's caption; empty: the title
};

class TGridColumns {
public:
  // iniFile is asked at every use: the settings file may change place.
  TGridColumns(QWidget* form, TAdvStringGrid* grid, THeaderControl* header, QString section,
               std::function<QString()> iniFile, std::vector<GridColumn> columns);

  int Count() const { return static_cast<int>(columns_.size()); }
  const GridColumn& Column(int k) const { return columns_[k]; }
  // Grid index of the hidden key column: the last one.
  int KeyColumn() const;

  // Shape, widths, titles and order from the settings, then hides the
  // columns switched off (on a cleared grid).
  void SetUpGrid();
  // Current grid position of logical column k (by its title).
  int Position(int k) const;

  // Menu item checks from the settings.
  void LoadColumnMenu();
  void ColumnMenuClick(TMenuItem* item);
  void HideColumnByHeader(const QString& header);
  void SaveColumnOrder();
  // Shows every column again in the default order (then refill the grid).
  void RestoreDefaults();

  TPopupMenu* PMColShow() const { return pmColShow_; }
  TPopupMenu* PMColHide() const { return pmColHide_; }

  // Called after the defaults are written, to refill the grid.
  void SetOnRestoreDefaults(std::function<void()> handler) { onRestore_ = std::move(handler); }

private:
  int findByTitle(const QString& title) const;
  void hideToEnd(int gridCol);
  void afterMenuChange();

  QWidget* form_;
  TAdvStringGrid* grid_;
  QString section_;
  std::function<QString()> iniFile_;
  std::vector<GridColumn> columns_;
  std::vector<TMenuItem*> items_;
  TPopupMenu* pmColShow_;
  TPopupMenu* pmColHide_;
  std::function<void()> onRestore_;
};

} // namespace korvel
