#pragma once
// How the columns of a printed or exported table share the width of a page.
// One rule for every writer (PDF, RTF, XLS, XLSX) and the report engine:
// - a column is never narrower than its widest word, so a number, a code,
//   a date or a word is never split; lines break only between words;
// - when not every text fits on one line, each column gets width in
//   proportion to how much text it holds, kept between its widest word and
//   its widest line: short columns stay on one line, and the width left
//   over goes to the columns with the most text;
// - only when even the widest words do not fit the page is the font made
//   smaller, down to a floor; past the floor the columns with the widest
//   words break them by character, the last resort (logged, and noted in
//   the file by the writers that can).
// Widths are in any one unit (dots, points, twips), as the caller measured.

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <vector>

namespace korvel::exporting {

Q_DECLARE_LOGGING_CATEGORY(lcExport)

// What the texts of one column need, measured in the normal font.
struct ColumnNeed {
  double minimum = 0; // the widest word
  double natural = 0; // the widest line: no text wraps at this width
  double amount = 0;  // how much text the column holds (its texts' mean width)
  double weight = 0;  // its share of the width left when a table fills the page
};

struct FitRequest {
  std::vector<ColumnNeed> columns;
  double padding = 0;   // beside the text of every column; does not scale with the font
  double available = 0; // the page's width for the table
  bool fill = false;    // stretch the table to the whole width
  // The smallest font as a share of the normal one; 1: never smaller.
  double minFontScale = 1;
};

struct ColumnFit {
  std::vector<double> widths; // padding included
  double fontScale = 1;       // applies to the texts, not to the padding
  // Columns whose widest words do not fit even in the smallest font and
  // break by character.
  std::vector<int> brokenColumns;

  bool Squeezed() const { return fontScale < 1 || !brokenColumns.empty(); }
  // What was given up to fit the page, naming the columns by their titles,
  // for the file's notes and the log; empty when nothing was.
  QString Note(const QStringList& titles) const;
};

ColumnFit FitColumns(const FitRequest& request);

// A table is laid across the page when its lines, unwrapped, are wider than
// a portrait page's printable width: wider than tall.
bool WiderThanPage(const std::vector<ColumnNeed>& columns, double padding, double portraitWidth);

} // namespace korvel::exporting
