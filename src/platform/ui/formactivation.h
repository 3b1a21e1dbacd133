#pragma once
// Decides which form is the active one and tells forms when they become
// active or inactive: when another MDI child is activated, and when the
// application's active window moves between the main form, a form of its own
// and other windows (tool windows of the host). Message boxes and other
// dialogs over a form leave it active, and so does a switch to another
// application.

#include "form.h"

#include <QObject>
#include <QPointer>

class TApplication;
class TMainForm;

class TFormActivation : public QObject {
  Q_OBJECT

public:
  explicit TFormActivation(TApplication* application);

  // Follows the MDI area of the main form.
  void Watch(TMainForm* mainForm);

  TForm* ActiveForm() const { return active_; }

  // Works out the active form again and notifies the forms of a change.
  void Update();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TForm* Compute() const;
  void Step();

  QPointer<TMainForm> mainForm_;
  QPointer<TForm> active_;
  QMetaObject::Connection areaConnection_;
  bool updating_ = false;
  bool again_ = false;
};
