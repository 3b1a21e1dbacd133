#pragma once
// A grid as an Excel 2007+ workbook (XLSX, written by libxlsxwriter): the
// same sheet as the XLS export (titles in the first row, every cell framed,
// all values as text, columns and rows sized as sheetlayout.h lays them out,
// printed across an A4 page one page wide with the title row on every page),
// one sheet holding up to 1,048,575 rows under the titles; a longer table
// continues on further sheets, each starting with the titles again.

#include "gridtable.h"

#include <QString>

namespace korvel::exporting {

inline constexpr int kXlsxMaxRows = 1048576;

// Writes the workbook to path, replacing the file; sheetName names the
// (first) sheet, made valid for a sheet name. Raises Exception when it
// cannot be written (the earlier file then stays as it was) or the table has
// more columns than a sheet holds.
void WriteXlsx(const GridTable& table, const QString& sheetName, const QString& path);

} // namespace korvel::exporting
