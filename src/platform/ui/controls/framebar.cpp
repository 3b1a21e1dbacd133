/*
 * Builds the side bar's items and the bar that orders them. Each item is a title button above an
 * area that holds at most one frame. A title click reaches the bar's titleClicked, which opens or
 * closes the item by its index. OpenItem closes the other open items unless all may be open. Every
 * change ends in relayout, which gives the height to open items and otherwise pushes the titles up
 * with a trailing stretch.
 */
#include "ui/controls/framebar.h"

#include "errors.h"
#include "ui/exceptionguard.h"

#include <QToolButton>
#include <QVBoxLayout>

TsTitleItem::TsTitleItem(TsFrameBar* bar, const QString& caption, CreateFrameEvent onCreateFrame)
    : QWidget(bar), bar_(bar), title_(new QToolButton(this)), area_(new QWidget(this)),
      areaLayout_(new QVBoxLayout(area_)), onCreateFrame_(std::move(onCreateFrame)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  title_->setObjectName(QStringLiteral("TitleButton"));
  title_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  title_->setArrowType(Qt::RightArrow);
  title_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  title_->setText(caption);
  layout->addWidget(title_);
  areaLayout_->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area_, 1);
  area_->hide();
  connect(title_, &QToolButton::clicked, this,
          [this] { guarded([this] { bar_->titleClicked(this); }, this); });
}

QString TsTitleItem::Caption() const {
  return title_->text();
}

void TsTitleItem::SetCaption(const QString& caption) {
  title_->setText(caption);
}

int TsTitleItem::Index() const {
  // A linear search that gives -1 once the bar no longer lists the item, as after ClearItems.
  return static_cast<int>(bar_->items_.indexOf(this));
}

void TsTitleItem::createFrame() {
  // Returns if the frame is already built or there is no event to build it; an item without an
  // event opens empty.
  if (frame_ || !onCreateFrame_)
    return;
  QWidget* frame = onCreateFrame_(this);
  // A null frame leaves frame_ empty, so the event is asked again at the next opening.
  if (!frame)
    return;
  frame_ = frame;
  areaLayout_->addWidget(frame);
  frame->show();
}

void TsTitleItem::setOpened(bool opened) {
  if (opened)
    createFrame(); // first: a failing create-frame event leaves the item closed
  opened_ = opened;
  title_->setArrowType(opened ? Qt::DownArrow : Qt::RightArrow);
  area_->setVisible(opened);
}

void TsTitleItem::RecreateFrame() {
  // deleteLater lets a frame call this from its own event; as a QPointer, frame_ also reads null
  // if the frame was destroyed elsewhere.
  if (frame_) {
    areaLayout_->removeWidget(frame_);
    frame_->hide();
    frame_->deleteLater();
    frame_ = nullptr;
  }
  if (opened_)
    createFrame();
}

TsFrameBar::TsFrameBar(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(1);
  layout_->addStretch(1);
}

TsTitleItem* TsFrameBar::AddItem(const QString& caption,
                                 TsTitleItem::CreateFrameEvent onCreateFrame) {
  auto* item = new TsTitleItem(this, caption, std::move(onCreateFrame));
  // Inserted before the trailing stretch, which sits at index Count() until items_ grows.
  layout_->insertWidget(Count(), item);
  items_ << item;
  relayout();
  return item;
}

TsTitleItem* TsFrameBar::Items(int index) const {
  if (index < 0 || index >= Count())
    throw Exception(QStringLiteral("Индекс элемента панели вне допустимого диапазона."));
  return items_[index];
}

void TsFrameBar::ClearItems() {
  for (TsTitleItem* item : items_) {
    layout_->removeWidget(item);
    // Hidden now and deleted later, so code running inside an item can clear the bar.
    item->hide();
    item->deleteLater();
  }
  items_.clear();
  relayout();
}

void TsFrameBar::OpenItem(int index) {
  TsTitleItem* item = Items(index);
  item->setOpened(true);
  if (!allowAllOpen_) {
    for (TsTitleItem* other : items_) {
      // Others close only after the item opens, so if its create-frame event throws, they stay as
      // they were and relayout does not run.
      if (other != item && other->Opened())
        other->setOpened(false);
    }
  }
  relayout();
}

void TsFrameBar::CloseItem(int index) {
  Items(index)->setOpened(false);
  relayout();
}

int TsFrameBar::OpenedIndex() const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[i]->Opened())
      return i;
  }
  return -1;
}

void TsFrameBar::titleClicked(TsTitleItem* item) {
  const int index = item->Index();
  if (item->Opened())
    CloseItem(index);
  else
    OpenItem(index);
}

void TsFrameBar::relayout() {
  // Open items share the height; with none open the titles stay at the top.
  bool anyOpen = false;
  for (int i = 0; i < Count(); ++i) {
    // Example: three items with the second open get stretches 0, 1 and 0, and the trailing stretch
    // gets 0.
    layout_->setStretch(i, items_[i]->Opened() ? 1 : 0);
    anyOpen = anyOpen || items_[i]->Opened();
  }
  layout_->setStretch(Count(), anyOpen ? 0 : 1);
}
