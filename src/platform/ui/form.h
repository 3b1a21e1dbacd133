#pragma once
// The base of every window: its tag (Hint), caption, size and state as the
// user sees them, shown as an MDI child of the main form or modally, freed
// when closed. The Form* hooks are the window's event handlers; each runs
// inside the exception guard.

#include <QPointer>
#include <QWidget>

#include <utility>

class QMdiSubWindow;
class TApplication;
class TMdiChildWindow;

enum TWindowState { wsNormal, wsMinimized, wsMaximized };

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

class TForm : public QWidget {
  Q_OBJECT

public:
  // application owns the form's services (boxes, errors, main form); without
  // one the current application is used.
  explicit TForm(TApplication* application = nullptr);
  ~TForm() override;

  TApplication* Application() const;

  // Runs FormCreate; called once by whoever creates the form (CreateForm).
  void AfterConstruction();

  // The window's tag, by which the host and the module recognise it.
  const QString& Hint() const { return hint_; }
  void SetHint(const QString& hint) { hint_ = hint; }

  QString Caption() const;
  void SetCaption(const QString& caption);

  // The window's outer size: the MDI frame's when shown as an MDI child.
  int Width() const;
  int Height() const;
  void SetWidth(int width);
  void SetHeight(int height);

  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);

  // Shows the form as an MDI child of the application's main form (as a
  // window of its own when there is none) and makes it the active child.
  void Show();
  // Shows the form as a modal window and returns its modal result once it is
  // closed; the form is freed then.
  int ShowModal();
  // Closes the form (and its MDI frame); the form is freed afterwards.
  void Close();
  bool Closing() const { return closing_; }

  int ModalResult() const { return modalResult_; }
  // A result other than mrNone closes a modal form.
  void SetModalResult(int result);

  // With key preview on, FormKeyDown sees every key pressed in the form
  // before the focused control does.
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool on);

  // The MDI frame, or nullptr when the form is not an MDI child.
  QMdiSubWindow* SubWindow() const;

signals:
  // The form has run FormClose and is about to be freed.
  void closed();

protected:
  virtual void FormCreate() {}
  virtual void FormShow() {}
  virtual void FormClose() {}
  virtual void FormActivate() {}
  virtual void FormDeactivate() {}
  virtual void FormResize() {}
  // Return true when the key is handled; the focused control then never
  // sees it.
  virtual bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class TFormActivation;
  void NotifyActivate();
  void NotifyDeactivate();

  QWidget* Frame() const;
  void ApplyWindowState(QWidget* frame, TWindowState state);

  QPointer<TApplication> application_;
  QString hint_;
  TWindowState pendingState_ = wsNormal;
  int modalResult_ = mrNone;
  bool closing_ = false;
  bool keyPreview_ = false;
  bool modal_ = false;
};

// Creates a form and runs its FormCreate, as an application creates forms.
template <class Form, class... Args> Form* CreateForm(Args&&... args) {
  auto* form = new Form(std::forward<Args>(args)...);
  form->AfterConstruction();
  return form;
}
