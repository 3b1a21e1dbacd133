/*
 * A header strip that keeps a vector of sections, each a text and a width, laid out left to right
 * from x = 0. The setters clamp widths to zero or more and call update to repaint. The indexed
 * accessors throw an Exception for an index outside the sections. Painting draws each section with
 * the style's header element and fills whatever is left to the right. The popup menu opens on a
 * right-button release or on the keyboard's menu key.
 */
#include "ui/controls/headercontrol.h"

#include "errors.h"
#include "ui/controls/popupmenu.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

THeaderControl::THeaderControl(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int THeaderControl::AddSection(const QString& text, int width) {
  // A negative width is stored as 0. A zero-width section covers no x, so SectionAt never returns
  // it.
  sections_.push_back({text, std::max(width, 0)});
  update();
  return SectionCount() - 1;
}

void THeaderControl::ClearSections() {
  sections_.clear();
  update();
}

void THeaderControl::checkIndex(int index) const {
  if (index < 0 || index >= SectionCount())
    throw Exception(QStringLiteral("Индекс раздела заголовка вне допустимого диапазона."));
}

QString THeaderControl::SectionText(int index) const {
  checkIndex(index);
  return sections_[index].text;
}

void THeaderControl::SetSectionText(int index, const QString& text) {
  checkIndex(index);
  sections_[index].text = text;
  update();
}

int THeaderControl::SectionWidth(int index) const {
  checkIndex(index);
  return sections_[index].width;
}

void THeaderControl::SetSectionWidth(int index, int width) {
  checkIndex(index);
  sections_[index].width = std::max(width, 0);
  update();
}

// Each section covers the half-open range [left, left + width). With widths 100 and 50, x = 99
// gives 0, x = 100 gives 1, and x = 150 or any negative x gives -1.
int THeaderControl::SectionAt(int x) const {
  int left = 0;
  for (int i = 0; i < SectionCount(); ++i) {
    if (x >= left && x < left + sections_[i].width)
      return i;
    left += sections_[i].width;
  }
  return -1;
}

QSize THeaderControl::sizeHint() const {
  int width = 0;
  for (const Section& s : sections_)
    width += s.width;
  // The height is the font height plus 8 pixels. The width is at least 100, even with no sections.
  return QSize(std::max(width, 100), fontMetrics().height() + 8);
}

void THeaderControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionHeader option;
  option.initFrom(this);
  option.orientation = Qt::Horizontal;
  option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  int left = 0;
  for (int i = 0; i < SectionCount(); ++i) {
    option.rect = QRect(left, 0, sections_[i].width, height());
    option.text = sections_[i].text;
    option.section = i;
    // The position tells the style which end caps to draw, so a single section is drawn as both
    // ends.
    option.position = SectionCount() == 1       ? QStyleOptionHeader::OnlyOneSection
                      : i == 0                  ? QStyleOptionHeader::Beginning
                      : i + 1 == SectionCount() ? QStyleOptionHeader::End
                                                : QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    left += sections_[i].width;
  }
  // The strip is usually wider than its sections. The rest is drawn as the header's empty area so
  // that it does not show the bare background.
  if (left < width()) {
    option.rect = QRect(left, 0, width() - left, height());
    option.text.clear();
    style()->drawControl(QStyle::CE_HeaderEmptyArea, &option, &painter, this);
  }
}

void THeaderControl::mouseReleaseEvent(QMouseEvent* event) {
  // The menu opens at the cursor's screen position on release. Other buttons, and a right click
  // with no menu, go to the base class.
  if (event->button() == Qt::RightButton && popup_) {
    const QPoint at = event->globalPosition().toPoint();
    popup_->Popup(at.x(), at.y());
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void THeaderControl::contextMenuEvent(QContextMenuEvent* event) {
  // A right click is handled on release; this is the keyboard's menu key.
  if (event->reason() == QContextMenuEvent::Keyboard && popup_) {
    // The keyboard has no pointer position, so the menu opens under the strip's bottom-left
    // corner.
    const QPoint at = mapToGlobal(QPoint(0, height()));
    popup_->Popup(at.x(), at.y());
  }
  // The event is accepted even when there is no menu or the reason is the mouse, so it never
  // reaches the parent widget.
  event->accept();
}
