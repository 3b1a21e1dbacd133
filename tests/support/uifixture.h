#pragma once
// A host as the windows meet it: an application object with a shown MDI main
// form, message boxes recorded and answered from a script, exceptions
// recorded instead of shown.

#include "ui/application.h"
#include "ui/exceptionguard.h"
#include "ui/mainform.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>
#include <vector>

// Texts in failure messages as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

class UiTest : public ::testing::Test {
protected:
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    app = std::make_unique<TApplication>();
    TApplication::SetCurrent(app.get());
    app->SetMessageBoxHandler([this](const TMessageBoxRequest& request) {
      boxes.push_back(request);
      if (answers.empty())
        return IDOK;
      const int answer = answers.front();
      answers.pop_front();
      return answer;
    });
    app->SetExceptionHandler(
        [this](std::exception_ptr error) { errors << ExceptionMessage(error); });
  }

  void TearDown() override {
    mainForm.reset();
    app.reset();
    // Frees what closed windows left for deferred deletion.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Shows the main form and waits until it is the active window.
  TMainForm& showMainForm() {
    mainForm = std::make_unique<TMainForm>();
    mainForm->setWindowTitle(QStringLiteral("Host"));
    mainForm->resize(1000, 800);
    app->SetMainForm(mainForm.get());
    mainForm->show();
    EXPECT_TRUE(waitActive(mainForm.get()));
    return *mainForm;
  }

  // Waits until window is the application's active window (the window
  // system reports activation in its own time).
  static bool waitActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
  }

  QStringList boxTexts() const {
    QStringList texts;
    for (const TMessageBoxRequest& box : boxes)
      texts << box.Text;
    return texts;
  }

  static void processDeletes() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::unique_ptr<TApplication> app;
  std::unique_ptr<TMainForm> mainForm;
  std::vector<TMessageBoxRequest> boxes;
  std::deque<int> answers;
  QStringList errors;
};
