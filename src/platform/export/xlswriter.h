#pragma once
// A grid as an Excel 97-2003 workbook (BIFF8 records in a compound file):
// one sheet with the column titles in the first row and the grid rows under
// them, every cell framed by thin lines, all values as Unicode text. Columns
// and rows are sized as sheetlayout.h lays them out (no value split, every
// line of a wrapped text shown); printed across an A4 page, one page wide,
// the title row repeated on every page. A table longer than a sheet can
// hold (65,536 rows) continues on further sheets, each starting with the
// titles again.

#include "gridtable.h"

#include <QByteArray>
#include <QString>

namespace korvel::exporting {

inline constexpr int kXlsMaxRows = 65536;
inline constexpr int kXlsMaxColumns = 256;

// sheetName: the name of the (first) sheet; made valid for a sheet name.
// Raises Exception for a table of more columns than a sheet holds.
QByteArray XlsWorkbook(const GridTable& table, const QString& sheetName);

// Writes the workbook to path, replacing the file; raises Exception when it
// cannot be written (the earlier file then stays as it was).
void WriteXls(const GridTable& table, const QString& sheetName, const QString& path);

} // namespace korvel::exporting
