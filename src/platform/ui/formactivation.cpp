#include "formactivation.h"

#include "application.h"
#include "form.h"
#include "mainform.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

TFormActivation::TFormActivation(TApplication* application) : QObject(application) {
  // QApplication sends these once its active window is settled.
  if (QCoreApplication* app = QCoreApplication::instance())
    app->installEventFilter(this);
}

void TFormActivation::Watch(TMainForm* mainForm) {
  disconnect(areaConnection_);
  mainForm_ = mainForm;
  if (mainForm)
    areaConnection_ =
        connect(mainForm->MdiArea(), &QMdiArea::subWindowActivated, this, &TFormActivation::Update);
  Update();
}

bool TFormActivation::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) &&
      watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
    Update();
  return false;
}

TForm* TFormActivation::Compute() const {
  QWidget* window = QApplication::activeWindow();
  // In the background the application keeps its active form, and a box or
  // dialog over a form does not take its place.
  if (!window)
    return active_;
  if (qobject_cast<QDialog*>(window))
    return active_;
  if (mainForm_ && window == mainForm_->window())
    return mainForm_->ActiveMDIChild();
  return qobject_cast<TForm*>(window);
}

void TFormActivation::Update() {
  if (updating_) {
    again_ = true;
    return;
  }
  updating_ = true;
  // A form that reacts (minimises itself, say) may move the activation on;
  // follow it a few steps, not forever.
  for (int round = 0; round < 8; ++round) {
    again_ = false;
    Step();
    if (!again_)
      break;
  }
  updating_ = false;
}

void TFormActivation::Step() {
  QPointer<TForm> next = Compute();
  if (next && next->Closing())
    next = nullptr;
  if (next == active_)
    return;
  QPointer<TForm> previous = active_;
  active_ = next;
  if (previous && !previous->Closing())
    previous->NotifyDeactivate();
  if (next && next == active_ && !next->Closing())
    next->NotifyActivate();
}
