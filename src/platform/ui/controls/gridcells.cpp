/*
 * Stores grid texts as one vector per column, each kept at the shared row count rows_. setColCount
 * sizes new columns to rows_, and setRowCount and addRow resize or extend every column, so all
 * columns stay the same length. cell, contains, clear and find check their bounds. moveColumn and
 * permuteRows expect valid indices from the caller.
 */
#include "ui/controls/gridcells.h"

#include <algorithm>

namespace korvel::ui {

namespace {
// A static empty string lets cell() return a reference even outside the grid.
const QString& emptyText() {
  static const QString empty;
  return empty;
}
} // namespace

void GridCells::setColCount(int count) {
  count = std::max(count, 0);
  const auto old = cols_.size();
  cols_.resize(static_cast<size_t>(count));
  // Only the columns added now need sizing; kept columns already hold rows_ cells.
  for (auto i = old; i < cols_.size(); ++i)
    cols_[i].resize(static_cast<size_t>(rows_));
}

void GridCells::setRowCount(int count) {
  rows_ = std::max(count, 0);
  for (auto& col : cols_)
    col.resize(static_cast<size_t>(rows_));
}

int GridCells::addRow() {
  for (auto& col : cols_)
    col.emplace_back();
  // With 3 rows this returns 2 and leaves rows_ at 4.
  return rows_++;
}

const QString& GridCells::cell(int col, int row) const {
  if (!contains(col, row))
    return emptyText();
  return cols_[col][row];
}

void GridCells::clear(int firstCol, int firstRow) {
  for (int c = std::max(firstCol, 0); c < colCount(); ++c) {
    auto& col = cols_[c];
    for (int r = std::max(firstRow, 0); r < rows_; ++r)
      col[r].clear();
  }
}

void GridCells::moveColumn(int from, int to) {
  // Equal indices need no work.
  if (from == to)
    return;
  auto moved = std::move(cols_[from]);
  cols_.erase(cols_.begin() + from);
  cols_.insert(cols_.begin() + to, std::move(moved));
}

void GridCells::permuteRows(int first, const std::vector<int>& order) {
  // Texts go through scratch so no row is overwritten before it is read. Example: first 5 with
  // order {2, 0, 1} gives row 5 the text of row 7, row 6 that of row 5, and row 7 that of row 6.
  std::vector<QString> scratch(order.size());
  for (auto& col : cols_) {
    for (size_t i = 0; i < order.size(); ++i)
      scratch[i] = std::move(col[first + order[i]]);
    for (size_t i = 0; i < order.size(); ++i)
      col[first + i] = std::move(scratch[i]);
  }
}

int GridCells::find(int col, const QString& text, int firstRow) const {
  if (col < 0 || col >= colCount())
    return -1;
  const auto& cells = cols_[col];
  for (int r = std::max(firstRow, 0); r < rows_; ++r) {
    if (cells[r] == text)
      return r;
  }
  return -1;
}

} // namespace korvel::ui
