/*
 * Keeps each logical column's visibility and position in an ini section and applies them to the
 * grid. In the grid, column 0 is narrow, data columns take 1..n and the key column n+1; columns
 * are found by their row-0 title, so Position works only after SetUpGrid has written titles and
 * only while titles are unique. Menu handlers write the settings and then adjust the grid inside
 * BeginUpdate/EndUpdate, while RestoreDefaults writes settings only and leaves rebuilding the grid
 * to onRestore_.
 */
#include "gridcolumns.h"

#include "ini/inifile.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/headercontrol.h"
#include "ui/controls/popupmenu.h"

#include <QWidget>

namespace korvel {
namespace {

// Keys count from 1 while k counts from 0: column 0 uses "r1" and "i1".
QString showKey(int k) {
  return "r" + QString::number(k + 1);
}
QString orderKey(int k) {
  return "i" + QString::number(k + 1);
}

} // namespace

TGridColumns::TGridColumns(QWidget* form, TAdvStringGrid* grid, THeaderControl* header,
                           QString section, std::function<QString()> iniFile,
                           std::vector<GridColumn> columns)
    : form_(form), grid_(grid), section_(std::move(section)), iniFile_(std::move(iniFile)),
      columns_(std::move(columns)), pmColShow_(new TPopupMenu(form)),
      pmColHide_(new TPopupMenu(form)) {
  pmColShow_->setObjectName("PMColShow");
  pmColHide_->setObjectName("PMColHide");
  // Items are stored at index k so ColumnMenuClick can map a clicked item back to its column.
  for (int k = 0; k < Count(); ++k)
    items_.push_back(pmColShow_->AddItem(
        showKey(k), columns_[k].menuText.isEmpty() ? columns_[k].title : columns_[k].menuText,
        [this](TMenuItem* item) { ColumnMenuClick(item); }));
  pmColShow_->AddSeparator();
  pmColShow_->AddItem("N2", "Восстановить умолчания", [this](TMenuItem*) { RestoreDefaults(); });
  if (header)
    header->SetPopupMenu(pmColShow_);
}

// With 5 columns the key is column 6 and the grid has 7 columns.
int TGridColumns::KeyColumn() const {
  return Count() + 1;
}

// Column 0 is skipped; the first matching title wins, and -1 means none.
int TGridColumns::findByTitle(const QString& title) const {
  for (int c = 1; c < grid_->ColCount(); ++c)
    if (grid_->Cells(c, 0) == title)
      return c;
  return -1;
}

int TGridColumns::Position(int k) const {
  return findByTitle(columns_[k].title);
}

// Moves the column to the last data column, shifting those behind it left; with 5 columns, hiding
// column 2 moves it to 5 and columns 3..5 to 2..4. A column not found (below 1) is ignored.
void TGridColumns::hideToEnd(int gridCol) {
  if (gridCol < 1)
    return;
  const int last = KeyColumn() - 1;
  if (gridCol != last)
    grid_->MoveColumn(gridCol, last);
  grid_->HideColumn(last);
}

void TGridColumns::SetUpGrid() {
  const TIniFile settings(iniFile_());
  const int n = Count();
  // Positions as stored; a broken set (out of range, twice) gives the defaults.
  std::vector<int> pos(n);
  // Sized n+1 because positions run from 1; with n=3, stored positions 2,2,3 repeat a value and
  // the defaults 1,2,3 are used instead.
  std::vector<bool> taken(n + 1, false);
  bool valid = true;
  for (int k = 0; k < n; ++k) {
    pos[k] = settings.ReadInteger(section_, orderKey(k), k + 1);
    if (pos[k] < 1 || pos[k] > n || taken[pos[k]])
      valid = false;
    else
      taken[pos[k]] = true;
  }
  if (!valid)
    for (int k = 0; k < n; ++k)
      pos[k] = k + 1;

  grid_->SetColCount(n + 2);
  grid_->SetColWidths(0, 10);
  for (int k = 0; k < n; ++k) {
    grid_->SetColWidths(pos[k], columns_[k].width);
    grid_->SetCells(pos[k], 0, columns_[k].title);
  }
  grid_->HideColumn(KeyColumn());
  grid_->SetSearchColumn(KeyColumn());
  // Hiding comes after the titles are written because hideToEnd finds columns by title, and each
  // move changes later positions, so Position is looked up again each time.
  for (int k = 0; k < n; ++k)
    if (!settings.ReadBool(section_, showKey(k), true))
      hideToEnd(Position(k));
}

void TGridColumns::LoadColumnMenu() {
  const TIniFile settings(iniFile_());
  for (int k = 0; k < Count(); ++k)
    items_[k]->SetChecked(settings.ReadBool(section_, showKey(k), true));
}

void TGridColumns::afterMenuChange() {
  grid_->Select();
  grid_->AutoFitColumns(true);
}

// An item not in items_ is ignored. Showing unhides the column where it stands and does not move
// it back to its stored place.
void TGridColumns::ColumnMenuClick(TMenuItem* item) {
  int k = 0;
  while (k < Count() && items_[k] != item)
    ++k;
  if (k == Count())
    return;
  grid_->BeginUpdate();
  TIniFile settings(iniFile_());
  if (item->Checked()) {
    item->SetChecked(false);
    settings.WriteBool(section_, showKey(k), false);
    hideToEnd(Position(k));
  } else {
    item->SetChecked(true);
    settings.WriteBool(section_, showKey(k), true);
    if (const int c = Position(k); c >= 1)
      grid_->UnHideColumn(c);
  }
  afterMenuChange();
  grid_->EndUpdate();
}

// The title must match in full, line breaks included; no match, as on an empty cell, does nothing.
// The menu checks are reloaded because this path bypasses the menu.
void TGridColumns::HideColumnByHeader(const QString& header) {
  int k = 0;
  while (k < Count() && columns_[k].title != header)
    ++k;
  if (k == Count())
    return;
  grid_->BeginUpdate();
  TIniFile(iniFile_()).WriteBool(section_, showKey(k), false);
  hideToEnd(Position(k));
  LoadColumnMenu();
  afterMenuChange();
  grid_->EndUpdate();
}

// If the key column's title cell has text, a data column was dragged into the key's place, so the
// first untitled column (the key) is moved back to the end. Positions of hidden columns at the end
// are stored too.
void TGridColumns::SaveColumnOrder() {
  // A column dragged behind the key column would take the key's place.
  if (grid_->Cells(KeyColumn(), 0).size() > 0) {
    for (int c = 1; c < grid_->ColCount(); ++c)
      if (grid_->Cells(c, 0).isEmpty()) {
        grid_->MoveColumn(c, KeyColumn());
        break;
      }
  }
  TIniFile settings(iniFile_());
  for (int k = 0; k < Count(); ++k)
    settings.WriteInteger(section_, orderKey(k), Position(k));
}

// The grid is not touched; onRestore_ is expected to refill it, which runs SetUpGrid on the new
// settings.
void TGridColumns::RestoreDefaults() {
  for (TMenuItem* item : items_)
    item->SetChecked(true);
  TIniFile settings(iniFile_());
  for (int k = 0; k < Count(); ++k)
    settings.WriteBool(section_, showKey(k), true);
  for (int k = 0; k < Count(); ++k)
    settings.WriteInteger(section_, orderKey(k), k + 1);
  if (onRestore_)
    onRestore_();
}

} // namespace korvel
