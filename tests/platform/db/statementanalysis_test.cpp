// Placeholders and base tables found in statement texts.
#include "db/parameters.h"
#include "db/placeholders.h"
#include "db/statementanalysis.h"
#include "errors.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace korvel::db;

namespace {

// Each case holds the input text, the rewritten text, and one name per placeholder, with "" for a
// bare "?".
struct PlaceholderCase {
  const char* sql;
  const char* expected;
  QStringList names;
};
void PrintTo(const PlaceholderCase& c, std::ostream* os) {
  *os << c.sql;
}

class Placeholders : public ::testing::TestWithParam<PlaceholderCase> {};

// Every placeholder becomes "?". Its name is recorded in order, once for each occurrence.
TEST_P(Placeholders, RewritesNamedToPositionalOutsideLiteralsAndComments) {
  const PlaceholderCase& c = GetParam();
  const PlaceholderStatement s = parsePlaceholders(QString::fromUtf8(c.sql));
  EXPECT_EQ(s.sql, QString::fromUtf8(c.expected));
  EXPECT_EQ(s.names, c.names);
}

// String literals with doubled quotes, quoted identifiers, line comments, block comments and the
// q'{...}' literal are all left as they are. :p and :P stay two names with their case kept. The
// array slice A[1:2] is not a placeholder.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placeholders,
    ::testing::Values(PlaceholderCase{"select * from T where A = ? and B = :pB",
                                      "select * from T where A = ? and B = ?",
                                      {"", "pB"}},
                      PlaceholderCase{"Select REPORT From OTCHET Where FROM_FORM=:pFROM_FORM And "
                                      "ID_REPORT=:pID_REPORT",
                                      "Select REPORT From OTCHET Where FROM_FORM=? And ID_REPORT=?",
                                      {"pFROM_FORM", "pID_REPORT"}},
                      PlaceholderCase{"select ':x?', 'it''s :y' from T where A = :a",
                                      "select ':x?', 'it''s :y' from T where A = ?",
                                      {"a"}},
                      PlaceholderCase{"select \"A:b?\" from T -- :c ?\nwhere /* :d ? */ X = :e",
                                      "select \"A:b?\" from T -- :c ?\nwhere /* :d ? */ X = ?",
                                      {"e"}},
                      PlaceholderCase{"select q'{it's :x}' from T where Y = :p and Z = :P",
                                      "select q'{it's :x}' from T where Y = ? and Z = ?",
                                      {"p", "P"}},
                      PlaceholderCase{"select A[1:2] from T", "select A[1:2] from T", {}}));

// Four placeholders make three parameters. Each bare "?" is its own parameter, while pX and PX are
// one. Items(0) is the first "?", Items(1) is pX and Items(2) is the last "?".
TEST(Parameters, NamedPlaceholderUsedTwiceIsOneParameter) {
  TParameters p;
  p.Reset({"", "pX", "PX", ""});
  ASSERT_EQ(p.Count(), 3);
  p.ParamByName("px").SetValue(7);
  p.Items(0).SetValue("a");
  // A parameter that was never given a value throws, while Clear counts as an explicit NULL.
  EXPECT_THROW(p.BoundValues(), EDatabaseError); // the last "?" has no value
  p.Items(2).Clear();
  // BoundValues expands back to one value per placeholder, so pX is bound twice.
  EXPECT_EQ(p.BoundValues(), (QVariantList{"a", 7, 7, QVariant()}));
  EXPECT_THROW(p.ParamByName("pY"), EDatabaseError);
  // Two values for three parameters is refused.
  EXPECT_THROW(p.SetValues({1, 2}), EDatabaseError);
}

struct TableCase {
  const char* sql;
  const char* table; // empty: no single base table
};
void PrintTo(const TableCase& c, std::ostream* os) {
  *os << c.sql;
}

class BaseTable : public ::testing::TestWithParam<TableCase> {};

// Unquoted names come back upper-cased, and quoted names keep their case. Aliases, a trailing
// semicolon and subqueries in the select list or WHERE are passed over. Joins, comma lists,
// derived tables, unions and non-select statements give "".
TEST_P(BaseTable, IsFoundOnlyForSingleTableSelects) {
  EXPECT_EQ(baseTableOf(QString::fromUtf8(GetParam().sql)), QString::fromUtf8(GetParam().table));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseTable,
    ::testing::Values(
        TableCase{"Select * From RASPOLOGENIA_ARZ Order By ID_MESTO;", "RASPOLOGENIA_ARZ"},
        TableCase{"select a, b from units u where u.a = ?", "UNITS"},
        TableCase{"select * from units as u order by a, b", "UNITS"},
        TableCase{"Select Replace(MESTO, ' ', '') As TMP From RASPOLOGENIA_ARZ Where Not "
                  "Upper(MESTO) Like Upper(?) Order By ID;",
                  "RASPOLOGENIA_ARZ"},
        TableCase{"select (select max(id) from other o), x from \"Mixed\" where y in "
                  "(select y from third)",
                  "Mixed"},
        TableCase{"select * from a join b on a.id = b.id", ""},
        TableCase{"select * from a left outer join b on a.id = b.id", ""},
        TableCase{"select * from a, b", ""}, TableCase{"select * from (select * from a)", ""},
        TableCase{"select x from a union select x from b", ""}, TableCase{"update a set x = 1", ""},
        TableCase{"select gen_id(G, 1) from RDB$DATABASE", "RDB$DATABASE"}));

// Leading spaces, a leading comment and mixed case are passed over before the statement kind is
// judged.
TEST(StatementKind, OnlyDmlCountsRows) {
  EXPECT_TRUE(countsAffectedRows("  insert into T values (1)"));
  EXPECT_TRUE(countsAffectedRows("/* c */ Update T set A = 1"));
  EXPECT_TRUE(countsAffectedRows("delete from T"));
  EXPECT_FALSE(countsAffectedRows("create table T (A integer)"));
  EXPECT_FALSE(countsAffectedRows("select * from T"));
}

} // namespace
