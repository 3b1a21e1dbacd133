// TADOConnection against a real embedded database.
#include "dbtest.h"

#include <QDir>

namespace korvel::test {
namespace {

using Connection = DbTest;

// Execute returns -1 for a DDL statement and the number of affected rows otherwise; both ? and
// :name placeholders are bound.
TEST_F(Connection, OpensClosesAndRunsStatementsThatCommitByThemselves) {
  EXPECT_TRUE(conn_.Connected());
  EXPECT_EQ(conn_.Execute("create table T (ID integer, NAME varchar(30))"), -1);
  EXPECT_EQ(conn_.Execute("insert into T values (?, ?)", {1, "Ми-8"}), 1);
  EXPECT_EQ(conn_.Execute("insert into T values (:id, :name)", {2, "Ан-2"}), 1);
  // Committed at once: another connection sees both rows.
  EXPECT_EQ(count("T"), 2);
  // A repeated :id takes one value, so three placeholders need two values; ID >= 1 or ID = 1
  // matches both rows.
  EXPECT_EQ(conn_.Execute("update T set NAME = NAME || :s where ID >= :id or ID = :id", {"!", 1}),
            2);
  EXPECT_EQ(raw_->scalar("select NAME from T where ID = 2"), QVariant("Ан-2!"));

  // While disconnected, Execute throws EDatabaseError; after Open the two committed rows are still
  // there.
  conn_.SetConnected(false);
  EXPECT_FALSE(conn_.Connected());
  EXPECT_THROW(conn_.Execute("delete from T"), EDatabaseError);
  conn_.Open();
  EXPECT_EQ(conn_.Execute("delete from T"), 2);
}

// The values include SQL-like text, an empty string and a null; reading back must keep the empty
// string apart from null.
TEST_F(Connection, BoundValuesKeepQuotesCyrillicAndNulls) {
  exec("create table T (ID integer, NAME varchar(60))");
  const QVariantList values{QString("Агрегат 'АИ-9' \"В\""), QString("it's; drop table T; --"),
                            QString(""), QVariant()};
  for (int i = 0; i < values.size(); ++i)
    conn_.Execute("insert into T (ID, NAME) values (?, ?)", {i, values[i]});
  const QList<QVariantList> rows = raw_->rows("select NAME from T order by ID");
  ASSERT_EQ(rows.size(), values.size());
  for (int i = 0; i < values.size(); ++i) {
    EXPECT_EQ(rows[i][0].isNull(), values[i].isNull()) << i;
    EXPECT_EQ(rows[i][0].toString(), values[i].toString()) << i;
  }
}

// Rollback drops the row inserted inside the transaction; a second transaction committed keeps its
// one row.
TEST_F(Connection, ExplicitTransactionRollsBack) {
  exec("create table T (ID integer)");
  conn_.BeginTrans();
  EXPECT_TRUE(conn_.InTransaction());
  conn_.Execute("insert into T values (?)", {1});
  conn_.RollbackTrans();
  EXPECT_EQ(count("T"), 0);
  conn_.BeginTrans();
  conn_.Execute("insert into T values (?)", {2});
  conn_.CommitTrans();
  EXPECT_EQ(count("T"), 1);
}

// 4294967300 is above 2^32 = 4294967296; GEN_ID with step 1 gives 4294967301, which must come back
// whole through AsInt64 and through the field's QVariant, under the uppercased alias NEW_VAL.
TEST_F(Connection, GeneratorValuesAbove32BitsReadAsInt64) {
  exec("create generator GEN_BIG_ID");
  exec("set generator GEN_BIG_ID to 4294967300");
  TADODataSet ds;
  ds.SetConnection(&conn_);
  ds.Open("select GEN_ID(GEN_BIG_ID, 1) as new_val from RDB$database;");
  EXPECT_EQ(ds.Fields(0).AsInt64(), Q_INT64_C(4294967301));
  EXPECT_EQ(ds.FieldByName("NEW_VAL").Value().toLongLong(), Q_INT64_C(4294967301));
}

// A duplicate primary key gives a Russian Message, DbFault::Duplicate, the engine's own text in
// both EngineMessage and Details, and the statement as written with its placeholder.
TEST_F(Connection, EngineErrorsCarryARussianMessageTheEngineMessageAndTheStatementApart) {
  exec("create table T (ID integer not null primary key)");
  conn_.Execute("insert into T values (?)", {1});
  try {
    conn_.Execute("insert into T values (?)", {1});
    FAIL() << "duplicate key accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Такая запись уже есть в базе данных.");
    EXPECT_EQ(e.Fault(), DbFault::Duplicate);
    EXPECT_TRUE(e.EngineMessage().contains("violation of PRIMARY or UNIQUE KEY"))
        << e.EngineMessage().toStdString();
    EXPECT_EQ(e.Details(), e.EngineMessage());
    EXPECT_EQ(e.Statement(), "insert into T values (?)");
  }
  EXPECT_THROW(conn_.Execute("selec nothing"), EDatabaseError);
}

// 305 characters into a varchar(250) fail as Truncation; the delete finding 0 rows shows nothing
// was stored.
TEST_F(Connection, ATextLongerThanItsColumnIsRefusedInRussian) {
  exec("create table T (NAME varchar(250))");
  try {
    conn_.Execute("insert into T values (?)", {QString(305, QChar(u'ж'))});
    FAIL() << "accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Fault(), DbFault::Truncation);
    EXPECT_EQ(e.Message(), "Текст длиннее, чем допускает поле базы данных. Сократите его.");
    EXPECT_TRUE(e.EngineMessage().contains("string right truncation"))
        << e.EngineMessage().toStdString();
  }
  EXPECT_EQ(conn_.Execute("delete from T"), 0);
}

// Each TADOConnection registers its own named QSqlDatabase connection and the name is gone once
// the object leaves scope.
TEST_F(Connection, EachConnectionOwnsItsQtConnection) {
  QString name;
  {
    TADOConnection other;
    name = other.Database().connectionName();
    EXPECT_NE(name, conn_.Database().connectionName());
    EXPECT_TRUE(QSqlDatabase::contains(name));
    other.SetConnectionString(connectionString(path_));
    other.Open();
    // Both connections work on the same database side by side.
    exec("create table T (ID integer)");
    other.Execute("insert into T values (?)", {5});
    EXPECT_EQ(conn_.Execute("delete from T where ID = ?", {5}), 1);
  }
  EXPECT_FALSE(QSqlDatabase::contains(name));
}

TEST(ConnectionFailure, RaisesEConnectionErrorWithTheEngineMessage) {
  const QString missing = QDir(homeDir()).filePath("missing/NALET.FDB");
  // Each string must fail with EConnectionError whose Message and Details never contain the
  // password, and the connection must stay closed.
  for (const QString& text :
       {connectionString(missing), connectionString("localhost/1:" + missing), connectionString(""),
        QString("Location=\"") + missing + ";Password=" + kPassword}) {
    SCOPED_TRACE(text.toStdString());
    TADOConnection conn;
    conn.SetConnectionString(text);
    try {
      conn.SetConnected(true);
      ADD_FAILURE() << "connected";
    } catch (const EConnectionError& e) {
      EXPECT_FALSE(e.Message().isEmpty());
      EXPECT_FALSE(e.Message().contains(kPassword)) << e.Message().toStdString();
      EXPECT_FALSE(e.Details().contains(kPassword)) << e.Details().toStdString();
    }
    EXPECT_FALSE(conn.Connected());
  }
}

// A missing file is DbFault::DatabaseMissing, with the file's name kept in the engine's message.
TEST(ConnectionFailure, MissingFileIsSaidInRussianWithTheEnginesReasonInTheDetails) {
  TADOConnection conn;
  conn.SetConnectionString(connectionString(QDir(homeDir()).filePath("NOPE.FDB")));
  try {
    conn.Open();
    FAIL() << "connected";
  } catch (const EConnectionError& e) {
    EXPECT_EQ(e.Fault(), DbFault::DatabaseMissing);
    EXPECT_EQ(e.Message(), "Файл базы данных не найден или не является базой данных.");
    EXPECT_TRUE(e.EngineMessage().contains("NOPE.FDB")) << e.EngineMessage().toStdString();
  }
}

} // namespace
} // namespace korvel::test
