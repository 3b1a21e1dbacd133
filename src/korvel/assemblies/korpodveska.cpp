/*
 * Describes the external sling book purely as data for TSmallAssemblyForm, which loads, edits and
 * saves from it. Besides the sling's lives it keeps the use counts of the sling and the swivel and
 * the lock's assigned life, each in its own group. The all-types flag at column 14 and the
 * drawing-number match column are handed to the base form, which acts on them when a record is
 * saved.
 */
#include "korpodveska.h"

namespace korvel {
namespace {

// Columns of KOR_PODVESKA by position.
enum Column {
  // Positions index the row returned by Select *, so they follow the table's column order. The
  // lock's assigned life sits after the use counts, at 12 and 13.
  kNamePodveska = 2,
  kNameZamok = 3,
  kFirstChas = 4,
  kFirstLet = 5,
  kMegremChas = 6,
  kMegremLet = 7,
  kNaznChas = 8,
  kNaznLet = 9,
  kPrimPodveska = 10,
  kPrimVertlug = 11,
  kNaznChasZamok = 12,
  kNaznLetZamok = 13,
  kVseTipy = 14,
};

constexpr const char* kLives = "grpResurs";

// The same six columns as the winch grid: sling and lock names, then the assigned and
// between-overhaul lives. The lock's own life and the use counts are not shown in the grid.
std::vector<TGridBlock::Column> gridColumns() {
  using cells::At;
  using cells::YearsMonthsAt;
  return {
      {"Наименование\rподвески", 160, At(kNamePodveska), "Наименование"},
      {"Наименование\rзамка", 160, At(kNameZamok), "Чертежный номер"},
      {"Назнач.\rчасов", 70, At(kNaznChas), "Назнач. часов"},
      {"Назнач.\rлет", 70, YearsMonthsAt(kNaznLet), "Назнач. лет"},
      {"Межрем.\rчасов", 70, At(kMegremChas), "Межрем. часов"},
      {"Межрем.\rлет", 70, YearsMonthsAt(kMegremLet), "Межрем. лет"},
  };
}

// In the lives group, rows 0 to 2 are the first-overhaul, between-overhaul and assigned lives,
// with hours in column 0 and years in column 1. The use-count and lock groups each have a single
// row, with two columns matching their titles in editor().
std::vector<FieldDef> fields() {
  return {
      TextField("txtNamePodveska", kNamePodveska, "Наименовние подвески")
          .Required()
          .In("grpName", 0)
          .Caption("Подвеска:"),
      TextField("txtNameZamok", kNameZamok, "Наименовние замка")
          .Required()
          .In("grpName", 1)
          .Caption("Замок:"),
      IntegerField("txtFirstChas", kFirstChas, "До первого ремонта (часов)", kWarnNumber)
          .In(kLives, 0, 0),
      YearsMonthsField("txtFirstLet", kFirstLet, "До первого ремонта (лет)", kWarnYearsMonths)
          .In(kLives, 0, 1),
      IntegerField("txtMegChas", kMegremChas, "Межремонтный (часов)", kWarnNumber).In(kLives, 1, 0),
      YearsMonthsField("txtMegLet", kMegremLet, "Межремонтный (лет)", kWarnYearsMonths)
          .In(kLives, 1, 1),
      // The assigned hours, both use counts and the lock's assigned hours
      // are always given.
      IntegerField("txtNaznChas", kNaznChas, "Назначенный (часов)", kWarnNumber)
          .Required()
          .In(kLives, 2, 0),
      YearsMonthsField("txtNaznLet", kNaznLet, "Назначенный (лет)", kWarnYearsMonths)
          .In(kLives, 2, 1),
      IntegerField("txtPrimPodveska", kPrimPodveska, "Применений (подвеска)", kWarnNumber)
          .Required()
          .In("grpPrim", 0, 0),
      IntegerField("txtPrimVert", kPrimVertlug, "Применений (вертлюг)", kWarnNumber)
          .Required()
          .In("grpPrim", 0, 1),
      IntegerField("txtNaznChasZamok", kNaznChasZamok, "Назначенный (часов) замок", kWarnNumber)
          .Required()
          .In("grpZamok", 0, 0),
      YearsMonthsField("txtNaznLetZamok", kNaznLetZamok, "Назначенный (лет) замок",
                       kWarnYearsMonths)
          .In("grpZamok", 0, 1),
      FlagField("chkAll", kVseTipy, "Устанавливается на все типы ВС").In("grpName", 2),
  };
}

// The lock group sits on the left between the general group and the buttons and takes the left
// column's spare height; the sling lives and the use counts share the right column.
PanelDef editor() {
  return Split("PanEditor", Qt::Horizontal,
               {Split("PanLeft", Qt::Vertical,
                      {Group("PanLeftTop", "grpName", "Общие сведения"),
                       Client(Group("PanZamok", "grpZamok", "Ресурсы замка", {"Назначенный:"},
                                    {"часов", "лет"})),
                       ButtonPanel("PanEdit")}),
                Client(Split("PanRight", Qt::Vertical,
                             {Client(Group("PanResurs", kLives, "Ресурсы подвески",
                                           {"До первого ремонта:", "Межремонтный:", "Назначенный:"},
                                           {"часов", "лет"})),
                              Group("PanRightBottom", "grpPrim", "Применений", {"Количество:"},
                                    {"подвеска", "вертлюг"})}))});
}

SmallAssemblyDef definition() {
  SmallAssemblyDef d;
  TTypeBookForm::Def& def = d.book;
  def.tag = "frmKorPodveska";
  def.typeList = "frmKorPodveska";
  def.gridName = "GridKorPodveska";
  def.datasetName = "ADODSKorPodveska";
  def.table = "KOR_PODVESKA";
  // Rows with the same drawing number keep their order of insertion through the ID tie-break.
  def.selectSql = "Select * From KOR_PODVESKA Where TIP_VS = ? Order By CHERT_NOMER_PODVESKA, ID;";
  def.generator = "GEN_KOR_PODVESKA_ID";
  def.columns = gridColumns();
  def.fields = fields();
  def.editor = editor();
  def.nameField = "txtNamePodveska";
  d.matchColumn = "CHERT_NOMER_PODVESKA";
  d.allTypesPosition = kVseTipy;
  // Set to -1 because the column enum lists no id-name column for this table.
  d.idNamePosition = -1;
  d.caption = "Корвел подвесок наружных";
  d.captionWithType = "Корвел подвесок наружгых для ";
  d.header = "Корвелные данные подвесок наружных";
  d.headerWithType = "Корвелные данные подвесок нарудных для ";
  return d;
}

} // namespace

TfrmKorPodveska::TfrmKorPodveska(TApplication* application)
    : TSmallAssemblyForm(application, definition()) {}

TfrmKorPodveska::~TfrmKorPodveska() = default;

} // namespace korvel
