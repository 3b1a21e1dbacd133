// The checks of the rotor windows, in their order: a record typed whole and
// then one thing spoilt (or two, the earlier of which must win) gives the
// warning of the first failing field, and nothing is written.

#include "rotorfixture.h"

#include <functional>

namespace {

// Each case changes one or two fields of an otherwise valid record and names the warning expected
// first.
struct CheckCase {
  const char* name;
  // The lambda receives the running test so it can type into that test's open editor.
  std::function<void(RotorTest&)> spoil;
  const char* warning;
};

// Cases are printed by name only.
void PrintTo(const CheckCase& c, std::ostream* out) {
  *out << c.name;
}

// ---- main-rotor hub types ----

const std::vector<CheckCase> kHubCases = {
    {"NameEmpty", [](RotorTest& t) { t.type("txtNameVt", ""); },
     "Заполните поле «Название агрегата»."},
    {"DrawingBeforeHours",
     [](RotorTest& t) {
       // Spaces alone count as an empty drawing number. The hours are emptied as well, and the
       // drawing number must still win because it is checked first.
       t.type("txtChertNomVt", "  ");
       t.type("txtFirstChasVt", "");
     },
     "Заполните поле «Чертежный номер»."},
    {"FirstHoursEmpty", [](RotorTest& t) { t.type("txtFirstChasVt", ""); },
     "Введите число в поле «До 1-го ремонта\r(часов)»."},
    {"FirstYearsTwelveMonths", [](RotorTest& t) { t.type("txtFirstLetVt", " 112"); },
     "Заполните поле «До 1-го ремонта\r(лет)» в формате ГГ г. ММ м."},
    {"BetweenHoursBeforeAssignedYears",
     [](RotorTest& t) {
       // Both fields are spoiled, and the expected warning shows that between-repair hours are
       // checked before the assigned years.
       t.type("txtMegRemChasVt", "");
       t.type("txtNaznLetVt", " 113");
     },
     "Введите число в поле «Межремонтный\r(часов)»."},
    {"AssignedYearsMonths", [](RotorTest& t) { t.type("txtNaznLetVt", " 113"); },
     "Заполните поле «Назначенный\r(лет)» в формате ГГ г. ММ м."},
    {"ProlongedBetweenMonths", [](RotorTest& t) { t.type("txtProdlMegLetVt", " 212"); },
     "Заполните поле «Продление - Межремонтный до\r(лет)» в формате ГГ г. ММ м."},
    {"BetweenStageUpperBound", [](RotorTest& t) { t.type("txtEtapMegSrokMaxVt", " 015"); },
     "Заполните поле «Этапы продления (Межремонтный - срок службы)» в формате ГГ г. ММ м."},
    {"ProlongedAssignedMonths", [](RotorTest& t) { t.type("txtProdlNazLetVt", " 212"); },
     "Заполните поле «Продление - Назначенный до\r(лет)» в формате ГГ г. ММ м."},
    {"AssignedStageLowerBound", [](RotorTest& t) { t.type("txtEtapNazSrokMinVt", " 012"); },
     "Заполните поле «Этапы продления (Назначенный - срок службы)» в формате ГГ г. ММ м."},
};

class HubChecks : public RotorTest, public ::testing::WithParamInterface<CheckCase> {};

// A complete, valid hub is typed first, so the spoiled field alone decides the warning.
TEST_P(HubChecks, TheFirstFailingFieldWarnsAndNothingIsWritten) {
  openAt(kNesVint, "Ми-8Т");
  const int before = count("Select Count(*) From KOR_VTULKA_NV");
  click("cmdAddVt");
  typeHub("Втулка НВ опытная", "8-1930-500", "1500");
  GetParam().spoil(*this);
  click("cmdOKVt");
  // Only the first box is compared, because it belongs to the earliest failing check.
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front().Text, QString::fromUtf8(GetParam().warning));
  EXPECT_EQ(boxes.front().Caption, "Внимание!");
  EXPECT_EQ(count("Select Count(*) From KOR_VTULKA_NV"), before);
  EXPECT_TRUE(button("cmdOKVt")->isEnabled()) << "the edit stays open";
}

INSTANTIATE_TEST_SUITE_P(Hub, HubChecks, ::testing::ValuesIn(kHubCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- blades (the same editor in every window) ----

const std::vector<CheckCase> kBladeCases = {
    {"NameEmpty", [](RotorTest& t) { t.type("txtNameLop", ""); },
     "Заполните поле «Наименование втулки»."},
    {"AssignedHoursBeforeYears",
     [](RotorTest& t) {
       // The hours warning is expected, so hours are checked before years in the blade editor.
       t.type("txtNaznChasLop", "");
       t.type("txtNaznLetLop", " 112");
     },
     "Введите число в поле «Назначенный (часов)»."},
    {"AssignedYearsMonths", [](RotorTest& t) { t.type("txtNaznLetLop", " 112"); },
     "Заполните поле «Назначенный (лет)» в формате ГГ г. ММ м.\r или оставьте это поле пустым."},
    {"BetweenHoursBeforeFirstYears",
     [](RotorTest& t) {
       // The between-repair hours warning is expected, so in the blade editor those hours are
       // checked before the first-repair years.
       t.type("txtFirstLetLop", " 112");
       t.type("txtMegRemChasLop", "99999999999");
     },
     "Введите число в поле «Межремонтный (часов)»\rили оставьте это поле пустым."},
    {"ProlongedYearsMonths", [](RotorTest& t) { t.type("txtProdlLetLop", " 312"); },
     "Заполните поле «Продление (Срок службы) (лет)» в формате ГГ г. ММ м.\r или оставьте это "
     "поле пустым."},
    {"StageUpperBound", [](RotorTest& t) { t.type("txtEtapSrokMaxLop", " 020"); },
     "Заполните поле «Этапы продления (Срок службы)» в формате ГГ г. ММ м.\r или оставьте это "
     "поле пустым."},
};

class BladeChecks : public RotorTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(BladeChecks, TheFirstFailingFieldWarnsAndNothingIsWritten) {
  auto* form = openAt(kNesVint, "Ми-8Т");
  // Page 1 holds the blade editor, which is reached only after turning to it.
  turnTo(form, 1);
  const int before = count("Select Count(*) From KORLOPAST");
  click("cmdAddLop");
  typeBlade("8АТ-2710-50", "4000", "5 лопастей");
  GetParam().spoil(*this);
  click("cmdOKLop");
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front().Text, QString::fromUtf8(GetParam().warning));
  // Only the warning text is compared, and the table must keep its count.
  EXPECT_EQ(count("Select Count(*) From KORLOPAST"), before);
}

INSTANTIATE_TEST_SUITE_P(Blade, BladeChecks, ::testing::ValuesIn(kBladeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A type that keeps no count of its tail-rotor blades: the count must be
// chosen before a blade is saved.
TEST_F(RotorTest, ABladeNeedsTheBladeCountOfItsType) {
  // On this window, this type has no blade count chosen.
  auto* form = openAt(kHvostVint, "Ка-32А");
  turnTo(form, 1);
  click("cmdAddLop");
  type("txtNameLop", "Лопасть РВ");
  type("txtNaznChasLop", "2000");
  click("cmdOKLop");
  // Name and hours are valid, so the missing count is the only reason for refusal.
  EXPECT_EQ(lastBox(), "Выберите количество лопастей в раскрывающемся списке.");
  // The type keeps exactly the one blade it already had, so nothing was added.
  EXPECT_EQ(count("Select Count(*) From KORLOPAST Where TIP_VS = 'Ка-32А'"), 1);
}

// ---- tail rotors and propellers ----

const std::vector<CheckCase> kRotorCases = {
    {"NameEmpty", [](RotorTest& t) { t.type("txtNameVt", ""); },
     "Заполните поле «Наименование втулки»."},
    {"AssignedHoursEmpty", [](RotorTest& t) { t.type("txtNaznChasVt", ""); },
     "Введите число в поле «Назначенный (часов)»."},
    {"FirstYearsBeforeBetweenHours",
     [](RotorTest& t) {
       // The years warning is expected here, which is the reverse of the blade editor's order.
       t.type("txtFirstLetVt", " 112");
       t.type("txtMegRemChasVt", "99999999999");
     },
     "Заполните поле «До 1-го ремонта (лет)» в формате ГГ г. ММ м.\r или оставьте это поле "
     "пустым."},
    {"StageLowerBound", [](RotorTest& t) { t.type("txtEtapSrokMinVt", " 012"); },
     "Заполните поле «Этапы продления (Срок службы)» в формате ГГ г. ММ м.\r или оставьте это "
     "поле пустым."},
};

class RotorChecks : public RotorTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(RotorChecks, TheFirstFailingFieldWarnsAndNothingIsWritten) {
  // The same cases run on both windows, each with its own type and table.
  for (const auto& [window, tipVS, table] : {std::tuple{kHvostVint, "Ми-8Т", "KOR_HVOST_VINT"},
                                             std::tuple{kVozdVint, "Ан-2", "KOR_VOZD_VINT"}}) {
    // Boxes are cleared per window so each window's first box is its own.
    boxes.clear();
    auto* form = openAt(window, tipVS);
    const int before = count(QString("Select Count(*) From ") + table);
    click("cmdAddVt");
    type("txtNameVt", "Винт опытный");
    type("txtNaznChasVt", "3000");
    GetParam().spoil(*this);
    click("cmdOKVt");
    ASSERT_FALSE(boxes.empty()) << table;
    EXPECT_EQ(boxes.front().Text, QString::fromUtf8(GetParam().warning)) << table;
    EXPECT_EQ(count(QString("Select Count(*) From ") + table), before) << table;
    // The edit is cancelled and the form closed and deleted so the next window opens fresh.
    click("cmdCancDelVt");
    form->Close();
    processDeletes();
  }
}

// Each test is named after its case.
INSTANTIATE_TEST_SUITE_P(Rotor, RotorChecks, ::testing::ValuesIn(kRotorCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
