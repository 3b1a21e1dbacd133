#pragma once
// Server mode: the module against a Firebird server on the loopback address,
// as several users meet it. .ci/run starts the server (scripts/fbserver.sh)
// and names it in the environment; without it these tests are skipped.
//   KORVEL_FB_DIR    the server's folder (for killing and restarting it)
//   KORVEL_FB_PORT   its port
//   ISC_USER, ISC_PASSWORD  its login, as Firebird's own tools take it

#include "support/modulefixture.h"
#include "support/typing.h"

#include "dictionaries/korarz.h"
#include "ini/inifile.h"
#include "ui/controls/advstringgrid.h"

#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>

namespace korvel::test {

inline QString serverEnv(const char* name) {
  return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
}

inline bool serverAvailable() {
  return !serverEnv("KORVEL_FB_DIR").isEmpty() && !serverEnv("KORVEL_FB_PORT").isEmpty() &&
         !serverEnv("ISC_PASSWORD").isEmpty();
}

// "127.0.0.1/port:path": the database file path through the server.
inline QString serverLocation(const QString& path) {
  return "127.0.0.1/" + serverEnv("KORVEL_FB_PORT") + ":" + path;
}

// Runs scripts/fbserver.sh with command ("kill", "start") on the server.
inline void serverCommand(const char* command) {
  QProcess script;
  script.setProcessChannelMode(QProcess::ForwardedChannels);
  script.start("bash", {QStringLiteral(KORVEL_SOURCE_DIR) + "/scripts/fbserver.sh",
                        QString::fromLatin1(command), serverEnv("KORVEL_FB_DIR")});
  ASSERT_TRUE(script.waitForFinished(60000)) << command;
  ASSERT_EQ(script.exitCode(), 0) << command;
}

// A crash of the server and its restart by an administrator.
inline void restartServer() {
  serverCommand("kill");
  serverCommand("start");
}

// The repair-plant dictionary opened through the module, its database
// reached through the server.
class ServerModuleTest : public ModuleTest {
protected:
  void SetUp() override {
    if (!serverAvailable())
      GTEST_SKIP() << "no Firebird server (KORVEL_FB_DIR, KORVEL_FB_PORT, ISC_PASSWORD)";
    ModuleTest::SetUp();
    UseDatabase(basePath);
  }

  // The windows opened from now on reach path through the server.
  void UseDatabase(const QString& path) {
    serverBase = path;
    TIniFile(iniFile()).WriteString("BASE", "CONNECTION_STRING", serverLocation(path));
    checkConnection.reset();
  }

  QString CheckConnectionString() const override {
    return "User ID=" + serverEnv("ISC_USER") + ";Password=\"" + serverEnv("ISC_PASSWORD") +
           "\";Location=" + serverLocation(serverBase);
  }

  korvel::TfrmKorARZ* open() {
    call("_LoadKorARZ");
    QApplication::processEvents();
    return pointer<korvel::TfrmKorARZ>("_frmKorARZ");
  }
  TAdvStringGrid* grid() const { return control<TAdvStringGrid>("GridMesto"); }
  QLineEdit* txtMesto() const { return control<QLineEdit>("txtMesto"); }
  bool editing() const { return control<QWidget>("grpMesto")->isEnabled(); }
  void click(const char* button) {
    QPushButton* b = control<QPushButton>(button);
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void type(const QString& text) {
    txtMesto()->selectAll();
    typeText(txtMesto(), text);
  }
  int rowOfKey(int id) const {
    const int keyColumn = grid()->ColCount() - 1;
    for (int r = 2; r < grid()->RowCount(); ++r)
      if (grid()->Cells(keyColumn, r).toInt() == id)
        return r;
    return -1;
  }

  QString serverBase;
};

} // namespace korvel::test
