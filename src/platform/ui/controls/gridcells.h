#pragma once
// Cell texts of a string grid, addressed (column, row) as the windows address
// them. Stored column by column: appending a row is an append per column
// (amortised constant time, no allocation per row), moving a column moves one
// vector, and a sort permutes each column once.

#include <QString>

#include <vector>

namespace korvel::ui {

class GridCells {
public:
  int colCount() const { return static_cast<int>(cols_.size()); }
  int rowCount() const { return rows_; }

  void setColCount(int count);
  void setRowCount(int count);
  // Appends one empty row and returns its index.
  int addRow();

  bool contains(int col, int row) const {
    return col >= 0 && row >= 0 && col < colCount() && row < rows_;
  }
  // Empty text outside the grid.
  const QString& cell(int col, int row) const;
  // The caller checks contains() first.
  void setCell(int col, int row, const QString& text) { cols_[col][row] = text; }

  // Empties the cells of rows [firstRow, rowCount) in columns [firstCol, colCount).
  void clear(int firstCol = 0, int firstRow = 0);

  // Removes column from and inserts it again at to, as a list move.
  void moveColumn(int from, int to);

  // Reorders rows [first, first + order.size()): the row at first + i takes
  // the texts of the row first + order[i].
  void permuteRows(int first, const std::vector<int>& order);

  // First row in [firstRow, rowCount) whose cell in col equals text exactly, or -1.
  int find(int col, const QString& text, int firstRow) const;

  const std::vector<QString>& column(int col) const { return cols_[col]; }

private:
  std::vector<std::vector<QString>> cols_;
  int rows_ = 0;
};

} // namespace korvel::ui
