// How typed texts read as values: integers as the platform's conversion
// reads them (so the 32-bit range is a warning, never a database error) and
// calendar periods typed in the years-months mask.

#include "common/typedtext.h"

#include <gtest/gtest.h>

#include <optional>

using korvel::IntegerFromText;
namespace ym = korvel::yearsmonths;

namespace {

struct IntegerCase {
  const char* text;
  // std::nullopt means the text does not read as an int.
  std::optional<int> value;
};

void PrintTo(const IntegerCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

struct PeriodCase {
  // The stored result uses two-digit years, a point, then two-digit months; it is empty unless the
  // state is Valid.
  const char* typed; // the masked edit's text
  ym::Typed::State state;
  const char* stored;
};

void PrintTo(const PeriodCase& c, std::ostream* out) {
  *out << '"' << c.typed << '"';
}

} // namespace

class IntegerTexts : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTexts, ReadAsThePlatformReadsThem) {
  EXPECT_EQ(IntegerFromText(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// These cases show which texts read as integers. Leading spaces and a sign are accepted; a
// trailing space, an inner space, letters or a non-ASCII digit are rejected. Exactly the int range
// reads. The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in
// int.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerTexts,
    ::testing::Values(IntegerCase{"1500", 1500}, IntegerCase{"  1500", 1500},
                      IntegerCase{"1500 ", std::nullopt}, IntegerCase{"", std::nullopt},
                      IntegerCase{"   ", std::nullopt}, IntegerCase{"-12", -12},
                      IntegerCase{"+7", 7}, IntegerCase{"1 500", std::nullopt},
                      IntegerCase{"2147483647", 2147483647},
                      IntegerCase{"2147483648", std::nullopt},
                      IntegerCase{"-2147483648", -2147483647 - 1},
                      IntegerCase{"99999999999999999999", std::nullopt},
                      IntegerCase{"12a", std::nullopt}, IntegerCase{"٣", std::nullopt}));

class PeriodTexts : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodTexts, ReadFromTheMaskAndStoredAsYearsPointMonths) {
  const ym::Typed typed = ym::FromMaskText(QString::fromUtf8(GetParam().typed));
  EXPECT_EQ(typed.state, GetParam().state);
  EXPECT_EQ(typed.stored, QString::fromUtf8(GetParam().stored));
}

// Each half is padded to two digits, so " 5г.  6м." stores "05.06". Eleven months is the most
// allowed: 12 gives TooManyMonths. All blank is Empty, while one blank half, or a space between a
// half's digits, is Invalid.
INSTANTIATE_TEST_SUITE_P(Cases, PeriodTexts,
                         ::testing::Values(PeriodCase{"  г.   м.", ym::Typed::Empty, ""},
                                           PeriodCase{" 5г.  6м.", ym::Typed::Valid, "05.06"},
                                           PeriodCase{"12г. 11м.", ym::Typed::Valid, "12.11"},
                                           PeriodCase{"05г. 00м.", ym::Typed::Valid, "05.00"},
                                           PeriodCase{"12г. 12м.", ym::Typed::TooManyMonths, ""},
                                           PeriodCase{"12г. 6 м.", ym::Typed::Invalid, ""},
                                           PeriodCase{"5 г. 06м.", ym::Typed::Invalid, ""},
                                           PeriodCase{"  г. 06м.", ym::Typed::Invalid, ""},
                                           PeriodCase{"05г.   м.", ym::Typed::Invalid, ""}));

TEST(PeriodTexts, ShownInTheEditAndInTheGrid) {
  // The edit text omits the trailing "м.", while the grid text keeps it; kBlank matches the Empty
  // case above.
  EXPECT_EQ(ym::ToEditText("05.06"), "05г. 06");
  EXPECT_EQ(ym::ToGridText("05.06"), "05г. 06м.");
  EXPECT_EQ(ym::kBlank, "  г.   м.");
}
