#pragma once
// The collapsible bar at the side of the per-type windows: a column of items,
// each a title button over a frame. An item's frame is made by its
// create-frame event the first time the item opens, kept while it closes and
// opens again, and made anew after RecreateFrame() or when the bar's items are
// cleared and added again. Frames and items are deleted later, so a frame may
// rebuild the bar from inside one of its own events.

#include <QPointer>
#include <QWidget>

#include <functional>

class QToolButton;
class QVBoxLayout;
class TsFrameBar;

class TsTitleItem : public QWidget {
  Q_OBJECT
public:
  using CreateFrameEvent = std::function<QWidget*(TsTitleItem* item)>;

  QString Caption() const;
  void SetCaption(const QString& caption);
  // nullptr until the item first opens.
  QWidget* Frame() const { return frame_; }
  bool Opened() const { return opened_; }
  int Index() const;
  void SetOnCreateFrame(CreateFrameEvent handler) { onCreateFrame_ = std::move(handler); }
  // Drops the frame; it is made again now when the item is open, else on opening.
  void RecreateFrame();
  QToolButton* TitleButton() const { return title_; }

private:
  friend class TsFrameBar;
  TsTitleItem(TsFrameBar* bar, const QString& caption, CreateFrameEvent onCreateFrame);
  void setOpened(bool opened);
  void createFrame();

  TsFrameBar* bar_;
  QToolButton* title_;
  QWidget* area_;
  QVBoxLayout* areaLayout_;
  QPointer<QWidget> frame_;
  bool opened_ = false;
  CreateFrameEvent onCreateFrame_;
};

class TsFrameBar : public QWidget {
  Q_OBJECT
public:
  explicit TsFrameBar(QWidget* parent = nullptr);

  TsTitleItem* AddItem(const QString& caption, TsTitleItem::CreateFrameEvent onCreateFrame = {});
  int Count() const { return static_cast<int>(items_.size()); }
  TsTitleItem* Items(int index) const;
  // Removes every item with its frame.
  void ClearItems();

  void OpenItem(int index);
  void CloseItem(int index);
  // The first open item, or -1.
  int OpenedIndex() const;
  // When false (the default) opening an item closes the others.
  bool AllowAllOpen() const { return allowAllOpen_; }
  void SetAllowAllOpen(bool on) { allowAllOpen_ = on; }

private:
  friend class TsTitleItem;
  void titleClicked(TsTitleItem* item);
  void relayout();

  QVBoxLayout* layout_;
  QList<TsTitleItem*> items_;
  bool allowAllOpen_ = false;
};
