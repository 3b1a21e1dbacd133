#include "rtfwriter.h"

#include "filewrite.h"

#include <algorithm>
#include <numeric>

namespace korvel::exporting {
namespace {

// A4 in twips, margins of 1.5 cm.
constexpr int kPaperShort = 11906;
constexpr int kPaperLong = 16838;
constexpr int kMargin = 850;
constexpr int kTwipsPerPixel = 15; // at 96 pixels per inch
constexpr int kMinCellTwips = 300;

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

void appendRow(QByteArray& out, const QStringList& cells, const std::vector<int>& rights,
               bool titles) {
  out += "\\trowd\\trgaph60\\trleft0";
  if (titles)
    out += "\\trhdr";
  out += '\n';
  for (int right : rights) {
    out += "\\clvertalt";
    for (const char* side : {"t", "l", "b", "r"}) {
      out += "\\clbrdr";
      out += side;
      out += "\\brdrs\\brdrw10";
    }
    out += "\\cellx" + QByteArray::number(right) + '\n';
  }
  for (const QString& cell : cells) {
    out += "\\pard\\intbl\\plain\\f0\\fs18";
    out += titles ? "\\qc\\b " : "\\ql ";
    appendText(out, cell);
    out += "\\cell\n";
  }
  out += "\\row\n";
}

} // namespace

QByteArray RtfDocument(const GridTable& table, const QString& title) {
  std::vector<int> widths;
  for (int w : table.widths)
    widths.push_back(std::max(kMinCellTwips, w * kTwipsPerPixel));
  const long long natural = std::accumulate(widths.begin(), widths.end(), 0LL);
  const bool landscape = natural > kPaperShort - 2 * kMargin;
  const int paperWidth = landscape ? kPaperLong : kPaperShort;
  const int available = paperWidth - 2 * kMargin;
  if (natural > available) {
    for (int& w : widths)
      w = std::max(1, int(w * double(available) / double(natural)));
  }
  std::vector<int> rights;
  int right = 0;
  for (int w : widths)
    rights.push_back(right += w);

  QByteArray out;
  out.reserve(qsizetype(table.rows.size()) * qsizetype(widths.size()) * 120 + 1024);
  out += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1\n";
  out += "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\n";
  out += "{\\info{\\title ";
  appendText(out, title);
  out += "}}\n";
  out += "\\paperw" + QByteArray::number(paperWidth) + "\\paperh" +
         QByteArray::number(landscape ? kPaperShort : kPaperLong);
  out += "\\margl" + QByteArray::number(kMargin) + "\\margr" + QByteArray::number(kMargin) +
         "\\margt" + QByteArray::number(kMargin) + "\\margb" + QByteArray::number(kMargin);
  if (landscape)
    out += "\\landscape";
  out += "\n{\\pard\\qc\\sa200\\plain\\f0\\fs28\\b ";
  appendText(out, title);
  out += "\\par}\n";
  if (!widths.empty()) {
    appendRow(out, table.titles, rights, true);
    for (const QStringList& row : table.rows)
      appendRow(out, row, rights, false);
  }
  out += "\\pard\\par\n}\n";
  return out;
}

void WriteRtf(const GridTable& table, const QString& title, const QString& path) {
  WriteWholeFile(path, RtfDocument(table, title));
}

} // namespace korvel::exporting
