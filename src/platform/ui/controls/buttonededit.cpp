/*
 * Puts a tool button over the right end of a line edit. The constructor draws default add and
 * delete icons, selects one by index, and passes clicks to the stored handler through guarded().
 * placeButton() sizes the button as a square that fits inside the frame. While the button is
 * shown, it also reserves a right text margin of that width, so it runs again on every resize and
 * every visibility change.
 */
#include "ui/controls/buttonededit.h"

#include "ui/exceptionguard.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

namespace {

// Draws a 16x16 icon with round-capped 3-pixel strokes: a green plus when add is true, otherwise a
// red cross.
QIcon drawnIcon(bool add) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(add ? QColor(0, 140, 0) : QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
  if (add) {
    p.drawLine(8, 3, 8, 13);
    p.drawLine(3, 8, 13, 8);
  } else {
    p.drawLine(4, 4, 12, 12);
    p.drawLine(12, 4, 4, 12);
  }
  return QIcon(pixmap);
}

} // namespace

TButtonedEdit::TButtonedEdit(QWidget* parent) : QLineEdit(parent), button_(new QToolButton(this)) {
  button_->setObjectName(QStringLiteral("RightButton"));
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setCursor(Qt::ArrowCursor);
  button_->setAutoRaise(true);
  images_ = {drawnIcon(true), drawnIcon(false)};
  SetRightButtonImageIndex(AddImage);
  connect(button_, &QToolButton::clicked, this, [this] {
    if (onClick_)
      guarded(onClick_, this);
  });
  placeButton();
}

void TButtonedEdit::SetRightButtonImageIndex(int index) {
  imageIndex_ = index;
  // An index outside the list, such as -1, shows no icon, but the index is still kept so SetImages
  // can apply it to a later list.
  button_->setIcon(index >= 0 && index < images_.size() ? images_[index] : QIcon());
}

bool TButtonedEdit::RightButtonVisible() const {
  return !button_->isHidden();
}

void TButtonedEdit::SetRightButtonVisible(bool visible) {
  button_->setVisible(visible);
  placeButton();
}

void TButtonedEdit::SetImages(const QList<QIcon>& images) {
  images_ = images;
  SetRightButtonImageIndex(imageIndex_);
}

void TButtonedEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  placeButton();
}

void TButtonedEdit::placeButton() {
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  // max keeps side at 0 when the widget is shorter than its two frames.
  const int side = std::max(height() - 2 * frame, 0);
  button_->setGeometry(width() - frame - side, frame, side, side);
  // Example: height 24 with frame 2 gives side 20, the button at x = width - 22 and y = 2, and a
  // 20-pixel right margin that keeps text from running under the button.
  setTextMargins(0, 0, button_->isHidden() ? 0 : side, 0);
}
