/*
 * Copies a grid's visible cells into a GridTable, with the columns in the grid's order, and splits
 * cell texts into lines for the writers.
 */
#include "gridtable.h"

#include "ui/controls/advstringgrid.h"

#include <QRegularExpression>

#include <algorithm>

namespace korvel::exporting {

GridTable VisibleTable(const TAdvStringGrid& grid) {
  GridTable table;
  // Grid column numbers of the visible data columns, so that every row reads the same columns as
  // the titles.
  std::vector<int> cols;
  for (int c = grid.FixedCols(); c < grid.ColCount(); ++c) {
    if (grid.IsHiddenColumn(c))
      continue;
    cols.push_back(c);
    table.titles << grid.Cells(c, 0);
  }
  const auto rowOf = [&](int r) {
    QStringList cells;
    cells.reserve(qsizetype(cols.size()));
    for (int c : cols)
      cells << grid.Cells(c, r);
    return cells;
  };
  // The fixed rows under the titles are spacers in every window; one that
  // holds text is shown, so it is taken.
  for (int r = 1; r < grid.FixedRows() && r < grid.RowCount(); ++r) {
    QStringList cells = rowOf(r);
    for (const QString& cell : cells) {
      if (!cell.trimmed().isEmpty()) {
        table.rows.push_back(std::move(cells));
        break;
      }
    }
  }
  // Data rows start after the fixed rows, but never at row 0, which holds the titles even in a
  // grid without fixed rows.
  const int first = std::max(1, grid.FixedRows());
  table.rows.reserve(table.rows.size() + std::max(0, grid.RowCount() - first));
  for (int r = first; r < grid.RowCount(); ++r)
    table.rows.push_back(rowOf(r));
  return table;
}

QStringList CellLines(const QString& text) {
  if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
    return {text};
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  return text.split(breaks);
}

} // namespace korvel::exporting
