// The change history the database keeps: every table with a key has its
// trigger; inserts, changes and deletes made through a window or by a
// plain statement are recorded column by column with the values before and
// after and the user; a save the database refused leaves nothing.

#include "support/typebookfixture.h"

namespace {

struct Change {
  QString table, action, user, column, before, after;
  long long key;
};

} // namespace

class HistoryTest : public TypeBookTest {
protected:
  // The history of one row, oldest first.
  std::vector<Change> history(const QString& table, long long key) {
    TADODataSet ds;
    ds.SetConnection(&db());
    ds.Open("Select TABLITSA, DEISTVIE, POLZOVATEL, POLE, STAROE, NOVOE, KLUCH From KOR_ISTORIA "
            "Where TABLITSA = ? And KLUCH = ? Order By ID",
            {table, key});
    std::vector<Change> changes;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      auto text = [&ds](int i) {
        return ds.Fields(i).IsNull() ? QStringLiteral("<NULL>") : ds.Fields(i).AsString().trimmed();
      };
      changes.push_back(
          {text(0), text(1), text(2), text(3), text(4), text(5), ds.Fields(6).AsInt64()});
    }
    return changes;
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
