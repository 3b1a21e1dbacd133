#pragma once
// How a grid is laid on spreadsheet sheets, the same for the XLS and XLSX
// writers: column widths by the one fitting rule (columnfit.h) for a
// landscape page printed one page wide, row heights that show every line
// of the wrapped texts, the parts of a table longer than a sheet and the
// names of their sheets.
//
// Texts are measured in the sheet's font size with the document font of the
// PDF export, which runs wider than the Arial the sheet asks for: a column
// is then never too narrow for its widest word, whichever of the two fonts
// the spreadsheet program shows.

#include "gridtable.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace korvel::exporting {

inline constexpr double kSheetFontPoints = 10;
// A row of one line in the sheet's font, in points (Excel's default row).
inline constexpr double kSheetLinePoints = 12.75;

struct SheetLayout {
  // In characters of the sheet's font ("0" wide), as the formats store them.
  std::vector<double> columnWidths;
  // Lines of each row as wrapped at those widths: the titles first, then
  // the rows of the table.
  std::vector<int> rowLines;

  // The height of a row of that many lines, in points (at most what a
  // sheet allows).
  static double RowHeightPoints(int lines);
};

SheetLayout LayOutSheet(const GridTable& table);

// The rows of a table as parts of at most perSheet rows each, [first, end);
// one part at least.
std::vector<std::pair<size_t, size_t>> SheetParts(size_t rows, size_t perSheet);

// A valid sheet name from the wanted one: at most 31 characters, none of
// : \ / ? * [ ], not empty, not beginning or ending with an apostrophe,
// unique ignoring case among those taken; the second part on is numbered.
QString SheetName(const QString& wanted, int part, const QStringList& taken);

} // namespace korvel::exporting
