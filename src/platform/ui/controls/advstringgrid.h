#pragma once
// The string grid of every window: a virtual QTableView over GridModel.
//
// Addressing is (column, row) as in the windows: row 0 holds the titles and is
// shown as the horizontal header (multi-line with "\r"); further fixed rows
// (the windows use two: row 1 is a 10-pixel spacer) are shown as the first
// table rows and cannot be selected or sorted; data starts at FixedRows().
// Column 0 is the fixed indicator column, shown as the vertical header
// (default width 10); it never scrolls and cannot be moved.
//
// Columns keep their index when hidden: a hidden column keeps its data, its
// width and its place; Cells() of a hidden column work as any other.
// MoveColumn() moves data, title, width and hidden state together, so after a
// move (also one the user makes by dragging a title) the indexes follow the
// new order. Column widths, hidden states and row heights live in the grid
// and are re-applied to the view whenever the view is rebuilt.
//
// Events raised by the user's mouse and keys (and the painting callbacks) run
// inside the application's exception guard: an exception from a handler is
// reported and the grid stays as it was (a refused move, an unsorted column).
// Events raised by the grid's methods reach their caller's guard instead.

#include "ui/controls/gridmodel.h"
#include "ui/controls/textwidth.h"

#include <QTableView>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TAdvStringGrid : public QTableView {
  Q_OBJECT
public:
  // Colour of a cell's brush as 0x00BBGGRR, or nullopt for the default.
  using GetCellColorEvent = std::function<std::optional<quint32>(int col, int row)>;
  using GetAlignmentEvent = std::function<std::optional<Qt::Alignment>(int col, int row)>;
  using SelectCellEvent = std::function<void(int col, int row, bool& canSelect)>;
  // x, y in the grid's own coordinates (as MouseToCell takes them).
  using MouseEvent =
      std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
  using ColumnMovedEvent = std::function<void(int fromIndex, int toIndex)>;
  using CanSortEvent = std::function<void(int col, bool& doSort)>;
  using ClickSortEvent = std::function<void(int col)>;

  explicit TAdvStringGrid(QWidget* parent = nullptr);
  ~TAdvStringGrid() override;

  // Shape. Growing keeps the cells; shrinking drops the cells outside.
  int ColCount() const;
  void SetColCount(int count);
  int RowCount() const;
  void SetRowCount(int count);
  // Appends an empty row (amortised constant time) and returns its index.
  int AddRow();
  int FixedRows() const;
  void SetFixedRows(int count);
  int FixedCols() const { return 1; }

  // Cells. Reading outside the grid gives empty text; writing there throws.
  QString Cells(int col, int row) const;
  void SetCells(int col, int row, const QString& text);
  // Empties every cell (the shape stays).
  void Clear();
  // Empties the cells outside the fixed rows and column.
  void ClearNormalCells();

  // Sizes in pixels. ColWidths(0) is the fixed column; RowHeights(0) the title
  // row (the header's height; SetRowHeights(0, 0) lets it follow the titles).
  int ColWidths(int col) const;
  void SetColWidths(int col, int width);
  int RowHeights(int row) const;
  void SetRowHeights(int row, int height);
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int width) { defaultColWidth_ = width; }
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int height);
  int GridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(int width);
  // Pixel width of a text in the grid's font, as one line ("\r" counts nothing).
  // The grid's font has kerning off, as text measuring on the original
  // platform had, which also lets long columns be measured quickly.
  int TextWidth(const QString& text) const;
  // Fits the visible columns into the width of the view, each in proportion to
  // its current width; the last visible column takes the rounding remainder.
  // No column is made narrower than its title needs (TitleWidth): such a
  // column takes its title's width and the others share what is left in
  // proportion; titles wider than the view together make it scroll.
  // The fixed indicator column keeps its width whether doFixedCols is true or
  // false: the windows pass true after showing or hiding a column and expect
  // the same fit. A grid not yet shown fits when it is first shown.
  void AutoFitColumns(bool doFixedCols);
  // The width a column needs to show its whole title (its widest line, the
  // title's margins and, on the sort column, the sort glyph); 0 without one.
  int TitleWidth(int col) const;

  // Columns.
  void HideColumn(int col);
  void UnHideColumn(int col);
  void UnHideColumnsAll();
  bool IsHiddenColumn(int col) const;
  // Takes column fromIndex out and inserts it at toIndex (both >= 1).
  void MoveColumn(int fromIndex, int toIndex);

  // Whole-cell search (case-sensitive) over the data rows of one column,
  // hidden columns included: the first matching row, or -1.
  int FindInColumn(int col, const QString& text) const;
  int SearchColumn() const { return searchColumn_; }
  void SetSearchColumn(int col) { searchColumn_ = col; }
  // FindInColumn over the preset search column.
  int Find(const QString& text) const { return FindInColumn(searchColumn_, text); }

  // Sorting by a click on a title. Rows after SortRow() (and never a fixed
  // row) are ordered. A click on the sorted column reverses the order, a click
  // on another column sorts it ascending.
  int SortColumn() const { return sortColumn_; }
  void SetSortColumn(int col);
  int SortRow() const { return sortRow_; }
  void SetSortRow(int row) { sortRow_ = row; }
  // Shows the sort glyph on the sort column's title.
  bool SortShow() const { return sortShow_; }
  void SetSortShow(bool show);
  bool SortAscending() const { return sortAscending_; }
  // Sorts now (no events) and makes col the sort column.
  void SortByColumn(int col, bool ascending);

  // Current cell. Every change, by the user or by these calls, first asks the
  // select-cell event, which may refuse it.
  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetRow(int row);
  void SetCol(int col);
  // Makes (col, row) the current, selected cell; false when refused or not a
  // data cell.
  bool SelectCell(int col, int row);
  // Focuses the grid and scrolls the current cell into view.
  void Select();
  // The cell under a point in the grid's coordinates; -1 where there is none.
  void MouseToCell(int x, int y, int& col, int& row) const;

  QString Hint() const { return hint_; }
  void SetHint(const QString& hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show);

  // Nested: the view shows nothing of the changes until the outermost EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  // What painting uses for a cell (through the model, as the view asks).
  QColor CellColor(int col, int row) const;
  Qt::Alignment CellAlignment(int col, int row) const;

  void SetOnGetCellColor(GetCellColorEvent handler);
  void SetOnGetAlignment(GetAlignmentEvent handler);
  void SetOnSelectCell(SelectCellEvent handler) { onSelectCell_ = std::move(handler); }
  void SetOnMouseDown(MouseEvent handler) { onMouseDown_ = std::move(handler); }
  void SetOnMouseMove(MouseEvent handler) { onMouseMove_ = std::move(handler); }
  void SetOnMouseUp(MouseEvent handler) { onMouseUp_ = std::move(handler); }
  void SetOnColumnMoved(ColumnMovedEvent handler) { onColumnMoved_ = std::move(handler); }
  void SetOnCanSort(CanSortEvent handler) { onCanSort_ = std::move(handler); }
  void SetOnClickSort(ClickSortEvent handler) { onClickSort_ = std::move(handler); }

  korvel::ui::GridModel* gridModel() const { return model_; }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void keyboardSearch(const QString&) override {}
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct ColumnState {
    int width = 64;
    bool hidden = false;
  };

  void checkCol(int col) const;
  void checkCell(int col, int row) const;
  bool askSelectCell(int col, int row);
  bool moveCurrent(int col, int row);
  void cellAtViewport(const QPoint& pos, int& col, int& row) const;
  void fireMouse(const MouseEvent& handler, QWidget* source, QMouseEvent* event);
  void titleClicked(int section);
  void sortByClick(int section);
  void titleMoved(int logical, int oldVisual, int newVisual);
  void titleResized(int logical, int oldSize, int newSize);
  void syncColumn(int col);
  void syncColumns();
  void syncRowHeights();
  void syncCurrent();
  void syncSortIndicator();
  void published(bool reset);
  int fitWidth() const;
  void makeRoomForTitle(int col);

  korvel::ui::GridModel* model_;
  mutable std::unique_ptr<korvel::ui::TextWidth> textWidth_;
  std::vector<ColumnState> columns_;
  std::map<int, int> rowHeights_;     // grid row -> height, where not the default
  std::map<int, int> appliedHeights_; // the part of rowHeights_ the view has
  int titleHeight_ = 0;               // 0: follows the titles
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 22;
  int gridLineWidth_ = 1;
  int searchColumn_ = -1;
  int sortColumn_ = -1;
  int sortRow_ = 0;
  bool sortShow_ = false;
  bool sortAscending_ = true;
  bool sorted_ = false; // the data is in the order of the sort column
  int row_ = 0;
  int col_ = 1;
  QString hint_;
  bool showHint_ = false;
  int updateCount_ = 0;
  bool fitPending_ = false;
  bool syncing_ = false; // the view changes because the grid told it to
  bool inKeyPress_ = false;
  bool inSelectCell_ = false;

  SelectCellEvent onSelectCell_;
  MouseEvent onMouseDown_;
  MouseEvent onMouseMove_;
  MouseEvent onMouseUp_;
  ColumnMovedEvent onColumnMoved_;
  CanSortEvent onCanSort_;
  ClickSortEvent onClickSort_;
};
