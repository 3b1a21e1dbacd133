// Key preview and the Enter rule of the edit panels: while the panel is
// enabled Enter moves to the next control in tab order; in Browse keys go to
// the focused control.

#include "support/uifixture.h"

#include "errors.h"
#include "ui/focus.h"
#include "ui/form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class EditPanelForm : public TForm {
public:
  explicit EditPanelForm(TApplication* application) : TForm(application) {
    // With key preview on, FormKeyDown sees each key before the focused child does. The Enter
    // tests depend on this: returns stays 0 only if the form took the key first.
    SetKeyPreview(true);
    auto* layout = new QVBoxLayout(this);
    PanEdit = new QGroupBox(this);
    auto* panel = new QVBoxLayout(PanEdit);
    txtName = add(panel, "txtName");
    txtDisabled = add(panel, "txtDisabled");
    // The disabled, hidden and click-focus-only edits and the label are all placed among real tab
    // stops. The Enter walk must skip every one of them, so from txtName the next stop is chkHide.
    txtDisabled->setEnabled(false);
    auto* label = new QLabel("Название:", PanEdit);
    panel->addWidget(label);
    txtHidden = add(panel, "txtHidden");
    txtHidden->hide();
    txtNoTab = add(panel, "txtNoTab");
    txtNoTab->setFocusPolicy(Qt::ClickFocus);
    chkHide = new QCheckBox("Нет", PanEdit);
    chkHide->setObjectName("chkHide");
    panel->addWidget(chkHide);
    txtLast = add(panel, "txtLast");
    layout->addWidget(PanEdit);
    cmdOK = new QPushButton("ОК", this);
    layout->addWidget(cmdOK);
    // returns counts the Enter keys that reached txtName itself, so it shows whether the form
    // swallowed the key or passed it on.
    connectGuarded(txtName, &QLineEdit::returnPressed, this, [this] { ++returns; });
  }

  QGroupBox* PanEdit;
  QLineEdit *txtName, *txtDisabled, *txtHidden, *txtNoTab, *txtLast;
  QCheckBox* chkHide;
  QPushButton* cmdOK;
  // Cleared by a test to act like Browse. FormKeyDown then returns false, and the key goes on to
  // the focused control.
  bool editing = true;
  bool failOnF5 = false;
  int returns = 0;

protected:
  bool FormKeyDown(int key, Qt::KeyboardModifiers) override {
    if (failOnF5 && key == Qt::Key_F5)
      throw Exception("Ошибка обновления");
    // Returning true consumes the key. Because of the short-circuit, EnterMovesFocus is never
    // called while editing is false.
    return editing && EnterMovesFocus(this, key);
  }

private:
  QLineEdit* add(QVBoxLayout* layout, const QString& name) {
    auto* edit = new QLineEdit(PanEdit);
    edit->setObjectName(name);
    layout->addWidget(edit);
    return edit;
  }
};

} // namespace

class FocusTest : public UiTest {
protected:
  EditPanelForm* openForm() {
    // The main form is shown first so the edit form has a window to live in.
    showMainForm();
    auto* form = CreateForm<EditPanelForm>(app.get());
    form->Show();
    form->txtName->setFocus();
    // Lets the show and setFocus take effect before the tests read QApplication::focusWidget().
    QApplication::processEvents();
    return form;
  }
};

TEST_F(FocusTest, EnterWalksTheTabStopsOfTheFormAndWrapsAround) {
  EditPanelForm* form = openForm();
  ASSERT_EQ(QApplication::focusWidget(), form->txtName);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->chkHide);
  // Keypad Enter arrives as Key_Enter with KeypadModifier and must move focus just like Return.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(QApplication::focusWidget(), form->txtLast);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->cmdOK);
  // Enter on the last stop, cmdOK, wraps around to the first stop, txtName.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->txtName);
  // The edit never saw the key.
  EXPECT_EQ(form->returns, 0);

  // Other keys still reach the control.
  QTest::keyClicks(QApplication::focusWidget(), "ARZ-3");
  EXPECT_EQ(form->txtName->text(), "ARZ-3");
}

TEST_F(FocusTest, InBrowseEnterIsLeftToTheFocusedControl) {
  EditPanelForm* form = openForm();
  form->editing = false;
  // With editing false the key is not consumed: focus stays on txtName and returnPressed fires
  // once.
  QTest::keyClick(form->txtName, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->txtName);
  EXPECT_EQ(form->returns, 1);
}

TEST_F(FocusTest, KeysOfOtherWindowsAreNotPreviewed) {
  EditPanelForm* form = openForm();
  // This edit belongs to the main form, not to EditPanelForm, so the edit form's preview must not
  // see its Enter.
  QLineEdit outside(mainForm.get());
  outside.show();
  outside.setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), &outside);
  QTest::keyClick(&outside, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), &outside);
  EXPECT_EQ(form->returns, 0);
}

TEST_F(FocusTest, AFailingKeyHandlerIsReportedAndTheKeyGoesOn) {
  EditPanelForm* form = openForm();
  form->failOnF5 = true;
  // The exception thrown by FormKeyDown is expected in the recorded errors list. The keys typed
  // after it must still reach the edit.
  QTest::keyClick(form->txtName, Qt::Key_F5);
  EXPECT_EQ(errors, QStringList{"Ошибка обновления"});
  QTest::keyClicks(form->txtName, "abc");
  EXPECT_EQ(form->txtName->text(), "abc");
}
