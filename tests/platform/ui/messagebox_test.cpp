// Message boxes: what the default QMessageBox offers for each style, and the
// handler a host or test installs instead.

#include "support/uifixture.h"

#include "errors.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

// Runs check on the box once it is up, then presses press (or Escape when
// press is NoButton), and returns what MessageBox answered.
int answerDefaultBox(TApplication& app, const QString& text, const QString& caption, int flags,
                     QMessageBox::StandardButton press,
                     const std::function<void(QMessageBox&)>& check) {
  // Stays false when no QMessageBox was up, for example when a handler answered instead of a real
  // box.
  bool seen = false;
  // MessageBox blocks in the box's modal loop, so this zero-delay timer runs while the box is
  // showing.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
      return;
    seen = true;
    check(*box);
    if (press == QMessageBox::NoButton)
      QTest::keyClick(box, Qt::Key_Escape);
    else
      box->button(press)->click();
  });
  const int result = app.MessageBox(text, caption, flags);
  EXPECT_TRUE(seen) << "no QMessageBox was shown";
  return result;
}

} // namespace

class MessageBoxTest : public UiTest {};

TEST_F(MessageBoxTest, HandlerRecordsEveryBoxAndAnswersFromTheScript) {
  // The fixture's handler answers from answers in order, one per box: the first box gets IDNO, the
  // second IDYES.
  answers = {IDNO, IDYES};
  EXPECT_EQ(app->MessageBox("Удалить запись?", "Внимание!", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(app->MessageBox("Ещё раз?", "Внимание!", MB_YESNO), IDYES);
  // Every box is recorded with its text, caption and flags, whatever the answer was.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Text, "Удалить запись?");
  EXPECT_EQ(boxes[0].Caption, "Внимание!");
  EXPECT_EQ(boxes[0].Flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(boxes[1].Text, "Ещё раз?");
}

TEST_F(MessageBoxTest, DefaultBoxShowsTheIconButtonsAndDefaultTheFlagsAskFor) {
  // Removing the handler makes each case go through a real QMessageBox.
  app->SetMessageBoxHandler(nullptr);
  struct Case {
    int flags;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton press; // NoButton: Escape
    int expected;
  };
  // Each row maps flags to icon, buttons and default button, then gives the key to press and the
  // expected answer. For example, MB_DEFBUTTON2 with MB_YESNO makes No the default. Escape answers
  // IDOK on a lone OK box and IDCANCEL when Cancel is offered.
  const Case cases[] = {
      {MB_OK | MB_ICONWARNING, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok,
       QMessageBox::Ok, IDOK},
      {MB_OK | MB_ICONERROR, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
       QMessageBox::NoButton, IDOK},
      {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
       QMessageBox::Yes, QMessageBox::Yes, IDYES},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No, IDNO},
      {MB_YESNOCANCEL | MB_ICONINFORMATION, QMessageBox::Information,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
       QMessageBox::NoButton, IDCANCEL},
      {MB_OKCANCEL, QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
       QMessageBox::Cancel, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
    const int result = answerDefaultBox(
        *app, "Строка 1\rСтрока 2", "Внимание!", c.flags, c.press, [&](QMessageBox& box) {
          EXPECT_EQ(box.icon(), c.icon);
          EXPECT_EQ(box.standardButtons(), c.buttons);
          EXPECT_EQ(box.standardButton(box.defaultButton()), c.defaultButton);
          EXPECT_EQ(box.windowTitle(), "Внимание!");
          EXPECT_EQ(box.text(), "Строка 1\nСтрока 2");
        });
    EXPECT_EQ(result, c.expected);
  }
}

TEST_F(MessageBoxTest, RemovingTheHandlerBringsTheDefaultBoxBack) {
  // SetMessageBoxHandler returns the handler it replaced, so it can be called directly or put back
  // later.
  auto previous = app->SetMessageBoxHandler(nullptr);
  ASSERT_TRUE(previous);
  EXPECT_EQ(previous({"x", "y", MB_OK}), IDOK); // the fixture's recorder
  EXPECT_EQ(boxes.size(), 1u);
  const int result = answerDefaultBox(*app, "Текст", "Ошибка!", MB_OK | MB_ICONERROR,
                                      QMessageBox::Ok, [](QMessageBox&) {});
  EXPECT_EQ(result, IDOK);
  // The real box is not recorded: boxes still holds only the direct call.
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(MessageBoxTest, DefaultExceptionHandlerShowsTheMessageInAnErrorBox) {
  // With the exception handler removed, HandleException reports through MessageBox. The fixture's
  // recorder is still installed, so each report lands in boxes.
  app->SetExceptionHandler(nullptr);
  app->SetTitle("Korvel");
  app->HandleException(std::make_exception_ptr(Exception("Нет подключения к базе")));
  app->HandleException(std::make_exception_ptr(std::runtime_error("disk full")));
  // Even an exception that is neither Exception nor std::exception gets a non-empty text.
  app->HandleException(std::make_exception_ptr(42));
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].Text, "Нет подключения к базе");
  EXPECT_EQ(boxes[0].Caption, "Korvel");
  EXPECT_EQ(boxes[0].Flags, MB_OK | MB_ICONERROR);
  EXPECT_EQ(boxes[1].Text, "disk full");
  EXPECT_FALSE(boxes[2].Text.isEmpty());
  // None of the three exceptions reaches the recorded errors list.
  EXPECT_TRUE(errors.isEmpty());
}
