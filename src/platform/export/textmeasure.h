#pragma once
// Widths, words and line breaks of cell texts in one font, for laying out
// tables. Built on the grid's cached character advances (kerning is turned
// off, as on the grid), so that measuring every cell of a large table stays
// quick. Lines break only between words, at blanks; a word wider than the
// whole line is broken by character, which the column fitting keeps for the
// last resort.

#include "columnfit.h"

#include "ui/controls/textwidth.h"

#include <QFont>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace korvel::exporting {

class TextMeasure {
public:
  explicit TextMeasure(const QFont& font);

  // The font as measured (kerning off): paint with this one.
  const QFont& Font() const { return font_; }
  double LineSpacing() const { return lineSpacing_; }
  double Ascent() const { return ascent_; }

  // The width of one line of text.
  double Width(QStringView line) const { return widths_.width(line); }

  struct Extent {
    double line = 0; // the widest line
    double word = 0; // the widest word
    int lines = 1;   // lines as broken in the text ("\r\n", "\r", "\n")
  };
  Extent Measure(QStringView text) const;

  // The lines of the text at most width wide (views into text).
  std::vector<QStringView> Wrap(QStringView text, double width) const;
  // How many lines Wrap gives, without building them.
  int LineCount(QStringView text, double width) const;

private:
  template <typename Line> void wrap(QStringView text, double width, Line&& line) const;

  QFont font_;
  ui::TextWidth widths_;
  double lineSpacing_;
  double ascent_;
};

// What each column of a table needs, its title measured in one font and its
// cells in another, in their units. advances, when given, receives the
// one-line width of every cell row by row (negative for a text of several
// lines), for the quick check whether a cell fits.
std::vector<ColumnNeed> MeasureColumns(const TextMeasure& titleFont, const TextMeasure& cellFont,
                                       const QStringList& titles,
                                       const std::vector<QStringList>& rows,
                                       std::vector<float>* advances = nullptr);

} // namespace korvel::exporting
