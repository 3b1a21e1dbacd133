#pragma once
// What a grid shows, as the export writers take it: the visible columns in
// their current order, the titles of row 0 (lines separated by "\r") and the
// rows under them. The writers depend on this snapshot only, not on the
// grid; they fit the columns to the texts themselves (columnfit.h), since a
// width on screen says nothing of a page.

#include <QString>
#include <QStringList>

#include <vector>

class TAdvStringGrid;

namespace korvel::exporting {

struct GridTable {
  QStringList titles;            // one per column
  std::vector<QStringList> rows; // each as many cells as titles
};

// The visible columns from column 1 on (column 0 is the row indicator),
// the titles of row 0, the non-blank fixed rows under it and every data row.
GridTable VisibleTable(const TAdvStringGrid& grid);

// The lines of a cell text: "\r\n", "\r" and "\n" each break a line.
QStringList CellLines(const QString& text);

} // namespace korvel::exporting
