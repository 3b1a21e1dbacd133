// The history's scripts on databases of their own: db/history.sql brings
// history kept in the earlier shape (a row per changed column, and the
// archive the earlier purge made) into changes without losing any of it, and
// db/history-purge.sh moves or drops what was recorded before a date.

#include "support/testenv.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "history/historychange.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kSource = QStringLiteral(KORVEL_SOURCE_DIR);
const QString kEarlierScripts = kSource + "/tests/korvel/common/data/";

struct Finished {
  int exitCode;
  QString output;
};

Finished run(const QString& program, const QStringList& args, const QByteArray& input = {}) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  p.write(input);
  p.closeWriteChannel();
  p.waitForFinished(600000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAll())};
}

Finished upgrade(const QString& path) {
  return run("isql-fb", {"-q", "-b", "-ch", "UTF8", "-i", kSource + "/db/history.sql", path});
}

QString text(const QVariant& value) {
  return value.isNull() ? QStringLiteral("<NULL>") : value.toString();
}
QString text(const std::optional<QString>& value) {
  return value ? *value : QStringLiteral("<NULL>");
}

class HistoryScriptsTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = korvel::test::homeDir() + "/scripts";
    QDir().mkpath(dir);
    path = dir + "/NALET.FDB";
  }

  TADOConnection& connect() {
    db = std::make_unique<TADOConnection>();
    db->SetConnectionString("User ID=SYSDBA;Location=" + path);
    db->SetConnected(true);
    return *db;
  }
  // The scripts reach the database file themselves.
  void disconnect() { db.reset(); }

  QStringList column(const QString& sql, const QVariantList& values = {}) {
    TADODataSet ds;
    ds.SetConnection(db.get());
    ds.Open(sql, values);
    QStringList texts;
    for (ds.First(); !ds.Eof(); ds.Next())
      texts << text(ds.Fields(0).Value());
    return texts;
  }
  int count(const QString& sql) { return column(sql).front().toInt(); }

  // Each recorded column as a line, in the order recorded, from history of
  // the earlier shape.
  QStringList earlierLines(const QString& table, QList<qint64>* ids = nullptr) {
    TADODataSet ds;
    ds.SetConnection(db.get());
    ds.Open("Select TABLITSA, KLUCH, DEISTVIE, POLZOVATEL, TRANZAKCIA, VREMIA, POLE, STAROE, "
            "NOVOE, ID From " +
            table + " Order By ID");
    QStringList lines;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      QStringList fields;
      for (int i = 0; i < 9; ++i)
        fields << text(ds.Fields(i).Value()).trimmed();
      lines << fields.join('|');
      if (ids)
        *ids << ds.Fields(9).AsInt64();
    }
    return lines;
  }
  // The same from changes, each unpacked into its columns.
  struct Changes {
    QStringList lines;
    QList<qint64> ids;       // of each change
    QList<qsizetype> starts; // its first line
    QList<QStringList> columns;
  };
  Changes changes(const QString& table) {
    TADODataSet ds;
    ds.SetConnection(db.get());
    ds.Open("Select TABLITSA, KLUCH, DEISTVIE, POLZOVATEL, TRANZAKCIA, VREMIA, ID, ZNACHENIA, "
            "ZNACHENIA_DLINNYE From " +
            table + " Order By ID");
    Changes all;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      QStringList head;
      for (int i = 0; i < 6; ++i)
        head << text(ds.Fields(i).Value()).trimmed();
      const QString stored = korvel::StoredChange(ds, 7, 8);
      const auto columns = korvel::UnpackChange(stored);
      EXPECT_TRUE(columns.has_value()) << stored.toStdString();
      if (!columns)
        continue;
      all.ids << ds.Fields(6).AsInt64();
      all.starts << all.lines.size();
      QStringList names;
      for (const korvel::ChangedColumn& c : *columns) {
        all.lines << (head + QStringList{c.name, text(c.before), text(c.after)}).join('|');
        names << c.name;
      }
      all.columns << names;
    }
    return all;
  }

  QString dir;
  QString path;
  std::unique_ptr<TADOConnection> db;
};

} // namespace

TEST_F(HistoryScriptsTest, HistoryKeptPerColumnBecomesChangesWithNothingLost) {
  // The main database as the earlier scripts made it, with their triggers.
  const QString script = "SET SQL DIALECT 3;\nCREATE DATABASE '" + path +
                         "' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251;\n"
                         "INPUT '" +
                         kSource + "/db/nalet.sql';\nCOMMIT;\nINPUT '" + kEarlierScripts +
                         "history-per-column.sql';\nCOMMIT;\n";
  const Finished made = run("isql-fb", {"-q", "-b", "-ch", "UTF8"}, script.toUtf8());
  ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();

  TADOConnection& c = connect();
  c.Execute("Insert Into KORDVIG (TIP_VS, NAZVANIE_DVIGATELIA, MEGREM_CHAS, REZERV_1) "
            "Values ('Ми-2', 'ГТД 12:ab-', 1000, '')");
  const QString engine = column("Select Max(ID) From KORDVIG").front();
  c.Execute("Update KORDVIG Set MEGREM_CHAS = 1100, REZERV_1 = Null Where ID = " + engine);
  // Two statements of one transaction changing the same column: two changes.
  c.Execute("Execute Block As Begin Update KORDVIG Set MEGREM_CHAS = 1200 Where ID = " + engine +
            "; Update KORDVIG Set MEGREM_CHAS = 1300, MEGREM_LET = '07.00' Where ID = " + engine +
            "; End");
  c.Execute("Insert Into KORDVIG (TIP_VS, NAZVANIE_DVIGATELIA) Values ('Ми-8', 'ТВ2-117')");
  const QString other = column("Select Max(ID) From KORDVIG").front();
  // One statement changing two rows: a change for each.
  c.Execute("Update KORDVIG Set REZERV_2 = '-,2:x' Where ID In (" + engine + ", " + other + ")");
  c.Execute("Delete From KORDVIG Where ID = " + other);
  // The first insertion is old enough for the archive.
  c.Execute("Update KOR_ISTORIA Set VREMIA = '2020-01-01 10:00:00' Where DEISTVIE = 'I' And "
            "KLUCH = " +
            engine);
  QList<qint64> ids;
  const QStringList earlier = earlierLines("KOR_ISTORIA", &ids);
  ASSERT_EQ(earlier.size(), 19); // 5 + 2 + 3 + 3 + 2 + 4 columns
  disconnect();

  // The earlier purge made the archive in the earlier shape; the present one
  // will not mix the shapes.
  const Finished archived =
      run("bash", {kEarlierScripts + "history-per-column-purge.sh", path, "2021-01-01"});
  ASSERT_EQ(archived.exitCode, 0) << archived.output.toStdString();
  const Finished refused = run("bash", {kSource + "/db/history-purge.sh", path, "2030-01-01"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.output.contains("db/history.sql")) << refused.output.toStdString();

  const Finished upgraded = upgrade(path);
  ASSERT_EQ(upgraded.exitCode, 0) << upgraded.output.toStdString();
  connect();
  EXPECT_EQ(count("Select Count(*) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME Starting "
                  "With 'KOR_ISTORIA' And RDB$FIELD_NAME In ('POLE', 'STAROE', 'NOVOE')"),
            0);
  const Changes archive = changes("KOR_ISTORIA_ARHIV");
  const Changes live = changes("KOR_ISTORIA");
  // Every column recorded, in its order, with its values, who and when.
  EXPECT_EQ(archive.lines + live.lines, earlier);
  EXPECT_EQ(archive.columns.size(), 1);
  // One insertion, an update, the two of one transaction, the second
  // insertion, the update of two rows and the deletion.
  ASSERT_EQ(live.columns.size(), 7);
  EXPECT_EQ(live.columns[0], (QStringList{"MEGREM_CHAS", "REZERV_1"}));
  EXPECT_EQ(live.columns[1], QStringList{"MEGREM_CHAS"});
  EXPECT_EQ(live.columns[2], (QStringList{"MEGREM_CHAS", "MEGREM_LET"}));
  EXPECT_EQ(live.columns[4], QStringList{"REZERV_2"});
  EXPECT_EQ(live.columns[5], QStringList{"REZERV_2"});
  // A change keeps the ID of its first column.
  for (qsizetype i = 0; i < live.ids.size(); ++i)
    EXPECT_EQ(live.ids[i], ids[archive.lines.size() + live.starts[i]]) << i;

  // The triggers write the new shape now.
  db->Execute("Update KORDVIG Set MEGREM_CHAS = 1400 Where ID = " + engine);
  EXPECT_EQ(column("Select ZNACHENIA From KOR_ISTORIA Where ID = (Select Max(ID) From "
                   "KOR_ISTORIA)"),
            QStringList{"11:MEGREM_CHAS4:13004:1400"});
  const QStringList after = changes("KOR_ISTORIA").lines;
  disconnect();

  // Run again, the script changes nothing.
  const Finished again = upgrade(path);
  ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
  connect();
  EXPECT_EQ(changes("KOR_ISTORIA").lines, after);
  EXPECT_EQ(changes("KOR_ISTORIA_ARHIV").lines, archive.lines);
}

// The purge on the present shape: what was recorded before the date moves
// to the archive whole (a long change in its blob too) or is dropped.
TEST_F(HistoryScriptsTest, ThePurgeMovesOrDropsWhatWasRecordedBeforeTheDate) {
  path =
      korvel::test::copyDatabase(QStringLiteral("NALET.FDB"), korvel::test::Template::Empty, dir);
  TADOConnection& c = connect();
  c.Execute("Insert Into KIP (ID, TIP_VS, NOMER_PROGRAMMY, PUNKTY) Values (1, 'Ми-8', 1, ?)",
            {QString(3000, u'п')});
  c.Execute("Update KIP Set NOMER_PROGRAMMY = 2 Where ID = 1");
  c.Execute("Update KIP Set NOMER_PROGRAMMY = 3 Where ID = 1");
  const QString all = "Select ID, TABLITSA, KLUCH, DEISTVIE, POLZOVATEL, ADRES, VREMIA, "
                      "TRANZAKCIA, ZNACHENIA, ZNACHENIA_DLINNYE From %1 Order By ID";
  const QStringList ids = column("Select ID From KOR_ISTORIA Order By ID");
  ASSERT_EQ(ids.size(), 3);
  c.Execute("Update KOR_ISTORIA Set VREMIA = '2020-01-01 10:00:00' Where ID = " + ids[0]);
  c.Execute("Update KOR_ISTORIA Set VREMIA = '2020-06-01 10:00:00' Where ID = " + ids[1]);
  auto rows = [&](const QString& table) {
    TADODataSet ds;
    ds.SetConnection(db.get());
    ds.Open(all.arg(table));
    QStringList lines;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      QStringList fields;
      for (int i = 0; i < ds.FieldCount(); ++i)
        fields << text(ds.Fields(i).Value());
      lines << fields.join('|');
    }
    return lines;
  };
  const QStringList before = rows("KOR_ISTORIA");
  // The insertion, too long for ZNACHENIA, is in ZNACHENIA_DLINNYE.
  ASSERT_TRUE(before[0].contains("|<NULL>|2:ID-1:1")) << before[0].left(300).toStdString();
  ASSERT_TRUE(before[0].endsWith(QString(3000, u'п')));
  disconnect();

  for (const char* wrong : {"2020-13-01", "2020-03-01'", "01.03.2020"})
    EXPECT_EQ(run("bash", {kSource + "/db/history-purge.sh", path, wrong}).exitCode, 2) << wrong;
  const Finished moved = run("bash", {kSource + "/db/history-purge.sh", path, "2020-03-01"});
  ASSERT_EQ(moved.exitCode, 0) << moved.output.toStdString();
  connect();
  EXPECT_EQ(rows("KOR_ISTORIA_ARHIV"), before.mid(0, 1));
  EXPECT_EQ(rows("KOR_ISTORIA"), before.mid(1));
  disconnect();

  const Finished dropped =
      run("bash", {kSource + "/db/history-purge.sh", path, "2021-01-01", "--delete"});
  ASSERT_EQ(dropped.exitCode, 0) << dropped.output.toStdString();
  connect();
  EXPECT_EQ(rows("KOR_ISTORIA_ARHIV"), before.mid(0, 1));
  EXPECT_EQ(rows("KOR_ISTORIA"), before.mid(2));
}
