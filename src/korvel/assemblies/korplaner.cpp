/*
 * Keeps the single airframe record of each type on TTypeRecordForm: there is no grid, and the
 * editor shows the type's record directly. The field list binds every stored life and extension
 * limit to a cell of one of three groups. BuildClient adds two read-only boxes that are not part
 * of the field set, so they are never written back, and RecordShown fills them whenever a record,
 * or none, is shown. EnteredEdit then disables them for the time of an edit.
 */
#include "korplaner.h"

#include <QLineEdit>

namespace korvel {
namespace {

// Columns of KORPLANER by position.
enum Column {
  // Only kTipVS and kFirstChas carry explicit values; each enumerator after them is one more than
  // the one before. This gives kMegRes1Ot 8, kNazResOt 20, kNazSrokMaxProdlExp 28 and the landing
  // columns 29 to 31, at the end of the row even though they appear in the middle of the lives
  // block. Inserting an enumerator shifts every one after it.
  kTipVS = 1,
  kFirstChas = 2,
  kFirstLet,
  kMegChas,
  kMegLet,
  kNazChas,
  kNazLet,
  kMegRes1Ot,
  kMegRes1Do,
  kMegResEtap1Ot,
  kMegResEtap1Do,
  kMegRes2Ot,
  kMegRes2Do,
  kMegResEtap2Ot,
  kMegResEtap2Do,
  kMegSrokOt,
  kMegSrokDo,
  kMegSrokEtapOt,
  kMegSrokEtapDo,
  kNazResOt,
  kNazResDo,
  kNazResEtapKR,
  kNazSrokEtapKR,
  kNazResEtapExp,
  kNazResMaxProdlExp,
  kNazSrokEtapExpOt,
  kNazSrokEtapExpDo,
  kNazSrokMaxProdlExp,
  kFirstPos,
  kMegPos,
  kNazPos,
};

constexpr const char* kLives = "grpResurs";
constexpr const char* kProdMR = "grpProdMR";
constexpr const char* kProdNazn = "grpProdNazn";

// The columns of the lives block.
enum LifeCol { kHours, kLandings, kCalendar };

FieldDef hours(const char* name, int position, const char* label) {
  return IntegerField(name, position, label, kWarnNumber);
}
// Differs from hours only in the warning passed to IntegerField.
FieldDef landings(const char* name, int position, const char* label) {
  return IntegerField(name, position, label, kWarnNumberOrEmpty);
}
FieldDef period(const char* name, int position, const char* label) {
  return YearsMonthsField(name, position, label, kWarnYearsMonths);
}

std::vector<FieldDef> fields() {
  // Each label is shared by the matching fields of both hour ranges in rows 0 and 1, so a warning
  // does not say which range it came from.
  const char* megResOt = "Межремонтный ресурс (часов) продление от";
  const char* megResDo = "Межремонтный ресурс (часов) продление до";
  const char* megEtapOt = "Межремонтный ресурс (часов) продление этапами от";
  const char* megEtapDo = "Межремонтный ресурс (часов) продление этапами до";
  const char* nazEtapExp = "Назначенный срок службы - Этапы продления в эксплуатации";
  // In the between-overhaul group, rows 0 and 1 are two hour ranges and row 2 is the calendar
  // range, with columns 0 to 3 holding from, to, steps from and steps to. In the assigned-life
  // group, row 1 holds only the read-only box BuildClient puts at (1, 1); rows 2 to 4 hold the
  // extension steps.
  return {
      hours("txtFirstChas", kFirstChas, "До первого ремонта (часов)")
          .In(kLives, kFirstOverhaul, kHours),
      landings("txtFirstPos", kFirstPos, "До первого ремонта (посадок)")
          .In(kLives, kFirstOverhaul, kLandings),
      period("txtFirstLet", kFirstLet, "До 1-го ремонта (лет)")
          .In(kLives, kFirstOverhaul, kCalendar),
      // An airframe record always has its between-overhaul hours.
      hours("txtMegChas", kMegChas, "Межремонтный (часов)")
          .Required()
          .In(kLives, kBetweenOverhauls, kHours),
      landings("txtMegPos", kMegPos, "Межремонтный (посадок)")
          .In(kLives, kBetweenOverhauls, kLandings),
      period("txtMegLet", kMegLet, "Межремонтный (лет)").In(kLives, kBetweenOverhauls, kCalendar),
      hours("txtNazChas", kNazChas, "Назначенный (часов)").In(kLives, kAssigned, kHours),
      landings("txtNazPos", kNazPos, "Назначенный (посадок)").In(kLives, kAssigned, kLandings),
      period("txtNazLet", kNazLet, "Назначенный (лет)").In(kLives, kAssigned, kCalendar),

      hours("txtMegRes1Ot", kMegRes1Ot, megResOt).In(kProdMR, 0, 0).Caption("С:"),
      hours("txtMegRes1Do", kMegRes1Do, megResDo).In(kProdMR, 0, 1).Caption("до:"),
      hours("txtMegResEtap1Ot", kMegResEtap1Ot, megEtapOt)
          .In(kProdMR, 0, 2)
          .Caption("этапы:")
          .Suffix("..."),
      hours("txtMegResEtap1Do", kMegResEtap1Do, megEtapDo).In(kProdMR, 0, 3),
      hours("txtMegRes2Ot", kMegRes2Ot, megResOt).In(kProdMR, 1, 0).Caption("С:"),
      hours("txtMegRes2Do", kMegRes2Do, megResDo).In(kProdMR, 1, 1).Caption("до:"),
      hours("txtMegResEtap2Ot", kMegResEtap2Ot, megEtapOt)
          .In(kProdMR, 1, 2)
          .Caption("этапы:")
          .Suffix("..."),
      hours("txtMegResEtap2Do", kMegResEtap2Do, megEtapDo).In(kProdMR, 1, 3),
      period("txtMegSrokOt", kMegSrokOt, "Межремонтный срок службы - продление от")
          .In(kProdMR, 2, 0)
          .Caption("С:"),
      period("txtMegSrokDo", kMegSrokDo, "Межремонтный срок службы - продление до")
          .In(kProdMR, 2, 1)
          .Caption("до:"),
      period("txtMegSrokEtapOt", kMegSrokEtapOt, "Межремонтный срок службы - Этап продления от")
          .In(kProdMR, 2, 2)
          .Caption("этапы:")
          .Suffix("..."),
      period("txtMegSrokEtapDo", kMegSrokEtapDo, "Межремонтный срок службы - Этап продления до")
          .In(kProdMR, 2, 3),

      hours("txtNazResOt", kNazResOt, "Назначенный ресурс (часов) продление до")
          .In(kProdNazn, 0, 0)
          .Caption("С:"),
      hours("txtNazResDo", kNazResDo, "Назначенный ресурс (часов) продление до")
          .In(kProdNazn, 0, 1)
          .Caption("до:"),
      hours("txtNazResEtapKR", kNazResEtapKR,
            "Назначенный ресурс  - Этапы продления при кап.ремонте")
          .In(kProdNazn, 2, 0)
          .Suffix("часов"),
      period("txtNazSrokEtapKR", kNazSrokEtapKR,
             "Назначенный срок службы - Этапы продления при кап.ремонте")
          .In(kProdNazn, 2, 1)
          .Suffix("лет"),
      hours("txtNazResEtapExp", kNazResEtapExp,
            "Назначенный ресурс  - Этапы продления в эксплуатации")
          .In(kProdNazn, 3, 0),
      hours("txtNazResMaxProdlExp", kNazResMaxProdlExp,
            "Назначенный ресурс  - Ограничение продления в эксплуатации")
          .In(kProdNazn, 3, 1)
          .Caption("не более"),
      period("txtNazSrokEtapExpOt", kNazSrokEtapExpOt, nazEtapExp)
          .In(kProdNazn, 4, 0)
          .Suffix("..."),
      period("txtNazSrokEtapExpDo", kNazSrokEtapExpDo, nazEtapExp).In(kProdNazn, 4, 1),
      period("txtNazSrokMaxProdlExp", kNazSrokMaxProdlExp,
             "Назначенный срок службы - Ограничение продления в эксплуатации")
          .In(kProdNazn, 4, 2)
          .Caption("не более"),
  };
}

TTypeRecordForm::Def definition() {
  TTypeRecordForm::Def def;
  def.tag = "frmKorPlaner";
  def.typeList = "frmKorPlaner";
  def.record.datasetName = "ADODSKorPlaner";
  def.record.table = "KORPLANER";
  def.record.selectSql = "SELECT * FROM KORPLANER WHERE TIP_VS = ? ORDER BY ID;";
  def.record.generator = "GEN_KORPLANER_ID";
  def.record.fields = fields();
  // The vertical order is name, lives, between-overhaul extension, assigned-life extension and
  // buttons; only the assigned-life group is wrapped in Client, so it takes the spare height.
  def.record.editor = Split(
      "PanPlaner", Qt::Vertical,
      {Group("PanName", "grpName", "Воздушное судно"),
       LivesBlock("PanTop", kLives, "Ресурсы", {"Часов", "Посадок", "Лет"}),
       Group("PanProdMR", kProdMR, "Возможности продления межремонтного ресурса",
             {"Ресурс (часов):", "", "Срок службы (лет):"}),
       Client(Group(
           "PanProdNazn", kProdNazn, "Возможности продления назначенного ресурса",
           {"Ресурс (часов):", "Срок службы (лет):", "Этапы при капитальном ремонте:",
            "Этапы в эксплуатации, ресурс (часов):", "Этапы в эксплуатации, срок службы (лет):"})),
       ButtonPanel("PanEdit")});
  // The first field of the lives block receives focus when an edit begins.
  def.record.editFocus = "txtFirstChas";
  return def;
}

} // namespace

TfrmKorPlaner::TfrmKorPlaner(TApplication* application)
    : TTypeRecordForm(application, definition()) {}

TfrmKorPlaner::~TfrmKorPlaner() = default;

void TfrmKorPlaner::BuildClient(QWidget* client) {
  TTypeRecordForm::BuildClient(client);
  TEditorLayout& layout = Panel().Layout();
  // Shown, never written: the type the record belongs to, and the assigned
  // calendar life, which cannot be extended.
  txtTipVS = new QLineEdit(client);
  txtTipVS->setObjectName("txtTipVS");
  txtTipVS->setReadOnly(true);
  // Placed in the name group with no row or column, unlike the numbered cells of the other groups.
  layout.Place(TextField("txtTipVS", -1, QString()).In("grpName").Caption("Тип ВС:"), txtTipVS);
  txtNazSrokDo = new QLineEdit(client);
  txtNazSrokDo->setObjectName("txtNazSrokDo");
  txtNazSrokDo->setReadOnly(true);
  layout.Place(TextField("txtNazSrokDo", -1, QString()).In(kProdNazn, 1, 1).Caption("до:"),
               txtNazSrokDo);
}

QString TfrmKorPlaner::CaptionFor(const QString& type) const {
  // An empty type gives the bare caption with no trailing space; otherwise the type follows after
  // one space.
  return type.isEmpty() ? QStringLiteral("Планер") : "Планер " + type;
}

void TfrmKorPlaner::RecordShown(TADODataSet* record) {
  // A null record, meaning the type has none yet, empties both boxes instead of leaving the
  // previous type's values.
  txtTipVS->setText(record ? record->Fields(kTipVS).AsString() : QString());
  txtNazSrokDo->setText(record ? QStringLiteral("не ограничен") : QString());
}

// Both boxes stay out of the edit: they are disabled while it runs, in addition to being
// read-only.
void TfrmKorPlaner::EnteredEdit() {
  txtTipVS->setEnabled(false);
  txtNazSrokDo->setEnabled(false);
}

} // namespace korvel
