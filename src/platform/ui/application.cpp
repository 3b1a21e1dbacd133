/*
 * Holds the host's executable path, title and main form, and routes message boxes and exceptions
 * either to an installed handler or to a default. The first instance constructed registers itself
 * as current in a guarded pointer, which becomes null when that instance is destroyed; SetCurrent
 * can replace it. HandleException falls back to MessageBox, so an installed message-box handler
 * also receives the default error box.
 */
#include "application.h"

#include "exceptionguard.h"
#include "formactivation.h"
#include "mainform.h"

#include <QApplication>
#include <QGuiApplication>

namespace {
QPointer<TApplication> g_current;
} // namespace

TApplication::TApplication(QObject* parent)
    : QObject(parent), activation_(new TFormActivation(this)) {
  if (!g_current)
    g_current = this;
}

TApplication::~TApplication() = default;

TApplication* TApplication::Current() {
  return g_current;
}

void TApplication::SetCurrent(TApplication* application) {
  g_current = application;
}

QString TApplication::ExeName() const {
  // An empty stored path falls back to the path Qt reports for the running executable.
  return exeName_.isEmpty() ? QCoreApplication::applicationFilePath() : exeName_;
}

void TApplication::SetExeName(const QString& path) {
  exeName_ = path;
}

QString TApplication::Title() const {
  return title_.isEmpty() ? QGuiApplication::applicationDisplayName() : title_;
}

void TApplication::SetTitle(const QString& title) {
  title_ = title;
}

TMainForm* TApplication::MainForm() const {
  return mainForm_;
}

void TApplication::SetMainForm(TMainForm* form) {
  mainForm_ = form;
  activation_->Watch(form);
}

int TApplication::MessageBox(const QString& text, const QString& caption, int flags,
                             const QString& details) {
  const TMessageBoxRequest request{text, caption, flags, details};
  if (messageBoxHandler_)
    return messageBoxHandler_(request);
  // The box is parented to the active window, then to the main form; with neither, the parent is
  // null.
  QWidget* parent = QApplication::activeWindow();
  if (!parent)
    parent = mainForm_;
  return ShowMessageBoxDialog(request, parent);
}

TApplication::MessageBoxHandler TApplication::SetMessageBoxHandler(MessageBoxHandler handler) {
  std::swap(handler, messageBoxHandler_);
  return handler;
}

void TApplication::HandleException(const std::exception_ptr& error) {
  if (exceptionHandler_) {
    exceptionHandler_(error);
    return;
  }
  // The default error box uses Title as its caption and carries the exception's details behind its
  // details button.
  MessageBox(ExceptionMessage(error), Title(), MB_OK | MB_ICONERROR, ExceptionDetails(error));
}

TApplication::ExceptionHandler TApplication::SetExceptionHandler(ExceptionHandler handler) {
  std::swap(handler, exceptionHandler_);
  return handler;
}
