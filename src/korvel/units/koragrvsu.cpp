/*
 * Defines the APU-units catalogue window over KOR_AGR_VSU (belonging 2). Each of the three lives
 * has four counters: hours, starts, air bleeds and calendar, at consecutive positions.
 * kLifeColumns lists the lives once, and gridColumns, lives and lifeChecks all loop over it, so
 * grid, fields and checks keep one order. definition() assembles these with fixed texts, a push
 * into AGR_VSU and sharing by model through the NAZVANIE column of KORVSU.
 */
#include "koragrvsu.h"

namespace korvel {
namespace {

// Columns of KOR_AGR_VSU by position.
enum Column {
  // For each life the starts, bleeds and calendar must follow the hours at +1, +2 and +3, because
  // LifeColumns keeps only the hours' position. kFirstHour 11 thus gives starts 12, bleeds 13 and
  // years 14.
  kTipVS = 1,
  kNazvanie = 2,
  kChertNomer = 3,
  kIdName = 4,
  kPrinadlegnost = 5,
  kSystema = 6,
  kTipOborud = 7,
  kUchetMasla = 8,
  kKolVo = 9,
  kMesta = 10,
  kFirstHour = 11,
  kFirstStarts = 12,
  kFirstBleeds = 13,
  kFirstYear = 14,
  kMegRemHour = 15,
  kMegRemStarts = 16,
  kMegRemBleeds = 17,
  kMegRemYear = 18,
  kNaznHour = 19,
  kNaznStarts = 20,
  kNaznBleeds = 21,
  kNaznYear = 22,
  kPriznak = 23,
  kTipProdl = 24,
  kIndivid = 25,
  kProdlMegChas = 26,
  kProdlMegLet = 27,
  kMegEtapResurs = 28,
  kMegEtapSrokMin = 29,
  kMegEtapSrokMax = 30,
  kProdlNazChas = 31,
  kProdlNazLet = 32,
  kNazEtapResurs = 33,
  kNazEtapSrokMin = 34,
  kNazEtapSrokMax = 35,
  kMasla = 36,
  kPrimechanie = 37,
};

// Positions of the installed APU units (AGR_VSU) the push writes. The
// assigned starts, air bleeds and calendar life (20 to 22 there) are not
// pushed: each installed unit keeps its own.
enum InstalledColumn {
  // Each d.push pair puts one of these AGR_VSU positions first and its KOR_AGR_VSU source second.
  kUnitNaznHour = 19,
  kUnitMegRemHour = 23,
  kUnitMegRemStarts = 24,
  kUnitMegRemBleeds = 25,
  kUnitMegRemYear = 26,
  kUnitFirstHour = 51,
  kUnitFirstStarts = 52,
  kUnitFirstBleeds = 53,
  kUnitFirstYear = 54,
};

// The counters of each life, in the order of the grid, the report and the
// checks.
struct LifeColumns {
  LifeRow row;
  const char* title; // "До 1-го"
  const char* label; // of the warnings: "До 1-го ремонта"
  const char* hours;
  const char* starts;
  const char* bleeds;
  const char* years;
  // With at = kMegRemHour (15), the fields and cells use 15, 16, 17 and 18.
  int at; // the hours' position; starts, bleeds and calendar follow
};
// The order here is first overhaul, between overhauls, assigned; the grid, the fields, the checks
// and, through the grid, the report all follow it.
constexpr LifeColumns kLifeColumns[] = {
    {kFirstOverhaul, "До 1-го", "До 1-го ремонта", "txtFirstRemHour", "txtFirstRemZapusk",
     "txtFirstRemOtbor", "txtFirstRemYear", kFirstHour},
    {kBetweenOverhauls, "Межрем.", "Межремонтный", "txtMegRemHour", "txtMegRemZapusk",
     "txtMegRemOtbor", "txtMegRemYear", kMegRemHour},
    {kAssigned, "Назнач.", "Назначенный", "txtNaznHour", "txtNaznZapusk", "txtNaznOtbor",
     "txtNaznYear", kNaznHour},
};

// Four fixed columns plus four per life make sixteen. The first life yields "До 1-го\rчасов" at
// position 11 through to "До 1-го\rлет" at 14.
std::vector<TGridBlock::Column> gridColumns() {
  using cells::At;
  using cells::YearsMonthsAt;
  std::vector<TGridBlock::Column> columns = {
      {"Название агрегата", 160, At(kNazvanie)},
      {"Чертежный номер", 160, At(kChertNomer)},
      {"Входит в систему", 160, At(kSystema)},
      {"Кол-во\rна ВСУ", 50, At(kKolVo), "Кол-во на ВС"},
  };
  for (const LifeColumns& life : kLifeColumns) {
    const QString title = QString::fromUtf8(life.title);
    columns.push_back({title + "\rчасов", 50, At(life.at), title + " часов"});
    columns.push_back({title + "\rзапусков", 50, At(life.at + 1), title + " запусков"});
    columns.push_back({title + "\rотборов", 50, At(life.at + 2), title + " отборов"});
    columns.push_back({title + "\rлет", 50, YearsMonthsAt(life.at + 3), title + " лет"});
  }
  return columns;
}

FieldDef counter(const char* name, int position, const QString& label) {
  return IntegerField(name, position, label, kWarnNumber);
}
FieldDef period(const char* name, int position, const QString& label) {
  return YearsMonthsField(name, position, label, kWarnYearsMonths);
}

// The quantity takes passport row 4, which the KORAGREGAT catalogue gives to the unit-of-measure
// choice; no such choice exists here.
std::vector<FieldDef> passport() {
  std::vector<FieldDef> fields = PassportFields(kNazvanie, kChertNomer);
  fields.push_back(IntegerField("txtMaxCol", kKolVo, "Количество на ВСУ", kWarnNumber)
                       .Required()
                       .In(kPassportGroup, 4)
                       .Caption("Количество на ВСУ"));
  return fields;
}

std::vector<FieldDef> lives() {
  std::vector<FieldDef> fields;
  // Each life fills one row of the lives group with four columns, 0 to 3. The first life's starts
  // are labelled "До 1-го ремонта (запусков)".
  for (const LifeColumns& life : kLifeColumns) {
    const QString label = QString::fromUtf8(life.label);
    fields.push_back(counter(life.hours, life.at, label + " (часов)").In(kLivesGroup, life.row, 0));
    fields.push_back(
        counter(life.starts, life.at + 1, label + " (запусков)").In(kLivesGroup, life.row, 1));
    fields.push_back(
        counter(life.bleeds, life.at + 2, label + " (отборов)").In(kLivesGroup, life.row, 2));
    fields.push_back(
        period(life.years, life.at + 3, label + " (лет)").In(kLivesGroup, life.row, 3));
  }
  fields.push_back(FlagField("chlIndUchet", kIndivid, "Индивидуальный учет ресурсов агрегата")
                       .In("grpOsobye", 0));
  // The extension fields start at kProdlMegChas and carry a fixed hours label.
  const std::vector<FieldDef> extension =
      ExtensionFields(kProdlMegChas, "Продление - Межремонтный (часов)");
  fields.insert(fields.end(), extension.begin(), extension.end());
  return fields;
}

// Each life's hours, starts and air bleeds, then its calendar life; the
// places; the extensions as the airframe's. No unit of measure: every
// counter is always open.
std::vector<CheckStep> lifeChecks() {
  using S = CheckStep;
  std::vector<CheckStep> steps;
  // Twelve Field steps, one per counter. Unlike KORAGREGAT's checks, no Hours step is used.
  for (const LifeColumns& life : kLifeColumns)
    for (const char* field : {life.hours, life.starts, life.bleeds, life.years})
      steps.push_back({S::Field, field});
  steps.push_back({S::PlaceCount});
  const std::vector<CheckStep> extension = ExtensionChecks();
  steps.insert(steps.end(), extension.begin(), extension.end());
  return steps;
}

// Type, "ВСУ", name, drawing number, quantity, the twelve lives, title: each
// life by the column that shows it, wherever the user has moved it.
QStringList reportRow(const ReportRowSource& s) {
  // text(2), the system column, is skipped; text(3) is the quantity.
  QStringList row = {s.type, s.belonging, s.text(0), s.text(1), s.text(3)};
  constexpr int kFirstLife = 4;
  constexpr int kLives = 12;
  // Grid columns 4 to 15 are the twelve lives, so a row has 5 + 12 + 1 = 18 values.
  for (int k = kFirstLife; k < kFirstLife + kLives; ++k)
    row << s.text(k);
  row << s.title;
  return row;
}

UnitCatalogueDef definition() {
  UnitCatalogueDef d;
  d.tag = "frmKorAgrVSU";
  d.table = "KOR_AGR_VSU";
  d.generator = "GEN_KOR_AGR_VSU_ID";
  d.idNameConstraint = "UQ_KOR_AGR_VSU_ID_NAME";
  d.belonging = 2;
  d.belongingLabel = "ВСУ";
  d.caption = "Корвел агрегатов ВСУ";
  d.captionWithType = "Корвел агрегатов ВСУ для ";
  d.headerText = "Корвелные данные агрегатов «ВСУ»";
  d.allUnitsView = "Все агрегаты системы «ВСУ»";
  d.gridName = "GridKorAgregat";
  d.datasetName = "ADODSKorAgregat";
  // allTypes is -1 because this table has no all-types column, and copyToAllTypes is left as it
  // is.
  d.at = {.type = kTipVS,
          .name = kNazvanie,
          .drawing = kChertNomer,
          .belonging = kPrinadlegnost,
          .system = kSystema,
          .equipment = kTipOborud,
          .quantity = kKolVo,
          .oilFlag = kUchetMasla,
          .oils = kMasla,
          .places = kMesta,
          .mark = kPriznak,
          .extensionMode = kTipProdl,
          .idName = kIdName,
          .allTypes = -1,
          .remarks = kPrimechanie};
  d.columns = gridColumns();
  d.passport = passport();
  d.lives = lives();
  d.lifeChecks = lifeChecks();
  d.extensionModes = ExtensionModes("Продление ресурсов в составе ВСУ");
  d.editor = CatalogueEditor({"часов", "запусков", "отборов", "лет"});
  d.reportTable = "REPORT_KOR_AGR_VSU";
  d.reportRow = reportRow;
  // Nine lives are pushed: the assigned hours and all four counters of the first-overhaul and
  // between-overhaul lives.
  d.push = {.table = "AGR_VSU",
            .lives = {{kUnitNaznHour, kNaznHour},
                      {kUnitFirstHour, kFirstHour},
                      {kUnitFirstStarts, kFirstStarts},
                      {kUnitFirstBleeds, kFirstBleeds},
                      {kUnitFirstYear, kFirstYear},
                      {kUnitMegRemHour, kMegRemHour},
                      {kUnitMegRemStarts, kMegRemStarts},
                      {kUnitMegRemBleeds, kMegRemBleeds},
                      {kUnitMegRemYear, kMegRemYear}},
            .describe = {{"BORT_NOMER", "борт "},
                         {"ZAV_NOMER", "зав. № "},
                         {"MESTO_USTANOVKI", ""},
                         {"DATA_USTANOVKI", "установлен "}},
            .order = "BORT_NOMER, ZAV_NOMER, ID"};
  d.sharedByModel = ModelSharing{"KORVSU", "NAZVANIE"};
  // Sixteen columns of lives need more width than the airframe's ten.
  d.defaultSize = QSize(1400, 800);
  return d;
}

} // namespace

// The whole definition comes from definition(); no KorAgregatTexts is involved.
TfrmKorAgrVSU::TfrmKorAgrVSU(TApplication* application)
    : TUnitCatalogueForm(application, definition()) {}

TfrmKorAgrVSU::~TfrmKorAgrVSU() = default;

} // namespace korvel
