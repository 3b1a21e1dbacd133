/*
 * Builds a list grid with its header strip, column settings and export menu, and fills it either
 * from a cloned dataset cursor or from prepared text rows. Every fill runs prepare(), writes data
 * from grid row 2, then runs finish(); prepare opens the grid update that finish closes. Each
 * row's key sits in the key column that TGridColumns keeps after the data columns, and KeyAt,
 * ReselectKey, SelectFirst and the history item all read it there. Mouse handlers show cell hints,
 * and a right click records the clicked cell's text in clickedHeader_ before opening the
 * column-hide menu (title row) or the export menu (other rows).
 */
#include "gridblock.h"

#include "formlayout.h"
#include "func.h"
#include "gridexportmenu.h"
#include "korform.h"
#include "typedtext.h"

#include "history/korhistory.h"

#include "db/adodataset.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/headercontrol.h"
#include "ui/controls/popupmenu.h"
#include "ui/exceptionguard.h"

namespace korvel {
namespace {

// Stripe colours for data rows, picked by row parity in the cell-colour handler of bindGrid.
constexpr quint32 kEvenRowColor = 0xFFFAF4;
constexpr quint32 kOddRowColor = 0xFFF1E1;
// Height in pixels of spacer row 1; unlike the title row it is not scaled.
constexpr int kSpacerHeight = 10;
constexpr int kFitMargin = 10;

} // namespace

namespace cells {

// The column index is captured by value, so the returned function stays usable after At returns.
Text At(int position) {
  return [position](TADODataSet& r) { return r.Fields(position).AsString(); };
}

Text YearsMonthsAt(int position) {
  return [position](TADODataSet& r) {
    const TField& field = r.Fields(position);
    return field.IsNull() ? QString() : yearsmonths::ToGridText(field.AsString());
  };
}

// The value is range-checked before indexing: with two texts, value 1 gives texts[1], while 2 or
// -1 give otherwise, as NULL does.
Text IndexAt(int position, QStringList texts, QString otherwise) {
  return [position, texts = std::move(texts), otherwise = std::move(otherwise)](TADODataSet& r) {
    const TField& field = r.Fields(position);
    if (field.IsNull())
      return otherwise;
    const qint64 value = field.AsInt64();
    return value >= 0 && value < texts.size() ? texts[value] : otherwise;
  };
}

} // namespace cells

// The header and the grid are created before TGridColumns, which needs both; the settings path is
// passed as a lambda, so form->IniFile() is read at each use.
TGridBlock::TGridBlock(TKorForm* form, Def def)
    : QObject(form), form_(form), def_(std::move(def)), header_(new THeaderControl(form)),
      grid_(new TAdvStringGrid(form)) {
  header_->setObjectName("HeaderGrig");
  header_->AddSection(def_.headerText, 2000);
  grid_->setObjectName(def_.gridName);

  // Only title, width and menu text go to TGridColumns; the text functions stay in def_.columns,
  // and Fill relies on index k meaning the same column in both lists.
  std::vector<GridColumn> columns;
  for (const Column& c : def_.columns)
    columns.push_back({c.title, c.width, c.menuText});
  columns_ = std::make_unique<TGridColumns>(
      form, grid_, header_, def_.section, [form] { return form->IniFile(); }, std::move(columns));
  // The item acts on clickedHeader_, which mouseUp sets before it pops this menu up.
  columns_->PMColHide()->AddItem("MnHide", "Скрыть колонку", [this](TMenuItem*) {
    guarded([this] { columns_->HideColumnByHeader(clickedHeader_); }, form_);
  });
  exportMenu_ = new TGridExportMenu(form, grid_, header_);
  if (!def_.historyTable.isEmpty()) {
    exportMenu_->PMGridExport()->AddSeparator();
    exportMenu_->PMGridExport()->AddItem("MnHistory", "История изменений", [this](TMenuItem*) {
      guarded([this] { showRowHistory(); }, form_);
    });
  }
  bindGrid();
}

TGridBlock::~TGridBlock() = default;

void TGridBlock::SetHeaderText(const QString& text) {
  header_->SetSectionText(0, text);
}

void TGridBlock::SetOnRestoreDefaults(std::function<void()> handler) {
  columns_->SetOnRestoreDefaults(std::move(handler));
}

void TGridBlock::bindGrid() {
  // Rows 0 and 1 (titles and spacer) and column 0 keep the default colour; data rows alternate,
  // row 2 taking the even colour and row 3 the odd one.
  grid_->SetOnGetCellColor([](int col, int row) -> std::optional<quint32> {
    if (row < 2 || col == 0)
      return std::nullopt;
    return row % 2 == 0 ? kEvenRowColor : kOddRowColor;
  });
  grid_->SetOnGetAlignment([](int, int row) -> std::optional<Qt::Alignment> {
    if (row == 0)
      return Qt::AlignCenter;
    return std::nullopt;
  });
  // The handler gets the grid row, so data rows start at 2; with no onSelectRow_ set nothing
  // happens.
  grid_->SetOnSelectCell([this](int, int row, bool&) {
    guarded(
        [&] {
          if (onSelectRow_)
            onSelectRow_(row);
        },
        form_);
  });
  // Only a data cell with text gets selected; presses on titles, the spacer, column 0 or empty
  // cells leave the selection as it was.
  grid_->SetOnMouseDown([this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    guarded(
        [&] {
          int col = -1;
          int row = -1;
          grid_->MouseToCell(x, y, col, row);
          if (col >= 1 && row >= 2 && !grid_->Cells(col, row).isEmpty())
            grid_->SelectCell(col, row);
        },
        form_);
  });
  grid_->SetOnMouseMove([this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    guarded([&] { mouseMove(x, y); }, form_);
  });
  grid_->SetOnMouseUp([this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    guarded([&] { mouseUp(button, x, y); }, form_);
  });
  grid_->SetOnColumnMoved(
      [this](int, int) { guarded([this] { columns_->SaveColumnOrder(); }, form_); });
  // The wait cursor set here is removed in the click-sort handler once the sort is done.
  grid_->SetOnCanSort([this](int, bool&) { form_->setCursor(Qt::WaitCursor); });
  grid_->SetOnClickSort([this](int) {
    form_->unsetCursor();
    grid_->Select();
  });
}

// Same cell test as the mouse-down handler: the hint shows the full text of a non-empty data cell
// and is hidden everywhere else.
void TGridBlock::mouseMove(int x, int y) {
  int col = -1;
  int row = -1;
  grid_->MouseToCell(x, y, col, row);
  if (col >= 1 && row >= 2 && !grid_->Cells(col, row).isEmpty()) {
    grid_->SetHint(grid_->Cells(col, row));
    grid_->SetShowHint(true);
  } else {
    grid_->SetShowHint(false);
  }
}

// A right click in row 0 pops up the hide menu with clickedHeader_ holding that column's title;
// any lower row, the spacer included, pops up the export menu.
void TGridBlock::mouseUp(Qt::MouseButton button, int x, int y) {
  if (button != Qt::RightButton)
    return;
  int col = -1;
  int row = -1;
  grid_->MouseToCell(x, y, col, row);
  if (col < 1 || row < 0)
    return;
  clickedHeader_ = grid_->Cells(col, row);
  const QPoint at = grid_->mapToGlobal(QPoint(x, y));
  if (row == 0)
    columns_->PMColHide()->Popup(at.x(), at.y());
  else
    exportMenu_->PMGridExport()->Popup(at.x(), at.y());
}

// Uses the current grid row; title, spacer or keyless rows give an empty key and nothing opens,
// and a non-numeric key converts to 0.
void TGridBlock::showRowHistory() {
  const QString key = KeyAt(grid_->Row());
  if (key.isEmpty())
    return;
  ShowHistory(form_->Application(), def_.historyTable, key.toLongLong(), header_->SectionText(0));
}

// Must be followed by finish(), which ends the update begun here. Columns are unhidden before
// clearing so that SetUpGrid starts from the full set and hides again only those switched off.
void TGridBlock::prepare() {
  grid_->BeginUpdate();
  grid_->UnHideColumnsAll();
  grid_->Clear();
  grid_->SetFixedRows(2);
  grid_->SetRowCount(2);
  // With titleHeight 0 the title row keeps the height the grid gives it.
  if (def_.titleHeight > 0)
    grid_->SetRowHeights(0, scaledDefault(def_.titleHeight, form_->Scale()));
  grid_->SetRowHeights(1, kSpacerHeight);
  columns_->SetUpGrid();
  // The sort marker is drawn in row 1, column 1 being the initial sort column.
  grid_->SetSortColumn(1);
  grid_->SetSortRow(1);
  grid_->SetSortShow(true);
}

// Widths are fitted to content with margin kFitMargin and at least def_.minColumnWidth from column
// 1, before the update is ended and focus returned.
void TGridBlock::finish() {
  AutoSizeColumns(*grid_, 1, 0, kFitMargin, def_.minColumnWidth, -1);
  grid_->AutoFitColumns(false);
  grid_->EndUpdate();
  grid_->Select();
}

void TGridBlock::FillEmpty() {
  prepare();
  finish();
}

// The rows are walked through cursor, a clone of table, so table itself is not stepped through.
// With RecNo counting from 1, the first record lands on grid row 2.
void TGridBlock::Fill(TADODataSet& table, TADODataSet& cursor) {
  prepare();
  cursor.Clone(table);
  const int key = columns_->KeyColumn();
  grid_->SetRowCount(2 + cursor.RecordCount());
  // Grid positions are looked up once, since Position scans the titles on every call.
  std::vector<int> at;
  at.reserve(columns_->Count());
  for (int k = 0; k < columns_->Count(); ++k)
    at.push_back(columns_->Position(k));
  for (cursor.First(); !cursor.Eof(); cursor.Next()) {
    const int r = cursor.RecNo() + 1;
    // A NULL key leaves the key cell empty, so KeyAt returns an empty key for that row.
    if (!cursor.Fields(0).IsNull())
      grid_->SetCells(key, r, cursor.Fields(0).AsString());
    for (size_t k = 0; k < at.size(); ++k)
      grid_->SetCells(at[k], r, def_.columns[k].text(cursor));
  }
  finish();
}

// Texts past the column count are dropped; a short row leaves its remaining cells empty.
void TGridBlock::FillTexts(const std::vector<TextRow>& rows) {
  prepare();
  const int key = columns_->KeyColumn();
  grid_->SetRowCount(2 + static_cast<int>(rows.size()));
  std::vector<int> at;
  at.reserve(columns_->Count());
  for (int k = 0; k < columns_->Count(); ++k)
    at.push_back(columns_->Position(k));
  int r = 2;
  for (const TextRow& row : rows) {
    grid_->SetCells(key, r, row.key);
    for (size_t k = 0; k < at.size() && k < size_t(row.texts.size()); ++k)
      grid_->SetCells(at[k], r, row.texts[qsizetype(k)]);
    ++r;
  }
  finish();
}

// With no match the first data row, row 2, is used.
void TGridBlock::ReselectKey(const QString& key, int col) {
  int row = grid_->FindInColumn(columns_->KeyColumn(), key);
  if (row < 0)
    row = 2;
  grid_->SetRow(row);
  grid_->SelectCell(col, row);
  grid_->Select();
}

// Rows outside 2..RowCount()-1 have no key.
QString TGridBlock::KeyAt(int row) const {
  if (row < 2 || row >= grid_->RowCount())
    return QString();
  return grid_->Cells(columns_->KeyColumn(), row);
}

void TGridBlock::Reselect(int id, int col) {
  // Only the key column is searched: a value in another column that equals
  // the key never selects its row.
  ReselectKey(QString::number(id), col);
}

// Returns 0 when row 2 has no key; a non-numeric key also gives 0.
int TGridBlock::SelectFirst() {
  const QString key = KeyAt(2);
  if (key.isEmpty())
    return 0;
  grid_->SelectCell(1, 2);
  return key.toInt();
}

} // namespace korvel
