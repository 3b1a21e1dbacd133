/*
 * Each character's glyph index and advance are looked up through the raw font once and then
 * cached. Add lays out a text's glyphs by their advances. Paint draws everything added in one run
 * and then clears it.
 */
#include "glyphplacer.h"

#include <QGlyphRun>
#include <QPainter>

namespace korvel::exporting {
namespace {

// No character from here up passes simple(), so the cache covers every character that can be
// placed.
constexpr char16_t kCachedBelow = 0x2200;

bool simple(char16_t c) {
  if (c < 0x20 || QChar::isMark(c))
    return false;
  if (c < 0x0590) // Latin, Greek, Cyrillic, Armenian
    return true;
  return (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || c == 0x2116;
}

} // namespace

GlyphPlacer::GlyphPlacer(const QFont& font)
    : raw_(QRawFont::fromFont(font)), glyphs_(kCachedBelow) {}

const GlyphPlacer::Glyph* GlyphPlacer::glyphOf(char16_t c) {
  if (c >= kCachedBelow || !simple(c))
    return nullptr;
  Glyph& g = glyphs_[c];
  if (g.advance < 0) {
    const QChar ch(c);
    int count = 1;
    quint32 index = 0;
    // Index 0 marks a character that the font lacks or that maps to several glyphs. Its advance
    // stays 0, which still caches the result.
    if (!raw_.glyphIndexesForChars(&ch, 1, &index, &count) || count != 1)
      index = 0;
    QPointF advance;
    if (index != 0)
      raw_.advancesForGlyphIndexes(&index, &advance, 1);
    g = {index, advance.x()};
  }
  // A space is accepted even without a glyph, since it only moves the pen.
  return g.index != 0 || c == u' ' ? &g : nullptr;
}

bool GlyphPlacer::Add(QStringView text, QPointF origin) {
  if (!raw_.isValid())
    return false;
  const qsizetype start = indexes_.size();
  qreal x = origin.x();
  for (const QChar ch : text) {
    const Glyph* g = glyphOf(ch.unicode());
    if (!g) {
      // Adding is all or nothing: this text's glyphs are dropped, so the caller can draw the whole
      // text itself.
      indexes_.resize(start);
      positions_.resize(start);
      return false;
    }
    if (ch != QLatin1Char(' ')) {
      indexes_.append(g->index);
      positions_.append(QPointF(x, origin.y()));
    }
    x += g->advance;
  }
  return true;
}

void GlyphPlacer::Paint(QPainter& painter) {
  if (indexes_.isEmpty())
    return;
  QGlyphRun run;
  run.setRawFont(raw_);
  run.setGlyphIndexes(indexes_);
  run.setPositions(positions_);
  painter.drawGlyphRun(QPointF(0, 0), run);
  indexes_.clear();
  positions_.clear();
}

} // namespace korvel::exporting
