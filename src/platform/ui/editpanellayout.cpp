/*
 * Lays out a fields widget and equally sized buttons, either in one row under the fields (the
 * designed arrangement, rows 0) or in a block of rows to the right of the fields. arrangements
 * lists the designed arrangement first and then one per distinct column count. choose,
 * heightForWidth and SmallestWidth pick from that list, and setGeometry places the items and
 * stores the chosen rows in beside_. The fields item is kept apart from buttons_; itemAt and
 * takeAt give it index 0 when it is present.
 */
#include "editpanellayout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

TEditPanelLayout::TEditPanelLayout(QWidget* parent) : TAdaptiveLayout(parent) {}

TEditPanelLayout::~TEditPanelLayout() {
  // takeAt(0) hands back the fields first and then each button. Deleting a QWidgetItem leaves its
  // widget alone.
  while (QLayoutItem* item = takeAt(0))
    delete item;
}

void TEditPanelLayout::SetFields(QWidget* fields) {
  // Replacing the fields deletes only the previous item wrapper, not the previous widget.
  delete fields_;
  addChildWidget(fields);
  fields_ = new QWidgetItem(fields);
  invalidate();
}

void TEditPanelLayout::AddButton(QWidget* button) {
  addChildWidget(button);
  addItem(new QWidgetItem(button));
}

void TEditPanelLayout::addItem(QLayoutItem* item) {
  // Every item added through addItem counts as a button.
  buttons_.push_back(item);
  invalidate();
}

int TEditPanelLayout::count() const {
  return (fields_ ? 1 : 0) + static_cast<int>(buttons_.size());
}

QLayoutItem* TEditPanelLayout::itemAt(int index) const {
  if (fields_) {
    if (index == 0)
      return fields_;
    --index;
  }
  return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

QLayoutItem* TEditPanelLayout::takeAt(int index) {
  QLayoutItem* item = nullptr;
  // When fields are present they are index 0, and the button indices shift by one.
  if (fields_ && index == 0) {
    item = fields_;
    fields_ = nullptr;
  } else {
    if (fields_)
      --index;
    if (index < 0 || index >= static_cast<int>(buttons_.size()))
      return nullptr;
    item = buttons_[index];
    buttons_.erase(buttons_.begin() + index);
  }
  invalidate();
  return item;
}

int TEditPanelLayout::horizontalGap() const {
  // An explicit spacing wins. Otherwise the parent's style gives the gap, or 6 pixels when there
  // is no parent.
  if (spacing() >= 0)
    return spacing();
  const QWidget* parent = parentWidget();
  return parent ? parent->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, parent)
                : 6;
}

int TEditPanelLayout::verticalGap() const {
  if (spacing() >= 0)
    return spacing();
  const QWidget* parent = parentWidget();
  return parent ? parent->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, parent)
                : 6;
}

std::vector<QLayoutItem*> TEditPanelLayout::shownButtons() const {
  std::vector<QLayoutItem*> shown;
  // Hidden buttons (empty items) take no place and do not affect the common button size.
  for (QLayoutItem* item : buttons_)
    if (!item->isEmpty())
      shown.push_back(item);
  return shown;
}

// Every button as large as the largest, as a row of them reads best.
QSize TEditPanelLayout::buttonSize() const {
  QSize size(0, 0);
  for (QLayoutItem* item : shownButtons())
    size = size.expandedTo(item->sizeHint().expandedTo(item->minimumSize()));
  return size;
}

bool TEditPanelLayout::hasFields() const {
  return fields_ && !fields_->isEmpty();
}

std::vector<TEditPanelLayout::Arrangement> TEditPanelLayout::arrangements() const {
  const QSize fields = hasFields() ? fields_->sizeHint() : QSize(0, 0);
  const int fieldsWidth = hasFields() ? fields_->minimumSize().width() : 0;
  const int n = static_cast<int>(shownButtons().size());
  const QSize button = buttonSize();
  const int hGap = horizontalGap();
  const int vGap = verticalGap();
  // For example, 3 buttons 80 pixels wide with a 6-pixel gap need 3 * 80 + 2 * 6 = 252 pixels.
  const int rowWidth = n * button.width() + std::max(n - 1, 0) * hGap;

  std::vector<Arrangement> result;
  // The gap under the fields counts only when there are fields; with no buttons, no row height is
  // added at all.
  const int rowHeight = n > 0 ? button.height() + (hasFields() ? vGap : 0) : 0;
  // The designed arrangement takes the wider of the fields' minimum width and the button row. Its
  // height is the fields' hint height plus the row.
  result.push_back({0, QSize(std::max(fieldsWidth, rowWidth), fields.height() + rowHeight)});
  for (int rows = 1; rows <= n; ++rows) {
    // cols is n / rows rounded up.
    const int cols = (n + rows - 1) / rows;
    // More rows that leave the columns as they were gain nothing.
    if (rows > 1 && (n + rows - 2) / (rows - 1) == cols)
      continue;
    const int blockWidth = cols * button.width() + (cols - 1) * hGap;
    const int blockHeight = rows * button.height() + (rows - 1) * vGap;
    // The fields keep their minimum width, followed by a gap and the button block. The height is
    // the taller of the two.
    result.push_back({rows, QSize(fieldsWidth + (hasFields() ? hGap : 0) + blockWidth,
                                  std::max(fields.height(), blockHeight))});
  }
  return result;
}

// The designed arrangement when the panel holds it; else beside the fields
// in the most rows that fit, leaving the fields the most width (buttons
// alone: in the fewest rows that fit); else (nothing fits) the designed
// one, which the scroll area then scrolls.
TEditPanelLayout::Arrangement TEditPanelLayout::choose(const QSize& room) const {
  const std::vector<Arrangement> all = arrangements();
  const Arrangement& designed = all.front();
  auto fits = [&room](const Arrangement& a) {
    return a.needed.width() <= room.width() && a.needed.height() <= room.height();
  };
  if (fits(designed))
    return designed;
  if (hasFields()) {
    // With fields, the scan runs from the most rows (the narrowest block) back to one row and
    // stops before the designed arrangement at the front.
    for (auto it = all.rbegin(); it != all.rend() - 1; ++it)
      if (fits(*it))
        return *it;
  } else {
    // Without fields, the scan runs from one row upward, so the fewest rows that fit win.
    for (auto it = all.begin() + 1; it != all.end(); ++it)
      if (fits(*it))
        return *it;
  }
  return designed;
}

QSize TEditPanelLayout::sizeHint() const {
  const Arrangement designed = arrangements().front();
  // The width is also at least the fields' hint width, because the designed arrangement counts
  // only their minimum width.
  const QSize fields = fields_ && !fields_->isEmpty() ? fields_->sizeHint() : QSize(0, 0);
  const QMargins m = contentsMargins();
  return QSize(std::max(designed.needed.width(), fields.width()) + m.left() + m.right(),
               designed.needed.height() + m.top() + m.bottom());
}

int TEditPanelLayout::SmallestWidth() const {
  // All arrangements count here, the designed one included. With no fields and no buttons the
  // result is just the margins.
  int smallest = QWIDGETSIZE_MAX;
  for (const Arrangement& a : arrangements())
    smallest = std::min(smallest, a.needed.width());
  const QMargins m = contentsMargins();
  return smallest + m.left() + m.right();
}

Qt::Orientations TEditPanelLayout::expandingDirections() const {
  return Qt::Horizontal;
}

// The lowest arrangement that fits the width; the designed one when none
// does.
int TEditPanelLayout::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  // A width smaller than the margins leaves inner negative. Then nothing fits and the designed
  // height is used.
  const int inner = width - m.left() - m.right();
  const std::vector<Arrangement> all = arrangements();
  int height = QWIDGETSIZE_MAX;
  for (const Arrangement& a : all)
    if (a.needed.width() <= inner)
      height = std::min(height, a.needed.height());
  if (height == QWIDGETSIZE_MAX)
    height = all.front().needed.height();
  return height + m.top() + m.bottom();
}

void TEditPanelLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  WidthLaidOut(rect.width());
  const QRect inner = rect.marginsRemoved(contentsMargins());
  const Arrangement chosen = choose(inner.size());
  // beside_ is 0 for the designed arrangement, or else the number of button rows beside the
  // fields.
  beside_ = chosen.rows;
  const std::vector<QLayoutItem*> shown = shownButtons();
  const int n = static_cast<int>(shown.size());
  const QSize button = buttonSize();
  const int hGap = horizontalGap();
  const int vGap = verticalGap();
  const int fieldsHeight = hasFields() ? fields_->sizeHint().height() : 0;

  if (chosen.rows == 0) {
    // The fields take the full inner width at their hint height.
    if (hasFields())
      fields_->setGeometry(QRect(inner.left(), inner.top(), inner.width(), fieldsHeight));
    // The row keeps to the right.
    const int rowWidth = n * button.width() + std::max(n - 1, 0) * hGap;
    // The row is flush right. When it is wider than the panel, it starts at the left edge and runs
    // past the right one.
    int x = std::max(inner.left(), inner.right() + 1 - rowWidth);
    // Under fields the row keeps to the foot of a panel taller than needed;
    // alone it keeps to the middle.
    const int y = hasFields() ? std::max(inner.top() + fieldsHeight + vGap,
                                         inner.bottom() + 1 - button.height())
                              : inner.top() + std::max((inner.height() - button.height()) / 2, 0);
    for (QLayoutItem* item : shown) {
      item->setGeometry(QRect(QPoint(x, y), button));
      x += button.width() + hGap;
    }
    return;
  }
  // Buttons fill the block row by row, left to right. With 5 buttons in 2 rows there are 3
  // columns, and buttons 3 and 4 sit under buttons 0 and 1.
  const int cols = (n + chosen.rows - 1) / chosen.rows;
  const int blockWidth = cols * button.width() + (cols - 1) * hGap;
  // The block is flush right. The fields get what is left of the width minus a gap, and never less
  // than 0.
  const int left = inner.right() + 1 - blockWidth;
  if (hasFields())
    fields_->setGeometry(
        QRect(inner.left(), inner.top(), std::max(left - hGap - inner.left(), 0), fieldsHeight));
  const int blockHeight = chosen.rows * button.height() + (chosen.rows - 1) * vGap;
  // Beside fields the block starts at the top; alone it is centred vertically.
  const int top =
      hasFields() ? inner.top() : inner.top() + std::max((inner.height() - blockHeight) / 2, 0);
  for (int i = 0; i < n; ++i) {
    const QPoint at(left + (i % cols) * (button.width() + hGap),
                    top + (i / cols) * (button.height() + vGap));
    shown[i]->setGeometry(QRect(at, button));
  }
}
