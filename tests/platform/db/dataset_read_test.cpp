// Reading through TADODataSet: fields, navigation, Locate, parameters,
// Requery, Clone and blobs.
#include "dbtest.h"

#include <QRandomGenerator>

namespace korvel::test {
namespace {

class DataSetRead : public DbTest {
protected:
  // The base SetUp makes the fresh database copy and connects conn_. Only after that is the
  // dataset bound to it, so every Open in these tests runs against that copy.
  void SetUp() override {
    DbTest::SetUp();
    ds_.SetConnection(&conn_);
  }

  // ID, NAME: 1 Ми-8, 2 ми-8мтв, 3 Ан-2, 4 NULL, 5 Mi'8"
  void createTypes() {
    // KOD is ID times ten, giving 10 to 50, so KOD 40 belongs to ID 4. Row 4 has a NULL NAME, and
    // row 5 holds both a single and a double quote.
    exec("create table TYPES (ID integer not null primary key, NAME varchar(20), "
         "KOD bigint)");
    // The null QVariant is bound as SQL NULL for ID 4.
    const QVariantList names{"Ми-8", "ми-8мтв", "Ан-2", QVariant(), "Mi'8\""};
    for (int i = 0; i < names.size(); ++i)
      conn_.Execute("insert into TYPES values (?, ?, ?)", {i + 1, names[i], (i + 1) * 10});
  }

  TADODataSet ds_;
};

TEST_F(DataSetRead, FieldsByPositionAndNameWithTypesAndNulls) {
  exec("create table ALLTYPES (I integer, B bigint, S varchar(20), D double precision, "
       "DT date, TS timestamp, BL blob sub_type 0, N numeric(10,2))");
  // 9000000000 does not fit in 32 bits, so AsInt64 must keep the whole value. The blob starts with
  // a zero byte, so reading it back must not stop at a NUL.
  conn_.Execute("insert into ALLTYPES values (?, ?, ?, ?, ?, ?, ?, ?)",
                {42, Q_INT64_C(9000000000), "Ресурс", 2.5, QDate(2024, 2, 29),
                 QDateTime(QDate(2024, 3, 1), QTime(12, 30, 15)), QByteArray("\x00\x01", 2),
                 12.34});
  conn_.Execute("insert into ALLTYPES (I) values (null)");
  ds_.Open("select * from ALLTYPES order by I nulls last");
  ASSERT_EQ(ds_.FieldCount(), 8);
  EXPECT_EQ(ds_.Fields(2).FieldName(), "S");
  // The lookup ignores case and returns the very field object held at position 2, so the addresses
  // are equal.
  EXPECT_EQ(&ds_.FieldByName("s"), &ds_.Fields(2));
  EXPECT_EQ(ds_.Fields(0).AsInteger(), 42);
  EXPECT_EQ(ds_.Fields(0).AsString(), "42");
  EXPECT_EQ(ds_.Fields(1).AsInt64(), Q_INT64_C(9000000000));
  EXPECT_EQ(ds_.Fields(2).AsString(), "Ресурс");
  EXPECT_DOUBLE_EQ(ds_.Fields(3).AsFloat(), 2.5);
  // A date column reads back as a datetime at midnight. As text it is day.month.year with dots.
  EXPECT_EQ(ds_.Fields(4).AsDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
  EXPECT_EQ(ds_.Fields(4).AsString(), "29.02.2024");
  EXPECT_EQ(ds_.Fields(5).AsDateTime(), QDateTime(QDate(2024, 3, 1), QTime(12, 30, 15)));
  EXPECT_EQ(ds_.Fields(6).AsBytes(), QByteArray("\x00\x01", 2));
  EXPECT_DOUBLE_EQ(ds_.Fields(7).AsFloat(), 12.34);
  for (int i = 0; i < ds_.FieldCount(); ++i)
    EXPECT_FALSE(ds_.Fields(i).IsNull()) << i;

  ds_.Next();
  // On NULL, AsString gives an empty string and AsInteger gives 0 instead of throwing.
  for (int i = 0; i < ds_.FieldCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(ds_.Fields(i).IsNull());
    EXPECT_EQ(ds_.Fields(i).AsString(), "");
    EXPECT_EQ(ds_.Fields(i).AsInteger(), 0);
  }
  // An unknown name or position 8 (one past the last) throws. FindField is the lookup that reports
  // a missing name as nullptr instead.
  EXPECT_THROW(ds_.FieldByName("MISSING"), EDatabaseError);
  EXPECT_THROW(ds_.Fields(8), EDatabaseError);
  EXPECT_EQ(ds_.FindField("missing"), nullptr);
}

// char(4) pads to four characters, not four bytes. The two Cyrillic letters "Жё" come back
// followed by two spaces. The varchar keeps exactly the one trailing space that was stored. A NULL
// char stays NULL and is not padded.
TEST_F(DataSetRead, FixedCharTextIsPaddedToItsLengthInCharacters) {
  exec("create table CODES (C char(4), V varchar(4))");
  conn_.Execute("insert into CODES values (?, ?)", {"Жё", "Жё "});
  ds_.Open("select C, V, cast(null as char(2)) as N from CODES");
  EXPECT_EQ(ds_.Fields(0).AsString(), "Жё  ");
  EXPECT_EQ(ds_.Fields(1).AsString(), "Жё ");
  EXPECT_TRUE(ds_.Fields(2).IsNull());
}

TEST_F(DataSetRead, NavigationSetsEofBofAndRecNo) {
  createTypes();
  ds_.Open("select ID from TYPES where ID <= 3 order by ID");
  // The count is known right after Open, before any navigation.
  EXPECT_EQ(ds_.RecordCount(), 3);
  EXPECT_TRUE(ds_.Bof());
  EXPECT_FALSE(ds_.Eof());
  QList<int> seen;
  for (; !ds_.Eof(); ds_.Next())
    seen.append(ds_.Fields(0).AsInteger());
  EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
  EXPECT_EQ(ds_.RecNo(), 3); // Eof stays on the last record
  // Prior from the last record clears Eof.
  ds_.Prior();
  EXPECT_EQ(ds_.RecNo(), 2);
  EXPECT_FALSE(ds_.Eof());
  ds_.First();
  // Prior on the first record sets Bof but does not move below record 1.
  ds_.Prior();
  EXPECT_TRUE(ds_.Bof());
  EXPECT_EQ(ds_.RecNo(), 1);
  // Last sets Eof while still leaving the last record's fields readable.
  ds_.Last();
  EXPECT_TRUE(ds_.Eof());
  EXPECT_EQ(ds_.Fields(0).AsInteger(), 3);
  // RecNo is 1-based, so record 2 is ID 2.
  ds_.SetRecNo(2);
  EXPECT_EQ(ds_.Fields(0).AsInteger(), 2);

  // Opening a new statement replaces the rows. For an empty result, Bof and Eof are both true,
  // RecNo is 0, and the fields still exist but read as NULL.
  ds_.Open("select ID from TYPES where ID > 100");
  EXPECT_TRUE(ds_.Eof());
  EXPECT_TRUE(ds_.Bof());
  EXPECT_TRUE(ds_.IsEmpty());
  EXPECT_EQ(ds_.RecNo(), 0);
  EXPECT_TRUE(ds_.Fields(0).IsNull());
}

struct LocateCase {
  const char* field;
  QVariant key;
  TLocateOptions options;
  int expectedId; // 0: not found
};
// This lets a failing parameterised case print its field, its key (with a null key shown as NULL)
// and its option bits.
void PrintTo(const LocateCase& c, std::ostream* os) {
  *os << c.field << " = " << (c.key.isNull() ? std::string("NULL") : c.key.toString().toStdString())
      << " options " << c.options.toInt();
}

class DataSetLocate : public DataSetRead, public ::testing::WithParamInterface<LocateCase> {};

TEST_P(DataSetLocate, FindsByWholeValuePrefixAndCase) {
  createTypes();
  ds_.Open("select * from TYPES order by ID");
  // The search starts from record 2, so a miss can show that the cursor did not move.
  ds_.SetRecNo(2);
  const LocateCase& c = GetParam();
  const bool found = ds_.Locate(c.field, c.key, c.options);
  EXPECT_EQ(found, c.expectedId != 0);
  // Not found: the cursor stays where it was.
  EXPECT_EQ(ds_.FieldByName("ID").AsInteger(), found ? c.expectedId : 2);
  // The cursor is never left on Eof, whether or not the row is found.
  EXPECT_FALSE(ds_.Eof());
}

// ID is matched by an int, an int64 and the string "4", so the key is compared in the column's
// type. The field name "id" ignores case. "МИ-8" matches only with loCaseInsensitive. The partial
// "ми-8" matches ID 2 and not ID 1, because the case differs. "МИ-8М" with both options matches
// only ID 2, since "Ми-8" is too short. "Ми" without loPartialKey must equal the whole value. A
// null key finds the NULL name of ID 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetLocate,
    ::testing::Values(LocateCase{"ID", 3, {}, 3}, LocateCase{"id", Q_INT64_C(5), {}, 5},
                      LocateCase{"KOD", 40, {}, 4}, LocateCase{"ID", "4", {}, 4},
                      LocateCase{"ID", 9, {}, 0}, LocateCase{"NAME", "Ми-8", {}, 1},
                      LocateCase{"NAME", "МИ-8", {}, 0},
                      LocateCase{"NAME", "МИ-8", loCaseInsensitive, 1},
                      LocateCase{"NAME", "ми-8", loPartialKey, 2},
                      LocateCase{"NAME", "МИ-8М", loCaseInsensitive | loPartialKey, 2},
                      LocateCase{"NAME", "Ми", {}, 0}, LocateCase{"NAME", "Mi'8\"", {}, 5},
                      LocateCase{"NAME", QVariant(), {}, 4}));

TEST_F(DataSetRead, ParametersPositionalNamedAndShortForm) {
  createTypes();
  // The positional values bind in order, ID > 1 and NAME <> 'Ан-2'.
  ds_.Open("select ID from TYPES where ID > ? and NAME <> ? order by ID", {1, "Ан-2"});
  EXPECT_EQ(ds_.RecordCount(), 2); // 2 and 5; the NULL name of 4 compares to nothing

  // The command text is parsed when set. :pId occurs twice but is one parameter, so the count is
  // 2.
  ds_.SetCommandText(
      "select ID from TYPES where NAME = :pName or ID = :pId or KOD = :pId order by ID");
  ASSERT_EQ(ds_.Parameters().Count(), 2);
  ds_.Parameters().ParamByName("pName").SetValue("Mi'8\"");
  EXPECT_THROW(ds_.Open(), EDatabaseError); // pId has no value
  // ParamByName ignores case, so "PID" finds pId.
  ds_.Parameters().ParamByName("PID").SetValue(10);
  // Open with no arguments binds the values stored in Parameters.
  ds_.Open();
  // ID 5 by its name; no ID is 10, but the KOD of ID 1 is.
  ASSERT_EQ(ds_.RecordCount(), 2);
  EXPECT_EQ(ds_.Fields(0).AsInteger(), 1);
  ds_.Next();
  EXPECT_EQ(ds_.Fields(0).AsInteger(), 5);

  // Too few values, too many values and an unknown column all throw EDatabaseError.
  EXPECT_THROW(ds_.Open("select ID from TYPES where ID = ?", {}), EDatabaseError);
  EXPECT_THROW(ds_.Open("select ID from TYPES", {1}), EDatabaseError);
  EXPECT_THROW(ds_.Open("select nothing from TYPES"), EDatabaseError);
}

TEST_F(DataSetRead, RequeryRunsTheSameStatementWithItsParameters) {
  createTypes();
  ds_.SetCommandText("select ID, NAME from TYPES where ID >= :pFrom order by ID");
  ds_.Parameters().ParamByName("pFrom").SetValue(4);
  ds_.Open();
  // The cursor is moved off record 1 so the test can show that Requery returns it there.
  ds_.Last();
  EXPECT_EQ(ds_.RecordCount(), 2);
  // After these changes the rows at ID >= 4 are 5 and 6. The count is still 2, but the content
  // differs.
  conn_.Execute("insert into TYPES (ID, NAME) values (?, ?)", {6, "Ка-32"});
  conn_.Execute("delete from TYPES where ID = ?", {4});
  ds_.Requery();
  EXPECT_EQ(ds_.RecordCount(), 2);
  EXPECT_EQ(ds_.RecNo(), 1);
  EXPECT_EQ(ds_.Fields(0).AsInteger(), 5);
  ds_.Last();
  EXPECT_EQ(ds_.FieldByName("NAME").AsString(), "Ка-32");

  // The next Requery uses the new value. ID >= 1 now gives 1, 2, 3, 5 and 6, which is five rows.
  ds_.Parameters().ParamByName("pFrom").SetValue(1);
  ds_.Requery();
  EXPECT_EQ(ds_.RecordCount(), 5);

  // A failed requery keeps the rows the dataset had.
  exec("drop table TYPES");
  EXPECT_THROW(ds_.Requery(), EDatabaseError);
  // The dataset stays open with the rows of the last successful Requery.
  EXPECT_TRUE(ds_.Active());
  EXPECT_EQ(ds_.RecordCount(), 5);
}

TEST_F(DataSetRead, CloneIsASecondCursorOverTheSameRows) {
  createTypes();
  ds_.Open("select ID, NAME from TYPES order by ID");
  ds_.SetRecNo(3);
  TADODataSet clone;
  // The source is on record 3, yet the clone starts on record 1.
  clone.Clone(ds_);
  EXPECT_EQ(clone.RecordCount(), 5);
  EXPECT_EQ(clone.RecNo(), 1);
  QList<int> ids;
  for (clone.First(); !clone.Eof(); clone.Next())
    ids.append(clone.Fields(0).AsInteger());
  EXPECT_EQ(ids, (QList<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ds_.RecNo(), 3); // the source's cursor did not move
  EXPECT_FALSE(ds_.Eof());

  // The rows are shared: a change through one cursor shows through the other.
  ds_.Edit();
  // The dataset is not in batch mode, so Post writes at once. The raw read below confirms this.
  ds_.FieldByName("NAME").SetAsString("Ан-3");
  ds_.Post();
  // The clone finds the new name without a Requery.
  ASSERT_TRUE(clone.Locate("ID", 3));
  EXPECT_EQ(clone.FieldByName("NAME").AsString(), "Ан-3");
  EXPECT_EQ(raw_->scalar("select NAME from TYPES where ID = 3"), QVariant("Ан-3"));
}

TEST_F(DataSetRead, BlobsOfSeveralMegabytesRoundTrip) {
  exec("create table DOCS (ID integer not null primary key, BODY blob sub_type 0)");
  // The length is 3 * 1048576 + 17 = 3145745 bytes. That is odd, so it is not a whole number of
  // any power-of-two-sized piece.
  QByteArray body(3 * 1024 * 1024 + 17, Qt::Uninitialized);
  // The fixed seed 7 gives the same bytes on every run.
  QRandomGenerator rng(7);
  for (char& c : body)
    c = char(rng.bounded(256));
  conn_.Execute("insert into DOCS values (?, ?)", {1, body});
  ds_.Open("select * from DOCS");
  EXPECT_EQ(ds_.FieldByName("BODY").AsBytes(), body);

  // And written through the dataset.
  std::reverse(body.begin(), body.end());
  // The reversed bytes replace the stored ones through Edit and Post. The raw reader then checks
  // what the database holds.
  ds_.Edit();
  ds_.FieldByName("BODY").SetAsBytes(body);
  ds_.Post();
  EXPECT_EQ(raw_->scalar("select BODY from DOCS where ID = 1").toByteArray(), body);
}

TEST_F(DataSetRead, TextBlobsAreStoredInTheDatabaseCodePage) {
  exec("create table TEMPLATES (ID integer not null primary key, BODY blob sub_type text)");
  // 17 characters times 20000 gives 340000 characters. Every one of them, including the
  // guillemets, has a single WIN1251 byte.
  const QString body = QString("Отчёт «Агрегаты»\n").repeated(20000);
  // The empty table is opened only to obtain its fields for Insert.
  ds_.Open("select * from TEMPLATES");
  ds_.Insert();
  ds_.Fields(0).SetAsInteger(1);
  ds_.Fields(1).SetAsString(body);
  ds_.Post();
  // One byte per character: the engine converted the text to WIN1251.
  EXPECT_EQ(raw_->scalar("select octet_length(BODY) from TEMPLATES").toLongLong(), body.size());
  // Requery reads the text back and decodes it to the same QString.
  ds_.Requery();
  EXPECT_EQ(ds_.Fields(1).AsString(), body);

  ds_.Edit();
  // U+4E2D has no WIN1251 byte, so Post throws.
  ds_.Fields(1).SetAsString(QString::fromUtf8("\u4e2d"));
  EXPECT_THROW(ds_.Post(), EDatabaseError);
}

} // namespace
} // namespace korvel::test
