#include "adaptivelayout.h"

#include <QWidget>

QSize TAdaptiveLayout::minimumSize() const {
  // Before the first layout the arrangement the layout prefers is assumed.
  const int width = width_ >= 0 ? width_ : sizeHint().width();
  return QSize(SmallestWidth(), heightForWidth(std::max(width, SmallestWidth())));
}

void TAdaptiveLayout::WidthLaidOut(int width) {
  const int before = minimumSize().height();
  width_ = width;
  if (minimumSize().height() == before)
    return;
  // The parents cache the minimum sizes they read from this layout: they
  // read them again in the next layout pass.
  for (QLayout* l = this; l; l = qobject_cast<QLayout*>(l->parent()))
    l->invalidate();
  if (QWidget* owner = parentWidget())
    owner->updateGeometry();
}
