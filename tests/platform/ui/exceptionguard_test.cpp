// The guard around event handlers: an exception thrown in a handler reaches
// the application's exception handler and the window stays usable.

#include "support/uifixture.h"

#include "errors.h"
#include "ui/form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// A window whose OK button fails on its first click.
class FailingForm : public TForm {
public:
  explicit FailingForm(TApplication* application) : TForm(application) {
    auto* layout = new QVBoxLayout(this);
    txtMesto = new QLineEdit(this);
    txtMesto->setObjectName("txtMesto");
    cmdOK = new QPushButton("ОК", this);
    cmdOK->setObjectName("cmdOK");
    layout->addWidget(txtMesto);
    layout->addWidget(cmdOK);
    // The slot is connected through connectGuarded, so an exception it throws goes to the
    // application's exception handler, as the tests below check.
    connectGuarded(cmdOK, &QPushButton::clicked, this, &FailingForm::cmdOKClick);
  }

  // The first call throws before saved is set, so saved stays empty until the second click.
  void cmdOKClick() {
    ++clicks;
    if (clicks == 1)
      throw EDatabaseError("violation of PRIMARY or UNIQUE KEY constraint");
    saved = txtMesto->text();
  }

  QLineEdit* txtMesto;
  QPushButton* cmdOK;
  int clicks = 0;
  QString saved;
};

} // namespace

class ExceptionGuardTest : public UiTest {};

TEST_F(ExceptionGuardTest, ClickHandlerErrorReachesTheHandlerAndTheWindowStaysUsable) {
  showMainForm();
  auto* form = CreateForm<FailingForm>(app.get());
  form->Show();
  QTest::keyClicks(form->txtMesto, "ARZ-3 Moscow");
  QTest::mouseClick(form->cmdOK, Qt::LeftButton);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0], "violation of PRIMARY or UNIQUE KEY constraint");
  // What the user typed is still there, and a second click goes through.
  EXPECT_EQ(form->txtMesto->text(), "ARZ-3 Moscow");
  QTest::mouseClick(form->cmdOK, Qt::LeftButton);
  EXPECT_EQ(form->clicks, 2);
  EXPECT_EQ(form->saved, "ARZ-3 Moscow");
  EXPECT_EQ(errors.size(), 1);
}

// Three slots share one signal; the throw at "ab" is expected to reach the handler once and stop
// neither the other slots nor later signals.
TEST_F(ExceptionGuardTest, SlotsMayTakeAllSomeOrNoneOfTheSignalArguments) {
  QLineEdit edit;
  QStringList seen;
  int bare = 0;
  connectGuarded(&edit, &QLineEdit::textChanged, &edit, [&](const QString& text) { seen << text; });
  // A slot taking no arguments is accepted; the signal's QString is dropped.
  connectGuarded(&edit, &QLineEdit::textChanged, &edit, [&] { ++bare; });
  connectGuarded(&edit, &QLineEdit::textChanged, &edit, [](const QString& text) {
    if (text == "ab")
      throw std::runtime_error("bad text");
  });
  edit.setText("a");
  edit.setText("ab");
  edit.setText("abc");
  EXPECT_EQ(seen, QStringList({"a", "ab", "abc"}));
  EXPECT_EQ(bare, 3);
  EXPECT_EQ(errors, QStringList{"bad text"});
}

TEST_F(ExceptionGuardTest, ErrorGoesToTheApplicationOfTheFormHoldingTheControl) {
  TApplication other;
  QStringList otherErrors;
  other.SetExceptionHandler(
      [&](std::exception_ptr error) { otherErrors << ExceptionMessage(error); });
  // The form is made under other, so its failure goes to other's handler and app's errors stay
  // empty.
  auto* form = CreateForm<FailingForm>(&other);
  form->cmdOK->click();
  EXPECT_EQ(otherErrors, QStringList{"violation of PRIMARY or UNIQUE KEY constraint"});
  EXPECT_TRUE(errors.isEmpty());
  delete form;

  // Outside any form the current application takes it.
  QPushButton button;
  // The button belongs to no form, so the error goes to the current application.
  connectGuarded(&button, &QPushButton::clicked, &button,
                 [] { throw Exception("Ошибка вне окна"); });
  button.click();
  EXPECT_EQ(errors, QStringList{"Ошибка вне окна"});
}

TEST_F(ExceptionGuardTest, AFailingExceptionHandlerDoesNotEscapeTheGuard) {
  // The handler itself throws; guarded still returns false for the failing call, and the next call
  // runs and returns true, so that exception did not leave the guard.
  app->SetExceptionHandler([](std::exception_ptr) { throw std::runtime_error("handler"); });
  bool finished = false;
  EXPECT_FALSE(guarded([] { throw Exception("first"); }));
  finished = guarded([] {});
  EXPECT_TRUE(finished);
}
