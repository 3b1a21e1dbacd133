/*
 * Measures texts in one font with kerning off and breaks them into lines, and sums per column what
 * a table's titles and cells need. forEachLine splits a text at its own line breaks; Measure reads
 * widest line and widest word from those lines; wrap breaks each of them greedily to a width, and
 * Wrap and LineCount share that walk so the count always equals the lines built. MeasureColumns
 * combines these into minimum, natural and average amounts per column.
 */
#include "textmeasure.h"

#include <QFontMetricsF>

namespace korvel::exporting {
namespace {

// Kerning is turned off so that a text's width is the same as that of the grid's cached character
// advances.
QFont unkerned(QFont font) {
  font.setKerning(false);
  return font;
}

bool isBlank(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isBreak(QChar c) {
  return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Calls line(view) for each line of the text as broken in it.
template <typename Line> void forEachLine(QStringView text, Line&& line) {
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (!isBreak(text[i]))
      continue;
    line(text.mid(start, i - start));
    // "\r\n" is one break, not two; a break at the end still yields an empty last line, and an
    // empty text yields one empty line.
    if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
      ++i;
    start = i + 1;
  }
  line(text.mid(start));
}

} // namespace

TextMeasure::TextMeasure(const QFont& font)
    : font_(unkerned(font)), widths_(font_), lineSpacing_(QFontMetricsF(font_).lineSpacing()),
      ascent_(QFontMetricsF(font_).ascent()) {}

TextMeasure::Extent TextMeasure::Measure(QStringView text) const {
  Extent e;
  // forEachLine calls at least once, so counting from zero gives at least one line.
  e.lines = 0;
  forEachLine(text, [&](QStringView line) {
    ++e.lines;
    e.line = std::max(e.line, Width(line));
    qsizetype start = -1;
    for (qsizetype i = 0; i <= line.size(); ++i) {
      if (i == line.size() || isBlank(line[i])) {
        if (start >= 0)
          e.word =
              std::max(e.word, start == 0 && i == line.size() ? Width(line)
                                                              : Width(line.mid(start, i - start)));
        start = -1;
      } else if (start < 0) {
        start = i;
      }
    }
  });
  return e;
}

// Greedy breaking: a line takes words while they fit; the blanks where it
// breaks are dropped; a word that does not fit on a line of its own is cut
// into the longest pieces that do (one character at least).
template <typename Line> void TextMeasure::wrap(QStringView text, double width, Line&& take) const {
  forEachLine(text, [&](QStringView line) {
    const qsizetype n = line.size();
    // A line that fits is taken whole, its blanks included; an empty line stays one line.
    if (n == 0 || Width(line) <= width) {
      take(line);
      return;
    }
    qsizetype pos = 0;
    while (pos < n) {
      qsizetype end = pos; // end of the words taken
      double taken = 0;
      qsizetype i = pos;
      while (i < n) {
        qsizetype wordEnd = i;
        while (wordEnd < n && isBlank(line[wordEnd]))
          ++wordEnd;
        while (wordEnd < n && !isBlank(line[wordEnd]))
          ++wordEnd;
        // Each word is measured with the blanks before it, so the blanks that end up at a break
        // are never counted.
        const double w = taken + Width(line.mid(i, wordEnd - i));
        if (w > width)
          break;
        taken = w;
        end = i = wordEnd;
      }
      if (end == pos) {
        // The first word alone is too wide: the longest piece that fits.
        qsizetype wordEnd = pos;
        while (wordEnd < n && !isBlank(line[wordEnd]))
          ++wordEnd;
        // lo starts at 1 so that each piece takes one character at least and the walk always moves
        // on; mid rounds up so the search ends.
        qsizetype lo = 1;
        qsizetype hi = wordEnd - pos;
        while (lo < hi) {
          const qsizetype mid = (lo + hi + 1) / 2;
          if (Width(line.mid(pos, mid)) <= width)
            lo = mid;
          else
            hi = mid - 1;
        }
        end = pos + lo;
      }
      take(line.mid(pos, end - pos));
      pos = end;
      while (pos < n && isBlank(line[pos]))
        ++pos;
    }
  });
}

// The views point into text, which must outlive them.
std::vector<QStringView> TextMeasure::Wrap(QStringView text, double width) const {
  std::vector<QStringView> lines;
  wrap(text, width, [&lines](QStringView line) { lines.push_back(line); });
  return lines;
}

int TextMeasure::LineCount(QStringView text, double width) const {
  int count = 0;
  wrap(text, width, [&count](QStringView) { ++count; });
  return count;
}

std::vector<ColumnNeed> MeasureColumns(const TextMeasure& titleFont, const TextMeasure& cellFont,
                                       const QStringList& titles,
                                       const std::vector<QStringList>& rows,
                                       std::vector<float>* advances) {
  // The titles fix the column count: cells past it are ignored, and missing cells keep the advance
  // -1 and add nothing.
  const size_t cols = size_t(titles.size());
  std::vector<ColumnNeed> needs(cols);
  for (size_t c = 0; c < cols; ++c) {
    const TextMeasure::Extent e = titleFont.Measure(titles[qsizetype(c)]);
    needs[c].minimum = e.word;
    needs[c].natural = e.line;
  }
  if (advances)
    advances->assign(rows.size() * cols, -1.0f);
  std::vector<double> amounts(cols, 0.0);
  for (size_t r = 0; r < rows.size(); ++r) {
    const QStringList& cells = rows[r];
    for (size_t c = 0; c < cols && c < size_t(cells.size()); ++c) {
      const TextMeasure::Extent e = cellFont.Measure(cells[qsizetype(c)]);
      ColumnNeed& need = needs[c];
      need.minimum = std::max(need.minimum, e.word);
      need.natural = std::max(need.natural, e.line);
      amounts[c] += e.line * e.lines;
      if (advances && e.lines == 1)
        (*advances)[r * cols + c] = float(e.line);
    }
  }
  for (size_t c = 0; c < cols; ++c)
    needs[c].amount = rows.empty() ? needs[c].natural : amounts[c] / double(rows.size());
  return needs;
}

} // namespace korvel::exporting
