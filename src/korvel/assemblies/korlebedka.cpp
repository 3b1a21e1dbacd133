/*
 * Describes the winch book purely as data. Column positions, grid columns, field rules and the
 * panel tree are gathered into a SmallAssemblyDef, and TSmallAssemblyForm does all the loading,
 * editing and saving from it. matchColumn and allTypesPosition name the drawing-number column and
 * the all-types flag the base form works with, and the flag itself is edited as the chkAll field.
 */
#include "korlebedka.h"

namespace korvel {
namespace {

// Columns of KOR_LEBEDKA by position.
enum Column {
  // Positions index the row returned by Select *, so they follow the table's column order and must
  // change with it.
  kNameLebedka = 2,
  kNameTros = 3,
  kFirstChas = 4,
  kFirstLet = 5,
  kMegremChas = 6,
  kMegremLet = 7,
  kNaznChas = 8,
  kNaznLet = 9,
  kLudi = 10,
  kGruzy = 11,
  kVseTipy = 12,
};

constexpr const char* kLives = "grpResurs";

// The calendar columns go through YearsMonthsAt, so the stored period is shown formatted rather
// than raw. The grid leaves out the first-overhaul lives and shows the assigned life before the
// between-overhaul one.
std::vector<TGridBlock::Column> gridColumns() {
  using cells::At;
  using cells::YearsMonthsAt;
  return {
      {"Наименование\rлебедки", 160, At(kNameLebedka), "Наименование"},
      {"Наименование\rтроса", 160, At(kNameTros), "Чертежный номер"},
      {"Назнач.\rчасов", 70, At(kNaznChas), "Назнач. часов"},
      {"Назнач.\rлет", 70, YearsMonthsAt(kNaznLet), "Назнач. лет"},
      {"Межрем.\rчасов", 70, At(kMegremChas), "Межрем. часов"},
      {"Межрем.\rлет", 70, YearsMonthsAt(kMegremLet), "Межрем. лет"},
  };
}

// In the lives group, row 0 holds the first-overhaul life, row 1 the between-overhaul life and row
// 2 the assigned life; column 0 holds hours and column 1 years. This matches the row and column
// titles given to the group in editor().
std::vector<FieldDef> fields() {
  return {
      TextField("txtNameLebedka", kNameLebedka, "Наименование лебедки")
          .Required()
          .In("grpName", 0)
          .Caption("Лебедка:"),
      TextField("txtNameTros", kNameTros, "Наименование троса")
          .Required()
          .In("grpName", 1)
          .Caption("Трос:"),
      IntegerField("txtFirstChas", kFirstChas, "До первого ремонта (часов)", kWarnNumber)
          .In(kLives, 0, 0),
      YearsMonthsField("txtFirstLet", kFirstLet, "До первого ремонта (лет)", kWarnYearsMonths)
          .In(kLives, 0, 1),
      IntegerField("txtMegChas", kMegremChas, "Межремонтный (часов)", kWarnNumber).In(kLives, 1, 0),
      YearsMonthsField("txtMegLet", kMegremLet, "Межремонтный (лет)", kWarnYearsMonths)
          .In(kLives, 1, 1),
      // The assigned hours and both cable counts are always given.
      IntegerField("txtNaznChas", kNaznChas, "Назначенный (часов)", kWarnNumber)
          .Required()
          .In(kLives, 2, 0),
      YearsMonthsField("txtNaznLet", kNaznLet, "Назначенный (лет)", kWarnYearsMonths)
          .In(kLives, 2, 1),
      IntegerField("txtLudi", kLudi, "Трос циклы (люди)", kWarnNumber)
          .Required()
          .In("grpTros", 0, 0),
      IntegerField("txtGruzy", kGruzy, "Трос циклы (грузы)", kWarnNumber)
          .Required()
          .In("grpTros", 0, 1),
      FlagField("chkAll", kVseTipy, "Устанавливается на все типы ВС").In("grpName", 2),
  };
}

// The left column stacks the general group above the buttons; the right column stacks the winch
// lives, which take the spare height, above the cable cycles.
PanelDef editor() {
  return Split(
      "PanEditor", Qt::Horizontal,
      {Split("PanLeft", Qt::Vertical,
             {Client(Group("PanName", "grpName", "Общие сведения")), ButtonPanel("PanEdit")}),
       Client(Split(
           "PanRight", Qt::Vertical,
           {Client(Group("PanResurs", kLives, "Ресурсы лебедки",
                         {"До первого ремонта:", "Межремонтный:", "Назначенный:"},
                         {"часов", "лет"})),
            Group("PanRightBottom", "grpTros", "Ресурсы троса", {"Циклы:"}, {"люди", "грузы"})}))});
}

SmallAssemblyDef definition() {
  SmallAssemblyDef d;
  TTypeBookForm::Def& def = d.book;
  def.tag = "frmKorLebedka";
  def.typeList = "frmKorLebedka";
  def.gridName = "GridKorLebedka";
  def.datasetName = "ADODSKorLebedka";
  def.table = "KOR_LEBEDKA";
  // Rows with the same drawing number keep their order of insertion through the ID tie-break.
  def.selectSql = "Select * From KOR_LEBEDKA Where TIP_VS = ? Order By CHERT_NOMER_LEBEDKA, ID;";
  def.generator = "GEN_KOR_LEBEDKA_ID";
  def.columns = gridColumns();
  def.fields = fields();
  def.editor = editor();
  def.nameField = "txtNameLebedka";
  d.matchColumn = "CHERT_NOMER_LEBEDKA";
  d.allTypesPosition = kVseTipy;
  // Set to -1 because the column enum lists no id-name column here, unlike the hose book, which
  // passes its column 8.
  d.idNamePosition = -1;
  d.caption = "Корвел электролебедок";
  // The with-type texts end in a space so that the type name can follow directly.
  d.captionWithType = "Корвел электролебедок для ";
  d.header = "Корвелные данные электролебедок";
  d.headerWithType = "Корвелные данные электролебедок для ";
  return d;
}

} // namespace

TfrmKorLebedka::TfrmKorLebedka(TApplication* application)
    : TSmallAssemblyForm(application, definition()) {}

TfrmKorLebedka::~TfrmKorLebedka() = default;

} // namespace korvel
