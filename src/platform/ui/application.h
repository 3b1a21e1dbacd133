#pragma once
// The application object shared by the host and the windows it loads: the
// host executable, the host's main form, and the two services the host or a
// test may replace (message boxes and exception handling).

#include "messagebox.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>

class TMainForm;
class TFormActivation;

class TApplication : public QObject {
  Q_OBJECT

public:
  using MessageBoxHandler = std::function<int(const TMessageBoxRequest&)>;
  using ExceptionHandler = std::function<void(std::exception_ptr)>;

  // The first application created becomes the current one.
  explicit TApplication(QObject* parent = nullptr);
  ~TApplication() override;

  // The application the platform uses when a window names none.
  static TApplication* Current();
  static void SetCurrent(TApplication* application);

  // Path of the host executable.
  QString ExeName() const;
  void SetExeName(const QString& path);

  // Shown as the caption of the default error box.
  QString Title() const;
  void SetTitle(const QString& title);

  TMainForm* MainForm() const;
  void SetMainForm(TMainForm* form);

  // Shows a box (or asks the installed handler) and returns the pressed
  // button: IDOK, IDCANCEL, IDYES, IDNO, ... details: more text the box
  // offers behind its "details" button (a list, the engine's words).
  int MessageBox(const QString& text, const QString& caption, int flags = MB_OK,
                 const QString& details = QString());
  // An empty handler puts the default QMessageBox back. Returns the old one.
  MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

  // Reports an exception that escaped an event handler. By default it shows
  // an error box with the exception's message.
  void HandleException(const std::exception_ptr& error);
  ExceptionHandler SetExceptionHandler(ExceptionHandler handler);

  // Keeps the windows' activation notifications in step with the MDI area
  // and the application's active window.
  TFormActivation& Activation() { return *activation_; }

private:
  QString exeName_;
  QString title_;
  QPointer<TMainForm> mainForm_;
  MessageBoxHandler messageBoxHandler_;
  ExceptionHandler exceptionHandler_;
  TFormActivation* activation_;
};
