/*
 * Every added widget becomes an entry tagged as a row caption, a column header or one part of a
 * cell. plan() measures the entries into part widths and row heights, from minimum or preferred
 * sizes. The size queries read a plan and put the captions above the rows when the inner width is
 * below sideWidth. setGeometry builds a minimum-size plan, hands the spare width to growing
 * controls and places the entries line by line from the top.
 */
#include "fieldgridlayout.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace {

// Each column is split into caption, control and suffix, so part i of column c sits at c * kParts
// + i; column 2's control is index 7.
constexpr int kParts = 3;

// A caption that shows nothing takes no line of its own.
bool showsText(const QLayoutItem* item) {
  if (item->isEmpty())
    return false;
  const auto* label = qobject_cast<const QLabel*>(item->widget());
  // A widget that is not a label always counts as showing text; an empty label still widens the
  // caption column in plan() but gets no line of its own.
  return !label || !label->text().isEmpty();
}

QSize itemSize(const QLayoutItem* item, bool preferred) {
  if (item->isEmpty())
    return QSize(0, 0);
  return preferred ? item->sizeHint().expandedTo(item->minimumSize()) : item->minimumSize();
}

} // namespace

TFieldGridLayout::TFieldGridLayout(QWidget* parent) : TAdaptiveLayout(parent) {}

TFieldGridLayout::~TFieldGridLayout() {
  while (QLayoutItem* item = takeAt(0))
    delete item;
}

void TFieldGridLayout::add(QLayoutItem* item, Kind kind, int row, int col, int part) {
  entries_.push_back({item, kind, row, col, part});
  invalidate();
}

void TFieldGridLayout::SetRowCaption(int row, QWidget* caption) {
  addChildWidget(caption);
  add(new QWidgetItem(caption), Kind::RowCaption, row, 0, 0);
}

void TFieldGridLayout::SetHeader(int col, QWidget* header) {
  addChildWidget(header);
  add(new QWidgetItem(header), Kind::Header, 0, col, 0);
}

void TFieldGridLayout::SetCell(int row, int col, Part part, QWidget* widget) {
  addChildWidget(widget);
  add(new QWidgetItem(widget), Kind::Cell, row, col, part);
}

void TFieldGridLayout::SetSpacing(int horizontal, int vertical) {
  hGap_ = horizontal;
  vGap_ = vertical;
  invalidate();
}

void TFieldGridLayout::addItem(QLayoutItem* item) {
  add(item, Kind::Cell, rows(), 0, kControl);
}

int TFieldGridLayout::count() const {
  return static_cast<int>(entries_.size());
}

QLayoutItem* TFieldGridLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? entries_[index].item : nullptr;
}

QLayoutItem* TFieldGridLayout::takeAt(int index) {
  if (index < 0 || index >= count())
    return nullptr;
  QLayoutItem* item = entries_[index].item;
  entries_.erase(entries_.begin() + index);
  invalidate();
  return item;
}

int TFieldGridLayout::rows() const {
  int n = 0;
  // Headers sit on their own line, so only captions and cells count toward rows; a lone cell in
  // row 4 gives 5 rows, the empty ones with zero height.
  for (const Entry& e : entries_)
    if (e.kind != Kind::Header)
      n = std::max(n, e.row + 1);
  return n;
}

int TFieldGridLayout::columns() const {
  int n = 0;
  for (const Entry& e : entries_)
    if (e.kind != Kind::RowCaption)
      n = std::max(n, e.col + 1);
  return n;
}

TFieldGridLayout::Plan TFieldGridLayout::plan(bool preferred) const {
  Plan p;
  const int nRows = rows();
  const int nParts = columns() * kParts;
  p.parts.assign(nParts, 0);
  p.used.assign(nParts, false);
  p.grows.assign(nParts, false);
  p.cellHeights.assign(nRows, 0);
  p.captionHeights.assign(nRows, 0);
  for (const Entry& e : entries_) {
    // Empty items reserve neither width nor height, so their parts and rows can collapse to
    // nothing.
    if (e.item->isEmpty())
      continue;
    const QSize size = itemSize(e.item, preferred);
    switch (e.kind) {
    case Kind::RowCaption:
      p.captionWidth = std::max(p.captionWidth, size.width());
      if (showsText(e.item))
        p.captionHeights[e.row] = std::max(p.captionHeights[e.row], size.height());
      break;
    case Kind::Header:
      p.headerHeight = std::max(p.headerHeight, size.height());
      break;
    case Kind::Cell: {
      const int part = e.col * kParts + e.part;
      p.parts[part] = std::max(p.parts[part], size.width());
      p.used[part] = true;
      // Only a control part can grow; an expanding caption or suffix keeps its measured width.
      if (e.part == kControl && (e.item->expandingDirections() & Qt::Horizontal))
        p.grows[part] = true;
      p.cellHeights[e.row] = std::max(p.cellHeights[e.row], size.height());
      break;
    }
    }
  }
  // A header wider than its column widens the column's control.
  for (const Entry& e : entries_) {
    if (e.kind != Kind::Header || e.item->isEmpty())
      continue;
    int width = 0;
    int shown = 0;
    for (int part = 0; part < kParts; ++part) {
      const int i = e.col * kParts + part;
      if (p.used[i]) {
        width += p.parts[i];
        ++shown;
      }
    }
    width += std::max(shown - 1, 0) * hGap_;
    const int control = e.col * kParts + kControl;
    const int missing = itemSize(e.item, preferred).width() - width;
    if (missing > 0) {
      // The whole shortfall goes to the control part, which is marked used even when the column
      // has no control.
      p.parts[control] += missing;
      p.used[control] = true;
    }
  }
  int shown = 0;
  for (int i = 0; i < nParts; ++i) {
    if (p.used[i]) {
      p.fieldsWidth += p.parts[i];
      ++shown;
    }
  }
  p.fieldsWidth += std::max(shown - 1, 0) * hGap_;
  return p;
}

int TFieldGridLayout::sideWidth(const Plan& p) const {
  // No gap when either side is empty, so a grid without captions starts at the left margin.
  const int gap = p.captionWidth > 0 && p.fieldsWidth > 0 ? hGap_ : 0;
  return p.captionWidth + gap + p.fieldsWidth;
}

int TFieldGridLayout::aboveWidth(const Plan& p) const {
  int widest = 0;
  for (const Entry& e : entries_)
    if (e.kind == Kind::RowCaption && showsText(e.item))
      widest = std::max(widest, e.item->minimumSize().width());
  // Above the rows a caption needs only to fit on its own line, so the width is the wider of the
  // fields and the widest visible caption.
  return std::max(p.fieldsWidth, widest);
}

std::pair<int, int> TFieldGridLayout::rowLines(const Plan& p, size_t row, bool above) const {
  if (above)
    return {p.captionHeights[row], p.cellHeights[row]};
  // Beside its row a caption shares the row's line.
  return {0, std::max(p.cellHeights[row], p.captionHeights[row])};
}

int TFieldGridLayout::height(const Plan& p, bool above) const {
  int total = 0;
  int lines = 0;
  auto line = [&](int h) {
    // Zero-height lines, such as empty rows or a missing header, add neither height nor a gap.
    if (h <= 0)
      return;
    total += h;
    ++lines;
  };
  line(p.headerHeight);
  for (size_t r = 0; r < p.cellHeights.size(); ++r) {
    const auto [caption, own] = rowLines(p, r, above);
    line(caption);
    line(own);
  }
  // Example: a header of 20 and two rows of 22 with no caption lines and vGap_ 2 give 64 + 2 * 2 =
  // 68.
  return total + std::max(lines - 1, 0) * vGap_;
}

int TFieldGridLayout::SmallestWidth() const {
  const Plan p = plan(false);
  const QMargins m = contentsMargins();
  // The narrower of the two arrangements is the least width at which every field stays in view.
  return std::min(sideWidth(p), aboveWidth(p)) + m.left() + m.right();
}

int TFieldGridLayout::heightForWidth(int width) const {
  const Plan p = plan(false);
  const QMargins m = contentsMargins();
  // Captions go above as soon as the inner width falls below the side-by-side width of the minimum
  // plan.
  const bool above = width - m.left() - m.right() < sideWidth(p);
  return height(p, above) + m.top() + m.bottom();
}

QSize TFieldGridLayout::sizeHint() const {
  const Plan p = plan(true);
  const QMargins m = contentsMargins();
  return QSize(sideWidth(p) + m.left() + m.right(), height(p, false) + m.top() + m.bottom());
}

Qt::Orientations TFieldGridLayout::expandingDirections() const {
  return Qt::Horizontal;
}

void TFieldGridLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  WidthLaidOut(rect.width());
  const QRect inner = rect.marginsRemoved(contentsMargins());
  // Placement starts from minimum sizes; the surplus width is handed out below.
  Plan p = plan(false);
  above_ = inner.width() < sideWidth(p);
  // The width left over goes to the controls that grow, in equal shares;
  // the last of them takes what the division leaves.
  const int used = above_ ? p.fieldsWidth : sideWidth(p);
  const int spare = std::max(inner.width() - used, 0);
  const int growing = static_cast<int>(std::count(p.grows.begin(), p.grows.end(), true));
  if (growing > 0) {
    int rest = spare % growing;
    // Walking backward, the first growing part reached (the rightmost) also takes the remainder: a
    // spare of 10 over three growing controls gives 3, 3 and 4 from left to right.
    for (size_t i = p.parts.size(); i-- > 0;) {
      if (!p.grows[i])
        continue;
      p.parts[i] += spare / growing + rest;
      rest = 0;
    }
  }

  // Left edges of the parts.
  std::vector<int> left(p.parts.size(), 0);
  int x = inner.left();
  if (!above_ && p.captionWidth > 0)
    x += p.captionWidth + hGap_;
  for (size_t i = 0; i < p.parts.size(); ++i) {
    left[i] = x;
    // Unused parts get a left edge but advance nothing, so they take neither width nor gap.
    if (p.used[i])
      x += p.parts[i] + hGap_;
  }
  // A column's span: from its first used part to the end of its last.
  auto span = [&](int col) {
    int from = -1;
    int to = -1;
    for (int part = 0; part < kParts; ++part) {
      const int i = col * kParts + part;
      if (!p.used[i])
        continue;
      if (from < 0)
        from = left[i];
      to = left[i] + p.parts[i];
    }
    // A column with no used part gets zero width at its first part's edge.
    return from < 0 ? std::pair(left[col * kParts], 0) : std::pair(from, to - from);
  };

  int y = inner.top();
  if (p.headerHeight > 0) {
    for (const Entry& e : entries_)
      if (e.kind == Kind::Header) {
        const auto [from, width] = span(e.col);
        e.item->setGeometry(QRect(from, y, width, p.headerHeight));
      }
    y += p.headerHeight + vGap_;
  }
  for (size_t r = 0; r < p.cellHeights.size(); ++r) {
    const int row = static_cast<int>(r);
    const auto [caption, own] = rowLines(p, r, above_);
    const int captionTop = y;
    // A caption line exists only with the captions above; beside the row, rowLines reports 0 here.
    if (caption > 0)
      y += caption + vGap_;
    for (const Entry& e : entries_) {
      if (e.row != row || e.kind == Kind::Header)
        continue;
      // Above the row, the caption spans the full inner width on its own line; beside it, the
      // caption fills the caption column at the row's height.
      if (e.kind == Kind::RowCaption) {
        if (above_)
          e.item->setGeometry(QRect(inner.left(), captionTop, inner.width(), caption));
        else
          e.item->setGeometry(QRect(inner.left(), y, p.captionWidth, own));
        continue;
      }
      const int i = e.col * kParts + e.part;
      // A cell fills its part's full width and the row's height, whatever its own hint.
      e.item->setGeometry(QRect(left[i], y, p.parts[i], own));
    }
    if (own > 0)
      y += own + vGap_;
  }
}
