/*
 * Keeps the hoses of each type on TSmallAssemblyForm. It adds an editable system combo and a
 * places editor backed by ADODSMesto, the dictionary of installation places. The accounting kind
 * chosen in cboVidUcheta decides which of the two lives Validate requires and which WriteRecord
 * keeps. A save runs Validate, including a per-type check that the drawing number is free, and
 * then WriteRecord, which also inserts new place names into the dictionary within the save. When
 * the save is undone, SaveUndone drops those pending insertions.
 */
#include "korshlang.h"

#include "common/func.h"
#include "common/moduleapplication.h"
#include "common/placeseditor.h"

#include "ui/application.h"
#include "ui/controls/buttonededit.h"
#include "ui/controls/listbox.h"
#include "ui/messagebox.h"

#include <QComboBox>
#include <QLineEdit>

#include <limits>

namespace korvel {
namespace {

// Columns of KORSHLANG by position.
enum Column {
  kChertNomer = 2,
  kSystema = 3,
  kResurs = 4,
  kKolNaVS = 5,
  kMesta = 6,
  kVidUcheta = 7,
  // Passed as idNamePosition, together with the name of the table's unique constraint on this
  // column.
  kIdName = 8,
  kVseTipy = 9,
  kSrokSluzhby = 10,
};

// The accounting kinds, by their index: which lives a hose keeps.
enum Kind { kCalendar = 0, kHours = 1, kBoth = 2 };

bool keepsCalendar(int kind) {
  return kind == kCalendar || kind == kBoth;
}
bool keepsHours(int kind) {
  return kind == kHours || kind == kBoth;
}

constexpr const char* kPassport = "grpName";

std::vector<TGridBlock::Column> gridColumns() {
  using cells::At;
  using cells::YearsMonthsAt;
  return {
      {"Чертежный номер", 160, At(kChertNomer)},
      {"Система", 160, At(kSystema)},
      {"Ресурс", 70, At(kResurs)},
      {"Срок службы", 80, YearsMonthsAt(kSrokSluzhby)},
  };
}

// In the order they are checked (the system and the places are the
// window's own controls); the lives are checked by the kind chosen.
std::vector<FieldDef> fields() {
  return {
      TextField("txtName", kChertNomer, "Чертежный номер")
          .Required()
          .In(kPassport, 0)
          .Caption("Черт. номер:"),
      IntegerField("txtMaxCol", kKolNaVS, "Количество на ВС", kWarnNumber)
          .Required()
          .Range(0, std::numeric_limits<int>::max())
          .In(kPassport, 2)
          .Caption("Кол-во на ВС:"),
      ChoiceField("cboVidUcheta", kVidUcheta, "Вид учета",
                  {"Учет календарной наработки", "Учет наработки в часах",
                   "Учет календарной и почасовой наработки"})
          .Required(kWarnChoose)
          .In(kPassport, 3)
          .Caption("Вид учета:"),
      YearsMonthsField("txtSrokSl", kSrokSluzhby, "Назначенный (лет)", kWarnYearsMonths)
          .In(kPassport, 5)
          .Caption("Срок службы:"),
      IntegerField("txtResurs", kResurs, "Назначенный (часов)", kWarnNumber)
          .In(kPassport, 4)
          .Caption("Ресурс:"),
      FlagField("chkAll", kVseTipy, "Устанавливается на все типы ВС").In(kPassport, 6),
  };
}

PanelDef editor() {
  return Split("PanEditor", Qt::Horizontal,
               {Group("PanLeft", kPassport, "Паспортные сведения"),
                Client(Split("PanRight", Qt::Vertical,
                             {Client(Group("PanPlace", "grpPlace", "Возможные места установки")),
                              ButtonPanel("PanEdit")}))});
}

SmallAssemblyDef definition() {
  SmallAssemblyDef d;
  TTypeBookForm::Def& def = d.book;
  def.tag = "frmKorShlang";
  def.typeList = "frmKorShlang";
  def.gridName = "GridKorShlang";
  def.datasetName = "ADODSKorShlang";
  def.table = "KORSHLANG";
  def.selectSql =
      "Select * From KORSHLANG Where TIP_VS = ? Order By SYSTEMA, CHERT_NOMER, VID_UCHETA;";
  def.generator = "GEN_KORSHLANG_ID";
  def.columns = gridColumns();
  def.fields = fields();
  def.editor = editor();
  def.nameField = "txtName";
  d.matchColumn = "CHERT_NOMER";
  d.allTypesPosition = kVseTipy;
  d.idNamePosition = kIdName;
  d.idNameUnique = "UQ_KORSHLANG_ID_NAME";
  d.quantityField = "txtMaxCol";
  d.caption = "Корвел шлангов для ";
  d.captionWithType = "Корвелные данные шлангов для ";
  d.header = "Корвелные данные шлангов";
  d.headerWithType = "Корвелные данные шлангов для ";
  return d;
}

} // namespace

TfrmKorShlang::TfrmKorShlang(TApplication* application)
    : TSmallAssemblyForm(application, definition()) {
  ADODSMesto.setObjectName("ADODSMesto");
  ADODSMesto.setParent(this);
  ADODSMesto.SetConnection(&ADOConZim);
  // Batch-optimistic locking holds the inserted place rows locally until the batch is sent or
  // cancelled; this lets SaveUndone discard them.
  ADODSMesto.SetLockType(ltBatchOptimistic);
}

TfrmKorShlang::~TfrmKorShlang() = default;

void TfrmKorShlang::BuildClient(QWidget* client) {
  TSmallAssemblyForm::BuildClient(client);
  QWidget* root = EditorRoot();
  cboSystem = new QComboBox(root);
  cboSystem->setObjectName("cboSystem");
  cboSystem->setEditable(true);
  cboSystem->setInsertPolicy(QComboBox::NoInsert);
  cboSystem->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cboSystem->setMinimumContentsLength(12);
  Layout().Place(TextField("cboSystem", -1, QString()).In(kPassport, 1).Caption("Система:"),
                 cboSystem);
  // The tab order runs from the drawing number through the system to the quantity, matching rows 0
  // to 2 of the passport group.
  QWidget::setTabOrder(Fields().Control("txtName"), cboSystem);
  QWidget::setTabOrder(cboSystem, Fields().Control("txtMaxCol"));

  places_ = new TPlacesEditor(
      root, ADODSMesto,
      [this] {
        // The quantity is read live from its field each time the places editor asks; an empty
        // string is returned if the control is missing.
        auto* quantity = qobject_cast<QLineEdit*>(Fields().Control("txtMaxCol"));
        return quantity ? quantity->text() : QString();
      },
      [this] { return IsEditing(); });
  Layout().Place(TextField("lstMesto", -1, QString()).In("grpPlace", 0), places_->lstMesto());
  Layout().Place(TextField("txtMesto", -1, QString()).In("grpPlace", 1), places_->txtMesto());
  Editor().SetBrowseState();
}

void TfrmKorShlang::TableOpened() {
  ADODSMesto.Close();
  // The whole place dictionary is reopened with each table, before the systems are refilled.
  ADODSMesto.Open("Select * From MESTO_USTANOVKI Order By ID;");
  fillSystems();
}

void TfrmKorShlang::fillSystems() {
  // The systems of every type's hoses; a new one may be typed.
  TADODataSet ds;
  ds.SetConnection(&ADOConZim);
  // The <> '' test leaves out both empty and NULL systems, because a comparison with NULL is never
  // true.
  ds.Open("SELECT DISTINCT SYSTEMA FROM KORSHLANG WHERE SYSTEMA<>'' ORDER BY SYSTEMA;");
  QStringList systems;
  for (ds.First(); !ds.Eof(); ds.Next())
    systems << ds.Fields(0).AsString();
  // The typed text survives the refill, so a new system entered before the refill is not lost.
  const QString typed = cboSystem->currentText();
  cboSystem->clear();
  cboSystem->addItems(systems);
  cboSystem->setCurrentIndex(-1);
  cboSystem->setEditText(typed);
}

int TfrmKorShlang::kind() const {
  auto* combo = qobject_cast<QComboBox*>(Fields().Control("cboVidUcheta"));
  // Gives -1 when the combo is missing or has no selection, and neither keepsCalendar nor
  // keepsHours accepts -1.
  return combo ? combo->currentIndex() : -1;
}

void TfrmKorShlang::ShowRecord() {
  TSmallAssemblyForm::ShowRecord();
  cboSystem->setEditText(ADODSTable.Fields(kSystema).AsString());
  places_->SetPlaces(SplitList(ADODSTable.Fields(kMesta).AsString()));
}

void TfrmKorShlang::ClearEdit() {
  TSmallAssemblyForm::ClearEdit();
  // The guard covers calls made before BuildClient has created the controls.
  if (!cboSystem)
    return;
  cboSystem->setCurrentIndex(-1);
  cboSystem->setEditText(QString());
  places_->Clear();
}

void TfrmKorShlang::EnteredEdit(bool adding) {
  fillSystems();
  TSmallAssemblyForm::EnteredEdit(adding);
}

void TfrmKorShlang::EditStateChanged(bool editing) {
  // May be reached before places_ exists, hence the null test.
  if (places_)
    places_->SetEditing(editing);
}

bool TfrmKorShlang::Validate() {
  TFieldSet& f = Fields();
  f.Normalise();
  // The uniqueness check runs right after the name check and before the quantity check, so a
  // duplicate is reported before any later field's warning.
  if (!f.Find("txtName")->Check() || !drawingNumberIsFree() || !f.Find("txtMaxCol")->Check() ||
      !f.Find("cboVidUcheta")->Check())
    return false;
  // Only the lives the kind keeps are checked, and those may not be empty.
  if (keepsCalendar(kind())) {
    TFieldBinding* period = f.Find("txtSrokSl");
    // An empty value goes to Warn and a filled one to Check, so a kept life can be neither empty
    // nor malformed. For example, with kind 1 (hours) the service life is not looked at, but the
    // hour life must be filled.
    if (period->IsNull() ? !period->Warn(kWarnYearsMonths) : !period->Check())
      return false;
  }
  if (keepsHours(kind())) {
    TFieldBinding* hours = f.Find("txtResurs");
    if (hours->IsNull() ? !hours->Warn(kWarnNumber) : !hours->Check())
      return false;
  }
  return true;
}

// One look-up of the type's rows by the number, the row itself left out by
// its key; the table's unique constraint stands behind it.
bool TfrmKorShlang::drawingNumberIsFree() {
  auto* name = qobject_cast<QLineEdit*>(Fields().Control("txtName"));
  const QString number = name->text();
  TADODataSet ds;
  ds.SetConnection(&ADOConZim);
  ds.Open("Select Count(*) From KORSHLANG Where TIP_VS = ? And CHERT_NOMER = ? And ID <> ?",
          {CurrentTipVS(), number, IsNew() ? 0 : CurrentId()});
  if (ds.Fields(0).AsInteger() == 0)
    return true;
  Application()->MessageBox("Шланг, черт.номер " + number + " уже есть в базе.", "Внимание!",
                            MB_ICONWARNING);
  name->setFocus();
  return false;
}

void TfrmKorShlang::WriteRecord(TADODataSet& record, bool adding) {
  TSmallAssemblyForm::WriteRecord(record, adding);
  const QString system = cboSystem->currentText().trimmed();
  // An empty system is stored as NULL, which fillSystems also leaves out of the list.
  record.Fields(kSystema).SetValue(system.isEmpty() ? QVariant() : QVariant(system));
  // New places go into the dictionary in the save's transaction.
  record.Fields(kMesta).SetAsString(SavePlaceNames(ADODSMesto, places_->Places()));
  // A life the kind does not keep is cleared even if something was typed into it. For example,
  // kind 0 (calendar) empties the hour column.
  if (!keepsCalendar(kind()))
    record.Fields(kSrokSluzhby).Clear();
  if (!keepsHours(kind()))
    record.Fields(kResurs).Clear();
}

void TfrmKorShlang::SaveUndone() {
  TSmallAssemblyForm::SaveUndone();
  // Places added by the attempt went with its transaction.
  ADODSMesto.CancelBatch();
  // CancelBatch drops the place rows held locally, and Requery then reloads the dictionary as the
  // database holds it.
  ADODSMesto.Requery();
}

} // namespace korvel
