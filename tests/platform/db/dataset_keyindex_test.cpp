// Locate by a whole value answers from an index of the field's values. The
// index must agree with a walk through the rows after every kind of change:
// inserts, deletes and edits (cached or written at once), cancelled batches,
// keys the database assigns, re-reads (also failed ones), reopening, clones.
#include "dbtest.h"

#include <map>

namespace korvel::test {
namespace {

class DataSetKeyIndex : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    createUnits();
    // 40 units: ID 1..40, names repeat every 7 ("Агрегат 0".."Агрегат 6"),
    // QTY NULL for every tenth.
    conn_.BeginTrans();
    for (int id = 1; id <= 40; ++id)
      conn_.Execute("insert into UNITS (ID, NAME, QTY) values (?, ?, ?)",
                    {id, QString("Агрегат %1").arg(id % 7), id % 10 == 0 ? QVariant() : id});
    conn_.CommitTrans();
    conn_.Execute("set generator GEN_UNITS_ID to 40");
    ds_.SetConnection(&conn_);
  }

  void open(TLockType lockType = ltBatchOptimistic) {
    ds_.SetLockType(lockType);
    ds_.Open("select ID, NAME, QTY from UNITS order by ID");
  }

  // Every value the field holds (and a few it does not) is located where a
  // walk from the top first meets it; a missing one leaves the cursor.
  static void expectLocateAgreesWithWalk(TADODataSet& ds, const char* field) {
    std::map<QString, int> first; // the value's text (or "<NULL>") -> RecNo
    std::vector<QVariant> values;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      const TField& f = ds.FieldByName(field);
      const QString text = f.IsNull() ? "<NULL>" : f.AsString();
      if (first.emplace(text, ds.RecNo()).second)
        values.push_back(f.Value());
    }
    for (const QVariant& value : values) {
      const QString text = value.isNull() ? "<NULL>" : value.toString();
      ASSERT_TRUE(ds.Locate(field, value)) << field << " = " << text.toStdString();
      EXPECT_EQ(ds.RecNo(), first.at(text)) << field << " = " << text.toStdString();
    }
    ds.SetRecNo(2);
    const int at = ds.RecNo();
    for (const QVariant& absent : {QVariant(9999), QVariant("Нет такого")}) {
      if (first.count(absent.toString()))
        continue;
      EXPECT_FALSE(ds.Locate(field, absent)) << field;
      EXPECT_EQ(ds.RecNo(), at);
    }
  }

  void expectAllAgree() {
    for (const char* field : {"ID", "NAME", "QTY"}) {
      SCOPED_TRACE(field);
      expectLocateAgreesWithWalk(ds_, field);
    }
  }

  TADODataSet ds_;
};

TEST_F(DataSetKeyIndex, FirstOfRepeatedValuesNullsAndIntegersByTheirText) {
  open();
  ASSERT_TRUE(ds_.Locate("NAME", "Агрегат 3"));
  EXPECT_EQ(ds_.FieldByName("ID").AsInteger(), 3);
  ASSERT_TRUE(ds_.Locate("QTY", QVariant()));
  EXPECT_EQ(ds_.FieldByName("ID").AsInteger(), 10);
  // An integer is found by its text and a text by its integer, exactly.
  ASSERT_TRUE(ds_.Locate("ID", "25"));
  EXPECT_EQ(ds_.RecNo(), 25);
  EXPECT_FALSE(ds_.Locate("ID", "025"));
  EXPECT_FALSE(ds_.Locate("ID", " 25"));
  ds_.Edit();
  ds_.FieldByName("NAME").SetAsString("17");
  ds_.Post();
  ASSERT_TRUE(ds_.Locate("NAME", 17));
  EXPECT_EQ(ds_.RecNo(), 25);
  EXPECT_FALSE(ds_.Locate("NAME", 170));
  expectAllAgree();
}

TEST_F(DataSetKeyIndex, CachedInsertsDeletesAndEditsThenTheBatchAndItsCancel) {
  open();
  expectAllAgree(); // the indexes exist from here on
  ds_.SetRecNo(5);
  ds_.Insert(); // before row 5; its key comes from the database later
  ds_.FieldByName("NAME").SetAsString("Агрегат 3");
  ds_.Post();
  ds_.Append();
  ds_.FieldByName("NAME").SetAsString("Новый");
  ds_.FieldByName("QTY").SetAsInteger(7);
  ds_.Post();
  ASSERT_TRUE(ds_.Locate("ID", 12));
  ds_.Delete();
  ASSERT_TRUE(ds_.Locate("ID", 1));
  ds_.Delete(); // the first row
  ASSERT_TRUE(ds_.Locate("ID", 30));
  ds_.Edit();
  ds_.FieldByName("ID").SetAsInteger(300); // a key changed in the cache
  ds_.FieldByName("NAME").SetAsString("Агрегат 0");
  ds_.Post();
  EXPECT_EQ(ds_.RecordCount(), 40);
  EXPECT_FALSE(ds_.Locate("ID", 30));
  EXPECT_FALSE(ds_.Locate("ID", 12));
  ASSERT_TRUE(ds_.Locate("ID", 300));
  ASSERT_TRUE(ds_.Locate("NAME", "Агрегат 3"));
  EXPECT_EQ(ds_.RecNo(), 2); // row 3 is now second, ahead of the inserted one
  expectAllAgree();

  ds_.CancelBatch();
  EXPECT_EQ(ds_.RecordCount(), 40);
  EXPECT_FALSE(ds_.Locate("ID", 300));
  ASSERT_TRUE(ds_.Locate("ID", 30));
  EXPECT_EQ(ds_.RecNo(), 30);
  expectAllAgree();

  // The same changes sent: the inserted rows get their keys from the
  // trigger, and are found by them.
  ds_.SetRecNo(5);
  ds_.Insert();
  ds_.FieldByName("NAME").SetAsString("Вставлен");
  ds_.Post();
  ASSERT_TRUE(ds_.Locate("ID", 12));
  ds_.Delete();
  ds_.UpdateBatch();
  ASSERT_TRUE(ds_.Locate("ID", 41));
  EXPECT_EQ(ds_.FieldByName("NAME").AsString(), "Вставлен");
  EXPECT_EQ(ds_.RecNo(), 5);
  EXPECT_FALSE(ds_.Locate("ID", QVariant())); // no key left unassigned
  expectAllAgree();
}

TEST_F(DataSetKeyIndex, RowsOfOneValueComeAndGoAtTheEnd) {
  open();
  ASSERT_TRUE(ds_.Locate("QTY", 7)); // ID 7 alone holds 7
  const auto append = [this](const char* name, int qty) {
    ds_.Append();
    ds_.FieldByName("NAME").SetAsString(name);
    ds_.FieldByName("QTY").SetAsInteger(qty);
    ds_.Post();
  };
  append("Первый", 7);
  ds_.Delete(); // the last row holding 7 goes again
  append("Второй", 8);
  append("Третий", 7);
  ASSERT_TRUE(ds_.Locate("ID", 7));
  ds_.Delete(); // the first row holding 7
  ASSERT_TRUE(ds_.Locate("QTY", 7));
  EXPECT_EQ(ds_.FieldByName("NAME").AsString(), "Третий");
  expectAllAgree();
}

TEST_F(DataSetKeyIndex, ChangesWrittenAtOnce) {
  open(ltOptimistic);
  expectAllAgree();
  ds_.SetRecNo(20);
  ds_.Insert();
  ds_.FieldByName("NAME").SetAsString("Сразу");
  ds_.Post(); // written; the trigger's key comes back
  ASSERT_TRUE(ds_.Locate("ID", 41));
  EXPECT_EQ(ds_.RecNo(), 20);
  ASSERT_TRUE(ds_.Locate("ID", 7));
  ds_.Delete();
  ASSERT_TRUE(ds_.Locate("ID", 8));
  ds_.Edit();
  ds_.FieldByName("NAME").SetAsString("Агрегат 6");
  ds_.Post();
  ASSERT_TRUE(ds_.Locate("NAME", "Агрегат 6"));
  EXPECT_EQ(ds_.FieldByName("ID").AsInteger(), 6);
  EXPECT_EQ(raw_->scalar("select count(*) from UNITS where NAME = ?", {"Агрегат 6"}).toInt(), 6);
  expectAllAgree();
}

TEST_F(DataSetKeyIndex, RequeryFailedRequeryAndReopenWhileACloneHoldsTheRows) {
  open();
  expectAllAgree();
  TADODataSet clone;
  clone.Clone(ds_);
  // Another user changes, adds, removes and reorders rows.
  conn_.Execute("update UNITS set NAME = 'Переименован' where ID = 3");
  conn_.Execute("delete from UNITS where ID in (5, 6, 33)");
  conn_.Execute("insert into UNITS (ID, NAME, QTY) values (?, ?, ?)", {0, "Первый", 1});
  conn_.Execute("update UNITS set ID = 50 where ID = 2");
  ds_.Requery();
  EXPECT_EQ(ds_.RecordCount(), 38);
  ASSERT_TRUE(ds_.Locate("NAME", "Переименован"));
  EXPECT_EQ(ds_.RecNo(), 3);
  ASSERT_TRUE(ds_.Locate("ID", 50));
  EXPECT_EQ(ds_.RecNo(), 38);
  EXPECT_FALSE(ds_.Locate("ID", 5));
  expectAllAgree();
  // The clone keeps the rows as they were read before.
  EXPECT_EQ(clone.RecordCount(), 40);
  ASSERT_TRUE(clone.Locate("ID", 5));
  EXPECT_EQ(clone.RecNo(), 5);
  expectLocateAgreesWithWalk(clone, "NAME");

  // Closed and opened again while a clone holds the rows (as a window's grid
  // does): what another user changed meanwhile shows, the rest is as stored.
  clone.Clone(ds_);
  conn_.Execute("update UNITS set QTY = 99 where ID = 40");
  conn_.Execute("update UNITS set NAME = 'Снова' where ID = 4");
  ds_.Close();
  ds_.Open();
  ASSERT_TRUE(ds_.Locate("QTY", 99));
  EXPECT_EQ(ds_.FieldByName("ID").AsInteger(), 40);
  const auto text = [](const QVariant& v) { return v.isNull() ? QString("<NULL>") : v.toString(); };
  QStringList shown;
  for (ds_.First(); !ds_.Eof(); ds_.Next())
    shown << text(ds_.Fields(0).Value()) + "|" + text(ds_.Fields(1).Value()) + "|" +
                 text(ds_.Fields(2).Value());
  QStringList stored;
  for (const QVariantList& row : raw_->rows("select ID, NAME, QTY from UNITS order by ID"))
    stored << text(row[0]) + "|" + text(row[1]) + "|" + text(row[2]);
  EXPECT_EQ(shown, stored);
  EXPECT_TRUE(stored.contains("4|Снова|4"));
  expectAllAgree();

  // A failed requery leaves rows and indexes as they were.
  exec("drop table UNITS");
  EXPECT_THROW(ds_.Requery(), EDatabaseError);
  EXPECT_EQ(ds_.RecordCount(), 38);
  expectAllAgree();
}

TEST_F(DataSetKeyIndex, RequeryWithTheKeysInPlaceOrMoved) {
  open();
  ASSERT_TRUE(ds_.Locate("ID", 20));
  // Only a name changed: every key is where it was.
  conn_.Execute("update UNITS set NAME = ? where ID = 7", {"Другое"});
  ds_.Requery();
  ASSERT_TRUE(ds_.Locate("ID", 7));
  EXPECT_EQ(ds_.FieldByName("NAME").AsString(), "Другое");
  expectLocateAgreesWithWalk(ds_, "ID");
  ds_.SetRecNo(3);
  ds_.Insert();
  ds_.FieldByName("ID").SetAsInteger(500);
  ds_.Post();
  ASSERT_TRUE(ds_.Locate("ID", 500));
  EXPECT_EQ(ds_.RecNo(), 3);
  ASSERT_TRUE(ds_.Locate("ID", 3));
  EXPECT_EQ(ds_.RecNo(), 4);
  expectLocateAgreesWithWalk(ds_, "ID");
  ds_.CancelBatch();

  // As many rows as before, but every key moved up by one.
  conn_.Execute("update UNITS set ID = 41 where ID = 1");
  ds_.Requery();
  ASSERT_TRUE(ds_.Locate("ID", 41));
  EXPECT_EQ(ds_.RecNo(), 40);
  ASSERT_TRUE(ds_.Locate("ID", 2));
  EXPECT_EQ(ds_.RecNo(), 1);
  EXPECT_FALSE(ds_.Locate("ID", 1));
  expectLocateAgreesWithWalk(ds_, "ID");
}

TEST_F(DataSetKeyIndex, ACloneSharesTheIndexAndSeesTheSourcesChanges) {
  open();
  TADODataSet clone;
  clone.Clone(ds_);
  ASSERT_TRUE(clone.Locate("ID", 20)); // the index is made through the clone
  ds_.SetRecNo(1);
  ds_.Insert();
  ds_.FieldByName("ID").SetAsInteger(100);
  ds_.Post();
  ASSERT_TRUE(ds_.Locate("ID", 15));
  ds_.Delete();
  ASSERT_TRUE(clone.Locate("ID", 100));
  EXPECT_EQ(clone.RecNo(), 1);
  ASSERT_TRUE(clone.Locate("ID", 20));
  EXPECT_EQ(clone.RecNo(), 20);
  EXPECT_FALSE(clone.Locate("ID", 15));
  expectLocateAgreesWithWalk(clone, "ID");
}

TEST_F(DataSetKeyIndex, FieldsTheIndexCannotTakeAreWalked) {
  exec("create table MEASURES (ID integer not null primary key, V double precision, "
       "D date)");
  conn_.Execute("insert into MEASURES values (?, ?, ?)", {1, 2.5, QDate(2024, 1, 31)});
  conn_.Execute("insert into MEASURES values (?, ?, ?)", {2, 3.0, QDate(2024, 2, 29)});
  ds_.Open("select * from MEASURES order by ID");
  EXPECT_TRUE(ds_.Locate("V", 3));
  EXPECT_EQ(ds_.RecNo(), 2);
  EXPECT_TRUE(ds_.Locate("V", "2.5"));
  EXPECT_EQ(ds_.RecNo(), 1);
  EXPECT_TRUE(ds_.Locate("D", QDate(2024, 2, 29)));
  EXPECT_EQ(ds_.RecNo(), 2);
  // A floating-point key on an integer field.
  EXPECT_TRUE(ds_.Locate("ID", 1.0));
  EXPECT_EQ(ds_.RecNo(), 1);
  EXPECT_FALSE(ds_.Locate("ID", 1.5));
}

} // namespace
} // namespace korvel::test
