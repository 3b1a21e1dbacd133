/*
 * Describes the ZCU unit book for TSmallAssemblyForm: grid columns, edit fields bound to KOR_ZCU
 * positions, and the editor layout. The SmallAssemblyDef also carries the cross-type copying and
 * numbering settings. Copies in other types are matched on CHERT_NOMER, and the all-types flag is
 * VSE_TIPY at position 8. Numbering writes ID_NAME at position 7 under the UQ_KOR_ZCU_ID_NAME
 * constraint.
 */
#include "korzcu.h"

#include <limits>

namespace korvel {
namespace {

// Columns of KOR_ZCU by position.
enum Column {
  kName = 2,
  kChertNomer = 3,
  kNaznChas = 4,
  kNaznLet = 5,
  kKolNaVS = 6,
  kIdName = 7,
  kVseTipy = 8,
  kMegremChas = 9,
  kMegremLet = 10,
  kFirstChas = 11,
  kFirstLet = 12,
};

constexpr const char* kLives = "grpResurs";

// Hours and years are paired for each life, in the order assigned, first overhaul, between
// overhauls; quantity, ID_NAME and VSE_TIPY are not shown.
std::vector<TGridBlock::Column> gridColumns() {
  using cells::At;
  using cells::YearsMonthsAt;
  return {
      {"Наименование", 200, At(kName)},
      {"Чертежный\rномер", 120, At(kChertNomer), "Чертежный номер"},
      {"Назнач.\rчасов", 70, At(kNaznChas), "Назнач. часов"},
      {"Назнач.\rлет", 70, YearsMonthsAt(kNaznLet), "Назнач. лет"},
      {"До 1-го\rчасов", 70, At(kFirstChas), "До 1-го ремонта часов"},
      {"До 1-го\rлет", 70, YearsMonthsAt(kFirstLet), "До 1-го ремонта лет"},
      {"Межрем.\rчасов", 70, At(kMegremChas), "Межрем. часов"},
      {"Межрем.\rлет", 70, YearsMonthsAt(kMegremLet), "Межрем. лет"},
  };
}

// Lives fields use column 0 for hours and 1 for years, matching the two titles LivesBlock gets in
// editor(). The name group holds rows 0 to 2 for name, drawing number and quantity.
std::vector<FieldDef> fields() {
  return {
      TextField("txtName", kName, "Наименовние")
          .Required()
          .In("grpName", 0)
          .Caption("Наименование:"),
      TextField("txtChertNum", kChertNomer, "Чертежный номер")
          .Required()
          .In("grpName", 1)
          .Caption("Чертежный номер:"),
      IntegerField("txtMaxCol", kKolNaVS, "Количество на ВС", kWarnNumber)
          .Required()
          .Range(0, std::numeric_limits<int>::max())
          .In("grpName", 2)
          .Caption("Кол-во на ВС:"),
      // The assigned hours are always given; the other lives may be left
      // empty.
      IntegerField("txtNaznChas", kNaznChas, "Назначенный (часов)", kWarnNumber)
          .Required()
          .In(kLives, kAssigned, 0),
      YearsMonthsField("txtNaznLet", kNaznLet, "Назначенный (лет)", kWarnYearsMonths)
          .In(kLives, kAssigned, 1),
      IntegerField("txt1RemChas", kFirstChas, "До 1-го ремонта (часов)", kWarnNumberOrEmpty)
          .In(kLives, kFirstOverhaul, 0),
      YearsMonthsField("txt1RemLet", kFirstLet, "До 1-го ремонта (лет)", kWarnYearsMonthsOrEmpty)
          .In(kLives, kFirstOverhaul, 1),
      IntegerField("txtMegChas", kMegremChas, "Межремонтный (часов)", kWarnNumberOrEmpty)
          .In(kLives, kBetweenOverhauls, 0),
      YearsMonthsField("txtMegLet", kMegremLet, "Межремонтный (лет)", kWarnYearsMonthsOrEmpty)
          .In(kLives, kBetweenOverhauls, 1),
      FlagField("chkAll", kVseTipy, "Устанавливается на все типы ВС").In("grpOsob", 0),
  };
}

// Left: the passport group above the special-marks group that holds the all-types flag. Right: the
// lives block above the buttons.
PanelDef editor() {
  return Split(
      "PanEditor", Qt::Horizontal,
      {Split("PanLeft", Qt::Vertical,
             {Group("PanName", "grpName", "Паспортные сведения"),
              Client(Group("PanOsob", "grpOsob", "Особые отметки"))}),
       Client(Split("PanRight", Qt::Vertical,
                    {Client(LivesBlock("PanResurs", kLives, "Ресурсы агрегата", {"часов", "лет"})),
                     ButtonPanel("PanEdit")}))});
}

// CaptionFor and HeaderFor append the type to the captionWithType and headerWithType prefixes.
// deleteNames lists drawing number, then name, so the delete question reads them in that order
// joined by a blank; because the list is non-empty, the book may delete. Rows are listed by NAME,
// then CHERT_NOMER.
SmallAssemblyDef definition() {
  SmallAssemblyDef d;
  TTypeBookForm::Def& def = d.book;
  def.tag = "frmKorZCU";
  def.typeList = "frmKorZCU";
  def.gridName = "GridKorZCU";
  def.datasetName = "ADODSKorZCU";
  def.table = "KOR_ZCU";
  def.selectSql = "Select * From KOR_ZCU Where TIP_VS = ? Order By NAME, CHERT_NOMER;";
  def.generator = "GEN_KOR_ZCU_ID";
  def.columns = gridColumns();
  def.fields = fields();
  def.editor = editor();
  def.nameField = "txtName";
  d.matchColumn = "CHERT_NOMER";
  d.allTypesPosition = kVseTipy;
  d.idNamePosition = kIdName;
  d.idNameUnique = "UQ_KOR_ZCU_ID_NAME";
  d.quantityField = "txtMaxCol";
  d.caption = "Корвел агрегатов ЗЧУ";
  d.captionWithType = "Корвел агрегатов ЗЧУ для ";
  d.header = "Корвелные данные агрегатов ЗЧУ";
  d.headerWithType = "Корвелные данные агрегатов ЗЧУ для ";
  d.gridResetOnce = true;
  d.deleteNames = {kChertNomer, kName};
  return d;
}

} // namespace

// The SmallAssemblyDef is built fresh for each window and moved into the base class.
TfrmKorZCU::TfrmKorZCU(TApplication* application) : TSmallAssemblyForm(application, definition()) {}

TfrmKorZCU::~TfrmKorZCU() = default;

} // namespace korvel
