// Writing through TADODataSet: immediate posts, cached batches and what the
// database holds afterwards.
#include "dbtest.h"

#include <functional>

namespace korvel::test {
namespace {

// SetUp creates UNITS and its generator trigger on each fresh copy before binding the dataset.
class DataSetWrite : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    createUnits();
    ds_.SetConnection(&conn_);
  }

  // Each seeded row gets QTY 1, its ID from the trigger (1, 2, 3 in order) and NOTE 'none' from
  // the default.
  void seed(const QStringList& names) {
    for (const QString& name : names)
      conn_.Execute("insert into UNITS (NAME, QTY) values (?, ?)", {name, 1});
  }

  // Outside batch mode this Post writes the row at once. Under ltBatchOptimistic it only adds it
  // to the cache.
  void insertUnit(const QVariant& name, const QVariant& qty) {
    ds_.Append();
    ds_.FieldByName("NAME").SetValue(name);
    ds_.FieldByName("QTY").SetValue(qty);
    ds_.Post();
  }

  // The raw connection shows only what the database has committed, never the dataset's cache.
  QList<QVariantList> table() const {
    return raw_->rows("select ID, NAME, QTY, NOTE from UNITS order by ID");
  }

  TADODataSet ds_;
};

TEST_F(DataSetWrite, OutsideBatchModePostAndDeleteWriteAtOnce) {
  ds_.Open("select * from UNITS order by ID");
  insertUnit("Генератор ГС-18", 2);
  // The trigger's key and the column default came back with RETURNING.
  EXPECT_EQ(ds_.FieldByName("ID").AsInteger(), 1);
  EXPECT_EQ(ds_.FieldByName("NOTE").AsString(), "none");
  EXPECT_EQ(table(), (QList<QVariantList>{{1, "Генератор ГС-18", 2, "none"}}));

  // The string "5" is converted to the integer column. Clear writes NOTE as NULL, not as its
  // default.
  ds_.Edit();
  ds_.FieldByName("QTY").SetAsString("5");
  ds_.FieldByName("NOTE").Clear();
  ds_.Post();
  EXPECT_EQ(raw_->rows("select QTY, NOTE from UNITS"), (QList<QVariantList>{{5, QVariant()}}));
  EXPECT_FALSE(ds_.UpdatesPending());

  // Deleting the only row leaves the dataset empty and on Eof.
  ds_.Delete();
  EXPECT_EQ(count("UNITS"), 0);
  EXPECT_TRUE(ds_.Eof());
  EXPECT_TRUE(ds_.IsEmpty());
}

TEST_F(DataSetWrite, FailedImmediatePostKeepsTheEditInProgress) {
  seed({"A"});
  ds_.Open("select * from UNITS");
  ds_.Edit();
  // -1 breaks QTY_POSITIVE. Post throws but stays in dsEdit with the -1 shown. Cancel then
  // restores the value that was read, and the database still holds 1.
  ds_.FieldByName("QTY").SetAsInteger(-1);
  EXPECT_THROW(ds_.Post(), EDatabaseError);
  EXPECT_EQ(ds_.State(), dsEdit);
  EXPECT_EQ(ds_.FieldByName("QTY").AsInteger(), -1);
  ds_.Cancel();
  EXPECT_EQ(ds_.FieldByName("QTY").AsInteger(), 1);
  EXPECT_EQ(raw_->scalar("select QTY from UNITS"), QVariant(1));
}

TEST_F(DataSetWrite, BatchCachesEveryChangeAndSendsThemTogether) {
  seed({"A", "B", "C"});
  // In batch mode Post and Delete only change the cache until UpdateBatch.
  ds_.SetLockType(ltBatchOptimistic);
  ds_.Open("select * from UNITS order by ID");
  ASSERT_TRUE(ds_.Locate("NAME", "B"));
  ds_.Edit();
  ds_.FieldByName("NAME").SetAsString("B2");
  ds_.Post();
  ASSERT_TRUE(ds_.Locate("NAME", "C"));
  ds_.Delete();
  insertUnit("D", QVariant());
  ds_.Insert(); // before D; posted by UpdateBatch
  ds_.FieldByName("NAME").SetAsString("E");

  EXPECT_EQ(ds_.RecordCount(), 3); // the record being inserted does not count yet
  EXPECT_TRUE(ds_.UpdatesPending());
  EXPECT_EQ(table().size(), 3); // nothing sent yet
  // The pending insert has no key until the trigger runs.
  EXPECT_TRUE(ds_.FieldByName("ID").IsNull());

  // UpdateBatch first posts the pending insert of E. The expected table needs the inserts sent in
  // row order: E, placed before D, draws 4 and D draws 5. The deleted C's key 3 is not reused.
  ds_.UpdateBatch();
  EXPECT_FALSE(ds_.UpdatesPending());
  EXPECT_EQ(ds_.State(), dsBrowse);
  EXPECT_EQ(table(), (QList<QVariantList>{{1, "A", 1, "none"},
                                          {2, "B2", 1, "none"},
                                          {4, "E", QVariant(), "none"},
                                          {5, "D", QVariant(), "none"}}));
  // The cache knows the keys the trigger assigned, in row order.
  QStringList order;
  for (ds_.First(); !ds_.Eof(); ds_.Next())
    order.append(ds_.FieldByName("ID").AsString() + ds_.FieldByName("NAME").AsString());
  EXPECT_EQ(order, (QStringList{"1A", "2B2", "4E", "5D"}));
}

TEST_F(DataSetWrite, FailedBatchChangesNothingKeepsTheCacheAndCanBeRetried) {
  seed({"A", "B", "C"});
  ds_.SetLockType(ltBatchOptimistic);
  ds_.Open("select * from UNITS order by ID");
  // This snapshot is what the whole failed batch must leave untouched.
  const QList<QVariantList> before = table();

  ds_.First();
  ds_.Delete(); // A
  ds_.Edit();   // B
  ds_.FieldByName("NAME").SetAsString("B2");
  ds_.Post();
  insertUnit("D", 3);
  insertUnit("E", 0); // breaks the QTY check
  insertUnit("F", 4);

  // The try block lets the test check that the engine's message names the broken constraint.
  try {
    ds_.UpdateBatch();
    FAIL() << "the batch was accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.EngineMessage().contains("QTY_POSITIVE")) << e.EngineMessage().toStdString();
  }
  // The batch is all or nothing: the delete of A and the edit of B are not written either.
  EXPECT_EQ(table(), before);
  EXPECT_TRUE(ds_.UpdatesPending());
  // Five records stay cached: B2, C, D, E and F.
  EXPECT_EQ(ds_.RecordCount(), 5);
  // Generator values drawn by the failed inserts are gone, not the rows' keys.
  ASSERT_TRUE(ds_.Locate("NAME", "D"));
  EXPECT_TRUE(ds_.FieldByName("ID").IsNull());

  ASSERT_TRUE(ds_.Locate("NAME", "E"));
  // Edit is left unposted. UpdateBatch posts it and then resends every cached change.
  ds_.Edit();
  ds_.FieldByName("QTY").SetAsInteger(7);
  ds_.UpdateBatch();

  EXPECT_FALSE(ds_.UpdatesPending());
  const QList<QVariantList> after = table();
  ASSERT_EQ(after.size(), 5);
  EXPECT_EQ(after[0], (QVariantList{2, "B2", 1, "none"}));
  EXPECT_EQ(after[1], (QVariantList{3, "C", 1, "none"}));
  // The failed attempt used up generator values, so the new keys are not fixed. Only names and QTY
  // are compared, in ID order.
  QStringList inserted;
  for (qsizetype i = 2; i < after.size(); ++i)
    inserted.append(after[i][1].toString() + after[i][2].toString());
  EXPECT_EQ(inserted, (QStringList{"D3", "E7", "F4"}));
  ASSERT_TRUE(ds_.Locate("NAME", "F"));
  // The key the cache holds for F is the one the database assigned.
  EXPECT_EQ(ds_.FieldByName("ID").AsInteger(), after[4][0].toInt());
}

TEST_F(DataSetWrite, CancelBatchRestoresTheRowsAsRead) {
  seed({"A", "B"});
  ds_.SetLockType(ltBatchOptimistic);
  ds_.Open("select ID, NAME from UNITS order by ID");
  ds_.Edit();
  ds_.Fields(1).SetAsString("A2");
  ds_.Post();
  ds_.Last();
  ds_.Delete();
  ds_.Append();
  ds_.Fields(1).SetAsString("C");
  ds_.Post();
  // CancelBatch discards the edit to A2, the delete of B and the append of C.
  ds_.CancelBatch();
  EXPECT_FALSE(ds_.UpdatesPending());
  QStringList names;
  for (ds_.First(); !ds_.Eof(); ds_.Next())
    names.append(ds_.Fields(1).AsString());
  EXPECT_EQ(names, (QStringList{"A", "B"}));
  ds_.UpdateBatch(); // nothing to send
  EXPECT_EQ(count("UNITS"), 2);
}

TEST_F(DataSetWrite, TextOutsideWin1251IsRefusedClearlyAndNothingIsWritten) {
  seed({"A"});
  // The text mixes Cyrillic, which WIN1251 has, with characters it lacks.
  const QString foreign = QString::fromUtf8("Насос \u4e2d \xF0\x9F\x9A\x81");
  // Each action must throw EDatabaseError with the translated message, the CodePage fault and the
  // engine's transliteration text. If an action returns normally, a non-fatal failure is recorded
  // and the test continues.
  auto expectRefused = [](const std::function<void()>& action) {
    try {
      action();
      ADD_FAILURE() << "accepted";
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(e.Message().startsWith("Текст содержит символ, которого нет в кодовой странице "
                                         "базы данных WIN1251, и не может быть сохранён."))
          << e.Message().toStdString();
      EXPECT_EQ(e.Fault(), DbFault::CodePage);
      EXPECT_TRUE(e.EngineMessage().contains("Cannot transliterate character"));
    }
  };

  // At once: the post fails and the edit stays on screen.
  ds_.Open("select * from UNITS order by ID");
  ds_.Edit();
  ds_.FieldByName("NAME").SetAsString(foreign);
  expectRefused([&] { ds_.Post(); });
  // The refused Post keeps the edit in progress, as with the check constraint.
  EXPECT_EQ(ds_.State(), dsEdit);
  ds_.Cancel();

  // In a batch: the valid insert is not written either.
  ds_.Close();
  // The lock type is changed while closed, and then the dataset is reopened in batch mode.
  ds_.SetLockType(ltBatchOptimistic);
  ds_.Open("select * from UNITS order by ID");
  insertUnit("Ок", 1);
  ds_.First();
  ds_.Edit();
  ds_.FieldByName("NAME").SetAsString(foreign);
  // The batch is refused as a whole, so the valid insert of "Ок" is not written either.
  expectRefused([&] { ds_.UpdateBatch(); });
  EXPECT_TRUE(ds_.UpdatesPending());

  // A plain Execute on the connection reports the same refusal.
  expectRefused([&] { conn_.Execute("insert into UNITS (NAME) values (?)", {foreign}); });
  // Only the seeded row remains after all three refusals.
  EXPECT_EQ(table(), (QList<QVariantList>{{1, "A", 1, "none"}}));
}

TEST_F(DataSetWrite, CyrillicQuotesAndNullsRoundTrip) {
  ds_.Open("select * from UNITS");
  // The names include both quote kinds and text shaped like SQL. They must come back byte for
  // byte, stored as data.
  const QStringList names{"Агрегат \"АИ-9\" 'ВСУ'", "ёЁ№ «»—", "'; delete from UNITS; --"};
  for (const QString& name : names)
    insertUnit(name, QVariant());
  // Reopening makes the values come from the database, not from the cache.
  ds_.Close();
  ds_.Open("select NAME, QTY from UNITS order by ID");
  QStringList read;
  for (; !ds_.Eof(); ds_.Next()) {
    read.append(ds_.Fields(0).AsString());
    EXPECT_TRUE(ds_.Fields(1).IsNull());
  }
  EXPECT_EQ(read, names);
}

TEST_F(DataSetWrite, CalculatedAndAliasedColumnsAreNeverWritten) {
  seed({"A"});
  ds_.SetLockType(ltBatchOptimistic);
  // SHOUT is an expression, AMOUNT is an alias of QTY, and ONE is a constant.
  ds_.Open("select ID, NAME, NAME || '!' as SHOUT, QTY as AMOUNT, 1 as ONE from UNITS");
  ds_.Edit();
  ds_.FieldByName("SHOUT").SetAsString("x");
  // Even the alias of a real column is not written. QTY stays 1 while AMOUNT shows 99.
  ds_.FieldByName("AMOUNT").SetAsInteger(99);
  ds_.FieldByName("ONE").SetAsInteger(2);
  ds_.Post();
  ds_.UpdateBatch(); // only calculated columns changed: no statement
  ds_.Edit();
  // NAME is a real column of UNITS, so this change does produce an update.
  ds_.FieldByName("NAME").SetAsString("B");
  ds_.Post();
  ds_.UpdateBatch();
  EXPECT_EQ(table(), (QList<QVariantList>{{1, "B", 1, "none"}}));
  EXPECT_EQ(ds_.FieldByName("AMOUNT").AsInteger(), 99); // kept in the cache
}

TEST_F(DataSetWrite, TableWithoutPrimaryKeyIsWrittenByOriginalValues) {
  exec("create table PLAIN (A integer, B varchar(10))");
  // Two rows share A = 1. Without a key, a row can be told apart only by all of its original
  // values, and the original NULL of B must match only the NULL row.
  for (const QVariantList& row :
       {QVariantList{1, "x"}, QVariantList{1, QVariant()}, QVariantList{2, "x"}})
    conn_.Execute("insert into PLAIN values (?, ?)", row);
  ds_.SetLockType(ltBatchOptimistic);
  ds_.Open("select * from PLAIN order by A, B");
  ASSERT_TRUE(ds_.Locate("B", QVariant()));
  ds_.Edit();
  ds_.Fields(1).SetAsString("y");
  ds_.Post();
  ASSERT_TRUE(ds_.Locate("A", 2));
  // The delete matches A = 2 and B = 'x'. The edit turns the NULL row into (1, 'y') and leaves (1,
  // 'x') alone.
  ds_.Delete();
  ds_.UpdateBatch();
  EXPECT_EQ(raw_->rows("select A, B from PLAIN order by A, B"),
            (QList<QVariantList>{{1, "x"}, {1, "y"}}));
}

TEST_F(DataSetWrite, RowsChangedByAnotherUserAreReported) {
  seed({"A"});
  ds_.SetLockType(ltBatchOptimistic);
  ds_.Open("select * from UNITS");
  // The row is deleted behind the dataset, which still holds A in its cache.
  conn_.Execute("delete from UNITS");
  ds_.Edit();
  ds_.FieldByName("NAME").SetAsString("B");
  try {
    // The cached update matches no row, so it fails with RowMissing and the cache is kept.
    ds_.UpdateBatch();
    FAIL() << "accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Fault(), DbFault::RowMissing);
    EXPECT_TRUE(e.Message().startsWith("Запись не найдена")) << e.Message().toStdString();
    EXPECT_TRUE(e.EngineMessage().contains("not found")) << e.EngineMessage().toStdString();
  }
  EXPECT_TRUE(ds_.UpdatesPending());
}

TEST_F(DataSetWrite, StatementsOverSeveralTablesCannotBeWritten) {
  seed({"A"});
  exec("create table OTHER (ID integer)");
  conn_.Execute("insert into OTHER values (1)");
  // A join has no single base table, so the change is refused at Post.
  ds_.Open("select U.ID, U.NAME from UNITS U join OTHER O on O.ID = U.ID");
  ds_.Edit();
  ds_.Fields(1).SetAsString("B");
  EXPECT_THROW(ds_.Post(), EDatabaseError);
  ds_.Cancel();
  ds_.SetLockType(ltReadOnly);
  // With the read-only lock type, Edit itself is refused.
  EXPECT_THROW(ds_.Edit(), EDatabaseError);
}

TEST_F(DataSetWrite, TriggerKeysAbove32BitsComeBackWithTheRow) {
  exec("create table BIG (ID bigint not null primary key, NAME varchar(10))");
  exec("create generator GEN_BIG_ID");
  // 4294967300 is above 2^32 (4294967296). The trigger's gen_id step makes it 4294967301.
  exec("set generator GEN_BIG_ID to 4294967300");
  exec("create trigger BIG_BI for BIG active before insert position 0 as "
       "begin if (new.ID is null) then new.ID = gen_id(GEN_BIG_ID, 1); end");
  ds_.SetLockType(ltBatchOptimistic);
  ds_.Open("select * from BIG");
  ds_.Insert();
  ds_.Fields(1).SetAsString("x");
  // UpdateBatch posts the pending insert itself. The key the trigger assigned then appears in
  // Fields(0).
  ds_.UpdateBatch();
  EXPECT_EQ(ds_.Fields(0).AsInt64(), Q_INT64_C(4294967301));
  EXPECT_EQ(raw_->scalar("select ID from BIG").toLongLong(), Q_INT64_C(4294967301));
}

TEST_F(DataSetWrite, FieldsConvertTypedTextAndRefuseWhatIsNotANumber) {
  seed({"A"});
  ds_.Open("select * from UNITS");
  // Any setter throws when the dataset is not in Edit or Insert.
  EXPECT_THROW(ds_.FieldByName("QTY").SetAsInteger(1), EDatabaseError); // not editing
  ds_.Edit();
  EXPECT_THROW(ds_.FieldByName("QTY").SetAsString("12a"), EDatabaseError);
  // Surrounding spaces are trimmed before the text is converted, giving 12.
  ds_.FieldByName("QTY").SetAsString(" 12 ");
  EXPECT_EQ(ds_.FieldByName("QTY").Value(), QVariant(12));
  // An empty string in a numeric field makes it NULL.
  ds_.FieldByName("QTY").SetAsString("");
  EXPECT_TRUE(ds_.FieldByName("QTY").IsNull());
  // A null QString in a text field becomes an empty string, not NULL. The database then holds ''.
  ds_.FieldByName("NAME").SetAsString(QString());
  EXPECT_FALSE(ds_.FieldByName("NAME").IsNull());
  ds_.Post();
  EXPECT_EQ(raw_->rows("select NAME, QTY from UNITS"), (QList<QVariantList>{{"", QVariant()}}));
}

TEST_F(DataSetWrite, QueryExecSqlBindsParameters) {
  TADOQuery q;
  q.SetConnection(&conn_);
  // ExecSQL binds the list to the named placeholders in order and returns the count of affected
  // rows.
  EXPECT_EQ(q.ExecSQL("insert into UNITS (NAME, QTY) values (:pName, :pQty)", {"Ан-2", 3}), 1);
  // :pAdd occurs twice but is one parameter. QTY becomes 3 + 10 = 13 on the one row found by name.
  q.SetSQL("update UNITS set QTY = QTY + :pAdd where NAME = :pName or QTY = :pAdd");
  q.Parameters().ParamByName("pName").SetValue("Ан-2");
  q.Parameters().ParamByName("pAdd").SetValue(10);
  EXPECT_EQ(q.ExecSQL(), 1);
  EXPECT_EQ(raw_->scalar("select QTY from UNITS"), QVariant(13));
  q.Open("select QTY from UNITS");
  EXPECT_EQ(q.Fields(0).AsInteger(), 13);
}

} // namespace
} // namespace korvel::test
