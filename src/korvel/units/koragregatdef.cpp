/*
 * Builds the UnitCatalogueDef of the KORAGREGAT table for both the airframe and the engine
 * catalogues. Positions are fixed by the Column enum. gridColumns, passport, lives, lifeChecks and
 * reportRow turn them into grid, editor fields, validation order and report rows, and d.push maps
 * lives onto AGREGAT. Parts common to other catalogues come from PassportFields, ExtensionFields,
 * ExtensionChecks, ExtensionModes and CatalogueEditor. Only texts, the chkAll flag, copyToAllTypes
 * and model sharing depend on KorAgregatTexts.
 */
#include "koragregatdef.h"

namespace korvel {
namespace {

// Columns of KORAGREGAT by position.
enum Column {
  // kProdlMegChas is the only extension position passed on, to ExtensionFields. kNaVseTipy is used
  // only when forAllTypes is set.
  kTipVS = 1,
  kChertNomer = 2,
  kPrinadlegnost = 3,
  kEdinicy = 4,
  kUchetMasla = 5,
  kKolVo = 6,
  kFirstHour = 7,
  kFirstYear = 8,
  kMegRemHour = 9,
  kMegRemYear = 10,
  kNaznHour = 11,
  kNaznYear = 12,
  kTipOborud = 13,
  kNazvanie = 14,
  kMesta = 15,
  kPriznak = 16,
  kSystema = 17,
  kTipProdl = 18,
  kIndivid = 19,
  kIdName = 20,
  kProdlMegChas = 21,
  kProdlMegLet = 22,
  kMegEtapResurs = 23,
  kMegEtapSrokMin = 24,
  kMegEtapSrokMax = 25,
  kProdlNazChas = 26,
  kProdlNazLet = 27,
  kNazEtapResurs = 28,
  kNazEtapSrokMin = 29,
  kNazEtapSrokMax = 30,
  kNaVseTipy = 31,
  kMasla = 32,
  kPrimechanie = 33,
};

// Positions of the installed units (AGREGAT) the push writes.
enum InstalledColumn {
  // Each d.push pair puts one of these AGREGAT positions first and the KORAGREGAT position it
  // receives second.
  kUnitNaznHour = 12,
  kUnitNaznYear = 13,
  kUnitMegRemHour = 14,
  kUnitMegRemYear = 15,
  kUnitFirstHour = 43,
  kUnitFirstYear = 44,
};

// Ten columns: name, drawing number, system, quantity, then hours and years of the three lives.
// With hoursTitle "час/пос", the first hours column is titled "До 1-го\rчас/пос" and its menu item
// "До 1-го час/пос". The quantity's menu text is "Кол-во на ВС" for both catalogues.
std::vector<TGridBlock::Column> gridColumns(const KorAgregatTexts& t) {
  using cells::At;
  using cells::YearsMonthsAt;
  return {
      {"Название агрегата", 160, At(kNazvanie)},
      {"Чертежный номер", 160, At(kChertNomer)},
      {"Система", 160, At(kSystema)},
      {t.quantityTitle, 50, At(kKolVo), "Кол-во на ВС"},
      {"До 1-го\r" + t.hoursTitle, 50, At(kFirstHour), "До 1-го " + t.hoursMenu},
      {"До 1-го\rлет", 50, YearsMonthsAt(kFirstYear), "До 1-го лет"},
      {"Межрем.\r" + t.hoursTitle, 50, At(kMegRemHour), "Межрем. " + t.hoursMenu},
      {"Межрем.\rлет", 50, YearsMonthsAt(kMegRemYear), "Межрем. лет"},
      {"Назнач.\r" + t.hoursTitle, 50, At(kNaznHour), "Назнач. " + t.hoursMenu},
      {"Назнач.\rлет", 50, YearsMonthsAt(kNaznYear), "Назнач. лет"},
  };
}

// Both helpers always use the strict warnings kWarnNumber and kWarnYearsMonths; neither makes a
// field Required.
FieldDef hours(const char* name, int position, const QString& label) {
  return IntegerField(name, position, label, kWarnNumber);
}
FieldDef period(const char* name, int position, const QString& label) {
  return YearsMonthsField(name, position, label, kWarnYearsMonths);
}

// The quantity takes row 5 of the passport group; row 4 goes to the unit-of-measure choice in
// lives(). chkAll exists only when forAllTypes is true, so the engine catalogue has no such field.
std::vector<FieldDef> passport(const KorAgregatTexts& t) {
  std::vector<FieldDef> fields = PassportFields(kNazvanie, kChertNomer);
  fields.push_back(IntegerField("txtMaxCol", kKolVo, "Количество на ВС", kWarnNumber)
                       .Required()
                       .In(kPassportGroup, 5)
                       .Caption(t.quantityCaption));
  if (t.forAllTypes)
    fields.push_back(
        FlagField("chkAll", kNaVseTipy, "Устанавливается на все типы ВС").In("grpOsobye", 1));
  return fields;
}

std::vector<FieldDef> lives(const KorAgregatTexts& t) {
  // The choice items are the units' item texts in order; for the airframe these are Часы, Посадки,
  // Календарь.
  QStringList units;
  for (const UnitOfMeasure& unit : t.units)
    units << unit.item;
  std::vector<FieldDef> fields = {
      ChoiceField("cboChasPosCaledar", kEdinicy, "Единицы измерения", units)
          .Required(kWarnChoose)
          .In(kPassportGroup, 4)
          .Caption("Единицы измерения:"),
      hours("txtFirstRemHour", kFirstHour, t.firstHoursLabel).In(kLivesGroup, kFirstOverhaul, 0),
      period("txtFirstRemYear", kFirstYear, "До 1-го ремонта (лет)")
          .In(kLivesGroup, kFirstOverhaul, 1),
      hours("txtMegRemHour", kMegRemHour, t.megremHoursLabel).In(kLivesGroup, kBetweenOverhauls, 0),
      period("txtMegRemYear", kMegRemYear, "Межремонтный (лет)")
          .In(kLivesGroup, kBetweenOverhauls, 1),
      hours("txtNaznHour", kNaznHour, t.naznHoursLabel).In(kLivesGroup, kAssigned, 0),
      period("txtNaznYear", kNaznYear, "Назначенный (лет)").In(kLivesGroup, kAssigned, 1),
      FlagField("chlIndUchet", kIndivid, "Индивидуальный учет ресурсов агрегата")
          .In("grpOsobye", 0),
  };
  // The extension fields are appended after the flag, so they follow the lives in the field list.
  const std::vector<FieldDef> extension = ExtensionFields(kProdlMegChas, t.extensionHoursLabel);
  fields.insert(fields.end(), extension.begin(), extension.end());
  return fields;
}

// Order of validation: the unit choice, then each life's hours as an Hours step and its years as a
// Field step. The assigned years get a CalendarNeedsField step before their Field step. The place
// count and the shared extension checks come last.
std::vector<CheckStep> lifeChecks() {
  using S = CheckStep;
  std::vector<CheckStep> steps = {
      {S::Field, "cboChasPosCaledar"},
      {S::Hours, "txtFirstRemHour"},
      {S::Field, "txtFirstRemYear"},
      {S::Hours, "txtMegRemHour"},
      {S::Field, "txtMegRemYear"},
      {S::Hours, "txtNaznHour"},
      {S::CalendarNeedsField, "txtNaznYear"},
      {S::Field, "txtNaznYear"},
      {S::PlaceCount},
  };
  const std::vector<CheckStep> extension = ExtensionChecks();
  steps.insert(steps.end(), extension.begin(), extension.end());
  return steps;
}

// Twelve values: type, belonging, name, drawing and system joined by "!" (drawing "A" and system
// "B" give "A!B"), quantity, the six lives and the title. text(k) follows the grid column k of
// gridColumns.
QStringList reportRow(const ReportRowSource& s) {
  return {s.type,    s.belonging, s.text(0), s.text(1) + "!" + s.text(2),
          s.text(3), s.text(4),   s.text(5), s.text(6),
          s.text(7), s.text(8),   s.text(9), s.title};
}

} // namespace

UnitCatalogueDef KorAgregatDefinition(const KorAgregatTexts& t) {
  UnitCatalogueDef d;
  d.tag = t.tag;
  d.table = "KORAGREGAT";
  d.generator = "GEN_KORAGREGAT_ID";
  d.idNameConstraint = "UQ_KORAGREGAT_ID_NAME";
  d.belonging = t.belonging;
  d.belongingLabel = t.belongingLabel;
  d.caption = t.caption;
  d.captionWithType = t.captionWithType;
  d.headerText = t.headerText;
  d.allUnitsView = t.allUnitsView;
  d.gridName = "GridKorAgregat";
  d.datasetName = "ADODSKorAgregat";
  // Maps each role the generic form uses to its KORAGREGAT position.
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
          .allTypes = kNaVseTipy,
          .remarks = kPrimechanie};
  d.units = t.units;
  d.columns = gridColumns(t);
  d.passport = passport(t);
  d.lives = lives(t);
  d.lifeChecks = lifeChecks();
  d.extensionModes = ExtensionModes(t.extensionInUnit);
  // Lives headers for the two columns the lives fields use: hours (0) and years (1).
  d.editor = CatalogueEditor({"часов", "лет"});
  d.reportTable = "REPORT_KORAGREGAT";
  d.reportRow = reportRow;
  // Six lives are pushed, each AGREGAT position paired with its source. describe lists columns and
  // the text put before each, and order sorts the installed units.
  d.push = {.table = "AGREGAT",
            .lives = {{kUnitNaznHour, kNaznHour},
                      {kUnitNaznYear, kNaznYear},
                      {kUnitFirstHour, kFirstHour},
                      {kUnitFirstYear, kFirstYear},
                      {kUnitMegRemHour, kMegRemHour},
                      {kUnitMegRemYear, kMegRemYear}},
            .describe = {{"BORT_NOMER", "борт "},
                         {"ZAV_NOMER", "зав. № "},
                         {"MESTO_USTANOVKI", ""},
                         {"DATA_USTANOVKI", "установлен "}},
            .order = "BORT_NOMER, ZAV_NOMER, ID"};
  d.copyToAllTypes = t.forAllTypes;
  d.sharedByModel = t.sharedByModel;
  return d;
}

} // namespace korvel
