/*
 * Implements the string grid as a QTableView over a GridModel. The model holds the cells, while
 * the grid keeps column widths, hidden flags, row heights, the current cell and the sort state in
 * its own fields. The sync methods push that state into the two headers and the selection.
 * syncing_ is raised while the grid changes the view itself, so that the header signals this
 * causes are not taken as user actions. When the model publishes, everything is re-applied. While
 * the model batches, the sync methods skip their work. Mouse events from the viewport and from
 * both header viewports reach the same handlers, and user input runs inside guarded.
 */
#include "ui/controls/advstringgrid.h"

#include "errors.h"
#include "ui/controls/gridsorter.h"
#include "ui/exceptionguard.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <algorithm>

using korvel::ui::GridModel;
using korvel::ui::GridSorter;

namespace {

// Where index i lands when the column at from is taken out and put at to.
int movedIndex(int i, int from, int to) {
  // For example, with from 2 and to 4, index 2 becomes 4, 3 becomes 2, 4 becomes 3, and 1 and 5
  // stay as they are.
  if (i == from)
    return to;
  if (from < to && i > from && i <= to)
    return i - 1;
  if (from > to && i >= to && i < from)
    return i + 1;
  return i;
}

// Thrown by the setters for an index they reject; the reading accessors return 0 or empty text
// instead.
[[noreturn]] void outOfRange() {
  throw Exception(QStringLiteral("Индекс таблицы вне допустимого диапазона."));
}

} // namespace

TAdvStringGrid::TAdvStringGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
  setModel(model_);
  // Kerning is switched off here and again in changeEvent, so painting uses the font that
  // TextWidth measures with.
  QFont unkerned = font();
  unkerned.setKerning(false);
  setFont(unkerned);
  // The view never edits and selects one item at a time; the grid's own col_ and row_ decide which
  // cell is current.
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setWordWrap(false);
  setContextMenuPolicy(Qt::PreventContextMenu);
  // Tracking lets onMouseMove_ fire while no button is held; both header viewports below get it
  // for the same reason.
  viewport()->setMouseTracking(true);

  QHeaderView* titles = horizontalHeader();
  titles->setSectionsClickable(true);
  titles->setSectionsMovable(true);
  titles->setHighlightSections(false);
  titles->setMinimumSectionSize(0);
  titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  titles->setContextMenuPolicy(Qt::PreventContextMenu);
  titles->viewport()->setMouseTracking(true);
  // The filter forwards header mouse events to the grid's mouse handlers.
  titles->viewport()->installEventFilter(this);
  // A click on a title sorts; it must not select the column, and a double
  // click on a divider must not measure every row.
  disconnect(titles, SIGNAL(sectionPressed(int)), this, SLOT(selectColumn(int)));
  disconnect(titles, SIGNAL(sectionEntered(int)), this, SLOT(_q_selectColumn(int)));
  disconnect(titles, SIGNAL(sectionHandleDoubleClicked(int)), this,
             SLOT(resizeColumnToContents(int)));
  // Widths and moves that the user makes in the header are copied back into columns_ and the model
  // by these slots.
  connect(titles, &QHeaderView::sectionClicked, this, &TAdvStringGrid::titleClicked);
  connect(titles, &QHeaderView::sectionMoved, this, &TAdvStringGrid::titleMoved);
  connect(titles, &QHeaderView::sectionResized, this, &TAdvStringGrid::titleResized);
  // The header flips its indicator by itself on a click; re-syncing restores the grid's own sort
  // state, which changes only once a sort has really been made.
  connect(titles, &QHeaderView::sortIndicatorChanged, this, [this] {
    if (!syncing_)
      syncSortIndicator();
  });

  // The vertical header plays column 0: syncColumn gives it columns_[0]'s width and hidden flag.
  QHeaderView* fixedCol = verticalHeader();
  fixedCol->setSectionsClickable(false);
  fixedCol->setHighlightSections(false);
  fixedCol->setMinimumSectionSize(0);
  // Sections at the default size need no per-row resize, so only rows in rowHeights_ are ever
  // touched.
  fixedCol->setDefaultSectionSize(defaultRowHeight_);
  fixedCol->setSectionResizeMode(QHeaderView::Interactive);
  fixedCol->setContextMenuPolicy(Qt::PreventContextMenu);
  fixedCol->viewport()->setMouseTracking(true);
  fixedCol->viewport()->installEventFilter(this);
  disconnect(fixedCol, SIGNAL(sectionHandleDoubleClicked(int)), this,
             SLOT(resizeRowToContents(int)));
  // A row divider dragged by the user is recorded in both maps, so syncRowHeights treats it as
  // already applied. For example, with default 22, a drag to 30 stores 30 in both maps, and a drag
  // back to 22 erases both entries.
  connect(fixedCol, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    if (syncing_)
      return;
    const int row = model_->toGridRow(section);
    if (size == defaultRowHeight_) {
      rowHeights_.erase(row);
      appliedHeights_.erase(row);
    } else {
      rowHeights_[row] = size;
      appliedHeights_[row] = size;
    }
  });

  // Each publish by the model re-applies the grid's state to the rebuilt view.
  connect(model_, &GridModel::published, this, &TAdvStringGrid::published);

  // The initial shape is 5 by 5 with a title row and a 10-pixel indicator column.
  SetColCount(5);
  SetRowCount(5);
  SetFixedRows(1);
  SetColWidths(0, 10);
}

TAdvStringGrid::~TAdvStringGrid() = default;

// ---- shape ----

int TAdvStringGrid::ColCount() const {
  return model_->cells().colCount();
}

void TAdvStringGrid::SetColCount(int count) {
  // At least the indicator column remains.
  count = std::max(count, 1);
  // New columns start visible at defaultColWidth_; shrinking drops the states of the removed
  // columns.
  columns_.resize(static_cast<size_t>(count), ColumnState{defaultColWidth_, false});
  if (col_ >= count)
    col_ = std::max(count - 1, 1);
  model_->setColCount(count);
}

int TAdvStringGrid::RowCount() const {
  return model_->cells().rowCount();
}

void TAdvStringGrid::SetRowCount(int count) {
  count = std::max(count, 0);
  // Heights of removed rows are dropped: with count 3, entries for rows 3 and beyond go.
  rowHeights_.erase(rowHeights_.lower_bound(count), rowHeights_.end());
  // row_ is clamped into the rows, but never above FixedRows(): with 2 fixed rows and count 0, min
  // gives -1 and max gives 2.
  row_ = std::max(FixedRows(), std::min(row_, count - 1));
  model_->setRowCount(count);
}

int TAdvStringGrid::AddRow() {
  return model_->addRow();
}

int TAdvStringGrid::FixedRows() const {
  return model_->fixedRows();
}

void TAdvStringGrid::SetFixedRows(int count) {
  count = std::max(count, 0);
  model_->setFixedRows(count);
  // Row 0 is drawn as the horizontal header, so the header shows only while there is a fixed row.
  horizontalHeader()->setVisible(count > 0);
  // A current row inside the fixed rows moves to the first data row.
  row_ = std::max(row_, count);
}

// ---- cells ----

QString TAdvStringGrid::Cells(int col, int row) const {
  return model_->cells().cell(col, row);
}

void TAdvStringGrid::SetCells(int col, int row, const QString& text) {
  // Writing outside the shape throws before the model is touched.
  checkCell(col, row);
  model_->setCell(col, row, text);
}

void TAdvStringGrid::Clear() {
  model_->clearCells(0, 0);
}

void TAdvStringGrid::ClearNormalCells() {
  // Clearing starts after the fixed column and rows, so titles and fixed rows survive.
  model_->clearCells(FixedCols(), FixedRows());
}

void TAdvStringGrid::checkCol(int col) const {
  if (col < 0 || col >= ColCount())
    outOfRange();
}

void TAdvStringGrid::checkCell(int col, int row) const {
  if (!model_->cells().contains(col, row))
    outOfRange();
}

// ---- sizes ----

int TAdvStringGrid::ColWidths(int col) const {
  // An out-of-range read gives 0, whereas SetColWidths throws.
  if (col < 0 || col >= ColCount())
    return 0;
  return columns_[col].width;
}

void TAdvStringGrid::SetColWidths(int col, int width) {
  checkCol(col);
  // Negative widths clamp to 0. syncColumn applies the width at once, except during a batch, when
  // the next publish applies it.
  columns_[col].width = std::max(width, 0);
  syncColumn(col);
}

int TAdvStringGrid::RowHeights(int row) const {
  // With a title row, row 0's height is the header's: the explicit titleHeight_, or else what the
  // header itself needs.
  if (row == 0 && model_->headerRows() > 0) {
    if (titleHeight_ > 0)
      return titleHeight_;
    const QHeaderView* titles = horizontalHeader();
    return std::max(titles->minimumHeight(), titles->sizeHint().height());
  }
  const auto it = rowHeights_.find(row);
  return it == rowHeights_.end() ? defaultRowHeight_ : it->second;
}

void TAdvStringGrid::SetRowHeights(int row, int height) {
  height = std::max(height, 0);
  if (row == 0 && model_->headerRows() > 0) {
    titleHeight_ = height;
    syncRowHeights();
    return;
  }
  if (row < 0 || row >= RowCount())
    outOfRange();
  // Storing the default erases the entry, so the map holds only non-default heights; fitWidth and
  // syncRowHeights count on this.
  if (height == defaultRowHeight_)
    rowHeights_.erase(row);
  else
    rowHeights_[row] = height;
  syncRowHeights();
}

void TAdvStringGrid::SetDefaultRowHeight(int height) {
  defaultRowHeight_ = std::max(height, 0);
  {
    // syncing_ keeps any sectionResized signals caused by the new default from being recorded as
    // user drags.
    QScopedValueRollback guard(syncing_, true);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
  }
  // Clearing the applied map makes syncRowHeights resize every non-default row again.
  appliedHeights_.clear();
  syncRowHeights();
}

void TAdvStringGrid::SetGridLineWidth(int width) {
  gridLineWidth_ = std::max(width, 0);
  // Only zero or non-zero matters to the view: grid lines are either shown or hidden.
  setShowGrid(gridLineWidth_ > 0);
}

int TAdvStringGrid::TextWidth(const QString& text) const {
  // Built on first use with the current font; changeEvent drops it when the font changes.
  if (!textWidth_)
    textWidth_ = std::make_unique<korvel::ui::TextWidth>(font());
  return textWidth_->width(text);
}

void TAdvStringGrid::showEvent(QShowEvent* event) {
  QTableView::showEvent(event);
  // Runs a fit that AutoFitColumns put off while the grid was hidden.
  if (fitPending_)
    AutoFitColumns(false);
}

void TAdvStringGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  if (fitPending_ && isVisible())
    AutoFitColumns(false);
}

void TAdvStringGrid::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    // The cached measurer holds the old font, so it is dropped.
    textWidth_.reset();
    // setFont raises another FontChange; on that pass kerning is already off, so the recursion
    // stops.
    if (font().kerning()) {
      QFont unkerned = font();
      unkerned.setKerning(false);
      setFont(unkerned);
    }
  }
  QTableView::changeEvent(event);
}

int TAdvStringGrid::fitWidth() const {
  // The width is the inner width, less the indicator column when shown, less the vertical scroll
  // bar when it will appear.
  int width = this->width() - 2 * frameWidth();
  if (!verticalHeader()->isHidden())
    width -= columns_[0].width;
  if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
    const int title = horizontalHeader()->isHidden() ? 0 : RowHeights(0);
    const int viewHeight = height() - 2 * frameWidth() - title;
    const int tableRows = std::max(RowCount() - model_->headerRows(), 0);
    // Row heights are summed in long long from the default plus each stored difference: 100 rows
    // at 22 with one row at 30 give 2200 + 8 = 2208.
    long long rowsHeight = static_cast<long long>(tableRows) * defaultRowHeight_;
    for (const auto& [row, h] : rowHeights_)
      rowsHeight += h - defaultRowHeight_;
    // The scroll bar counts when it is always on or when the rows overflow the view.
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn || rowsHeight > viewHeight)
      width -= verticalScrollBar()->sizeHint().width();
  }
  return width;
}

void TAdvStringGrid::AutoFitColumns(bool /*doFixedCols*/) {
  // A window fills its grid before it is shown, when the grid has no real
  // width yet: the fit waits for the first size the grid is shown with.
  if (!isVisible()) {
    fitPending_ = true;
    return;
  }
  fitPending_ = false;
  // weight is the column's current width and least is its title's width.
  struct Fit {
    int col;
    int weight;
    int least;
    bool atLeast = false; // holds its title's width, out of the sharing
  };
  std::vector<Fit> shown;
  // Column 0 is never fitted.
  for (int c = 1; c < ColCount(); ++c)
    if (!columns_[c].hidden)
      shown.push_back({c, columns_[c].width, TitleWidth(c)});
  const int avail = fitWidth();
  // With no visible data column or no room, the widths stay as they are.
  if (shown.empty() || avail <= 0)
    return;
  // The columns whose share would cut their title hold its width instead;
  // the rest share what is left, until no share cuts a title.
  long long weight = 0;
  int room = avail;
  int sharing = 0;
  // Each pass recomputes the room left after the title-held columns and the proportional shares. A
  // share below its title moves that column to atLeast, which shrinks the room for the others, so
  // the loop repeats. It ends after at most as many passes as there are columns.
  for (bool changed = true; changed;) {
    changed = false;
    weight = 0;
    room = avail;
    sharing = 0;
    for (const Fit& f : shown) {
      if (f.atLeast) {
        room -= f.least;
      } else {
        weight += f.weight;
        ++sharing;
      }
    }
    for (Fit& f : shown) {
      if (f.atLeast)
        continue;
      // When all weights are zero, the room is split equally.
      const long long share = weight > 0 ? f.weight * static_cast<long long>(room) / weight
                                         : room / std::max(sharing, 1);
      if (share < f.least) {
        f.atLeast = true;
        changed = true;
      }
    }
  }
  // Example: avail 300, widths 100, 100, 100 and titles 0, 0, 120. The first pass gives the third
  // column 100, under 120, so it holds 120. The second pass shares 180 as 90 and 90.
  int used = 0;
  int left = sharing;
  for (const Fit& f : shown) {
    int w = f.least;
    if (!f.atLeast) {
      w = weight > 0 ? static_cast<int>(f.weight * static_cast<long long>(room) / weight)
                     : room / sharing;
      // The last sharing column takes the remainder, so the shares sum to room exactly: 100 over
      // three equal weights gives 33, 33, 34.
      if (--left == 0)
        w = room - used;
      used += w;
    }
    // Widths that went negative, when the titles outgrow the view, clamp to 0.
    columns_[f.col].width = std::max(w, 0);
  }
  syncColumns();
}

int TAdvStringGrid::TitleWidth(int col) const {
  const QString title = Cells(col, 0);
  // Without a title row, or with empty title text, no width is needed.
  if (title.isEmpty() || model_->headerRows() == 0)
    return 0;
  const QHeaderView* titles = horizontalHeader();
  const QFontMetrics metrics = titles->fontMetrics();
  int widest = 0;
  QString lines = title;
  // "\r\n" and "\r" become "\n", so each line is measured and the widest one counts.
  lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& line : lines.split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  // What the style keeps around the label of a section of this height.
  QStyleOptionHeader option;
  option.initFrom(titles);
  option.state |= QStyle::State_Horizontal;
  option.orientation = Qt::Horizontal;
  option.section = GridModel::toViewCol(col);
  // The style's label rect in a 1000-pixel probe section leaves out the margins; 1000 minus the
  // label width is that margin. A label of 970, for instance, adds 30 to the widest line.
  constexpr int kProbe = 1000;
  option.rect = QRect(0, 0, kProbe, std::max(RowHeights(0), 1));
  // The indicator is set only on the shown sort column, so the style reserves the glyph's room
  // there.
  if (sortShow_ && col == sortColumn_)
    option.sortIndicator = QStyleOptionHeader::SortDown;
  const QRect label = titles->style()->subElementRect(QStyle::SE_HeaderLabel, &option, titles);
  return widest + kProbe - label.width();
}

// The sort glyph moved to col: its title gets the room the glyph takes from
// the column that can best spare it, or else the column widens.
void TAdvStringGrid::makeRoomForTitle(int col) {
  // Only visible data columns are adjusted.
  if (col < FixedCols() || col >= ColCount() || columns_[col].hidden)
    return;
  const int missing = TitleWidth(col) - columns_[col].width;
  if (missing <= 0)
    return;
  int donor = -1;
  // Starting at missing - 1 means only a column with at least missing pixels of slack over its own
  // title can donate; the one with the most slack is picked. For example, with missing 12 and
  // slacks 5, 20 and 15, the column with slack 20 donates.
  int spare = missing - 1;
  for (int c = FixedCols(); c < ColCount(); ++c) {
    if (c == col || columns_[c].hidden)
      continue;
    const int slack = columns_[c].width - TitleWidth(c);
    if (slack > spare) {
      donor = c;
      spare = slack;
    }
  }
  if (donor >= 0)
    columns_[donor].width -= missing;
  // Without a donor, the column simply widens and the total grows.
  columns_[col].width += missing;
  syncColumns();
}

// ---- columns ----

void TAdvStringGrid::HideColumn(int col) {
  checkCol(col);
  // The width is kept: syncColumn hides the section without resizing it, so unhiding restores the
  // stored width.
  columns_[col].hidden = true;
  syncColumn(col);
}

void TAdvStringGrid::UnHideColumn(int col) {
  checkCol(col);
  columns_[col].hidden = false;
  syncColumn(col);
}

void TAdvStringGrid::UnHideColumnsAll() {
  // Column 0 is included, so the indicator column shows again too.
  for (auto& s : columns_)
    s.hidden = false;
  syncColumns();
}

bool TAdvStringGrid::IsHiddenColumn(int col) const {
  return col >= 0 && col < ColCount() && columns_[col].hidden;
}

void TAdvStringGrid::MoveColumn(int fromIndex, int toIndex) {
  // Both indexes must be data columns; column 0 never moves.
  if (fromIndex < FixedCols() || toIndex < FixedCols() || fromIndex >= ColCount() ||
      toIndex >= ColCount())
    outOfRange();
  if (fromIndex == toIndex)
    return;
  // The state is copied before erase, which invalidates the reference.
  const ColumnState moved = columns_[fromIndex];
  columns_.erase(columns_.begin() + fromIndex);
  columns_.insert(columns_.begin() + toIndex, moved);
  // The sort and search settings name a column of data: they follow it.
  sortColumn_ = movedIndex(sortColumn_, fromIndex, toIndex);
  searchColumn_ = movedIndex(searchColumn_, fromIndex, toIndex);
  model_->moveColumn(fromIndex, toIndex);
  // While the model batches, the view is left alone.
  if (model_->batching())
    return;
  syncColumns();
  syncSortIndicator();
}

// ---- search ----

int TAdvStringGrid::FindInColumn(int col, const QString& text) const {
  // Matching starts at the first data row.
  return model_->cells().find(col, text, FixedRows());
}

// ---- sorting ----

void TAdvStringGrid::SetSortColumn(int col) {
  sortColumn_ = col;
  // Clearing sorted_ makes the next click on this column sort ascending instead of reversing.
  sorted_ = false;
  syncSortIndicator();
}

void TAdvStringGrid::SetSortShow(bool show) {
  sortShow_ = show;
  syncSortIndicator();
}

void TAdvStringGrid::SortByColumn(int col, bool ascending) {
  checkCol(col);
  // For example, with 2 fixed rows and sortRow_ 0, sorting starts at row 2; with sortRow_ 3, it
  // starts at row 4.
  const int first = std::max(FixedRows(), sortRow_ + 1);
  const int last = RowCount();
  // Fewer than two rows need no reordering, but the sort state is still recorded.
  if (last - first > 1)
    model_->permuteRows(first,
                        GridSorter::order(model_->cells().column(col), first, last, ascending));
  sortColumn_ = col;
  sortAscending_ = ascending;
  sorted_ = true;
  syncSortIndicator();
}

void TAdvStringGrid::titleClicked(int section) {
  // An exception from the sort or its handlers is reported here, and the click is dropped.
  guarded([&] { sortByClick(section); }, this);
}

void TAdvStringGrid::sortByClick(int section) {
  const int col = GridModel::toGridCol(section);
  if (col < FixedCols() || col >= ColCount())
    return;
  bool doSort = true;
  // onCanSort_ may clear doSort to refuse the sort.
  if (onCanSort_)
    onCanSort_(col, doSort);
  if (!doSort) {
    // The header has already moved its indicator on the click, so it is put back.
    syncSortIndicator();
    return;
  }
  // A second click on the sorted column reverses the order; any other click sorts ascending.
  SortByColumn(col, (col == sortColumn_ && sorted_) ? !sortAscending_ : true);
  if (sortShow_)
    makeRoomForTitle(col);
  if (onClickSort_)
    onClickSort_(col);
}

void TAdvStringGrid::syncSortIndicator() {
  // syncing_ stops this call's own sortIndicatorChanged from re-entering through the constructor's
  // handler.
  QScopedValueRollback guard(syncing_, true);
  QHeaderView* titles = horizontalHeader();
  const bool shown = sortShow_ && sortColumn_ >= FixedCols() && sortColumn_ < ColCount();
  titles->setSortIndicatorShown(shown);
  // Section -1 clears the indicator when none should show.
  titles->setSortIndicator(shown ? GridModel::toViewCol(sortColumn_) : -1,
                           sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// ---- current cell ----

bool TAdvStringGrid::askSelectCell(int col, int row) {
  // With no handler, every move is allowed. Inside the handler, a move it makes itself is not
  // asked about again.
  if (!onSelectCell_ || inSelectCell_)
    return true;
  QScopedValueRollback guard(inSelectCell_, true);
  bool canSelect = true;
  onSelectCell_(col, row, canSelect);
  return canSelect;
}

bool TAdvStringGrid::moveCurrent(int col, int row) {
  // Fixed cells and cells outside the grid are refused before the handler is asked.
  if (!model_->isDataCell(col, row))
    return false;
  if (!askSelectCell(col, row))
    return false;
  col_ = col;
  row_ = row;
  syncCurrent();
  return true;
}

void TAdvStringGrid::SetRow(int row) {
  // A refused move leaves the current cell as it was.
  moveCurrent(col_, row);
}

void TAdvStringGrid::SetCol(int col) {
  moveCurrent(col, row_);
}

bool TAdvStringGrid::SelectCell(int col, int row) {
  return moveCurrent(col, row);
}

void TAdvStringGrid::Select() {
  setFocus(Qt::OtherFocusReason);
  const QModelIndex index = model_->indexOf(col_, row_);
  if (index.isValid())
    scrollTo(index);
}

void TAdvStringGrid::syncCurrent() {
  QItemSelectionModel* selection = selectionModel();
  if (!selection)
    return;
  // syncing_ keeps currentChanged from copying this back into col_ and row_.
  QScopedValueRollback guard(syncing_, true);
  const QModelIndex index = model_->indexOf(col_, row_);
  if (index.isValid() && model_->isDataCell(col_, row_))
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  else
    selection->clear();
}

void TAdvStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // Only changes the user makes update col_ and row_. Changes made by the grid, or made while the
  // model publishes, would overwrite the grid's own current cell.
  if (syncing_ || model_->publishing() || !current.isValid())
    return;
  col_ = GridModel::toGridCol(current.column());
  row_ = model_->toGridRow(current.row());
}

void TAdvStringGrid::focusInEvent(QFocusEvent* event) {
  // The view would otherwise pick its own first cell on focus.
  if (!currentIndex().isValid())
    syncCurrent();
  QTableView::focusInEvent(event);
}

void TAdvStringGrid::keyPressEvent(QKeyEvent* event) {
  // inKeyPress_ marks cursor moves that come from keys, so moveCursor asks the select-cell handler
  // about them.
  QScopedValueRollback guard(inKeyPress_, true);
  guarded([&] { QTableView::keyPressEvent(event); }, this);
}

QModelIndex TAdvStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex next = QTableView::moveCursor(action, modifiers);
  // Moves outside a key press, invalid targets and non-moves pass through unasked.
  if (!inKeyPress_ || !next.isValid() || next == currentIndex())
    return next;
  // A refused move returns the current index, so the view stays put.
  if (!askSelectCell(GridModel::toGridCol(next.column()), model_->toGridRow(next.row())))
    return currentIndex();
  return next;
}

// ---- mouse ----

void TAdvStringGrid::cellAtViewport(const QPoint& pos, int& col, int& row) const {
  // Positions are in viewport coordinates; -1 marks no column or row.
  const int vc = columnAt(pos.x());
  const int vr = rowAt(pos.y());
  col = vc < 0 ? -1 : GridModel::toGridCol(vc);
  row = vr < 0 ? -1 : model_->toGridRow(vr);
}

void TAdvStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
  col = -1;
  row = -1;
  const QRect area = viewport()->geometry();
  const QHeaderView* fixedCol = verticalHeader();
  const QHeaderView* titles = horizontalHeader();
  // Only x is tested against the vertical header: any point in its horizontal span is column 0.
  // Likewise, only y is tested for the title row.
  if (!fixedCol->isHidden() && fixedCol->geometry().contains(x, fixedCol->geometry().top())) {
    col = 0;
  } else if (x >= area.left() && x <= area.right()) {
    const int vc = columnAt(x - area.left());
    if (vc >= 0)
      col = GridModel::toGridCol(vc);
  }
  if (!titles->isHidden() && titles->geometry().contains(titles->geometry().left(), y)) {
    row = 0;
  } else if (y >= area.top() && y <= area.bottom()) {
    const int vr = rowAt(y - area.top());
    if (vr >= 0)
      row = model_->toGridRow(vr);
  }
}

void TAdvStringGrid::fireMouse(const MouseEvent& handler, QWidget* source, QMouseEvent* event) {
  if (!handler)
    return;
  // The point is mapped from the viewport or header viewport into grid coordinates, as MouseToCell
  // expects.
  const QPoint p = source->mapTo(this, event->position().toPoint());
  handler(event->button(), event->modifiers(), p.x(), p.y());
}

void TAdvStringGrid::mousePressEvent(QMouseEvent* event) {
  // Only the left button moves the current cell; the right one opens menus.
  setFocus(Qt::MouseFocusReason);
  // The base press handler is not called, so only moveCurrent changes the current cell.
  guarded(
      [&] {
        if (event->button() == Qt::LeftButton) {
          int col = -1;
          int row = -1;
          cellAtViewport(event->position().toPoint(), col, row);
          // The mouse handler fires even when the move is refused.
          moveCurrent(col, row);
        }
        fireMouse(onMouseDown_, viewport(), event);
      },
      this);
}

void TAdvStringGrid::mouseMoveEvent(QMouseEvent* event) {
  // The base handler runs only with no button held, so a drag never changes the view's selection.
  if (event->buttons() == Qt::NoButton)
    QTableView::mouseMoveEvent(event);
  guarded([&] { fireMouse(onMouseMove_, viewport(), event); }, this);
}

void TAdvStringGrid::mouseReleaseEvent(QMouseEvent* event) {
  guarded([&] { fireMouse(onMouseUp_, viewport(), event); }, this);
}

bool TAdvStringGrid::eventFilter(QObject* watched, QEvent* event) {
  // Header presses, moves and releases reach the same handlers as the table's.
  if (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport()) {
    auto* source = static_cast<QWidget*>(watched);
    // Only a mouse event may be taken as one.
    const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
      guarded([&] { fireMouse(onMouseDown_, source, mouse()); }, this);
      break;
    case QEvent::MouseMove:
      guarded([&] { fireMouse(onMouseMove_, source, mouse()); }, this);
      break;
    case QEvent::MouseButtonRelease:
      guarded([&] { fireMouse(onMouseUp_, source, mouse()); }, this);
      break;
    default:
      break;
    }
  }
  // The event is still passed on, so the headers keep sorting, resizing and moving.
  return QTableView::eventFilter(watched, event);
}

// ---- hints ----

void TAdvStringGrid::SetHint(const QString& hint) {
  hint_ = hint;
  // The model gets the hint only while hints are on, and an empty text otherwise.
  model_->setToolTip(showHint_ ? hint_ : QString());
}

void TAdvStringGrid::SetShowHint(bool show) {
  showHint_ = show;
  model_->setToolTip(showHint_ ? hint_ : QString());
}

// ---- update ----

void TAdvStringGrid::BeginUpdate() {
  // Only the outermost BeginUpdate stops painting; each level opens one model batch.
  if (updateCount_++ == 0)
    setUpdatesEnabled(false);
  model_->beginBatch();
}

void TAdvStringGrid::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored.
  if (updateCount_ == 0)
    return;
  --updateCount_;
  model_->endBatch();
  if (updateCount_ == 0)
    setUpdatesEnabled(true);
}

// ---- painting queries ----

QColor TAdvStringGrid::CellColor(int col, int row) const {
  QVariant brush;
  const int vc = GridModel::toViewCol(col);
  const int vr = model_->toViewRow(row);
  // The title row takes its brush from the horizontal header, column 0 from the vertical header,
  // and other cells from the cell data; with no brush, an invalid QColor is returned.
  if (row < model_->headerRows())
    brush = model_->headerData(vc, Qt::Horizontal, Qt::BackgroundRole);
  else if (col == 0)
    brush = model_->headerData(vr, Qt::Vertical, Qt::BackgroundRole);
  else
    brush = model_->data(model_->indexOf(col, row), Qt::BackgroundRole);
  return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}

Qt::Alignment TAdvStringGrid::CellAlignment(int col, int row) const {
  return model_->cellAlignment(col, row);
}

void TAdvStringGrid::SetOnGetCellColor(GetCellColorEvent handler) {
  model_->setCellColorFn(std::move(handler));
  // The view repaints so that the new colours show.
  viewport()->update();
}

void TAdvStringGrid::SetOnGetAlignment(GetAlignmentEvent handler) {
  model_->setAlignmentFn(std::move(handler));
  viewport()->update();
  // Alignment also applies to titles, so the header repaints too.
  horizontalHeader()->viewport()->update();
}

// ---- keeping the view in step ----

void TAdvStringGrid::titleMoved(int logical, int oldVisual, int newVisual) {
  if (syncing_ || oldVisual == newVisual)
    return;
  // The header moved only its picture of the column; put it back and move the
  // data, so that view indexes and grid indexes stay the same.
  {
    QScopedValueRollback guard(syncing_, true);
    horizontalHeader()->moveSection(newVisual, oldVisual);
  }
  const int from = GridModel::toGridCol(logical);
  // Sections are always put back into logical order, so the new visual position is also the target
  // grid column.
  const int to = GridModel::toGridCol(newVisual);
  MoveColumn(from, to);
  if (onColumnMoved_)
    guarded([&] { onColumnMoved_(from, to); }, this);
}

void TAdvStringGrid::titleResized(int logical, int /*oldSize*/, int newSize) {
  if (syncing_)
    return;
  const int col = GridModel::toGridCol(logical);
  // A hidden column keeps its stored width, so unhiding restores it.
  if (col < ColCount() && !columns_[col].hidden)
    columns_[col].width = newSize;
}

void TAdvStringGrid::syncColumn(int col) {
  if (model_->batching())
    return;
  QScopedValueRollback guard(syncing_, true);
  const ColumnState& s = columns_[col];
  // Column 0 is applied to the vertical header's width and visibility.
  if (col == 0) {
    verticalHeader()->setFixedWidth(s.width);
    verticalHeader()->setHidden(s.hidden);
    return;
  }
  const int section = GridModel::toViewCol(col);
  QHeaderView* titles = horizontalHeader();
  // A section the view does not have yet is skipped; the next publish syncs it.
  if (section >= titles->count())
    return;
  if (s.hidden) {
    titles->setSectionHidden(section, true);
  } else {
    titles->setSectionHidden(section, false);
    titles->resizeSection(section, s.width);
  }
}

void TAdvStringGrid::syncColumns() {
  for (int c = 0; c < ColCount(); ++c)
    syncColumn(c);
}

void TAdvStringGrid::syncRowHeights() {
  if (model_->batching())
    return;
  QScopedValueRollback guard(syncing_, true);
  QHeaderView* titles = horizontalHeader();
  // A zero titleHeight_ lifts the fixed height, so the header follows its titles.
  if (titleHeight_ > 0) {
    titles->setFixedHeight(titleHeight_);
  } else {
    titles->setMinimumHeight(0);
    titles->setMaximumHeight(QWIDGETSIZE_MAX);
  }
  // Only the rows whose height differs from the default are touched, so that
  // appending rows stays cheap with many rows.
  QHeaderView* fixedCol = verticalHeader();
  const int sections = fixedCol->count();
  // The first pass returns to the default any applied row whose wanted height changed or was
  // removed.
  for (auto it = appliedHeights_.begin(); it != appliedHeights_.end();) {
    const auto wanted = rowHeights_.find(it->first);
    if (wanted != rowHeights_.end() && wanted->second == it->second) {
      ++it;
      continue;
    }
    const int section = model_->toViewRow(it->first);
    if (section >= 0 && section < sections)
      fixedCol->resizeSection(section, defaultRowHeight_);
    it = appliedHeights_.erase(it);
  }
  // The second pass applies wanted heights not yet applied. Rows with no view section stay out of
  // appliedHeights_ and are retried on the next sync.
  for (const auto& [row, height] : rowHeights_) {
    if (appliedHeights_.count(row))
      continue;
    const int section = model_->toViewRow(row);
    if (section >= 0 && section < sections) {
      fixedCol->resizeSection(section, height);
      appliedHeights_[row] = height;
    }
  }
}

void TAdvStringGrid::published(bool reset) {
  syncColumns();
  if (reset) {
    appliedHeights_.clear(); // the view forgot them
    syncSortIndicator();
  }
  // Heights run before the current cell is restored, after columns and sort.
  syncRowHeights();
  syncCurrent();
}
