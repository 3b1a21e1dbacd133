/*
 * Builds the TTypeBookForm::Def for the engine or gearbox book from a MajorAssemblyTexts. The text
 * members are copied straight across. The counters and allHoursRequired flags decide which grid
 * columns, fields and lives-block titles are produced. The three helpers must agree on the lives
 * layout: with counters it is hours, cycles, launches, years in columns 0 to 3, and without them
 * hours and years in 0 to 1. The oil, extension and extension-stage fields are built the same way
 * in both cases, apart from the oil fields' caption and suffixes.
 */
#include "majorassembly.h"

namespace korvel {
namespace {

// Columns of KORDVIG and KORREDUCTOR by position (the cycles and launches
// only in KORDVIG; 9-13 are not the windows' own).
enum Column {
  kName = 2,
  kFirstHour = 3,
  kFirstYear = 4,
  kMegRemHour = 5,
  kMegRemYear = 6,
  kNaznHour = 7,
  kNaznYear = 8,
  kMasloChas = 14,
  kMasloLet = 15,
  kProdlMegremChas = 16,
  kProdlMegremLet = 17,
  kEtapResurs = 18,
  kEtapSrokMin = 19,
  kEtapSrokMax = 20,
  kFirstCicl = 21,
  kMegRemCicl = 22,
  kNaznCicl = 23,
  kFirstZapusk = 24,
  kMegRemZapusk = 25,
  kNaznZapusk = 26,
};

constexpr const char* kLives = "grpResurs";

// For each life (first overhaul, between overhauls, assigned) this adds hours, then cycles and
// launches only with counters, then years. With counters that gives 1 + 3×4 = 13 columns; without
// them, 1 + 3×2 = 7.
std::vector<TGridBlock::Column> gridColumns(bool counters) {
  using cells::At;
  using cells::YearsMonthsAt;
  std::vector<TGridBlock::Column> columns = {{"Наименование", 200, At(kName)}};
  // menu ends in a blank, so appending "часов" gives "До 1-го часов". The last two lives' launches
  // items have no blank before "запусков", so each is spelled out in launchMenu instead of being
  // built.
  struct Life {
    QString caption; // the grid title's first line
    QString menu;    // how the column menu names it
    int hour, cycle, launch, year;
    QString launchMenu; // the launches item, spelled as the menu has it
  };
  const Life lives[] = {
      {"До 1-го", "До 1-го ", kFirstHour, kFirstCicl, kFirstZapusk, kFirstYear, "До 1-го запусков"},
      {"Межрем.", "Межрем. ", kMegRemHour, kMegRemCicl, kMegRemZapusk, kMegRemYear,
       "Межрем.запусков"},
      {"Назнач.", "Назнач. ", kNaznHour, kNaznCicl, kNaznZapusk, kNaznYear, "Назнач.запусков"},
  };
  for (const Life& life : lives) {
    columns.push_back({life.caption + "\rчасов", 80, At(life.hour), life.menu + "часов"});
    if (counters) {
      columns.push_back({life.caption + "\rциклов", 80, At(life.cycle), life.menu + "циклов"});
      columns.push_back({life.caption + "\rзапуск.", 80, At(life.launch), life.launchMenu});
    }
    columns.push_back({life.caption + "\rлет", 80, YearsMonthsAt(life.year), life.menu + "лет"});
  }
  return columns;
}

std::vector<FieldDef> fields(const MajorAssemblyTexts& t) {
  // Years go after the counters: column 3 when cycles and launches take 1 and 2, otherwise column
  // 1 right after hours.
  const int yearCol = t.counters ? 3 : 1;
  // Used only for the first-overhaul and assigned hours. Required is added only when
  // allHoursRequired is set; the between-overhaul hours are built separately below.
  auto hours = [&](const char* name, int position, const char* label, LifeRow row) {
    FieldDef f = IntegerField(name, position, label, kWarnNumber).In(kLives, row, 0);
    if (t.allHoursRequired)
      f.Required();
    return f;
  };
  // Cycles and launches are never required and use the empty-allowing warning code.
  auto counter = [](const char* name, int position, const char* label, LifeRow row, int col) {
    return IntegerField(name, position, label, kWarnNumberOrEmpty).In(kLives, row, col);
  };
  // All three calendar lives share yearCol, so they stay in the last lives column whichever way
  // counters is set.
  auto years = [&](const char* name, int position, const char* label, LifeRow row) {
    return YearsMonthsField(name, position, label, kWarnYearsMonths).In(kLives, row, yearCol);
  };

  // Fields are pushed life by life, each life's columns left to right, so the list runs in the
  // same order as the lives block.
  std::vector<FieldDef> f;
  f.push_back(TextField("txtName", kName, "Чертежный номер")
                  .Required()
                  .In("grpName")
                  .Caption(t.nameCaption));
  f.push_back(hours("txtFirstHour", kFirstHour, "До первого ремонта часов", kFirstOverhaul));
  if (t.counters) {
    f.push_back(
        counter("txtFirstCicl", kFirstCicl, "До первого ремонта циклов", kFirstOverhaul, 1));
    f.push_back(
        counter("txtFirstZapusk", kFirstZapusk, "До первого ремонта запусков", kFirstOverhaul, 2));
  }
  f.push_back(years("txtFirstYear", kFirstYear, "До 1-го ремонта (лет)", kFirstOverhaul));
  // The between-overhaul hours are checked as typed: a blank around the
  // number is refused, and the field may never be empty.
  f.push_back(IntegerField("txtMegRemHour", kMegRemHour, "Межремонтный часов", kWarnNumber)
                  .Required()
                  .Untrimmed()
                  .In(kLives, kBetweenOverhauls, 0));
  if (t.counters) {
    f.push_back(counter("txtMegRemCicl", kMegRemCicl, "Межремонтный циклов", kBetweenOverhauls, 1));
    f.push_back(
        counter("txtMegRemZapusk", kMegRemZapusk, "Межремонтный запусков", kBetweenOverhauls, 2));
  }
  f.push_back(years("txtMegRemYear", kMegRemYear, "Межремонтный (лет)", kBetweenOverhauls));
  f.push_back(hours("txtNaznHour", kNaznHour, "Назначенный часов", kAssigned));
  if (t.counters) {
    f.push_back(counter("txtNaznCicl", kNaznCicl, "Назначенный циклов", kAssigned, 1));
    f.push_back(counter("txtNaznZapusk", kNaznZapusk, "Назначенный запусков", kAssigned, 2));
  }
  f.push_back(years("txtNaznYear", kNaznYear, "Назначенный (лет)", kAssigned));
  // With counters, the oil fields carry their own caption and unit suffixes. Without them,
  // editor() gives the oil group "часов" and "лет" column titles, so caption and suffixes are left
  // empty here.
  f.push_back(IntegerField("txtMasloChas", kMasloChas, "Замена масла", kWarnNumber)
                  .In("grpMaslo", 0, 0)
                  .Caption(t.counters ? "Замена масла:" : QString())
                  .Suffix(t.counters ? "час." : QString()));
  f.push_back(YearsMonthsField("txtMasloLet", kMasloLet, "Замена масла (лет)", kWarnYearsMonths)
                  .In("grpMaslo", 0, 1)
                  .Suffix(t.counters ? "лет" : QString()));
  f.push_back(IntegerField("txtProdlMegremChas", kProdlMegremChas,
                           "Продление - Межремонтный (часов)", kWarnNumber)
                  .In("grpProdlenie", 0)
                  .Caption("Ресурс:"));
  f.push_back(YearsMonthsField("txtProdlMegremLet", kProdlMegremLet,
                               "Продление - Межремонтный (лет)", kWarnYearsMonths)
                  .MonthsLabel("Продление - Межремонтный до (лет)")
                  .In("grpProdlenie", 1)
                  .Caption("Срок службы:"));
  // Extension stages: hours in row 0, and in row 1 a calendar span from the minimum (column 0,
  // suffixed "...") to the maximum (column 1).
  f.push_back(IntegerField("txtEtapResurs", kEtapResurs, "Этапы продления (Ресурс)", kWarnNumber)
                  .In("grpEtap", 0, 0)
                  .Caption("Ресурс:")
                  .Suffix("час."));
  f.push_back(YearsMonthsField("txtEtapSrokMin", kEtapSrokMin, "Этапы продления (Срок службы)",
                               kWarnYearsMonths)
                  .In("grpEtap", 1, 0)
                  .Caption("Срок службы:")
                  .Suffix("..."));
  f.push_back(YearsMonthsField("txtEtapSrokMax", kEtapSrokMax, "Этапы продления (Срок службы)",
                               kWarnYearsMonths)
                  .In("grpEtap", 1, 1));
  return f;
}

// The lives-block titles must match the column indices used by fields(). Only the layout without
// counters gives the oil group column titles, matching the empty oil captions in fields().
PanelDef editor(const MajorAssemblyTexts& t) {
  const QStringList counters =
      t.counters ? QStringList{"часов", "циклов", "запусков", "лет"} : QStringList{"часов", "лет"};
  const PanelDef oil = t.counters
                           ? Group("PanLeftBottom", "grpMaslo", "Масло")
                           : Group("PanLeftBottom", "grpMaslo", "Масло", {}, {"часов", "лет"});
  return Split(
      "PanEditor", Qt::Horizontal,
      {Split("PanLeft", Qt::Vertical,
             {Group("PanLeftTop", "grpName", t.nameGroupTitle),
              Client(LivesBlock("PanResurs", kLives, "Ресурсы", counters)), oil}),
       Client(Split(
           "PanRight", Qt::Vertical,
           {Group("PanRightTop", "grpProdlenie", "Возможности продления межремонтного ресурса"),
            Client(Group("PanEtap", "grpEtap", "Этапы продления")), ButtonPanel("PanEdit")}))});
}

} // namespace

// typeList takes the same text as tag. editFocus is the first-overhaul hours, so editing starts in
// the lives block and not at the name.
TTypeBookForm::Def MajorAssemblyDef(const MajorAssemblyTexts& t) {
  TTypeBookForm::Def def;
  def.tag = t.tag;
  def.typeList = QLatin1String(t.tag);
  def.caption = t.caption;
  def.headerText = t.headerText;
  def.gridName = t.gridName;
  def.datasetName = t.datasetName;
  def.table = t.table;
  def.selectSql = t.selectSql;
  def.generator = t.generator;
  def.columns = gridColumns(t.counters);
  def.fields = fields(t);
  def.editor = editor(t);
  def.nameField = "txtName";
  def.editFocus = "txtFirstHour";
  return def;
}

} // namespace korvel
