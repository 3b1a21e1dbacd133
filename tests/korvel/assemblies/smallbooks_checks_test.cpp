// The checks of the ZCU, winch, sling, hose and KIP books, in their order:
// over a row that passes every check, what is typed makes the first failing
// check warn with its label and code; nothing is written and the editor
// stays open on the field.

#include "smallbookfixture.h"

#include "common/func.h"

#include <vector>

namespace {

// One step of filling a form: the field's object name and the text given to it through enter(). A
// field name starting with "+" makes enter() type the text into that edit and then add it with the
// edit's right button.
struct Typed {
  const char* field;
  const char* text;
};

// Everything needed to reach one book and see what it wrote. The loader and pointer names go to
// open(), and table is the table whose row count and newest row are compared. minimal is a valid
// new row, typed before a case's own fields, so a case only has to change the fields it is about.
struct Book {
  const char* loader;
  const char* pointer;
  const char* table;
  std::vector<Typed> minimal; // a valid new row
};

// The minimal ZCU row fills only some fields. The lives left empty here are the ones the ZCU cases
// type into, one at a time.
const Book kZcu{"_LoadKorZCUFrm",
                "_frmKorZCU",
                "KOR_ZCU",
                {{"txtName", "Гидроусилитель"},
                 {"txtChertNum", "КАУ-115"},
                 {"txtMaxCol", "2"},
                 {"txtNaznChas", "6000"}}};
const Book kWinch{"_LoadKorLebedkaFrm",
                  "_frmKorLebedka",
                  "KOR_LEBEDKA",
                  {{"txtNameLebedka", "ЛПГ-2"},
                   {"txtNameTros", "Трос КТ-3"},
                   {"txtNaznChas", "2000"},
                   {"txtLudi", "100"},
                   {"txtGruzy", "200"}}};
const Book kSling{"_LoadKorPodveskaFrm",
                  "_frmKorPodveska",
                  "KOR_PODVESKA",
                  {{"txtNamePodveska", "ВП-7"},
                   {"txtNameZamok", "Замок ДГ-70"},
                   {"txtNaznChas", "3000"},
                   {"txtPrimPodveska", "10"},
                   {"txtPrimVert", "20"},
                   {"txtNaznChasZamok", "500"}}};
// cboVidUcheta goes through enter(). For a drop-down that is not editable, the text must match an
// item exactly, or the assertion inside enter() stops the test before OK is clicked.
const Book kHose{"_LoadKorShlangFrm",
                 "_frmKorShlang",
                 "KORSHLANG",
                 {{"txtName", "8АТ-1"},
                  {"txtMaxCol", "1"},
                  {"cboVidUcheta", "Учет календарной и почасовой наработки"},
                  {"txtSrokSl", "0500"},
                  {"txtResurs", "1000"}}};
// "+txtKIP" adds "Осмотр" as a list entry through the edit's right button instead of leaving it
// typed in the edit. enter() strips the "+" to find the edit.
const Book kKip{"_LoadKorKIPFrm",
                "_frmKorKIP",
                "KIP",
                {{"cboNumProgr", "7"}, {"txtPrichina", "Грубая посадка"}, {"+txtKIP", "Осмотр"}}};

// One check case. typed is entered after the book's minimal row and in its own order, so a field
// named in both ends with the case's text. label and code build the single warning expected. focus
// is the control that must hold the focus afterwards, or contain the widget that does.
struct CheckCase {
  const char* name;
  const Book* book;
  std::vector<Typed> typed; // over the valid row, in this order
  const char* label;        // of the warning
  int code;
  const char* focus; // the control the warning is about
};

// Lets gtest print a failing parameter by its case name instead of dumping the struct's bytes. The
// function sits in the same anonymous namespace as CheckCase, so argument-dependent lookup finds
// it.
void PrintTo(const CheckCase& c, std::ostream* out) {
  *out << c.name;
}

} // namespace

class SmallBookChecks : public SmallBookTest, public ::testing::WithParamInterface<CheckCase> {};

// One flow for every case. The test snapshots the table, starts a new row on Ми-171 and types the
// minimal row and then the case's fields. It clicks OK once, then checks the warning, the focus,
// the open editor and that the table is unchanged.
TEST_P(SmallBookChecks, TheFirstFailingCheckWarnsWithItsLabelAndNothingIsWritten) {
  const CheckCase& c = GetParam();
  const Book& b = *c.book;
  korvel::TTipVSForm* form = open(b.loader, b.pointer);
  choose(form, "Ми-171");
  const QString table = QString::fromUtf8(b.table);
  // The row count and the newest row are both kept. Comparing both catches an insert as well as an
  // overwrite of the last row.
  const int before = count("Select Count(*) From " + table);
  const QStringList last = stored(table, lastId(table));
  click("cmdAdd");
  for (const Typed& t : b.minimal)
    enter(t.field, QString::fromUtf8(t.text));
  for (const Typed& t : c.typed)
    enter(t.field, QString::fromUtf8(t.text));
  // Typing alone must raise no box. Otherwise the warning compared below could come from a field's
  // own handler rather than from the checks that run on OK.
  ASSERT_EQ(boxTexts(), QStringList());
  click("cmdOK");
  // The list comparison demands exactly one box. A second warning, or a confirmation after the
  // first, fails the case.
  EXPECT_EQ(boxTexts(), QStringList{korvel::FunOKText(QString::fromUtf8(c.label), c.code)});
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front().Caption, "Внимание!");
  QWidget* focus = control<QWidget>(c.focus);
  ASSERT_NE(focus, nullptr);
  // An editable combo box takes focus in its inner line edit, hence the ancestor test. The message
  // names the widget that actually has the focus, or "none".
  EXPECT_TRUE(form->focusWidget() == focus || focus->isAncestorOf(form->focusWidget()))
      << (form->focusWidget() ? form->focusWidget()->objectName().toStdString() : "none");
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  // OK still enabled means the editor stayed open for the user to correct the field, rather than
  // being cancelled.
  EXPECT_TRUE(button("cmdOK")->isEnabled());
  EXPECT_EQ(count("Select Count(*) From " + table), before);
  EXPECT_EQ(stored(table, lastId(table)), last);
}

// Each case name becomes the test's name suffix through the lambda, so names must be unique and
// made only of letters, digits and underscores. The Order cases fill several failing fields at
// once. ZcuOrder breaks the between-overhaul years, the first-overhaul hours and the assigned
// years, and only the assigned years' warning (label "Назначенный (лет)", code 21) may appear.
// That pins down which check runs first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmallBookChecks,
    ::testing::Values(
        CheckCase{"ZcuNameEmpty", &kZcu, {{"txtName", "  "}}, "Наименовние", 1, "txtName"},
        CheckCase{
            "ZcuDrawingEmpty", &kZcu, {{"txtChertNum", ""}}, "Чертежный номер", 1, "txtChertNum"},
        CheckCase{
            "ZcuQuantityEmpty", &kZcu, {{"txtMaxCol", ""}}, "Количество на ВС", 2, "txtMaxCol"},
        CheckCase{"ZcuAssignedHoursEmpty",
                  &kZcu,
                  {{"txtNaznChas", ""}},
                  "Назначенный (часов)",
                  2,
                  "txtNaznChas"},
        CheckCase{"ZcuAssignedTwelveMonths",
                  &kZcu,
                  {{"txtNaznLet", "0512"}},
                  "Назначенный (лет)",
                  21,
                  "txtNaznLet"},
        CheckCase{"ZcuFirstHoursBeyond32Bits",
                  &kZcu,
                  {{"txt1RemChas", "99999999999"}},
                  "До 1-го ремонта (часов)",
                  5,
                  "txt1RemChas"},
        CheckCase{"ZcuFirstCalendar",
                  &kZcu,
                  {{"txt1RemLet", "0513"}},
                  "До 1-го ремонта (лет)",
                  27,
                  "txt1RemLet"},
        CheckCase{"ZcuBetweenHours",
                  &kZcu,
                  {{"txtMegChas", "99999999999"}},
                  "Межремонтный (часов)",
                  5,
                  "txtMegChas"},
        // The assigned lives come before the first overhaul's and the
        // between-overhaul ones.
        CheckCase{"ZcuOrder",
                  &kZcu,
                  {{"txtMegLet", "0112"}, {"txt1RemChas", "99999999999"}, {"txtNaznLet", "1"}},
                  "Назначенный (лет)",
                  21,
                  "txtNaznLet"},
        CheckCase{"WinchCableNameEmpty",
                  &kWinch,
                  {{"txtNameTros", " "}},
                  "Наименование троса",
                  1,
                  "txtNameTros"},
        CheckCase{"WinchFirstHours",
                  &kWinch,
                  {{"txtFirstChas", "99999999999"}},
                  "До первого ремонта (часов)",
                  2,
                  "txtFirstChas"},
        CheckCase{"WinchFirstCalendar",
                  &kWinch,
                  {{"txtFirstLet", "0512"}},
                  "До первого ремонта (лет)",
                  21,
                  "txtFirstLet"},
        CheckCase{"WinchAssignedHoursEmpty",
                  &kWinch,
                  {{"txtNaznChas", ""}},
                  "Назначенный (часов)",
                  2,
                  "txtNaznChas"},
        CheckCase{"WinchPeopleCyclesEmpty",
                  &kWinch,
                  {{"txtLudi", ""}},
                  "Трос циклы (люди)",
                  2,
                  "txtLudi"},
        CheckCase{"WinchCargoCyclesEmpty",
                  &kWinch,
                  {{"txtGruzy", ""}},
                  "Трос циклы (грузы)",
                  2,
                  "txtGruzy"},
        CheckCase{"SlingNameEmpty",
                  &kSling,
                  {{"txtNamePodveska", ""}},
                  "Наименовние подвески",
                  1,
                  "txtNamePodveska"},
        CheckCase{"SlingLockNameEmpty",
                  &kSling,
                  {{"txtNameZamok", ""}},
                  "Наименовние замка",
                  1,
                  "txtNameZamok"},
        CheckCase{"SlingSwivelUsesEmpty",
                  &kSling,
                  {{"txtPrimVert", ""}},
                  "Применений (вертлюг)",
                  2,
                  "txtPrimVert"},
        CheckCase{"SlingLockHoursEmpty",
                  &kSling,
                  {{"txtNaznChasZamok", ""}},
                  "Назначенный (часов) замок",
                  2,
                  "txtNaznChasZamok"},
        CheckCase{"SlingOrder",
                  &kSling,
                  {{"txtNaznLetZamok", "0013"}, {"txtMegLet", "0112"}},
                  "Межремонтный (лет)",
                  21,
                  "txtMegLet"},
        CheckCase{"HoseDrawingEmpty", &kHose, {{"txtName", ""}}, "Чертежный номер", 1, "txtName"},
        CheckCase{
            "HoseQuantityEmpty", &kHose, {{"txtMaxCol", ""}}, "Количество на ВС", 2, "txtMaxCol"},
        CheckCase{"HoseNoKind", &kHose, {{"cboVidUcheta", ""}}, "Вид учета", 6, "cboVidUcheta"},
        CheckCase{"HoseCalendarKindWithoutCalendar",
                  &kHose,
                  {{"cboVidUcheta", "Учет календарной наработки"}, {"txtSrokSl", ""}},
                  "Назначенный (лет)",
                  21,
                  "txtSrokSl"},
        CheckCase{"HoseHoursKindWithoutHours",
                  &kHose,
                  {{"cboVidUcheta", "Учет наработки в часах"}, {"txtResurs", ""}},
                  "Назначенный (часов)",
                  2,
                  "txtResurs"},
        CheckCase{"HoseBothKindsCalendarMonths",
                  &kHose,
                  {{"txtSrokSl", "0513"}, {"txtResurs", ""}},
                  "Назначенный (лет)",
                  21,
                  "txtSrokSl"},
        CheckCase{"KipReasonEmpty", &kKip, {{"txtPrichina", " "}}, "Причина КИП", 1, "txtPrichina"},
        CheckCase{"KipNumberEmpty",
                  &kKip,
                  {{"cboNumProgr", ""}},
                  "Номер программы КИП",
                  2,
                  "cboNumProgr"},
        CheckCase{"KipNumberNotANumber",
                  &kKip,
                  {{"cboNumProgr", "7а"}},
                  "Номер программы КИП",
                  2,
                  "cboNumProgr"},
        CheckCase{"KipNumberZero",
                  &kKip,
                  {{"cboNumProgr", "0"}},
                  "Номер программы КИП",
                  2,
                  "cboNumProgr"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });
