/*
 * Edits, per aircraft type, the trackable works in KOR_OTSL_RABOTY on top of the type book form,
 * which supplies the type bar, grid and bound-field editor. It also keeps a list of objects read
 * from six catalogues of the current type, shown in two combos whose entries pair up by index. The
 * chosen object decides the size of the unit lists, and those two lists mirror each other. On
 * save, Validate rereads the catalogues, finds the chosen object again and keeps it in saving_,
 * which WriteRecord stores together with the operation text.
 */
#include "korotslrab.h"

#include "ui/application.h"
#include "ui/messagebox.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace korvel {
namespace {

// KOR_OTSL_RABOTY by position.
enum Column {
  // Positions in KOR_OTSL_RABOTY; the kind, both object texts and kIdName hold what findObject
  // matches a stored work on.
  kKind = 2,
  kObjectName = 3,
  kObjectChert = 4,
  kPunktRTO = 5,
  kNarabotka = 6,
  kOtslezhivat = 7,
  kOperacia = 8,
  kIdName = 9,
  kEdIzm = 10,
  kTipNarabotki = 11,
  kPredupr = 12,
};

constexpr int kOperaciaLength = 2000; // of its column
constexpr const char* kObject = "grpAgregat";
constexpr const char* kWork = "grpOperacia";
// The stored unit and basis are indices into these lists, and unitText and termText repeat the
// same entries as fixed texts.
const QStringList kUnits = {"часов", "запусков"};
const QStringList kBases = {"после установки на ВС", "СНЭ (ППР при наличии ремонтов)"};

// A text of the object lists and the grid as one line: the kinds' labels
// end in a line feed, an operation may hold several lines.
QString oneLine(QString text) {
  // e.g. "Двигатель\n" becomes "Двигатель", and "a\r\nb" becomes "a  b" with two spaces.
  if (text.endsWith('\n'))
    text.chop(1);
  return text.replace('\n', ' ').replace('\r', ' ');
}

// The unit and basis of a stored work, " ???" for a value outside the lists.
QString unitText(TADODataSet& r) {
  const TField& unit = r.Fields(kEdIzm);
  const qint64 i = unit.IsNull() ? -1 : unit.AsInt64();
  return i == 0 ? " часов" : i == 1 ? " запусков" : " ???";
}

QString termText(TADODataSet& r) {
  const TField& basis = r.Fields(kTipNarabotki);
  const qint64 b = basis.IsNull() ? -1 : basis.AsInt64();
  // e.g. 500 with unit 0 and basis 0 gives "через 500 часов после установки на ВС".
  return "через " + r.Fields(kNarabotka).AsString() + unitText(r) +
         (b == 0   ? " после установки на ВС"
          : b == 1 ? " СНЭ (ППР при наличии ремонтов)"
                   : " ???");
}

std::vector<TGridBlock::Column> columns() {
  using cells::At;
  // Builds a cell function for one column position, with the text flattened by oneLine.
  auto oneLineAt = [](int position) {
    return [position](TADODataSet& r) { return oneLine(r.Fields(position).AsString()); };
  };
  return {
      {"Наименование\rагрегата", 160, oneLineAt(kObjectName), "Название агрегата"},
      {"Чертежный\rномер", 120, oneLineAt(kObjectChert), "Чертежный номер"},
      {"Пункт\rРТО", 70, At(kPunktRTO), "Пункт РТО"},
      {"Сроки\rисполнения", 200, termText, "Выполнить при наработке"},
      {"Предупре-\rждать за", 90,
       [](TADODataSet& r) { return r.Fields(kPredupr).AsString() + unitText(r); },
       "Предупреждать за"},
      // The mark of a tracked work, in title and cells alike.
      {"✓", 24, cells::IndexAt(kOtslezhivat, {"", "✓"}, ""), "Отслеживать отперацию"},
      {"Наименование\rоперации", 260, oneLineAt(kOperacia), "Наименование операции"},
  };
}

// Unit and basis share row 1 with the number in columns 1 and 2; in row 2, columns 1 and 2 are
// filled in BuildClient with the warning unit and a label.
std::vector<FieldDef> fields() {
  return {
      TextField("txtPunktRTO", kPunktRTO, "Пункт РТО")
          .Required()
          .In(kWork, 0)
          .Caption("Пункт РТО:"),
      IntegerField("txtNarabotka", kNarabotka, "Выполнить при наработке", kWarnNumber)
          .Required(kWarnNumber)
          .In(kWork, 1)
          .Caption("Выполнить при наработке:"),
      ChoiceField("cboPriNarEdIzm", kEdIzm, "единицы измерения", kUnits)
          .Required(kWarnChoose)
          .In(kWork, 1, 1),
      ChoiceField("cboPriNarTipNar", kTipNarabotki, "тип наработки", kBases)
          .Required(kWarnChoose)
          .In(kWork, 1, 2),
      IntegerField("txtPredupr", kPredupr, "Начать предупреждать за:", kWarnNumber)
          .Required(kWarnNumber)
          .In(kWork, 2)
          .Caption("Начать предупреждать за:"),
      FlagField("chkOtsled", kOtslezhivat)
          .FlagTexts("да", "нет")
          .In(kWork, 3)
          .Caption("Отслеживать операцию:"),
  };
}

TTypeBookForm::Def definition() {
  TTypeBookForm::Def def;
  def.tag = "frmKorOtslRab";
  def.typeList = "frmKorOtslRab";
  def.caption = "Перечень работ доступных для отслеживания";
  def.headerText = "Перечень работ доступных для отслеживания";
  def.gridName = "GridKorOtslRab";
  def.datasetName = "ADODSKorOtslRab";
  def.table = "KOR_OTSL_RABOTY";
  def.selectSql = "Select * From KOR_OTSL_RABOTY Where TIP_VS = ? Order By ID;";
  // Only rows of the current type are read, and new IDs come from the named generator.
  def.generator = "GEN_KOR_OTSL_RABOTY_ID";
  def.columns = columns();
  def.fields = fields();
  def.editor = Split("PanEditor", Qt::Vertical,
                     {Client(Split("PanDetals", Qt::Horizontal,
                                   {Group("PanLeft", kObject, "Агрегат"),
                                    Client(Group("PanRight", kWork, "Операция"))})),
                      ButtonPanel("PanEdit")});
  def.nameField = "";
  def.cancelName = "cmdCancDel";
  def.canDelete = true;
  return def;
}

} // namespace

TfrmKorOtslRab::TfrmKorOtslRab(TApplication* application)
    : TTypeBookForm(application, definition()) {
  // A dataset of its own for the catalogues, so reading them never moves ADODSTable off the record
  // being shown.
  ADODSTemp.setObjectName("ADODSTemp");
  ADODSTemp.setParent(this);
  ADODSTemp.SetConnection(&ADOConZim);
}

TfrmKorOtslRab::~TfrmKorOtslRab() = default;

QList<TTipVSForm::BarItem> TfrmKorOtslRab::TypeBarItems() const {
  return {{"Работы доступные для отслеживания", false}, {"Типы воздушных судов", true}};
}

QString TfrmKorOtslRab::CaptionFor(const QString& type) const {
  return HeaderFor(type);
}

QString TfrmKorOtslRab::HeaderFor(const QString& type) const {
  return type.isEmpty() ? QStringLiteral("Перечень работ доступных для отслеживания")
                        : "Перечень работ доступных для отслеживания на ВС типа " + type;
}

void TfrmKorOtslRab::BuildClient(QWidget* client) {
  // The base builds the editor first; Layout and EditorRoot are used only after that.
  TTypeBookForm::BuildClient(client);
  TEditorLayout& layout = Layout();
  QWidget* root = EditorRoot();
  auto combo = [&](const char* name) {
    auto* c = new QComboBox(root);
    c->setObjectName(QLatin1String(name));
    return c;
  };
  cboName = combo("cboName");
  cboChertNom = combo("cboChertNom");
  layout.Place(TextField("cboName", -1, QString()).In(kObject, 0).Caption("Наименование:"),
               cboName);
  layout.Place(TextField("cboChertNom", -1, QString()).In(kObject, 1).Caption("Чертежный номер:"),
               cboChertNom);
  // The n-th entries of both lists belong together.
  connect(cboName, &QComboBox::currentIndexChanged, this, [this](int i) { objectChosen(i); });
  connect(cboChertNom, &QComboBox::currentIndexChanged, this, [this](int i) { objectChosen(i); });

  cboPreduprEdIzm = combo("cboPreduprEdIzm");
  layout.Place(TextField("cboPreduprEdIzm", -1, QString()).In(kWork, 2, 1), cboPreduprEdIzm);
  auto* event = new QLabel("до начала события.", root);
  layout.Place(TextField("lblSobitie", -1, QString()).In(kWork, 2, 2), event);
  // Only the first unit list is stored; the second always shows the same.
  cboPriNarEdIzm = qobject_cast<QComboBox*>(Fields().Control("cboPriNarEdIzm"));
  // A unit picked for the term is copied into the warning list with its signals blocked; a pick in
  // the warning list goes back through cboPriNarEdIzm, whose copy is then blocked, so the pair
  // never loops.
  connect(cboPriNarEdIzm, &QComboBox::currentIndexChanged, this, [this](int i) {
    const QSignalBlocker block(cboPreduprEdIzm);
    cboPreduprEdIzm->setCurrentIndex(i);
  });
  connect(cboPreduprEdIzm, &QComboBox::currentIndexChanged, this,
          [this](int i) { cboPriNarEdIzm->setCurrentIndex(i); });

  memOperacia = new QPlainTextEdit(root);
  memOperacia->setObjectName("memOperacia");
  memOperacia->setTabChangesFocus(true);
  // Two lines in view; a longer text scrolls.
  memOperacia->setFixedHeight(memOperacia->fontMetrics().lineSpacing() * 2 +
                              2 * memOperacia->frameWidth() + 8);
  layout.Place(
      TextField("memOperacia", -1, QString()).In(kObject, 2).Caption("Наименование операции:"),
      memOperacia);
  // With nothing chosen yet, only the hours unit is offered.
  fillUnits();
}

std::vector<TfrmKorOtslRab::Object> TfrmKorOtslRab::readObjects() {
  std::vector<Object> objects;
  const QString type = CurrentTipVS();
  if (type.isEmpty())
    return objects;
  auto each = [&](const QString& sql, const std::function<void()>& row) {
    // Closed before and after each statement, so the shared dataset is always left closed.
    ADODSTemp.Close();
    ADODSTemp.Open(sql, {type});
    for (ADODSTemp.First(); !ADODSTemp.Eof(); ADODSTemp.Next())
      row();
    ADODSTemp.Close();
  };
  // The engines, and the gearboxes, of a type are one object each.
  auto joined = [&](const QString& sql, const QString& kind, const QString& label) {
    QStringList names;
    each(sql, [&] { names << ADODSTemp.Fields(0).AsString(); });
    if (!names.isEmpty())
      objects.push_back({kind, label, names.join(", "), 0});
  };
  auto single = [&](const QString& sql, const QString& kind, const QString& label) {
    each(sql, [&] { objects.push_back({kind, label, ADODSTemp.Fields(0).AsString(), 0}); });
  };
  // The order of these reads is the order of entries in both combos.
  joined("Select NAZVANIE_DVIGATELIA From KORDVIG Where TIP_VS = ? "
         "Order By NAZVANIE_DVIGATELIA, ID",
         "DVIGATEL", "Двигатель\n");
  single("Select NAZVANIE From KORVSU Where TIP_VS = ? Order By NAZVANIE, ID", "VSU", "ВСУ\n");
  joined("Select NAZVANIE_REDUCTORA From KORREDUCTOR Where TIP_VS = ? "
         "Order By NAZVANIE_REDUCTORA, ID",
         "REDUCTOR", "Главный редуктор\n");
  // Each hub type is an entry of its own under one fixed label, told apart by drawing number and
  // ID_NAME.
  each("Select CHERT_NOMER, ID_NAME From KOR_VTULKA_NV Where TIP_VS = ? Order By CHERT_NOMER, ID",
       [&] {
         objects.push_back({"VTULKA_NV", "Втулка НВ\n", ADODSTemp.Fields(0).AsString(),
                            ADODSTemp.Fields(1).AsInt64()});
       });
  single("Select NAZVANIE_VINTA From KOR_HVOST_VINT Where TIP_VS = ? Order By NAZVANIE_VINTA, ID",
         "HVOSTOVOY_VINT", "Рулевой винт\n");
  // Only units whose equipment type equals 'ЛАиД' in any letter case (Like with no wildcard) and
  // whose PRINADLEGNOST is 0.
  each("Select NAZVANIE, CHERT_NOMER, ID_NAME From KORAGREGAT Where TIP_VS = ? And "
       "Upper(TIP_OBORUDOVANIA) Like Upper('ЛАиД') And PRINADLEGNOST = 0 "
       "Order By NAZVANIE, CHERT_NOMER, ID",
       [&] {
         objects.push_back({"AGREGAT", ADODSTemp.Fields(0).AsString(),
                            ADODSTemp.Fields(1).AsString(), ADODSTemp.Fields(2).AsInt64()});
       });
  return objects;
}

void TfrmKorOtslRab::TableOpened() {
  // Rereads the objects for the type now current whenever the table is opened.
  objects_ = readObjects();
  fillObjects();
}

void TfrmKorOtslRab::fillObjects() {
  // Signals are blocked, so rebuilding the lists does not run objectChosen; one pass over objects_
  // keeps entry i of each list for object i.
  const QSignalBlocker blockName(cboName);
  const QSignalBlocker blockChert(cboChertNom);
  cboName->clear();
  cboChertNom->clear();
  for (const Object& o : objects_) {
    cboName->addItem(oneLine(o.name));
    cboChertNom->addItem(oneLine(o.chert));
  }
  cboName->setCurrentIndex(-1);
  cboChertNom->setCurrentIndex(-1);
  // Nothing is chosen now, so the unit lists shrink to hours.
  fillUnits();
}

void TfrmKorOtslRab::objectChosen(int index) {
  // Index -1 clears both combos; blocking keeps the two from calling back into each other.
  for (QComboBox* c : {cboName, cboChertNom}) {
    const QSignalBlocker block(c);
    c->setCurrentIndex(index);
  }
  fillUnits();
}

const TfrmKorOtslRab::Object* TfrmKorOtslRab::chosen() const {
  const int i = cboName->currentIndex();
  // Only the name combo decides; an index outside objects_ means nothing is chosen.
  return i >= 0 && i < int(objects_.size()) ? &objects_[size_t(i)] : nullptr;
}

void TfrmKorOtslRab::fillUnits() {
  // An APU counts its starts too; every other object only hours.
  const Object* o = chosen();
  // e.g. an APU gives 2 units, while any other object, or none, gives 1.
  const qsizetype count = o && o->kind == QLatin1String("VSU") ? kUnits.size() : 1;
  const int kept = cboPriNarEdIzm->currentIndex();
  for (QComboBox* c : {cboPriNarEdIzm, cboPreduprEdIzm}) {
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(kUnits.mid(0, count));
    // A kept index the new list lacks is dropped: with starts (1) chosen and then an engine
    // picked, count is 1 and both lists end with nothing chosen.
    c->setCurrentIndex(kept < count ? kept : -1);
  }
}

int TfrmKorOtslRab::findObject(const Object& wanted) const {
  for (size_t i = 0; i < objects_.size(); ++i) {
    const Object& o = objects_[i];
    if (o.kind != wanted.kind)
      continue;
    // One entry stands for all engines (gearboxes) of the type; a hub type
    // or a unit is itself whatever its texts (two hub types may share a
    // drawing number); an APU or a tail rotor by its name.
    if (o.kind == QLatin1String("DVIGATEL") || o.kind == QLatin1String("REDUCTOR"))
      return int(i);
    // A nonzero idName (hub type or unit) is matched on its own; otherwise name and second line
    // must both match, as for an APU or a tail rotor.
    if (wanted.idName != 0 ? o.idName == wanted.idName
                           : o.name == wanted.name && o.chert == wanted.chert)
      return int(i);
  }
  // Returns -1 when the object has left the catalogue or its kind has no entry now.
  return -1;
}

void TfrmKorOtslRab::ShowRecord() {
  TADODataSet& r = ADODSTable;
  const int index = findObject({r.Fields(kKind).AsString(), r.Fields(kObjectName).AsString(),
                                r.Fields(kObjectChert).AsString(), r.Fields(kIdName).AsInt64()});
  // The object is chosen first so that the unit lists already hold an APU's starts entry when the
  // base shows the stored unit; an object no longer listed leaves both combos empty.
  objectChosen(index);
  TTypeBookForm::ShowRecord();
  // The operation is not among the bound fields, so it is shown here.
  memOperacia->setPlainText(r.Fields(kOperacia).AsString());
}

void TfrmKorOtslRab::ClearEdit() {
  TTypeBookForm::ClearEdit();
  objectChosen(-1);
  memOperacia->clear();
}

bool TfrmKorOtslRab::Validate() {
  // Checks run in order: object, bound fields, operation text. Passing this check also means
  // chosen() below is not null, since each combo holds exactly one entry per object.
  if (cboName->currentIndex() < 0 || cboChertNom->currentIndex() < 0) {
    FunOK("агрегат", kWarnChoose);
    cboName->setFocus();
    return false;
  }
  if (!TTypeBookForm::Validate())
    return false;
  if (memOperacia->toPlainText().trimmed().isEmpty()) {
    FunOK("Наименование операции", kWarnFill);
    memOperacia->setFocus();
    return false;
  }
  // Counted in QString characters, against the length of the column.
  if (memOperacia->toPlainText().size() > kOperaciaLength) {
    Application()->MessageBox("Наименование операции длиннее " + QString::number(kOperaciaLength) +
                                  " знаков: сократите его.",
                              "Внимание!", MB_ICONWARNING);
    memOperacia->setFocus();
    return false;
  }
  // The object as its catalogue has it now: one removed meanwhile is not
  // stored as a work on nothing.
  const Object wanted = *chosen();
  objects_ = readObjects();
  const int index = findObject(wanted);
  if (index < 0) {
    fillObjects();
    Application()->MessageBox("Выбранного агрегата больше нет в корвеле этого типа: его удалили "
                              "или изменили. Списки обновлены, выберите агрегат снова.",
                              "Внимание!", MB_ICONWARNING);
    cboName->setFocus();
    return false;
  }
  // The fresh entry is what gets saved, so e.g. the engines' joined names are stored as the
  // catalogue has them now.
  saving_ = objects_[size_t(index)];
  // fillObjects and objectChosen rebuild the unit lists from an empty choice, which loses index 1;
  // an APU with starts would come back with no unit, so the index is kept here and restored after.
  const int unit = cboPriNarEdIzm->currentIndex();
  fillObjects();
  objectChosen(index);
  cboPriNarEdIzm->setCurrentIndex(unit);
  return true;
}

void TfrmKorOtslRab::WriteRecord(TADODataSet& record, bool adding) {
  TTypeBookForm::WriteRecord(record, adding);
  // Object columns come from saving_, not from the combos' flattened text, so stored line feeds
  // are kept.
  record.Fields(kKind).SetAsString(saving_.kind);
  record.Fields(kObjectName).SetAsString(saving_.name);
  record.Fields(kObjectChert).SetAsString(saving_.chert);
  record.Fields(kIdName).SetAsInt64(saving_.idName);
  record.Fields(kOperacia).SetAsString(memOperacia->toPlainText());
}

void TfrmKorOtslRab::EnteredEdit(bool) {
  cboName->setFocus();
}

bool TfrmKorOtslRab::ConfirmDelete() {
  // Deletes only on Yes.
  return Application()->MessageBox("Вы уверены, что необходимо удалить эту операцию?", "Внимание!",
                                   MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace korvel
