// The change history the database keeps: every table with a key has its
// trigger; inserts, changes and deletes made through a window or by a
// plain statement are recorded, one history row per changed row holding
// each changed column with its values before and after, and the user; a
// save the database refused leaves nothing.

#include "support/typebookfixture.h"

#include "history/historychange.h"

namespace {

struct Change {
  QString table, action, user, column, before, after;
  long long key;
  long long id; // the history row
};

QString text(const std::optional<QString>& value) {
  return value ? *value : QStringLiteral("<NULL>");
}

} // namespace

class HistoryTest : public TypeBookTest {
protected:
  // The history of one row, oldest first, a line per changed column.
  std::vector<Change> history(const QString& table, long long key) {
    TADODataSet ds;
    ds.SetConnection(&db());
    ds.Open("Select TABLITSA, DEISTVIE, POLZOVATEL, KLUCH, ID, ZNACHENIA, ZNACHENIA_DLINNYE "
            "From KOR_ISTORIA Where TABLITSA = ? And KLUCH = ? Order By ID",
            {table, key});
    std::vector<Change> changes;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      // Exactly one of the two holds the change.
      EXPECT_NE(ds.Fields(5).IsNull(), ds.Fields(6).IsNull());
      const QString stored = korvel::StoredChange(ds, 5, 6);
      const auto columns = korvel::UnpackChange(stored);
      EXPECT_TRUE(columns.has_value()) << stored.toStdString();
      if (!columns)
        continue;
      for (const korvel::ChangedColumn& c : *columns) {
        changes.push_back({ds.Fields(0).AsString(), ds.Fields(1).AsString().trimmed(),
                           ds.Fields(2).AsString(), c.name, text(c.before), text(c.after),
                           ds.Fields(3).AsInt64(), ds.Fields(4).AsInt64()});
      }
    }
    return changes;
  }
  // How many history rows the row has.
  int changeCount(const QString& table, long long key) {
    return count("Select Count(*) From KOR_ISTORIA Where TABLITSA = ? And KLUCH = ?", {table, key});
  }
  static QStringList describe(const std::vector<Change>& changes) {
    QStringList lines;
    for (const Change& c : changes)
      lines << c.action + " " + c.column + ": " + c.before + " -> " + c.after;
    return lines;
  }
};

TEST_F(HistoryTest, EveryTableWithAKeyHasItsTrigger) {
  const QStringList keyed =
      column("Select Trim(R.RDB$RELATION_NAME) From RDB$RELATIONS R Where "
             "Coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 And R.RDB$VIEW_BLR Is Null And "
             "Coalesce(R.RDB$RELATION_TYPE, 0) = 0 And "
             "R.RDB$RELATION_NAME Not Starting With 'KOR_ISTORIA' And Exists (Select 1 From "
             "RDB$RELATION_FIELDS F "
             "Where F.RDB$RELATION_NAME = R.RDB$RELATION_NAME And F.RDB$FIELD_NAME = 'ID') "
             "Order By 1");
  const QStringList triggered = column(
      "Select Trim(RDB$RELATION_NAME) From RDB$TRIGGERS Where RDB$TRIGGER_NAME Starting With 'H$' "
      "And RDB$TRIGGER_INACTIVE = 0 Order By 1");
  EXPECT_EQ(triggered, keyed);
  for (const char* table : {"KORDVIG", "KORPLANER", "RASPOLOGENIA_ARZ", "TIPOVYE_DANNYE_VS",
                            "OBSHIE", "KOR_PROG_TO", "MESTO_USTANOVKI", "KORAGREGAT", "AGREGAT"})
    EXPECT_TRUE(triggered.contains(table)) << table;
}

// Through the engine reference: the row added, then changed, each column
// that changed once with its values before and after.
TEST_F(HistoryTest, AWindowsInsertAndChangeAreRecordedColumnByColumn) {
  auto* form = open("_LoadKorDvigatelFrm", "_frmKorDvigatel");
  choose(form, "Ми-2");
  click("cmdAdd");
  type("txtName", "ГТД-350П");
  type("txtMegRemHour", "1200");
  type("txtMegRemYear", "0506");
  click("cmdOK");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  const int id = lastId("KORDVIG");
  EXPECT_EQ(describe(history("KORDVIG", id)),
            (QStringList{"I ID: <NULL> -> " + QString::number(id), "I TIP_VS: <NULL> -> Ми-2",
                         "I NAZVANIE_DVIGATELIA: <NULL> -> ГТД-350П",
                         "I MEGREM_CHAS: <NULL> -> 1200", "I MEGREM_LET: <NULL> -> 05.06"}));
  EXPECT_EQ(history("KORDVIG", id).front().user, "SYSDBA");

  click("cmdEdit");
  type("txtMegRemHour", "1500");
  type("txtMegRemYear", "");
  click("cmdOK");
  const std::vector<Change> all = history("KORDVIG", id);
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(describe({all[5], all[6]}),
            (QStringList{"U MEGREM_CHAS: 1200 -> 1500", "U MEGREM_LET: 05.06 -> <NULL>"}));
  // One history row per save, holding all its columns.
  EXPECT_EQ(changeCount("KORDVIG", id), 2);
  EXPECT_EQ(all[5].id, all[6].id);
  EXPECT_NE(all[4].id, all[5].id);
}

TEST_F(HistoryTest, SeveralColumnsChangedInOneStatementComeBackEachWithItsValues) {
  const int id = count("Select ID From KORDVIG Where NAZVANIE_DVIGATELIA = 'ГТД-350'");
  const QString sql = "Select %1 From KORDVIG Where ID = " + QString::number(id);
  const QString hours = column(sql.arg("MEGREM_CHAS")).front();
  const QString note = column(sql.arg("REZERV_1")).front();
  const int before = changeCount("KORDVIG", id);
  db().Execute("Update KORDVIG Set REZERV_1 = 'Примечание', MEGREM_CHAS = 1300, "
               "NAZVANIE_DVIGATELIA = 'ГТД-350М' Where ID = ?",
               {id});
  ASSERT_EQ(changeCount("KORDVIG", id), before + 1);
  const std::vector<Change> all = history("KORDVIG", id);
  ASSERT_GE(all.size(), 3u);
  // In the table's order, whatever the statement's.
  EXPECT_EQ(describe(std::vector<Change>(all.end() - 3, all.end())),
            (QStringList{"U NAZVANIE_DVIGATELIA: ГТД-350 -> ГТД-350М",
                         "U MEGREM_CHAS: " + hours + " -> 1300",
                         "U REZERV_1: " + note + " -> Примечание"}));
}

// NULL and an empty text are different values, and so are texts that
// differ only in trailing blanks; texts made of the very characters the
// stored form uses come back exactly.
TEST_F(HistoryTest, NullEmptyAndTheStoredFormsOwnCharactersComeBackExactly) {
  const int id = count("Select ID From KORDVIG Where NAZVANIE_DVIGATELIA = 'ГТД-350'");
  db().Execute("Update KORDVIG Set REZERV_1 = Null Where ID = ?", {id});
  const size_t start = history("KORDVIG", id).size();
  const std::vector<std::optional<QString>> values{"",
                                                   std::nullopt,
                                                   " ",
                                                   "-",
                                                   "",
                                                   "12:ab-",
                                                   "3:",
                                                   "0:",
                                                   ",REZERV_1,",
                                                   "2:ID-1:1-",
                                                   "строка\nвторая",
                                                   "  пробелы  ",
                                                   "  пробелы",
                                                   "'\"кавычки\"'",
                                                   std::nullopt};
  for (const std::optional<QString>& v : values)
    db().Execute("Update KORDVIG Set REZERV_1 = ? Where ID = ?",
                 {v ? QVariant(*v) : QVariant(), id});
  const std::vector<Change> all = history("KORDVIG", id);
  // Every update changed the value, so each is one change.
  ASSERT_EQ(all.size(), start + values.size());
  std::optional<QString> previous;
  for (size_t i = 0; i < values.size(); ++i) {
    const Change& c = all[start + i];
    EXPECT_EQ(c.column, "REZERV_1");
    EXPECT_EQ(c.before, text(previous)) << i;
    EXPECT_EQ(c.after, text(values[i])) << i;
    previous = values[i];
  }
}

// A table whose change cannot be held by a VARCHAR: long texts in their
// first 4000 characters, the save goes through, and a short change of the
// same table still comes back whole.
TEST_F(HistoryTest, ALongChangeOfAWideTableIsKeptAndNeverStopsTheSave) {
  db().Execute("Create Table KOR_DLINNYE_TEKSTY (ID Integer Not Null Primary Key, A Varchar(8000), "
               "B Varchar(8000), C Varchar(8000), D Varchar(8000), E Varchar(8000))");
  db().Execute("Execute Procedure KOR_ISTORIA_TRIGGERS");
  const QString a = QString(4500, u'ж') + "хвост";
  const QString b = QString(3999, u'1') + ":-";
  db().Execute("Insert Into KOR_DLINNYE_TEKSTY (ID, A, B, C, D, E) Values (7, ?, ?, ?, ?, ?)",
               {a, b, a, b, a});
  EXPECT_EQ(count("Select Count(*) From KOR_DLINNYE_TEKSTY"), 1);
  EXPECT_EQ(count("Select Count(*) From KOR_ISTORIA Where TABLITSA = 'KOR_DLINNYE_TEKSTY' And "
                  "ZNACHENIA_DLINNYE Is Not Null"),
            1);
  db().Execute("Update KOR_DLINNYE_TEKSTY Set C = 'коротко' Where ID = 7");
  const std::vector<Change> all = history("KOR_DLINNYE_TEKSTY", 7);
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(describe({all[0]}), QStringList{"I ID: <NULL> -> 7"});
  for (int i : {1, 3, 5})
    EXPECT_EQ(all[i].after, a.left(4000)) << i;
  for (int i : {2, 4})
    EXPECT_EQ(all[i].after, b.left(4000)) << i;
  EXPECT_EQ(all[6].column, "C");
  EXPECT_EQ(all[6].before, a.left(4000));
  EXPECT_EQ(all[6].after, "коротко");
}

TEST_F(HistoryTest, AStatementOutsideTheModuleAndADeleteAreRecordedToo) {
  const int id = count("Select Min(ID) From LIZING");
  const QString number =
      column("Select NOMER_DOGOVORA From LIZING Where ID = " + QString::number(id)).front();
  db().Execute("Update TIPOVYE_DANNYE_VS Set KOL_VO_VSU = 2 Where TIP_VS = 'Ми-2'");
  db().Execute("Delete From LIZING Where ID = ?", {id});
  const int type = count("Select ID From TIPOVYE_DANNYE_VS Where TIP_VS = 'Ми-2'");
  EXPECT_EQ(describe(history("TIPOVYE_DANNYE_VS", type)), QStringList{"U KOL_VO_VSU: 0 -> 2"});
  EXPECT_EQ(describe(history("LIZING", id)),
            (QStringList{"D ID: " + QString::number(id) + " -> <NULL>",
                         "D NOMER_DOGOVORA: " + number + " -> <NULL>"}));
}

TEST_F(HistoryTest, ASaveTheDatabaseRefusedLeavesNoHistory) {
  auto* form = open("_LoadKorDvigatelFrm", "_frmKorDvigatel");
  choose(form, "Ми-2");
  const int before = count("Select Count(*) From KOR_ISTORIA");
  click("cmdAdd");
  type("txtName", "ГТД Ω");
  type("txtMegRemHour", "1200");
  click("cmdOK");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(count("Select Count(*) From KOR_ISTORIA"), before);
}
