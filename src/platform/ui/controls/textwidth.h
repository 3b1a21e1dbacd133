#pragma once
// Pixel widths of texts in one font, measured as one line (line breaks count
// nothing), fast enough to fit columns to 100,000 rows. Texts of Latin,
// Cyrillic, digits and common punctuation need no shaping beyond the advance
// of each character once kerning is off (as on the original platform, whose
// text measuring ignores kerning), so their width is the sum of cached
// character advances; any other text is measured by Qt. The result equals
// QFontMetrics::horizontalAdvance in the same font.

#include <QFont>
#include <QFontMetricsF>

#include <vector>

namespace korvel::ui {

class TextWidth {
public:
  explicit TextWidth(const QFont& font);

  int width(QStringView text) const;

private:
  // Characters below this bound get a cached advance when they are simple.
  static constexpr char16_t kCachedBelow = 0x2200;
  static constexpr qreal kUnknown = -1;
  static constexpr qreal kNotSimple = -2;
  static bool simple(char16_t c);
  int measured(QStringView text) const;

  QFont font_;
  QFontMetricsF metrics_;
  bool sums_;
  mutable std::vector<qreal> advances_;
};

} // namespace korvel::ui
