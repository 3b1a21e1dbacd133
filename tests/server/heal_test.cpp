// A connection to the server that breaks (the server crashes and is started
// again) heals on the next action: nothing typed is lost, Cancel always gets
// back to Browse, a save is done once.

#include "server/serverfixture.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "errors.h"

namespace korvel::test {
namespace {

// Counts a text as Russian as soon as it contains one Cyrillic letter.
bool isRussian(const QString& text) {
  static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
  return text.contains(cyrillic);
}

TEST(ServerConnection, ABrokenLinkIsSaidInRussianAndTheNextStatementReconnects) {
  if (!serverAvailable())
    GTEST_SKIP() << "no Firebird server";
  const QString path = copyDatabase("NALET.FDB", Template::Demo);
  TADOConnection conn;
  // The password is quoted in the connection string.
  conn.SetConnectionString("User ID=" + serverEnv("ISC_USER") + ";Password=\"" +
                           serverEnv("ISC_PASSWORD") + "\";Location=" + serverLocation(path));
  conn.Open();
  // Setting SKRYT to itself changes no data but returns the number of rows, which serves as a
  // probe.
  const int plants = conn.Execute("update RASPOLOGENIA_ARZ set SKRYT = SKRYT");
  ASSERT_GT(plants, 0);

  // After restartServer the old link is dead, so the next statement must fail.
  restartServer();
  try {
    conn.Execute("update RASPOLOGENIA_ARZ set SKRYT = SKRYT");
    FAIL() << "the dead link went unnoticed";
  } catch (const EConnectionError& e) {
    EXPECT_EQ(e.Fault(), DbFault::ConnectionLost);
    EXPECT_TRUE(e.Message().startsWith("Связь с сервером базы данных прервалась"))
        << e.Message().toStdString();
    EXPECT_FALSE(e.EngineMessage().isEmpty());
    // The error details must not reveal the password.
    EXPECT_FALSE(e.Details().contains(serverEnv("ISC_PASSWORD")));
  } catch (const EDatabaseError& e) {
    FAIL() << "not taken for a broken link: " << e.EngineMessage().toStdString();
  }
  // The statement after the failure reconnects and sees the same number of rows.
  EXPECT_EQ(conn.Execute("update RASPOLOGENIA_ARZ set SKRYT = SKRYT"), plants);

  // A transaction the break took away is not carried on by a new link.
  const auto hidden = [&conn] {
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.Open("select count(*) from RASPOLOGENIA_ARZ where SKRYT = 1");
    return ds.Fields(0).AsInteger();
  };
  const int hiddenBefore = hidden();
  // At least one row has SKRYT other than 1, so committing the update below would raise the count.
  ASSERT_LT(hiddenBefore, plants);
  conn.BeginTrans();
  conn.Execute("update RASPOLOGENIA_ARZ set SKRYT = 1");
  restartServer();
  // Inside the lost transaction every statement and the commit keep failing instead of
  // reconnecting. The unchanged count shows the update was never committed.
  EXPECT_THROW(conn.Execute("update RASPOLOGENIA_ARZ set SKRYT = 1"), EConnectionError);
  EXPECT_THROW(conn.Execute("update RASPOLOGENIA_ARZ set SKRYT = 1"), EConnectionError);
  EXPECT_THROW(conn.CommitTrans(), EConnectionError);
  EXPECT_EQ(hidden(), hiddenBefore);
}

TEST(ServerConnection, ARefusedLoginAMissingFileAndNoServerEachSayWhy) {
  if (!serverAvailable())
    GTEST_SKIP() << "no Firebird server";
  const QString path = copyDatabase("NALET.FDB", Template::Demo);
  struct Case {
    QString location;
    QString password;
    DbFault fault;
    const char* message;
  };
  const Case cases[] = {
      {serverLocation(path), "wrong", DbFault::LoginRefused,
       "Сервер базы данных отклонил имя пользователя или пароль."},
      {serverLocation(homeDir() + "/NOPE.FDB"), serverEnv("ISC_PASSWORD"), DbFault::DatabaseMissing,
       "Файл базы данных не найден или не является базой данных."},
      // A port nothing listens on.
      {"127.0.0.1/1:" + path, serverEnv("ISC_PASSWORD"), DbFault::ServerUnreachable,
       "Сервер базы данных недоступен."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location.toStdString());
    TADOConnection conn;
    conn.SetConnectionString("User ID=" + serverEnv("ISC_USER") + ";Password=\"" + c.password +
                             "\";Location=" + c.location);
    try {
      conn.Open();
      // ADD_FAILURE, unlike FAIL, lets the remaining cases run.
      ADD_FAILURE() << "connected";
    } catch (const EConnectionError& e) {
      EXPECT_EQ(e.Fault(), c.fault) << e.EngineMessage().toStdString();
      EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.message)))
          << e.Message().toStdString();
      EXPECT_FALSE(e.EngineMessage().isEmpty());
      EXPECT_FALSE(e.Details().contains(c.password));
    }
  }
}

using ServerWindow = ServerModuleTest;

TEST_F(ServerWindow, TheServerRestartedDuringAnEditTheWindowSavesOnOk) {
  open();
  const int row = 3;
  grid()->SelectCell(1, row);
  // The key is read from the grid's last column in row 3.
  const int id = grid()->Cells(grid()->ColCount() - 1, row).toInt();
  click("cmdEdit");
  type("АРЗ после сбоя");
  // The server restarts between typing and OK. The save must then go through with no error.
  restartServer();
  click("cmdOK");
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_FALSE(editing());
  EXPECT_EQ(column("Select MESTO From RASPOLOGENIA_ARZ Where ID = " + QString::number(id)),
            QStringList{"АРЗ после сбоя"});
  EXPECT_EQ(grid()->Cells(1, rowOfKey(id)), "АРЗ после сбоя");
}

TEST_F(ServerWindow, WhileTheServerIsDownTheInputStaysAndOkSavesItOnceTheServerIsBack) {
  open();
  const int rows = column("Select ID From RASPOLOGENIA_ARZ").size();
  click("cmdAdd");
  type("Новый АРЗ");
  serverCommand("kill");
  // With the server killed, OK fails with one Russian error, and the editor stays open with the
  // typed text.
  click("cmdOK");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(isRussian(errors[0])) << errors[0].toStdString();
  EXPECT_TRUE(editing());
  EXPECT_EQ(txtMesto()->text(), "Новый АРЗ");
  // Still down: the same, nothing lost.
  click("cmdOK");
  ASSERT_EQ(errors.size(), 2);
  EXPECT_TRUE(isRussian(errors[1])) << errors[1].toStdString();
  EXPECT_EQ(txtMesto()->text(), "Новый АРЗ");

  serverCommand("start");
  checkConnection.reset(); // the test's own link broke as well
  // The third OK saves. The error count stays at 2, and exactly one row is added, so the failed
  // attempts stored nothing.
  click("cmdOK");
  EXPECT_EQ(errors.size(), 2) << errors.join("|").toStdString();
  EXPECT_FALSE(editing());
  EXPECT_EQ(column("Select ID From RASPOLOGENIA_ARZ").size(), rows + 1);
  EXPECT_EQ(column("Select MESTO From RASPOLOGENIA_ARZ Where MESTO = 'Новый АРЗ'").size(), 1);
}

TEST_F(ServerWindow, CancelAlwaysGetsBackToBrowseKeepingTheRowsAndRefreshWorksAfterwards) {
  open();
  const int shown = grid()->RowCount();
  grid()->SelectCell(1, 2);
  click("cmdEdit");
  type("не сохранять");
  serverCommand("kill");
  // Cancel with the server down still returns to Browse, and the grid keeps its row count. Any
  // errors raised must be in Russian.
  click("cmdCancel");
  EXPECT_FALSE(editing());
  EXPECT_EQ(grid()->RowCount(), shown);
  for (const QString& error : errors)
    EXPECT_TRUE(isRussian(error)) << error.toStdString();

  serverCommand("start");
  // After the restart and _RefreshWindow, an add must save with no new error and grow the grid by
  // one row.
  call("_RefreshWindow");
  QApplication::processEvents();
  const int before = errors.size();
  click("cmdAdd");
  type("После перезапуска");
  click("cmdOK");
  EXPECT_EQ(errors.size(), before) << errors.join("|").toStdString();
  EXPECT_EQ(grid()->RowCount(), shown + 1);
  EXPECT_EQ(column("Select MESTO From RASPOLOGENIA_ARZ Where MESTO = 'После перезапуска'").size(),
            1);
}

} // namespace
} // namespace korvel::test
