#pragma once
// The MDI frame around a form. It tells the form whether a close started at
// the frame (title bar, Ctrl+F4) or at the form itself, so that either way
// both are closed and freed once.

#include <QMdiSubWindow>

class TMdiChildWindow : public QMdiSubWindow {
  Q_OBJECT

public:
  explicit TMdiChildWindow(QWidget* parent = nullptr);

  bool IsClosing() const { return closing_; }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  bool closing_ = false;
};
