#include "sheetlayout.h"

#include "columnfit.h"
#include "tablepages.h"
#include "textmeasure.h"

#include <algorithm>
#include <cmath>

namespace korvel::exporting {
namespace {

constexpr double kDotsPerPixel = printing::kDotsPerInch / 96.0;
// The width of "0" in the sheet's font and the margin a column keeps beside
// its text, in pixels, as spreadsheet programs count them; two pixels more
// against rounding.
constexpr double kDigitPixels = 7;
constexpr double kMarginPixels = 5 + 2;
constexpr double kMinChars = 2;
constexpr double kMaxChars = 255;
// The width a sheet's columns share: the printable width of an A4 page
// across (less margins of 0.4 inch) at the 8 points of the PDF export, since
// the sheet is printed shrunk to one page wide.
constexpr double kPageWidthDots =
    (297.0 / 25.4 - 0.8) * printing::kDotsPerInch * kSheetFontPoints / 8.0;
constexpr double kMaxRowPoints = 409.5;

QFont sheetFont(bool bold) {
  QFont font(printing::DefaultFontFamily());
  font.setPixelSize(int(std::floor(kSheetFontPoints * printing::kDotsPerInch / 72.0)));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

} // namespace

double SheetLayout::RowHeightPoints(int lines) {
  return std::min(std::max(1, lines) * kSheetLinePoints, kMaxRowPoints);
}

SheetLayout LayOutSheet(const GridTable& table) {
  const TextMeasure plain(sheetFont(false));
  const TextMeasure bold(sheetFont(true));
  const size_t cols = size_t(table.titles.size());
  const size_t rows = table.rows.size();

  std::vector<float> advances; // one-line widths, for the quick check
  const std::vector<ColumnNeed> needs =
      MeasureColumns(bold, plain, table.titles, table.rows, &advances);

  // The page is printed one page wide, so a table whose widest words alone
  // are wider is shrunk as a whole when printed rather than split.
  FitRequest request;
  request.columns = needs;
  request.padding = kMarginPixels * kDotsPerPixel;
  double widestWords = 0;
  for (const ColumnNeed& need : needs)
    widestWords += need.minimum + request.padding;
  request.available = std::max(kPageWidthDots, widestWords);
  const ColumnFit fit = FitColumns(request);

  SheetLayout layout;
  std::vector<double> inner(cols);
  for (size_t c = 0; c < cols; ++c) {
    const double textPixels = (fit.widths[c] - request.padding) / kDotsPerPixel + 2;
    const double chars = std::clamp(textPixels / kDigitPixels, kMinChars, kMaxChars);
    layout.columnWidths.push_back(chars);
    inner[c] = (chars * kDigitPixels - 2) * kDotsPerPixel;
  }

  layout.rowLines.reserve(rows + 1);
  int titleLines = 1;
  for (size_t c = 0; c < cols; ++c)
    titleLines = std::max(titleLines, bold.LineCount(table.titles[qsizetype(c)], inner[c]));
  layout.rowLines.push_back(titleLines);
  for (size_t r = 0; r < rows; ++r) {
    const QStringList& cells = table.rows[r];
    int lines = 1;
    for (size_t c = 0; c < cols && c < size_t(cells.size()); ++c) {
      const float advance = advances[r * cols + c];
      if (advance < 0 || advance > inner[c])
        lines = std::max(lines, plain.LineCount(cells[qsizetype(c)], inner[c]));
    }
    layout.rowLines.push_back(lines);
  }
  return layout;
}

std::vector<std::pair<size_t, size_t>> SheetParts(size_t rows, size_t perSheet) {
  std::vector<std::pair<size_t, size_t>> parts;
  for (size_t first = 0; first < rows || parts.empty(); first += perSheet)
    parts.push_back({first, std::min(rows, first + perSheet)});
  return parts;
}

QString SheetName(const QString& wanted, int part, const QStringList& taken) {
  QString name;
  for (QChar c : wanted) {
    if (QStringLiteral(":\\/?*[]").contains(c) || c.unicode() < 0x20)
      name += QLatin1Char('_');
    else
      name += c;
  }
  name = name.trimmed();
  while (name.startsWith(QLatin1Char('\'')))
    name.remove(0, 1);
  while (name.endsWith(QLatin1Char('\'')))
    name.chop(1);
  if (name.isEmpty())
    name = QStringLiteral("Лист1");
  const QString suffix = part > 1 ? QStringLiteral(" (%1)").arg(part) : QString();
  name = name.left(31 - suffix.size()) + suffix;
  for (int n = 2; taken.contains(name, Qt::CaseInsensitive); ++n) {
    const QString more = QStringLiteral(" (%1)").arg(n);
    name = name.left(31 - more.size()) + more;
  }
  return name;
}

} // namespace korvel::exporting
