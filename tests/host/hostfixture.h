#pragma once
// The host as its user meets it: a session of korvel-host started in the
// test process (its main window offscreen, the built module loaded by name),
// boxes recorded and answered from a script, each test in its own home
// folder with the module settings in Documents/ZIM.

#include "support/testenv.h"
#include "support/uifixture.h"

#include "books.h"
#include "hostform.h"
#include "hostsession.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "ini/inifile.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/messagebox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

class HostTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // The host's own error boxes are what is checked here.
    app->SetExceptionHandler({});
    QDir().mkpath(korvel::test::homeDir() + "/bin");
    app->SetExeName(korvel::test::homeDir() + "/bin/korvel-host");
    settingsDir = korvel::test::documentsDir() + "/ZIM/";
    options.module = QStringLiteral(KORVEL_MODULE_PATH);
  }

  void TearDown() override {
    session.reset();
    QApplication::processEvents();
    UiTest::TearDown();
  }

  QString iniFile() const { return settingsDir + "ZimValues.ini"; }
  QString hostIni() const { return korvel::test::homeDir() + "/korvel-host.ini"; }

  // Copies of the demo databases in the settings folder, recorded as the
  // locations, as a run before this one left them.
  void useDemoDatabases() {
    const korvel::test::Databases databases =
        korvel::test::installDatabases(settingsDir, korvel::test::Template::Demo);
    basePath = databases.base;
    reportPath = databases.report;
  }

  // Starts a session (a second call ends the first one: a second run).
  bool start() {
    session.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    session = std::make_unique<host::THostSession>(*app, options, host::THostSettings(hostIni()));
    const bool started = session->Start();
    QApplication::processEvents();
    return started;
  }

  host::THostForm& form() { return *session->MainForm(); }
  TForm* activeForm() { return form().ActiveMDIChild(); }
  QAction* action(const QString& name) { return form().findChild<QAction*>(name); }

  QStringList errorBoxes() const {
    QStringList texts;
    for (const TMessageBoxRequest& box : boxes)
      if ((box.Flags & 0xF0) == MB_ICONERROR)
        texts << box.Caption + ": " + box.Text;
    return texts;
  }

  // Runs act on the next modal window once it is up (a modal window runs
  // its own event loop, so the test reaches it from a timer).
  void whenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(QApplication::instance());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible())
        return;
      timer->stop();
      timer->deleteLater();
      act(modal);
    });
    timer->start();
  }

  // A connection of the test's own to the main database.
  TADOConnection& db() {
    if (!checkConnection) {
      checkConnection = std::make_unique<TADOConnection>();
      checkConnection->SetConnectionString(
          "User ID=SYSDBA;Location=" +
          TIniFile(iniFile()).ReadString("BASE", "CONNECTION_STRING", QString()));
      checkConnection->SetConnected(true);
    }
    return *checkConnection;
  }
  int count(const QString& sql) {
    TADODataSet ds;
    ds.SetConnection(&db());
    ds.Open(sql);
    return ds.Fields(0).AsString().toInt();
  }

  std::unique_ptr<host::THostSession> session;
  std::unique_ptr<TADOConnection> checkConnection;
  host::THostOptions options;
  QString settingsDir;
  QString basePath;
  QString reportPath;
};
