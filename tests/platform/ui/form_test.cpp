// Windows as the host shows them: MDI children of the main form, a modal
// window, sizes and states as the user sees them, hooks and activation.

#include "support/uifixture.h"

#include "errors.h"
#include "shell/foreground.h"
#include "ui/form.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPointer>
#include <QTimer>

#include <stdexcept>

namespace {

// Counts what happens to a window, as a log of hook names.
class LoggingForm : public TForm {
public:
  // The tag becomes both the hint and the caption. The tests compare the hint through
  // ActiveMDIChild()->Hint(), and the caption shows up as the MDI frame's window title.
  explicit LoggingForm(TApplication* application, const QString& tag)
      : TForm(application), tag_(tag) {
    SetHint(tag);
    SetCaption(tag);
  }

  // One entry per hook call, in call order. The tests compare whole lists or slices taken with
  // mid().
  QStringList log;
  // Makes FormShow throw after it has logged "show", to check that a failing show hook still lets
  // the window open.
  bool failOnShow = false;
  int resizes = 0;

protected:
  void FormCreate() override { log << "create"; }
  void FormShow() override {
    log << "show";
    if (failOnShow)
      throw Exception("Нет подключения к базе");
  }
  void FormClose() override { log << "close"; }
  void FormActivate() override { log << "activate"; }
  void FormDeactivate() override { log << "deactivate"; }
  // Counted rather than logged, because the number of resizes depends on showing and state
  // changes.
  void FormResize() override { ++resizes; }

private:
  QString tag_;
};

} // namespace

class FormTest : public UiTest {
protected:
  // processEvents lets the MDI frame be created and activated before the caller looks at
  // SubWindow() or the log.
  LoggingForm* open(const QString& tag) {
    auto* form = CreateForm<LoggingForm>(app.get(), tag);
    form->Show();
    QApplication::processEvents();
    return form;
  }
};

TEST_F(FormTest, MdiChildrenAreCountedActivatedAndFreedOnClose) {
  TMainForm& main = showMainForm();
  EXPECT_EQ(main.MDIChildCount(), 0);
  EXPECT_EQ(main.ActiveMDIChild(), nullptr);

  // QPointer goes null when the form is deleted, which is how the freeing checks below work.
  QPointer<LoggingForm> arz = open("frmKorARZ");
  QPointer<LoggingForm> maslo = open("frmKorMaslo");
  EXPECT_EQ(main.MDIChildCount(), 2);
  // Children are listed with the most recently activated first: maslo, opened last, comes before
  // arz. After arz is activated the order below swaps.
  EXPECT_EQ(main.MDIChildren(), QList<TForm*>({maslo.data(), arz.data()}));
  ASSERT_EQ(main.ActiveMDIChild(), maslo.data());
  EXPECT_EQ(main.ActiveMDIChild()->Hint(), "frmKorMaslo");
  EXPECT_EQ(arz->SubWindow()->mdiArea(), main.MdiArea());
  EXPECT_EQ(arz->SubWindow()->windowTitle(), "frmKorARZ");

  main.MdiArea()->setActiveSubWindow(arz->SubWindow());
  EXPECT_EQ(main.ActiveMDIChild(), arz.data());
  EXPECT_EQ(main.MDIChildren(), QList<TForm*>({arz.data(), maslo.data()}));

  // The user closes the frame: FormClose runs once, form and frame are freed.
  QPointer<QMdiSubWindow> frame = arz->SubWindow();
  // The child count drops at once. The form and its frame are only freed once processDeletes has
  // run, so both pointers are checked after that call.
  frame->close();
  EXPECT_EQ(main.MDIChildCount(), 1);
  EXPECT_EQ(main.ActiveMDIChild(), maslo.data());
  processDeletes();
  EXPECT_TRUE(arz.isNull());
  EXPECT_TRUE(frame.isNull());

  // Closed from code, through the form: the frame goes too.
  QStringList log;
  // The log is copied inside the closed handler because maslo no longer exists when the hook
  // counts are checked.
  QObject::connect(maslo, &TForm::closed, [&] { log = maslo->log; });
  frame = maslo->SubWindow();
  maslo->close();
  EXPECT_EQ(main.MDIChildCount(), 0);
  processDeletes();
  EXPECT_TRUE(maslo.isNull());
  EXPECT_TRUE(frame.isNull());
  EXPECT_EQ(log.count("close"), 1);
  EXPECT_EQ(log.count("create"), 1);
  EXPECT_EQ(log.count("show"), 1);
}

TEST_F(FormTest, AFormDeletedFromCodeTakesItsFrameAlong) {
  TMainForm& main = showMainForm();
  QPointer<LoggingForm> arz = open("frmKorARZ");
  open("frmKorMaslo");
  QPointer<QMdiSubWindow> frame = arz->SubWindow();
  // Deleting the form directly drops the count and moves activation to the other child at once.
  // The frame itself goes later, during processDeletes.
  delete arz.data();
  EXPECT_EQ(main.MDIChildCount(), 1);
  EXPECT_EQ(main.ActiveMDIChild()->Hint(), "frmKorMaslo");
  processDeletes();
  EXPECT_TRUE(frame.isNull());
}

TEST_F(FormTest, SizeAndStateAreTheFramesTheUserSees) {
  TMainForm& main = showMainForm();
  auto* form = CreateForm<LoggingForm>(app.get(), "frmKorARZ");
  form->SetWidth(310);
  form->SetHeight(398);
  // Width and state set before Show are kept and read back even though no frame exists yet.
  form->SetWindowState(wsMaximized);
  EXPECT_EQ(form->Width(), 310);
  EXPECT_EQ(form->WindowState(), wsMaximized);
  form->Show();
  QApplication::processEvents();
  QMdiSubWindow* frame = form->SubWindow();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isMaximized());
  EXPECT_EQ(form->WindowState(), wsMaximized);

  form->SetWindowState(wsNormal);
  QApplication::processEvents();
  EXPECT_EQ(form->WindowState(), wsNormal);
  // The size given before showing is the frame's; the form inside is smaller.
  EXPECT_EQ(frame->size(), QSize(310, 398));
  EXPECT_EQ(form->Width(), 310);
  EXPECT_EQ(form->Height(), 398);
  // width() is the widget's own width, while Width() reports the frame. The frame's border and
  // title bar make the inner widget narrower than 310.
  EXPECT_LT(form->width(), 310);

  const int resizes = form->resizes;
  form->SetWidth(465);
  form->SetHeight(597);
  EXPECT_EQ(frame->size(), QSize(465, 597));
  EXPECT_EQ(form->Width(), 465);
  // Each of the two setters causes exactly one FormResize, so the count grows by 2.
  EXPECT_EQ(form->resizes, resizes + 2);

  form->SetWindowState(wsMinimized);
  QApplication::processEvents();
  EXPECT_TRUE(frame->isMinimized());
  EXPECT_EQ(form->WindowState(), wsMinimized);
  form->SetWindowState(wsNormal);
  QApplication::processEvents();
  EXPECT_EQ(form->WindowState(), wsNormal);
  // Minimising and then restoring brings the frame back to its last normal size of 465x597.
  EXPECT_EQ(frame->size(), QSize(465, 597));
  EXPECT_EQ(main.MDIChildCount(), 1);
}

TEST_F(FormTest, AFailingShowHookIsReportedAndTheWindowStillOpens) {
  TMainForm& main = showMainForm();
  // Created with new, not through CreateForm, so this form never runs FormCreate.
  auto* form = new LoggingForm(app.get(), "frmKorARZ");
  form->failOnShow = true;
  form->Show();
  // The exception from FormShow lands in errors, yet the window is still shown and becomes the
  // active child.
  EXPECT_EQ(errors, QStringList{"Нет подключения к базе"});
  EXPECT_EQ(main.ActiveMDIChild(), form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->log.contains("create")); // only CreateForm runs FormCreate
}

TEST_F(FormTest, ModalFormReturnsItsResultWhenClosedAndIsFreed) {
  TMainForm& main = showMainForm();
  struct Case {
    int set; // mrNone: the user closes the window
    int expected;
  };
  // A result set by code comes back unchanged. Closing the window with no result set makes
  // ShowModal return mrCancel.
  for (const Case c : {Case{mrOk, mrOk}, Case{mrNone, mrCancel}}) {
    SCOPED_TRACE(c.set);
    QPointer<LoggingForm> form = CreateForm<LoggingForm>(app.get(), "frmKorExpluatant");
    bool wasModal = false;
    // ShowModal blocks in its own event loop, so this zero-delay timer runs while the modal window
    // is up.
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(waitActive(form.data()));
      wasModal = QApplication::activeModalWidget() == form.data() && form->isVisible();
      if (c.set == mrNone)
        form->close();
      else
        form->SetModalResult(c.set);
    });
    EXPECT_EQ(form->ShowModal(), c.expected);
    EXPECT_TRUE(wasModal);
    // A modal form is never an MDI child of the main form.
    EXPECT_EQ(main.MDIChildCount(), 0);
    // The form still exists after ShowModal returns. It is freed only at processDeletes, and its
    // log shows activate before close.
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->log, QStringList({"create", "show", "activate", "close"}));
    processDeletes();
    EXPECT_TRUE(form.isNull());
  }
}

TEST_F(FormTest, FormsHearWhenTheyBecomeActiveOrInactive) {
  TMainForm& main = showMainForm();
  LoggingForm* arz = open("frmKorARZ");
  EXPECT_EQ(arz->log, QStringList({"create", "show", "activate"}));
  LoggingForm* maslo = open("frmKorMaslo");
  // mid(3) skips the create, show and activate entries that opening logged.
  EXPECT_EQ(arz->log.mid(3), QStringList{"deactivate"});
  EXPECT_EQ(maslo->log, QStringList({"create", "show", "activate"}));

  main.MdiArea()->setActiveSubWindow(arz->SubWindow());
  QApplication::processEvents();
  EXPECT_EQ(arz->log.mid(3), QStringList({"deactivate", "activate"}));
  EXPECT_EQ(maslo->log.mid(3), QStringList{"deactivate"});

  // A tool window of the host takes the foreground: the active child hears
  // it while that window is in front.
  QWidget tool;
  tool.setWindowTitle("Zuv");
  QString titleSeen;
  arz->log.clear();
  QObject::connect(arz, &TForm::closed, [] {});
  tool.show();
  // waitActive waits until the tool window really is the active window before the log is read.
  ASSERT_TRUE(waitActive(&tool));
  EXPECT_EQ(arz->log, QStringList{"deactivate"});
  // ForegroundWindowTitle reports the window that is now in front, here the tool window.
  EXPECT_EQ(Shell::ForegroundWindowTitle(), "Zuv");

  main.activateWindow();
  ASSERT_TRUE(waitActive(&main));
  // Coming back to the main form reactivates only arz, the active child. maslo hears nothing.
  EXPECT_EQ(arz->log, QStringList({"deactivate", "activate"}));
  EXPECT_EQ(maslo->log.mid(3), QStringList{"deactivate"});
}

TEST_F(FormTest, ABoxOverAFormLeavesItActive) {
  showMainForm();
  LoggingForm* arz = open("frmKorARZ");
  arz->log.clear();
  // With no handler installed, MessageBox shows a real QMessageBox. Escape closes it, and an MB_OK
  // box answers IDOK.
  app->SetMessageBoxHandler(nullptr);
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      EXPECT_TRUE(waitActive(box));
      QTest::keyClick(box, Qt::Key_Escape);
    }
  });
  EXPECT_EQ(app->MessageBox("Заполните поле «Расположение».", "Внимание!", MB_ICONWARNING), IDOK);
  QApplication::processEvents();
  // A modal box over the form must not make arz log deactivate or activate.
  EXPECT_TRUE(arz->log.isEmpty()) << arz->log.join(",").toStdString();
}

TEST_F(FormTest, MainFormCursorAndClientRepaintFollowTheLoader) {
  TMainForm& main = showMainForm();
  EXPECT_EQ(main.Cursor(), crDefault);
  main.SetCursor(crHourGlass);
  EXPECT_EQ(main.Cursor(), crHourGlass);
  // crHourGlass shows on the widget as Qt::WaitCursor.
  EXPECT_EQ(main.cursor().shape(), Qt::WaitCursor);

  auto* form = CreateForm<LoggingForm>(app.get(), "frmKorAgregat");
  form->SetWidth(400);
  form->SetHeight(300);
  form->Show();
  QApplication::processEvents();
  int paints = 0;
  struct PaintCounter : QObject {
    int* count;
    explicit PaintCounter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint)
        ++*count;
      // Returns false so the paint still goes through. The filter only counts.
      return false;
    }
  } counter(&paints);
  form->installEventFilter(&counter);

  main.SetClientRedraw(false);
  EXPECT_FALSE(main.ClientRedraw());
  form->update();
  QApplication::processEvents();
  // With client redraw off, update() followed by processEvents paints the form zero times.
  EXPECT_EQ(paints, 0);

  main.SetCursor(crDefault);
  main.SetClientRedraw(true);
  main.RedrawClient();
  EXPECT_GT(paints, 0); // painted at once, before any event is processed
  EXPECT_TRUE(main.ClientRedraw());
  EXPECT_EQ(main.Cursor(), crDefault);
  // crDefault maps back to Qt::ArrowCursor.
  EXPECT_EQ(main.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FormTest, ApplicationKnowsTheHostExecutableAndTheCurrentApplication) {
  // Until SetExeName overrides it, ExeName is the path of the running executable.
  EXPECT_EQ(app->ExeName(), QCoreApplication::applicationFilePath());
  app->SetExeName("/opt/host/bin/korvel-host");
  EXPECT_EQ(app->ExeName(), "/opt/host/bin/korvel-host");

  EXPECT_EQ(TApplication::Current(), app.get());
  auto* form = new LoggingForm(nullptr, "frmKorARZ");
  // A form given a null application falls back to TApplication::Current().
  EXPECT_EQ(form->Application(), app.get());
  {
    TApplication other;
    // Constructing a second TApplication does not make it current. Only SetCurrent does, and
    // form->Application() follows that change.
    EXPECT_EQ(TApplication::Current(), app.get()); // a second one does not take over
    TApplication::SetCurrent(&other);
    EXPECT_EQ(form->Application(), &other);
  }
  // Destroying the current application leaves Current() null. app is set back before the form is
  // deleted.
  EXPECT_EQ(TApplication::Current(), nullptr);
  TApplication::SetCurrent(app.get());
  delete form;
}

namespace {

// The dictionaries' window rule: leaving for any window but the host's
// tool windows minimises the form, coming back restores it.
class SelfMinimisingForm : public LoggingForm {
public:
  using LoggingForm::LoggingForm;
  // Set on deactivate when the window taking the foreground is titled "Zuv" or "RudoDodev". The
  // next activate clears it and skips restoring once.
  bool keepWindowState = false;

protected:
  void FormDeactivate() override {
    LoggingForm::FormDeactivate();
    // Read inside the deactivate hook, so this is the title of the window that has just come to
    // the front.
    const QString title = Shell::ForegroundWindowTitle();
    keepWindowState = title == "Zuv" || title == "RudoDodev";
    if (!keepWindowState)
      SetWindowState(wsMinimized);
  }
  void FormActivate() override {
    LoggingForm::FormActivate();
    // After returning from a tool window the flag is cleared and the state is left alone. After
    // returning from any other window the form is restored to wsNormal.
    if (keepWindowState)
      keepWindowState = false;
    else
      SetWindowState(wsNormal);
  }
};

} // namespace

TEST_F(FormTest, AFormMayChangeItsStateWhenItLosesOrRegainsTheFocus) {
  TMainForm& main = showMainForm();
  auto* arz = CreateForm<SelfMinimisingForm>(app.get(), "frmKorARZ");
  arz->Show();
  auto* sok = CreateForm<SelfMinimisingForm>(app.get(), "frmKorSOK");
  sok->Show();
  QApplication::processEvents();
  // Opening sok deactivated arz while no tool window was in front, so arz minimised itself.
  EXPECT_EQ(arz->WindowState(), wsMinimized);
  EXPECT_EQ(sok->WindowState(), wsNormal);
  EXPECT_EQ(main.ActiveMDIChild(), sok);

  main.MdiArea()->setActiveSubWindow(arz->SubWindow());
  QApplication::processEvents();
  EXPECT_EQ(main.ActiveMDIChild(), arz);
  EXPECT_EQ(arz->WindowState(), wsNormal);
  // Switching back reverses the roles: arz is restored on activate and sok is minimised on
  // deactivate.
  EXPECT_EQ(sok->WindowState(), wsMinimized);

  // A tool window titled "Zuv" leaves the form as it is, also on return.
  QWidget tool;
  tool.setWindowTitle("Zuv");
  tool.show();
  ASSERT_TRUE(waitActive(&tool));
  // The tool window's title matched, so arz set the flag and stayed normal.
  EXPECT_TRUE(arz->keepWindowState);
  EXPECT_EQ(arz->WindowState(), wsNormal);
  main.activateWindow();
  ASSERT_TRUE(waitActive(&main));
  // The activate that followed used up the flag instead of restoring the form.
  EXPECT_FALSE(arz->keepWindowState);
  EXPECT_EQ(arz->WindowState(), wsNormal);
  EXPECT_EQ(main.ActiveMDIChild(), arz);
  // Each change of the active window is heard once, without back and forth.
  EXPECT_EQ(arz->log, QStringList({"create", "show", "activate", "deactivate", "activate",
                                   "deactivate", "activate"}));
  EXPECT_EQ(sok->log, QStringList({"create", "show", "activate", "deactivate"}));
}

TEST_F(FormTest, NewChildrenCascadeFromTheTopLeftOfTheArea) {
  showMainForm();
  LoggingForm* first = open("first");
  LoggingForm* second = open("second");
  const QPoint a = first->SubWindow()->pos();
  const QPoint b = second->SubWindow()->pos();
  // The first child is placed at the area's top left corner.
  EXPECT_EQ(a, QPoint(0, 0));
  EXPECT_GT(b.x(), a.x());
  // The second child is moved down and right by the same amount, less than 60, which gives a
  // diagonal cascade.
  EXPECT_EQ(b.x(), b.y());
  EXPECT_LT(b.y(), 60);
}
