#pragma once
// Texts of the simple scripts (Latin, Greek, Cyrillic, common punctuation)
// placed as glyphs of one font and painted together in one run: a page of
// table cells then costs one paint call and no text shaping, which these
// scripts do not need with kerning off. A text it cannot place (another
// script, or a character the font lacks) is left to the caller.

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QStringView>

#include <vector>

class QPainter;

namespace korvel::exporting {

class GlyphPlacer {
public:
  explicit GlyphPlacer(const QFont& font);

  // Adds the text on a baseline starting at origin; false (nothing added)
  // when the text needs the painter's own text drawing.
  bool Add(QStringView text, QPointF origin);
  // Paints what was added and starts anew.
  void Paint(QPainter& painter);

private:
  struct Glyph {
    quint32 index = 0;
    qreal advance = -1; // negative: not known yet
  };
  const Glyph* glyphOf(char16_t c);

  QRawFont raw_;
  std::vector<Glyph> glyphs_; // by character, below kCachedBelow
  QList<quint32> indexes_;
  QList<QPointF> positions_;
};

} // namespace korvel::exporting
