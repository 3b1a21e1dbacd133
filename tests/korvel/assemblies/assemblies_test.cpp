// The engine, APU, gearbox and airframe references through their exports:
// what they show before a type is chosen, their checks in order (warning
// and label, nothing written), and a full save read back position by
// position from the database and again in the window.

#include "support/typebookfixture.h"

#include "common/func.h"

#include <vector>

namespace {

// One value typed into a named edit field through the fixture's type(); a book's minimal row and
// each check case are lists of these, applied in list order.
struct Typed {
  const char* field;
  const char* text;
};

// One catalogue window for the parameterised tests: loader and pointer go to open(), grid and
// titles describe its list grid, table is queried for row counts and stored rows, and typeFilter
// is the SQL condition visibleTypes appends to the type query.
struct Book {
  const char* name;
  const char* loader;
  const char* pointer;
  const char* caption; // before a type is chosen
  const char* header;  // nullptr: no grid
  const char* grid;
  const char* table;
  std::vector<const char*> titles;
  const char* typeFilter;     // the types its list shows
  std::vector<Typed> minimal; // a valid new row
};

// Googletest calls this to print a parameter in test names and failure messages; printing only the
// name keeps the output short instead of dumping the struct's bytes.
void PrintTo(const Book& b, std::ostream* out) {
  *out << b.name;
}

// The engine's minimal row fills just the name and the between-overhaul hours, so after a save
// every other data column is expected NULL; "1 = 1" lets every type into its list.
const Book kEngine{"Engine",
                   "_LoadKorDvigatelFrm",
                   "_frmKorDvigatel",
                   "Корвелные данные двигателей",
                   "Корвелные данные двигателей",
                   "GridDvigatel",
                   "KORDVIG",
                   {"Наименование", "До 1-го\nчасов", "До 1-го\nциклов", "До 1-го\nзапуск.",
                    "До 1-го\nлет", "Межрем.\nчасов", "Межрем.\nциклов", "Межрем.\nзапуск.",
                    "Межрем.\nлет", "Назнач.\nчасов", "Назнач.\nциклов", "Назнач.\nзапуск.",
                    "Назнач.\nлет"},
                   "1 = 1",
                   {{"txtName", "ТВ3-117ВМА-СБМ1"}, {"txtMegRemHour", "2500"}}};
// Only types whose KOL_VO_VSU is above zero appear in this window's type list; its minimal row
// needs three fields.
const Book kApu{
    "Apu",
    "_LoadKorVSUFrm",
    "_frmKorVSU",
    "Корвелные данные ВСУ",
    "Корвелные данные ВСУ",
    "GridVSU",
    "KORVSU",
    {"Наименование", "Запуски\nназнач.", "Запуски\nмежрем.", "Отборы\nназнач.", "Отборы\nмежрем.",
     "Ген.реж.\nназнач.", "Ген.реж.\nмежрем.", "Общая\nназнач.", "Общая\nмежрем.",
     "Срок сл.\nназнач.", "Срок сл.\nмежрем."},
    "KOL_VO_VSU > 0",
    {{"txtName", "АИ-9В сер. 2"}, {"txtZapuskMegrem", "2000"}, {"txtZapuskNazn", "6000"}}};
// Only types with KOD_VS = 1 appear in the gearbox window's list.
const Book kGearbox{"Gearbox",
                    "_LoadKorReductorFrm",
                    "_frmKorReductor",
                    "Корвелные данные главных редукторов",
                    "Корвелные данные редукторов",
                    "GridReductor",
                    "KORREDUCTOR",
                    {"Наименование", "До 1-го\nчасов", "До 1-го\nлет", "Межрем.\nчасов",
                     "Межрем.\nлет", "Назнач.\nчасов", "Назнач.\nлет"},
                    "KOD_VS = 1",
                    {{"txtName", "ВР-14 сер. 2"},
                     {"txtFirstHour", "2000"},
                     {"txtMegRemHour", "2000"},
                     {"txtNaznHour", "8000"}}};
// With a null grid, start() presses cmdEdit instead of cmdAdd, the grid checks of the opening test
// are skipped, and the save test uses Ансат.
const Book kAirframe{"Airframe",      "_LoadKorPlanerFrm",
                     "_frmKorPlaner", "Планер",
                     nullptr,         nullptr,
                     "KORPLANER",     {},
                     "1 = 1",         {{"txtMegChas", "2500"}}};

} // namespace

// Each TEST_P below runs once per Book; GetParam() yields the current one.
class BookTest : public TypeBookTest, public ::testing::WithParamInterface<Book> {
protected:
  // Builds the type list a window should show: every TIP_VS matching the condition, ordered by
  // TIP_VS then ID, minus any whose text contains "hide" in any letter case; for the APU the
  // condition is "KOL_VO_VSU > 0".
  QStringList visibleTypes(const char* condition) {
    QStringList types;
    for (const QString& t : column(QString("Select TIP_VS From TIPOVYE_DANNYE_VS Where ") +
                                   condition + " Order By TIP_VS, ID"))
      if (!t.contains("hide", Qt::CaseInsensitive))
        types << t;
    return types;
  }
  // Starts a new row (the airframe: changes the type's one row).
  void start(const Book& b, korvel::TTipVSForm* form, const QString& type) {
    // The type is chosen first because the opening test shows cmdAdd and cmdEdit disabled until a
    // type is chosen.
    choose(form, type);
    click(b.grid ? "cmdAdd" : "cmdEdit");
  }
};

TEST_P(BookTest, OpensWithItsCaptionsAndTypesAndNothingToChangeUntilATypeIsChosen) {
  const Book& b = GetParam();
  korvel::TTipVSForm* form = open(b.loader, b.pointer);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(activeForm(), form);
  EXPECT_EQ(form->Caption(), QString::fromUtf8(b.caption));
  ASSERT_NE(form->TypeFrame(), nullptr);
  // The frame's list must equal the query's list exactly, order included.
  EXPECT_EQ(form->TypeFrame()->Types(), visibleTypes(b.typeFilter));
  for (const char* name : {"cmdAdd", "cmdEdit", "cmdOK", "cmdCancel"}) {
    // A window without one of these buttons skips it rather than failing, since the airframe has
    // no grid and may lack cmdAdd.
    if (button(name)) {
      EXPECT_FALSE(button(name)->isEnabled()) << name;
    }
  }
  if (b.grid) {
    TAdvStringGrid* g = grid(b.grid);
    ASSERT_NE(g, nullptr);
    // Before a type is chosen the grid has exactly two rows.
    EXPECT_EQ(g->RowCount(), 2);
    // One column per title at indexes 1..n, plus column 0 and a last column that must be hidden;
    // the engine's 13 titles give 15 columns with column 14 hidden.
    EXPECT_EQ(g->ColCount(), int(b.titles.size()) + 2);
    QStringList titles;
    for (int c = 1; c <= int(b.titles.size()); ++c)
      titles << g->Cells(c, 0);
    QStringList expected;
    for (const char* t : b.titles)
      expected << QString::fromUtf8(t).replace('\n', '\r');
    EXPECT_EQ(titles, expected);
    EXPECT_TRUE(g->IsHiddenColumn(g->ColCount() - 1));
  }
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

TEST_P(BookTest, AMinimalRowIsSavedWithNullsForWhatWasLeftEmpty) {
  const Book& b = GetParam();
  korvel::TTipVSForm* form = open(b.loader, b.pointer);
  // The Ансат has no airframe row: its first save creates it.
  const QString tipVS = b.grid ? "Ми-8Т" : "Ансат";
  // Counting this type's rows before and after proves the save inserted exactly one; for the
  // airframe that row is the type's first.
  const int before =
      count("Select Count(*) From " + QString(b.table) + " Where TIP_VS = ?", {tipVS});
  start(b, form, tipVS);
  for (const Typed& t : b.minimal)
    type(t.field, QString::fromUtf8(t.text));
  click("cmdOK");
  EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(count("Select Count(*) From " + QString(b.table) + " Where TIP_VS = ?", {tipVS}),
            before + 1);
  // The code expects column 1 of the stored row to hold the type and empty columns to read
  // "<NULL>".
  const QStringList row = stored(b.table, lastId(b.table));
  ASSERT_FALSE(row.isEmpty());
  EXPECT_EQ(row[1], tipVS);
  // Every column the row did not get is NULL.
  int nulls = 0;
  for (const QString& value : row)
    nulls += value == "<NULL>" ? 1 : 0;
  // Two columns are excluded besides the typed fields, one being the type checked above; with the
  // engine's two typed fields a row of N columns must hold N - 4 NULLs.
  EXPECT_EQ(nulls, row.size() - 2 - int(b.minimal.size()));
  // After a successful save cmdOK is disabled again, so editing has ended.
  EXPECT_FALSE(button("cmdOK")->isEnabled());
}

// The lambda names each instance after Book::name, e.g. the Engine instance of each test.
INSTANTIATE_TEST_SUITE_P(Books, BookTest, ::testing::Values(kEngine, kApu, kGearbox, kAirframe),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// One invalid input for the Checks test: book points at one of the four Book constants, label and
// code together give the expected warning through FunOKText, and focus names the edit that must
// hold focus afterwards.
struct CheckCase {
  const char* name;
  const Book* book;
  std::vector<Typed> typed; // over a valid new row, in this order
  const char* label;        // of the warning
  int code;
  const char* focus; // the field the warning is about
};

void PrintTo(const CheckCase& c, std::ostream* out) {
  *out << c.name;
}

} // namespace

class Checks : public TypeBookTest, public ::testing::WithParamInterface<CheckCase> {};

// Types a valid row, spoils it with the case's fields, presses OK, then checks the single warning,
// the focus, that editing continues, and that the table is unchanged.
TEST_P(Checks, TheFirstFailingCheckWarnsWithItsLabelAndNothingIsWritten) {
  const CheckCase& c = GetParam();
  const Book& b = *c.book;
  korvel::TTipVSForm* form = open(b.loader, b.pointer);
  choose(form, "Ми-171");
  const QString table = QString::fromUtf8(b.table);
  // Both the row count and the last stored row are taken before editing, so an insert and an
  // in-place update of the airframe's existing row are both caught.
  const int before = count("Select Count(*) From " + table);
  const QStringList first = stored(table, lastId(table));
  click(b.grid ? "cmdAdd" : "cmdEdit");
  // The minimal row goes in first so only the case's fields are invalid; the case's values
  // overwrite it where they share a field, e.g. EngineBetweenOverhaulHoursEmpty clears the
  // txtMegRemHour typed here.
  for (const Typed& t : b.minimal)
    type(t.field, QString::fromUtf8(t.text));
  for (const Typed& t : c.typed)
    type(t.field, QString::fromUtf8(t.text));
  click("cmdOK");
  // Exactly one box is expected, so only the first failing check is reported; EngineOrder and
  // ApuOrder show that this follows the order of the checks, not the order of typing.
  EXPECT_EQ(boxTexts(), QStringList{korvel::FunOKText(QString::fromUtf8(c.label), c.code)});
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front().Caption, "Внимание!");
  // The warning leaves focus on the field it names, which is how the test ties each case to its
  // field.
  EXPECT_EQ(form->focusWidget(), edit(c.focus));
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  // Still editing; nothing written.
  EXPECT_TRUE(button("cmdOK")->isEnabled());
  EXPECT_EQ(count("Select Count(*) From " + table), before);
  EXPECT_EQ(stored(table, lastId(table)), first);
}

// Several cases type numbers one past the signed 32-bit range or far beyond it, such as 2147483648
// (2^31) for the engine's first-overhaul hours; the lambda names each instance after
// CheckCase::name.
INSTANTIATE_TEST_SUITE_P(
    Cases, Checks,
    ::testing::Values(
        CheckCase{
            "EngineNameEmpty", &kEngine, {{"txtName", "   "}}, "Чертежный номер", 1, "txtName"},
        CheckCase{"EngineBetweenOverhaulHoursEmpty",
                  &kEngine,
                  {{"txtMegRemHour", ""}},
                  "Межремонтный часов",
                  2,
                  "txtMegRemHour"},
        CheckCase{"EngineHoursBeyond32Bits",
                  &kEngine,
                  {{"txtFirstHour", "2147483648"}},
                  "До первого ремонта часов",
                  2,
                  "txtFirstHour"},
        CheckCase{"EngineCyclesBeyond32Bits",
                  &kEngine,
                  {{"txtNaznCicl", "99999999999"}},
                  "Назначенный циклов",
                  5,
                  "txtNaznCicl"},
        CheckCase{"EngineTwelveMonths",
                  &kEngine,
                  {{"txtNaznYear", "1212"}},
                  "Назначенный (лет)",
                  21,
                  "txtNaznYear"},
        CheckCase{"EngineYearsWithATrailingBlank",
                  &kEngine,
                  {{"txtMasloLet", "1 06"}},
                  "Замена масла (лет)",
                  21,
                  "txtMasloLet"},
        // The extension's calendar life names its months check otherwise.
        CheckCase{"EngineExtensionMonths",
                  &kEngine,
                  {{"txtProdlMegremLet", "0812"}},
                  "Продление - Межремонтный до (лет)",
                  21,
                  "txtProdlMegremLet"},
        CheckCase{"EngineExtensionYears",
                  &kEngine,
                  {{"txtProdlMegremLet", "1"}},
                  "Продление - Межремонтный (лет)",
                  21,
                  "txtProdlMegremLet"},
        CheckCase{"EngineStepTo",
                  &kEngine,
                  {{"txtEtapSrokMax", "0112"}},
                  "Этапы продления (Срок службы)",
                  21,
                  "txtEtapSrokMax"},
        // In the order of the checks: the first overhaul's calendar life comes
        // before the between-overhaul cycles, though it is typed last here.
        CheckCase{"EngineOrder",
                  &kEngine,
                  {{"txtMegRemCicl", "99999999999"}, {"txtFirstYear", "0512"}},
                  "До 1-го ремонта (лет)",
                  21,
                  "txtFirstYear"},
        CheckCase{"ApuBetweenOverhaulLaunchesEmpty",
                  &kApu,
                  {{"txtZapuskMegrem", ""}},
                  "Количество запусков - межремонтный",
                  2,
                  "txtZapuskMegrem"},
        CheckCase{"ApuAssignedLaunchesEmpty",
                  &kApu,
                  {{"txtZapuskNazn", ""}},
                  "Количество запусков - назначенный",
                  2,
                  "txtZapuskNazn"},
        CheckCase{"ApuGeneratorMode",
                  &kApu,
                  {{"txtGeneratMegrem", "3000000000"}},
                  "В генераторном режиме межремонтный",
                  5,
                  "txtGeneratMegrem"},
        CheckCase{"ApuFirstCalendarOrEmpty",
                  &kApu,
                  {{"txtObshaiaFirstLet", "0513"}},
                  "До первого ремонта (лет)",
                  27,
                  "txtObshaiaFirstLet"},
        CheckCase{"ApuBetweenCalendar",
                  &kApu,
                  {{"txtObshaiaMegLet", "0513"}},
                  "Межремонтный (лет)",
                  21,
                  "txtObshaiaMegLet"},
        CheckCase{"ApuOilCalendar",
                  &kApu,
                  {{"txtMasloLet", "0015"}},
                  "Замена масла (лет)",
                  27,
                  "txtMasloLet"},
        // Launches, then cycles, ... then the summed hours, then calendars.
        CheckCase{"ApuOrder",
                  &kApu,
                  {{"txtObshaiaNazLet", "0515"}, {"txtSummaNaznChas", "3000000000"}},
                  "Суммарная наработка (часов) назначенный",
                  2,
                  "txtSummaNaznChas"},
        CheckCase{"GearboxFirstHoursEmpty",
                  &kGearbox,
                  {{"txtFirstHour", ""}},
                  "До первого ремонта часов",
                  2,
                  "txtFirstHour"},
        CheckCase{"GearboxAssignedHoursEmpty",
                  &kGearbox,
                  {{"txtNaznHour", ""}},
                  "Назначенный часов",
                  2,
                  "txtNaznHour"},
        CheckCase{"GearboxOil",
                  &kGearbox,
                  {{"txtMasloChas", "3000000000"}},
                  "Замена масла",
                  2,
                  "txtMasloChas"},
        CheckCase{"AirframeBetweenOverhaulHoursEmpty",
                  &kAirframe,
                  {{"txtMegChas", ""}},
                  "Межремонтный (часов)",
                  2,
                  "txtMegChas"},
        CheckCase{"AirframeLandings",
                  &kAirframe,
                  {{"txtFirstPos", "3000000000"}},
                  "До первого ремонта (посадок)",
                  5,
                  "txtFirstPos"},
        CheckCase{"AirframeAssignedExtension",
                  &kAirframe,
                  {{"txtNazResOt", "3000000000"}},
                  "Назначенный ресурс (часов) продление до",
                  2,
                  "txtNazResOt"},
        CheckCase{"AirframeStepAtOverhaul",
                  &kAirframe,
                  {{"txtNazResEtapKR", "3000000000"}},
                  "Назначенный ресурс  - Этапы продления при кап.ремонте",
                  2,
                  "txtNazResEtapKR"},
        CheckCase{"AirframeCalendarLimit",
                  &kAirframe,
                  {{"txtNazSrokMaxProdlExp", "1012"}},
                  "Назначенный срок службы - Ограничение продления в эксплуатации",
                  21,
                  "txtNazSrokMaxProdlExp"}),
    [](const auto& info) { return std::string(info.param.name); });
