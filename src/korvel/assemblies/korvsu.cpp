/*
 * Describes the APU type book as plain data for TTypeBookForm, which supplies all of the form's
 * behaviour. The description covers the grid columns, the edit fields bound to KORVSU columns by
 * position, the editor panel layout, and the table, query and generator. definition() gathers
 * these into one Def that the constructor hands to the base class. Each field names its panel
 * group (grpName, the lives block or grpMaslo). Fields in the lives block also give a life row and
 * a Counter column, and that column must line up with the titles LivesBlock receives in editor().
 */
#include "korvsu.h"

namespace korvel {
namespace {

// Columns of KORVSU by position (11-15 are not the window's own).
enum Column {
  kName = 2,
  kNaznZapusk = 3,
  kMegremZapusk = 4,
  kNaznOtbor = 5,
  kMegremOtbor = 6,
  kNaznGener = 7,
  kMegremGener = 8,
  kMegremObshChas = 9,
  kMegremObshLet = 10,
  // The assigned hours and calendar lives sit at 16 and 18, apart from their between-overhaul
  // partners at 9 and 10; the first-overhaul and summed-hours lives follow from 22 on.
  kNaznObshChas = 16,
  kMasloLet = 17,
  kNaznObshLet = 18,
  kMasloChas = 19,
  kNaznCikl = 20,
  kMegremCikl = 21,
  kFirstZapusk = 22,
  kFirstOtbor = 23,
  kFirstGener = 24,
  kFirstObshChas = 25,
  kFirstObshLet = 26,
  kFirstCikl = 27,
  kFirstSummChas = 28,
  kMegremSummChas = 29,
  kNaznSummChas = 30,
};

// The same group name is used by every lives field's In() call and by the LivesBlock in editor(),
// so both refer to one block.
constexpr const char* kLives = "grpResurs";

// The counters of the lives block, left to right.
enum Counter { kLaunches, kCycles, kBleeds, kGenerator, kTotal, kSummed, kCalendar };

// Each column is a title, a width and the cell reader for a KORVSU position. Titles split over two
// lines by \r also carry a one-line name for the column menu. Calendar lives use YearsMonthsAt
// rather than At so they show as years and months. Only the name and the assigned and
// between-overhaul launches, bleeds, generator-mode, total-hours and calendar lives are shown;
// cycles, summed hours, first-overhaul lives and oil are editor-only.
std::vector<TGridBlock::Column> gridColumns() {
  using cells::At;
  using cells::YearsMonthsAt;
  return {
      {"Наименование", 100, At(kName)},
      {"Запуски\rназнач.", 60, At(kNaznZapusk), "Запуски назнач."},
      {"Запуски\rмежрем.", 60, At(kMegremZapusk), "Запуски межрем."},
      {"Отборы\rназнач.", 60, At(kNaznOtbor), "Отборы назнач."},
      {"Отборы\rмежрем.", 60, At(kMegremOtbor), "Отборы межрем."},
      {"Ген.реж.\rназнач.", 60, At(kNaznGener), "Ген.реж. назнач."},
      {"Ген.реж.\rмежрем.", 60, At(kMegremGener), "Ген.реж. межрем."},
      {"Общая\rназнач.", 60, At(kNaznObshChas), "Общая назнач."},
      {"Общая\rмежрем.", 60, At(kMegremObshChas), "Общая межрем."},
      {"Срок сл.\rназнач.", 60, YearsMonthsAt(kNaznObshLet), "Срок сл. назнач."},
      {"Срок сл.\rмежрем.", 60, YearsMonthsAt(kMegremObshLet), "Срок сл. межрем."},
  };
}

// Integer field placed in the lives block at the given life row and at the Counter column, so a
// counter's column index comes from the enum and not from a literal.
FieldDef count(const char* name, int position, const char* label, int code, LifeRow row,
               Counter counter) {
  return IntegerField(name, position, label, code).In(kLives, row, counter);
}

// Whether a lives field may be left empty follows its warning code. Launches, total hours and
// summed hours use kWarnNumber; cycles, bleeds and generator mode use kWarnNumberOrEmpty. For the
// calendar, only the between-overhaul life uses kWarnYearsMonths. Required is a separate flag, set
// only on the name and the two launches lives.
std::vector<FieldDef> fields() {
  return {
      TextField("txtName", kName, "Чертежный номер")
          .Required()
          .In("grpName")
          .Caption("Чертежный номер:"),
      count("txtZapuskFirst", kFirstZapusk, "Количество запусков - до первого ремонта", kWarnNumber,
            kFirstOverhaul, kLaunches),
      // An APU type always has its between-overhaul and assigned launches.
      count("txtZapuskMegrem", kMegremZapusk, "Количество запусков - межремонтный", kWarnNumber,
            kBetweenOverhauls, kLaunches)
          .Required(),
      count("txtZapuskNazn", kNaznZapusk, "Количество запусков - назначенный", kWarnNumber,
            kAssigned, kLaunches)
          .Required(),
      count("txtCiclFirst", kFirstCikl, "Количество циклов - до первого ремонта",
            kWarnNumberOrEmpty, kFirstOverhaul, kCycles),
      count("txtCiclMegrem", kMegremCikl, "Количество циклов - межремонтный", kWarnNumberOrEmpty,
            kBetweenOverhauls, kCycles),
      count("txtCiclNazn", kNaznCikl, "Количество циклов - назначенный", kWarnNumberOrEmpty,
            kAssigned, kCycles),
      count("txtOtboryFirst", kFirstOtbor, "Количество отборов - до первого ремонта",
            kWarnNumberOrEmpty, kFirstOverhaul, kBleeds),
      count("txtOtboryMegrem", kMegremOtbor, "Количество отборов - межремонтный",
            kWarnNumberOrEmpty, kBetweenOverhauls, kBleeds),
      count("txtOtboryNazn", kNaznOtbor, "Количество отборов - назначенный", kWarnNumberOrEmpty,
            kAssigned, kBleeds),
      count("txtGeneratFirst", kFirstGener, "В генераторном режиме до первого ремонта",
            kWarnNumberOrEmpty, kFirstOverhaul, kGenerator),
      count("txtGeneratMegrem", kMegremGener, "В генераторном режиме межремонтный",
            kWarnNumberOrEmpty, kBetweenOverhauls, kGenerator),
      count("txtGeneratNazn", kNaznGener, "В генераторном режиме назначенный", kWarnNumberOrEmpty,
            kAssigned, kGenerator),
      count("txtObshaiaFirstChas", kFirstObshChas, "Общая наработка (часов) до первого ремонта",
            kWarnNumber, kFirstOverhaul, kTotal),
      count("txtObshaiaMegremChas", kMegremObshChas, "Общая наработка (часов) межремонтный",
            kWarnNumber, kBetweenOverhauls, kTotal),
      count("txtObshaiaNaznChas", kNaznObshChas, "Общая наработка (часов) назначенный", kWarnNumber,
            kAssigned, kTotal),
      count("txtSummaFirstChas", kFirstSummChas, "Суммарная наработка (часов) до первого ремонта",
            kWarnNumber, kFirstOverhaul, kSummed),
      count("txtSummaMegremChas", kMegremSummChas, "Суммарная наработка (часов) межремонтный",
            kWarnNumber, kBetweenOverhauls, kSummed),
      count("txtSummaNaznChas", kNaznSummChas, "Суммарная наработка (часов) назначенный",
            kWarnNumber, kAssigned, kSummed),
      YearsMonthsField("txtObshaiaFirstLet", kFirstObshLet, "До первого ремонта (лет)",
                       kWarnYearsMonthsOrEmpty)
          .In(kLives, kFirstOverhaul, kCalendar),
      YearsMonthsField("txtObshaiaMegLet", kMegremObshLet, "Межремонтный (лет)", kWarnYearsMonths)
          .In(kLives, kBetweenOverhauls, kCalendar),
      YearsMonthsField("txtObshaiaNazLet", kNaznObshLet, "Назначенный (лет)",
                       kWarnYearsMonthsOrEmpty)
          .In(kLives, kAssigned, kCalendar),
      IntegerField("txtMasloChas", kMasloChas, "Замена масла (часов)", kWarnNumber)
          .In("grpMaslo", 0, 0),
      YearsMonthsField("txtMasloLet", kMasloLet, "Замена масла (лет)", kWarnYearsMonthsOrEmpty)
          .In("grpMaslo", 0, 1),
  };
}

PanelDef editor() {
  // Left half: the name group above the lives block, whose seven column titles follow the Counter
  // order from kLaunches to kCalendar. Right half: the oil group, with its hours and years
  // columns, above the buttons.
  return Split("PanEditor", Qt::Horizontal,
               {Client(Split("PanLives", Qt::Vertical,
                             {Group("PanName", "grpName", "ВСУ"),
                              Client(LivesBlock("PanResurs", kLives, "Ресурсы",
                                                {"запуски", "циклы", "отборы", "генер.", "общая",
                                                 "суммарная", "лет"}))})),
                Split("PanEdit", Qt::Vertical,
                      {Group("PanMasloEdit", "grpMaslo", "Масло", {"Периодичность замены:"},
                             {"часов", "лет"}),
                       Client(ButtonPanel("PanButtons"))})});
}

// The query binds the chosen aircraft type to TIP_VS and orders rows by ID. editFocus is
// txtZapuskFirst, the first lives field, not the name field.
TTypeBookForm::Def definition() {
  TTypeBookForm::Def def;
  def.tag = "frmKorVSU";
  def.typeList = "frmKorVSU";
  def.caption = "Корвелные данные ВСУ";
  def.headerText = "Корвелные данные ВСУ";
  def.gridName = "GridVSU";
  def.datasetName = "ADODSKorVSU";
  def.table = "KORVSU";
  def.selectSql = "SELECT * FROM KorVSU WHERE TIP_VS = ? ORDER BY ID;";
  def.generator = "GEN_KORVSU_ID";
  def.columns = gridColumns();
  def.fields = fields();
  def.editor = editor();
  def.nameField = "txtName";
  def.editFocus = "txtZapuskFirst";
  return def;
}

} // namespace

// The Def is rebuilt by definition() for each window and handed whole to the base class.
TfrmKorVSU::TfrmKorVSU(TApplication* application) : TTypeBookForm(application, definition()) {}

TfrmKorVSU::~TfrmKorVSU() = default;

} // namespace korvel
