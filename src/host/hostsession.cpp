/*
 * Drives one run of the host. Start installs the stderr box handler under --quit, loads the
 * module, and builds and shows the main window. It then prepares the databases, logs in to a
 * server only when they are ready, and finally carries out the command line's books, arrangement
 * and screenshot. Each failure goes through fail, which records failed_ for ExitCode and shows an
 * error box.
 */
#include "hostsession.h"

#include "books.h"
#include "databases.h"
#include "hostform.h"
#include "hosticon.h"
#include "serverlogin.h"

#include "errors.h"
#include "ini/programsettings.h"
#include "ui/application.h"
#include "ui/cursor.h"
#include "ui/exceptionguard.h"
#include "ui/messagebox.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QScopeGuard>
#include <QStatusBar>

#include <cstdio>

namespace host {

THostSession::THostSession(TApplication& app, THostOptions options, THostSettings settings)
    : app_(app), options_(std::move(options)), settings_(std::move(settings)) {}

THostSession::~THostSession() {
  if (form_)
    form_->close();
}

bool THostSession::Start() {
  app_.SetTitle("Корвел");
  // Installed first, so that even a module that fails to load is reported on stderr rather than in
  // a box nobody will press.
  if (options_.quit)
    answerBoxesOnStandardError();

  const QString exeDir = QFileInfo(app_.ExeName()).absolutePath();
  const QString modulePath =
      options_.module.isEmpty() ? TKorvelModule::Find(exeDir) : options_.module;
  if (modulePath.isEmpty()) {
    fail("Не найден модуль справочников libkorvel.so. Искали:\r" +
         TKorvelModule::Candidates(exeDir).join("\r"));
    return false;
  }
  if (!module_.Load(modulePath)) {
    fail("Не удалось загрузить модуль справочников " + modulePath + ".\r" + module_.ErrorString());
    return false;
  }

  // settings_.Access() is consulted only without --access, and it records the default code in the
  // file when none is there.
  const QString access = options_.access.isEmpty() ? settings_.Access() : options_.access;
  if (QApplication::windowIcon().isNull())
    QApplication::setWindowIcon(HostIcon());
  form_ = std::make_unique<THostForm>(app_, module_, access);
  app_.SetMainForm(form_.get());
  // The geometry is saved when the form signals closing, so the next run without --size restores
  // the place the window had.
  connect(form_.get(), &THostForm::closing, this,
          [this] { settings_.SetGeometry(form_->saveGeometry()); });
  // --size wins. Otherwise the remembered geometry is used, and when none is recorded or it cannot
  // be restored, the window is 1280 by 800.
  if (options_.size.isValid())
    form_->resize(options_.size);
  else if (!form_->restoreGeometry(settings_.Geometry()))
    form_->resize(1280, 800);
  form_->show();

  // runCommandLine still runs when preparation failed; only the server login is skipped.
  prepareDatabases();
  if (databasesReady_)
    logInToServer();
  runCommandLine();
  return true;
}

// A server that refuses the login found: the user is asked (with --quit
// nobody is there to answer, and the windows report the refusal).
void THostSession::logInToServer() {
  const TProgramSettings program = TProgramSettings::Read(app_.ExeName());
  EnsureServerLogin(program.FileName(), "BASE", QFileInfo(module_.FileName()).absolutePath(),
                    [this](const QString& user, const QString& reason) {
                      // Under --quit the prompt gives up at once, so a refused login makes
                      // EnsureServerLogin return false. That result is not used here.
                      return options_.quit ? std::nullopt : AskLogin(form_.get(), user, reason);
                    });
}

// With --quit nobody is there to press a button: each box is written to
// standard error and answered with its default button.
void THostSession::answerBoxesOnStandardError() {
  app_.SetMessageBoxHandler([this](const TMessageBoxRequest& box) {
    // Masking the icon bits with 0xF0 makes any error box mark the run as failed, including the
    // boxes fail shows.
    if ((box.Flags & 0xF0) == MB_ICONERROR)
      failed_ = true;
    QString text = box.Text;
    text.replace('\r', '\n');
    std::fprintf(stderr, "korvel-host: [%s] %s\n", qUtf8Printable(box.Caption),
                 qUtf8Printable(text));
    const QList<int> buttons = MessageBoxButtons(box.Flags);
    // Bits 8 to 11 hold the default button's index, as MB_DEFBUTTONn encodes it. With
    // MB_DEFBUTTON2 the index is 1 and the second listed button is returned. An index past the
    // list falls back to the first button, or to IDOK when the list is empty.
    const int index = (box.Flags >> 8) & 0xF;
    return index < buttons.size() ? buttons[index] : buttons.value(0, IDOK);
  });
}

void THostSession::prepareDatabases() {
  const TProgramSettings program = TProgramSettings::Read(app_.ExeName());
  DatabaseRequest request;
  request.settingsFile = program.FileName();
  request.scriptsDir = FindDatabaseScripts(QFileInfo(app_.ExeName()).absolutePath());
  request.baseServer = options_.baseServer;
  request.reportServer = options_.reportServer;

  // Creating the demo databases takes a while: the window shows why it waits
  // and takes no commands meanwhile.
  form_->SetCursor(crHourGlass);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  form_->menuBar()->setEnabled(false);
  form_->statusBar()->showMessage("Подготовка баз данных...");
  // The guard undoes the wait state on every exit, including after the exception below is caught.
  const auto idle = qScopeGuard([this] {
    form_->statusBar()->clearMessage();
    form_->menuBar()->setEnabled(true);
    QApplication::restoreOverrideCursor();
    form_->SetCursor(crDefault);
  });
  try {
    created_ = PrepareDatabases(request);
    databasesReady_ = true;
  } catch (...) {
    // Any exception is caught here. databasesReady_ then stays false and the window stays open.
    const QString text = ExceptionMessage(std::current_exception());
    fail("Базы данных не подготовлены.\r" + text);
  }
}

void THostSession::runCommandLine() {
  for (const QString& request : options_.open)
    openBook(request);
  if (options_.arrange == "tile")
    form_->MdiArea()->tileSubWindows();
  else if (options_.arrange == "cascade")
    form_->Cascade();
  if (!options_.screenshot.isEmpty() && !form_->SaveScreenshot(options_.screenshot))
    fail("Не удалось сохранить снимок окна в " + options_.screenshot + ".");
}

void THostSession::openBook(const QString& request) {
  QString argument;
  const Book* book = FindBook(request, &argument);
  if (!book) {
    fail("Нет справочника с тегом «" + request + "».");
    return;
  }
  const QString caption = QString::fromUtf8(book->caption);
  if (!form_->Offered(*book)) {
    fail("Справочник «" + caption + "» недоступен: модуль не открывает его.");
    return;
  }
  if (options_.quit && book->modal) {
    fail("Справочник «" + caption + "» открывается модально; с --quit он не открывается.");
    return;
  }
  // Under --quit an operator book must name its operator after the colon, as in the help's
  // frmKorObDanExp:ID.
  if (options_.quit && book->args == LoaderArgs::Operator && argument.isEmpty()) {
    fail("Для справочника «" + caption +
         "» с --quit нужен код эксплуатанта: " + QString::fromLatin1(book->tag) + ":ID.");
    return;
  }
  if (!form_->Open(*book, argument)) {
    failed_ = true;
    return;
  }
  if (options_.type.isEmpty() || book->modal)
    return;
  // Only NotListed counts as a failure; any other result of ChooseType is accepted.
  if (form_->ChooseType(options_.type) == THostForm::TypeChoice::NotListed)
    fail("В окне «" + caption + "» нет типа ВС «" + options_.type + "».");
}

void THostSession::fail(const QString& text) {
  failed_ = true;
  app_.MessageBox(text, "Ошибка!", MB_OK | MB_ICONERROR);
}

} // namespace host
