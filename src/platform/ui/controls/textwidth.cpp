/*
 * Measures one-line text width by summing cached advances for each character when the font has no
 * kerning and every character is simple. Otherwise it measures the whole text with QFontMetrics
 * after removing line breaks. advances_ fills lazily: each entry stays kUnknown until its
 * character is first seen, then holds the advance or kNotSimple.
 */
#include "ui/controls/textwidth.h"

#include <QFontMetrics>

namespace korvel::ui {

TextWidth::TextWidth(const QFont& font)
    : font_(font), metrics_(font), sums_(!font.kerning()), advances_(kCachedBelow, kUnknown) {
  // Line breaks are preset to zero so they add nothing to a sum, in the same way that measured
  // removes them.
  advances_[u'\r'] = 0;
  advances_[u'\n'] = 0;
}

bool TextWidth::simple(char16_t c) {
  if (c < 0x20 || QChar::isMark(c))
    return false;
  if (c < 0x0590) // Latin, Greek, Cyrillic, Armenian
    return true;
  return (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || c == 0x2116;
}

int TextWidth::measured(QStringView text) const {
  if (!text.contains(u'\r') && !text.contains(u'\n'))
    return QFontMetrics(font_).horizontalAdvance(text.toString());
  QString line = text.toString();
  line.remove(u'\r');
  line.remove(u'\n');
  return QFontMetrics(font_).horizontalAdvance(line);
}

int TextWidth::width(QStringView text) const {
  if (!sums_)
    return measured(text);
  qreal total = 0;
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    // Any character at or above the bound, or one that is not simple, throws away the partial sum
    // and measures the whole text.
    if (c >= kCachedBelow)
      return measured(text);
    qreal advance = advances_[c];
    if (advance == kUnknown)
      advance = advances_[c] = simple(c) ? metrics_.horizontalAdvance(ch) : kNotSimple;
    if (advance == kNotSimple)
      return measured(text);
    total += advance;
  }
  // Rounding happens once, at the end, so fractions add up first: three advances of 2.4 give 7,
  // not 6.
  return qRound(total);
}

} // namespace korvel::ui
