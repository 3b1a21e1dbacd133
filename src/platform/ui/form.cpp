#include "form.h"

#include "application.h"
#include "exceptionguard.h"
#include "formactivation.h"
#include "mainform.h"
#include "mdichildwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QStyle>

TForm::TForm(TApplication* application) : QWidget(nullptr), application_(application) {
  setAttribute(Qt::WA_DeleteOnClose);
  // Only the main form ends the application.
  setAttribute(Qt::WA_QuitOnClose, false);
}

TForm::~TForm() {
  // Deleted from code rather than closed: the empty frame must not stay in
  // the MDI area. (While the frame itself is being destroyed the cast fails.)
  if (auto* frame = qobject_cast<TMdiChildWindow*>(parentWidget()); frame && !frame->IsClosing()) {
    if (QMdiArea* area = frame->mdiArea())
      area->removeSubWindow(frame);
    frame->deleteLater();
  }
}

TApplication* TForm::Application() const {
  return application_ ? application_.data() : TApplication::Current();
}

void TForm::AfterConstruction() {
  guarded([this] { FormCreate(); }, this);
}

QString TForm::Caption() const {
  return windowTitle();
}

void TForm::SetCaption(const QString& caption) {
  setWindowTitle(caption);
  if (QMdiSubWindow* frame = SubWindow())
    frame->setWindowTitle(caption);
}

QMdiSubWindow* TForm::SubWindow() const {
  return qobject_cast<QMdiSubWindow*>(parentWidget());
}

QWidget* TForm::Frame() const {
  if (QMdiSubWindow* frame = SubWindow())
    return frame;
  return const_cast<TForm*>(this);
}

int TForm::Width() const {
  return Frame()->width();
}
int TForm::Height() const {
  return Frame()->height();
}

void TForm::SetWidth(int width) {
  QWidget* frame = Frame();
  frame->resize(width, frame->height());
}

void TForm::SetHeight(int height) {
  QWidget* frame = Frame();
  frame->resize(frame->width(), height);
}

TWindowState TForm::WindowState() const {
  const QWidget* frame = Frame();
  if (frame != this || isVisible()) {
    const Qt::WindowStates state = frame->windowState();
    if (state & Qt::WindowMinimized)
      return wsMinimized;
    if (state & Qt::WindowMaximized)
      return wsMaximized;
    return wsNormal;
  }
  return pendingState_;
}

void TForm::SetWindowState(TWindowState state) {
  pendingState_ = state;
  QMdiSubWindow* child = SubWindow();
  if (!child) {
    if (isVisible())
      ApplyWindowState(this, state);
    return;
  }
  // Qt activates an MDI child whose state changes; a window in the
  // background that minimises or restores itself must stay there.
  QMdiArea* area = child->mdiArea();
  QMdiSubWindow* current = area ? area->currentSubWindow() : nullptr;
  ApplyWindowState(child, state);
  if (current && current != child && area->currentSubWindow() != current)
    area->setActiveSubWindow(current);
}

void TForm::ApplyWindowState(QWidget* frame, TWindowState state) {
  switch (state) {
  case wsMinimized:
    frame->showMinimized();
    break;
  case wsMaximized:
    frame->showMaximized();
    break;
  case wsNormal:
    frame->showNormal();
    break;
  }
}

void TForm::Show() {
  TApplication* application = Application();
  TMainForm* mainForm = application ? application->MainForm() : nullptr;
  if (SubWindow() || !mainForm) {
    if (!isVisible())
      guarded([this] { FormShow(); }, this);
    ApplyWindowState(Frame(), pendingState_);
    Frame()->raise();
    Frame()->activateWindow();
    if (QMdiSubWindow* frame = SubWindow())
      frame->mdiArea()->setActiveSubWindow(frame);
    return;
  }
  // The frame takes the size the form was given before it was shown.
  const bool sized = testAttribute(Qt::WA_Resized);
  const QSize outer = size();
  auto* frame = new TMdiChildWindow;
  frame->setWidget(this);
  frame->setWindowTitle(windowTitle());
  QMdiArea* area = mainForm->MdiArea();
  area->addSubWindow(frame);
  // New windows cascade from the top left corner of the area, where the
  // user looks for them, rather than into whatever space is left free.
  const int step = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
  const int slot = static_cast<int>(area->subWindowList().size() - 1) % 8;
  frame->move(slot * step, slot * step);
  if (sized)
    frame->resize(outer);
  guarded([this] { FormShow(); }, this);
  ApplyWindowState(frame, pendingState_);
  area->setActiveSubWindow(frame);
  Application()->Activation().Update();
}

int TForm::ShowModal() {
  TApplication* application = Application();
  QWidget* owner = application ? application->MainForm() : nullptr;
  if (!owner)
    owner = QApplication::activeWindow();
  setParent(owner, Qt::Dialog);
  setWindowModality(Qt::ApplicationModal);
  modal_ = true;
  modalResult_ = mrNone;

  int result = mrNone;
  QEventLoop loop;
  connect(this, &TForm::closed, &loop, [this, &result, &loop] {
    result = modalResult_;
    loop.quit();
  });
  connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
  guarded([this] { FormShow(); }, this);
  ApplyWindowState(this, pendingState_);
  show();
  if (closing_)
    return modalResult_;
  loop.exec(QEventLoop::DialogExec);
  return result;
}

void TForm::Close() {
  if (QMdiSubWindow* frame = SubWindow())
    frame->close();
  else
    close();
}

void TForm::SetModalResult(int result) {
  modalResult_ = result;
  if (modal_ && result != mrNone)
    close();
}

bool TForm::FormKeyDown(int, Qt::KeyboardModifiers) {
  return false;
}

void TForm::SetKeyPreview(bool on) {
  if (on == keyPreview_)
    return;
  keyPreview_ = on;
  if (on)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
  if (keyPreview_ && event->type() == QEvent::KeyPress) {
    // The key reaches the focused control first and then, unhandled, its
    // parents; the form looks at it once, before the control.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget == QApplication::focusWidget() &&
        (widget == this || isAncestorOf(widget))) {
      const auto* key = static_cast<QKeyEvent*>(event);
      bool handled = false;
      guarded([&] { handled = FormKeyDown(key->key(), key->modifiers()); }, this);
      if (handled)
        return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  closing_ = true;
  if (modal_ && modalResult_ == mrNone)
    modalResult_ = mrCancel;
  guarded([this] { FormClose(); }, this);
  event->accept();
  emit closed();
  // A close asked of the form itself takes its MDI frame along.
  if (auto* frame = qobject_cast<TMdiChildWindow*>(parentWidget()); frame && !frame->IsClosing())
    frame->close();
}

void TForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  guarded([this] { FormResize(); }, this);
}

void TForm::NotifyActivate() {
  guarded([this] { FormActivate(); }, this);
}

void TForm::NotifyDeactivate() {
  guarded([this] { FormDeactivate(); }, this);
}
