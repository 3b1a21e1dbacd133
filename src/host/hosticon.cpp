/*
 * Draws the host's window icon in code. paint renders one square pixmap at a given size, and
 * HostIcon gathers six such renderings into one QIcon so that each place can pick the closest
 * size.
 */
#include "hosticon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace host {
namespace {

QPixmap paint(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  QPainterPath tile;
  // The half-pixel inset keeps the antialiased edge inside the pixmap. The corner radius grows
  // with the size: at 32 pixels it is 5.76.
  tile.addRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.18, s * 0.18);
  p.fillPath(tile, QColor(0x1f, 0x5f, 0xa8));
  // The rotor: a thin disc line with a hub above the letter.
  p.setPen(QPen(Qt::white, qMax(1.0, s * 0.05), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(s * 0.16, s * 0.22), QPointF(s * 0.84, s * 0.22));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(s * 0.5, s * 0.22), s * 0.06, s * 0.06);
  QFont font("DejaVu Sans");
  font.setBold(true);
  font.setPixelSize(qRound(s * 0.62));
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, s * 0.26, s, s * 0.7), Qt::AlignCenter, QStringLiteral("К"));
  return pixmap;
}

} // namespace

QIcon HostIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128})
    icon.addPixmap(paint(size));
  return icon;
}

} // namespace host
