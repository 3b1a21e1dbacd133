#pragma once
// An edit with a button inside its right end. The button shows one image of an
// image list: by default image 0 is "add" and image 1 is "delete", which the
// list editors switch between. Clicking it calls the right-button event.

#include <QIcon>
#include <QLineEdit>

#include <functional>

class QToolButton;

class TButtonedEdit : public QLineEdit {
  Q_OBJECT
public:
  enum Image { AddImage = 0, DeleteImage = 1 };

  explicit TButtonedEdit(QWidget* parent = nullptr);

  QString Text() const { return text(); }
  void SetText(const QString& value) { setText(value); }

  int RightButtonImageIndex() const { return imageIndex_; }
  void SetRightButtonImageIndex(int index);
  bool RightButtonVisible() const;
  void SetRightButtonVisible(bool visible);
  // Replaces the image list (index 0 and 1 as above).
  void SetImages(const QList<QIcon>& images);
  QToolButton* RightButton() const { return button_; }

  void SetOnRightButtonClick(std::function<void()> handler) { onClick_ = std::move(handler); }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void placeButton();

  QToolButton* button_;
  QList<QIcon> images_;
  int imageIndex_ = AddImage;
  std::function<void()> onClick_;
};

// The name the windows' design gives this control.
using TAdvEditBtn = TButtonedEdit;
