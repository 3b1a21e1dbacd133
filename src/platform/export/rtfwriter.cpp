#include "rtfwriter.h"

#include "columnfit.h"
#include "filewrite.h"
#include "tablepages.h"
#include "textmeasure.h"

#include <algorithm>
#include <cmath>

namespace korvel::exporting {
namespace {

// A4 in twips, margins of 1.5 cm.
constexpr int kPaperShort = 11906;
constexpr int kPaperLong = 16838;
constexpr int kMargin = 850;
// The table's font in half-points: 8 points as in the PDF export, 6 at the
// smallest.
constexpr int kFontHalfPoints = 16;
constexpr int kMinFontHalfPoints = 12;
// Half the space between the texts of two cells, and some more against
// rounding, in twips.
constexpr int kCellGap = 60;
constexpr int kSlackTwips = 30;
constexpr double kDotsPerPoint = printing::kDotsPerInch / 72.0;
constexpr double kTwipsPerDot = 1440.0 / printing::kDotsPerInch;

// The code-page 1251 byte of a character, for readers without Unicode; 0
// when the code page has none.
unsigned char cp1251(char16_t u) {
  if (u >= 0x0410 && u <= 0x044F)
    return static_cast<unsigned char>(0xC0 + (u - 0x0410));
  switch (u) {
  case 0x0401:
    return 0xA8; // Ё
  case 0x0451:
    return 0xB8; // ё
  case 0x0404:
    return 0xAA; // Є
  case 0x0454:
    return 0xBA;
  case 0x0406:
    return 0xB2; // І
  case 0x0456:
    return 0xB3;
  case 0x0407:
    return 0xAF; // Ї
  case 0x0457:
    return 0xBF;
  case 0x040E:
    return 0xA1; // Ў
  case 0x045E:
    return 0xA2;
  case 0x00A0:
    return 0xA0;
  case 0x00A7:
    return 0xA7; // §
  case 0x00AB:
    return 0xAB; // «
  case 0x00BB:
    return 0xBB; // »
  case 0x00B0:
    return 0xB0; // °
  case 0x00B1:
    return 0xB1; // ±
  case 0x2013:
    return 0x96; // –
  case 0x2014:
    return 0x97; // —
  case 0x2018:
    return 0x91;
  case 0x2019:
    return 0x92;
  case 0x201C:
    return 0x93;
  case 0x201D:
    return 0x94;
  case 0x201E:
    return 0x84;
  case 0x2026:
    return 0x85; // …
  case 0x2116:
    return 0xB9; // №
  default:
    return 0;
  }
}

void appendText(QByteArray& out, const QString& text) {
  static const char hex[] = "0123456789abcdef";
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u == '\r' || u == '\n') {
      if (u == '\r' && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
        ++i;
      out += "\\line ";
    } else if (u == '\t') {
      out += "\\tab ";
    } else if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += char(u);
    } else if (u < 0x20 || u == 0x7F) {
      // control characters have no place in a document
    } else if (u < 0x80) {
      out += char(u);
    } else {
      // \uN takes a signed 16-bit number; \uc1 says one fallback follows.
      out += "\\u";
      out += QByteArray::number(u > 0x7FFF ? int(u) - 0x10000 : int(u));
      const unsigned char b = cp1251(u);
      if (b) {
        out += "\\'";
        out += hex[b >> 4];
        out += hex[b & 0xF];
      } else {
        out += '?';
      }
    }
  }
}

// The document's font in dots, for measuring: the one of the PDF export,
// which runs wider than the Arial the document asks for, so a column is
// wide enough for its widest word in either.
QFont measuringFont(bool bold) {
  QFont font(printing::DefaultFontFamily());
  font.setPixelSize(int(std::floor(kFontHalfPoints / 2.0 * kDotsPerPoint)));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// One row definition for every row: the right edges of the cells and thin
// lines around them, each drawn once: every cell draws its right and
// bottom line, the first cell its left one; the titles' row, at the top of
// the table and of every page, draws all four.
QByteArray rowDefinition(const std::vector<int>& rights, bool titles) {
  QByteArray def = "\\trowd\\trgaph" + QByteArray::number(kCellGap) + "\\trleft0";
  if (titles)
    def += "\\trhdr";
  def += '\n';
  for (size_t c = 0; c < rights.size(); ++c) {
    if (titles)
      def += "\\clbrdrt\\brdrs\\brdrw10";
    if (titles || c == 0)
      def += "\\clbrdrl\\brdrs\\brdrw10";
    def +=
        "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx" + QByteArray::number(rights[c]);
  }
  return def + '\n';
}

void appendRow(QByteArray& out, const QByteArray& definition, const QByteArray& paragraph,
               const QStringList& cells, int count) {
  out += definition;
  out += paragraph;
  for (int c = 0; c < count; ++c) {
    if (c < cells.size())
      appendText(out, cells[c]);
    out += "\\cell ";
  }
  out += "\\row\n";
}

} // namespace

QByteArray RtfDocument(const GridTable& table, const QString& title) {
  const int cols = int(table.titles.size());
  const TextMeasure plain(measuringFont(false));
  const TextMeasure bold(measuringFont(true));
  // Measured in dots, fitted in twips.
  std::vector<ColumnNeed> needs = MeasureColumns(bold, plain, table.titles, table.rows);
  for (ColumnNeed& need : needs) {
    need.minimum *= kTwipsPerDot;
    need.natural *= kTwipsPerDot;
    need.amount *= kTwipsPerDot;
  }

  FitRequest request;
  request.columns = needs;
  request.padding = 2 * kCellGap + kSlackTwips;
  const bool landscape = WiderThanPage(needs, request.padding, kPaperShort - 2 * kMargin);
  const int paperWidth = landscape ? kPaperLong : kPaperShort;
  request.available = paperWidth - 2 * kMargin;
  request.minFontScale = double(kMinFontHalfPoints) / kFontHalfPoints;
  const ColumnFit fit = FitColumns(request);
  const int halfPoints =
      std::max(kMinFontHalfPoints, int(std::floor(kFontHalfPoints * fit.fontScale + 1e-6)));
  const QString note = fit.Note(table.titles);
  if (!note.isEmpty())
    qCInfo(lcExport) << title << note;

  std::vector<int> rights;
  double right = 0;
  for (double w : fit.widths)
    rights.push_back(int(std::lround(right += w)));

  QByteArray out;
  out.reserve(qsizetype(table.rows.size()) * qsizetype(cols) * 60 + 1024);
  out += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1\n";
  out += "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\n";
  out += "{\\info{\\title ";
  appendText(out, title);
  out += '}';
  if (!note.isEmpty()) {
    out += "{\\doccomm ";
    appendText(out, note);
    out += '}';
  }
  out += "}\n";
  out += "\\paperw" + QByteArray::number(paperWidth) + "\\paperh" +
         QByteArray::number(landscape ? kPaperShort : kPaperLong);
  out += "\\margl" + QByteArray::number(kMargin) + "\\margr" + QByteArray::number(kMargin) +
         "\\margt" + QByteArray::number(kMargin) + "\\margb" + QByteArray::number(kMargin);
  if (landscape)
    out += "\\landscape";
  out += "\n{\\pard\\qc\\sa200\\plain\\f0\\fs28\\b ";
  appendText(out, title);
  out += "\\par}\n";
  if (cols > 0) {
    // Paragraph and character settings carry from cell to cell, so each
    // row states them once.
    const QByteArray font = "\\pard\\intbl\\plain\\f0\\fs" + QByteArray::number(halfPoints);
    appendRow(out, rowDefinition(rights, true), font + "\\qc\\b ", table.titles, cols);
    const QByteArray definition = rowDefinition(rights, false);
    const QByteArray paragraph = font + "\\ql ";
    for (const QStringList& row : table.rows)
      appendRow(out, definition, paragraph, row, cols);
  }
  out += "\\pard\\par\n}\n";
  return out;
}

void WriteRtf(const GridTable& table, const QString& title, const QString& path) {
  WriteWholeFile(path, RtfDocument(table, title));
}

} // namespace korvel::exporting
