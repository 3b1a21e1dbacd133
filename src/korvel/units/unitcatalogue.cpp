/*
 * A catalogue book of units for one aircraft type and one belonging, built on TTypeBookForm from a
 * UnitCatalogueDef that bookDef turns into the base form's definition. Building adds the
 * passport's system box, the places, oils, remarks and extension-mode editors, and a footer whose
 * search and view lists choose, through GridRows, which rows the grid shows. A refresh reopens the
 * table, rereads the places dictionary, fills the views from the systems of the rows read, and
 * reselects the previous entry. Saving runs through the hooks Validate, BeforeWrite, WriteRecord
 * and WithinSave. Copies go to other types there, and AfterSave may push the lives down;
 * SaveUndone and RetrySave handle a failed attempt. The free functions at the end build the field,
 * check, panel and mode definitions the catalogues pass in.
 */
#include "unitcatalogue.h"

#include "quotekeyfilter.h"

#include "common/fratipvs.h"
#include "common/func.h"
#include "common/gridexportmenu.h"
#include "common/listintext.h"
#include "common/oilseditor.h"
#include "common/placeseditor.h"
#include "common/prefixcompletion.h"
#include "common/reportrows.h"
#include "common/typedtext.h"

#include "common/moduleapplication.h"
#include "db/adodataset.h"
#include "errors.h"
#include "report/frxreport.h"
#include "shell/system.h"

#include "ui/application.h"
#include "ui/buttongroup.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/buttonededit.h"
#include "ui/controls/edit.h"
#include "ui/controls/listbox.h"
#include "ui/exceptionguard.h"
#include "ui/focus.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel {
namespace {

// The columns a search looks in, by the item of cboSearch.
const char* const kSearchColumns[] = {"NAZVANIE", "CHERT_NOMER", "SYSTEMA"};
// The export entries always close cboReport's list. With two systems the list holds 6 items, and
// the exports start at index 6 - 3 = 3.
constexpr int kExportItems = 3;
// The fewest characters every combo of the editor is sized for, however short or long its items
// are.
constexpr int kComboLetters = 8;

// Where a character stands in the database's order of its texts (the
// WIN1251 code page, byte by byte): the Cyrillic letters and Ё/ё at their
// code-page bytes, the other characters by their code.
int databaseOrder(QChar ch) {
  const char16_t u = ch.unicode();
  if (u < 0x80)
    return u;
  // А..я (0x0410..0x044F) map to 0xC0..0xFF in order, so 'А' gives 0xC0 and 'я' gives 0xFF.
  if (u >= 0x0410 && u <= 0x044F)
    return 0xC0 + (u - 0x0410);
  // Ё is placed at 0xA8, ahead of every other Cyrillic letter; ё at 0xB8.
  if (u == 0x0401)
    return 0xA8;
  if (u == 0x0451)
    return 0xB8;
  // Other characters keep their code below 0x100; above it they are shifted past 0xFF, so they
  // sort after every code-page byte.
  return u < 0x100 ? u : 0x100 + u;
}

// Compares character by character in databaseOrder; a text that is a prefix of the other sorts
// first.
bool databaseLess(const QString& a, const QString& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](QChar x, QChar y) {
    return databaseOrder(x) < databaseOrder(y);
  });
}

// The distinct systems of the rows, as the database would list them: blanks
// at the end do not count, a system of blanks is none.
QStringList systemsOf(TADODataSet& table, int column) {
  TADODataSet rows;
  rows.Clone(table);
  QSet<QString> seen;
  QStringList systems;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    QString system = rows.Fields(column).AsString();
    // "Гидро  " and "Гидро" become one system; a system of blanks only becomes empty and is
    // dropped below.
    while (system.endsWith(u' '))
      system.chop(1);
    // The set keeps each system once, whatever the row order; the order itself comes from the sort
    // that follows.
    if (!system.isEmpty() && !seen.contains(system)) {
      seen.insert(system);
      systems << system;
    }
  }
  // Sorted as the database's ORDER BY would list them, so the views read in the same order as the
  // systems list of fillSystems.
  std::sort(systems.begin(), systems.end(), databaseLess);
  return systems;
}

} // namespace

TTypeBookForm::Def TUnitCatalogueForm::bookDef(const UnitCatalogueDef& d) {
  TTypeBookForm::Def def;
  def.tag = d.tag;
  def.typeList = QLatin1String(d.tag);
  def.caption = d.caption;
  def.headerText = d.headerText;
  def.gridName = d.gridName;
  def.datasetName = d.datasetName;
  def.table = d.table; // its change history
  // The two parameters, type then belonging, are bound from SelectValues, in that order.
  def.selectSql = "Select * From " + d.table +
                  " Where (((TIP_VS)=?) And ((PRINADLEGNOST)=?)) Order By NAZVANIE, CHERT_NOMER;";
  def.generator = d.generator;
  def.typeColumn = d.at.type;
  def.columns = d.columns;
  def.titleHeight = 34;
  def.minColumnWidth = 40;
  // The base form's fields are the passport fields followed by the lives, in the catalogue's own
  // order.
  def.fields = d.passport;
  def.fields.insert(def.fields.end(), d.lives.begin(), d.lives.end());
  def.editor = d.editor;
  def.nameField = "txtName";
  def.cancelName = "cmdCancDel";
  def.canDelete = true;
  def.saveInTransaction = true;
  return def;
}

// The base is built from bookDef(def) before def is moved into def_. numbers_, copies_ and push_
// read def_, so they rely on def_ being declared before them.
TUnitCatalogueForm::TUnitCatalogueForm(TApplication* application, UnitCatalogueDef def)
    : TTypeBookForm(application, bookDef(def)), def_(std::move(def)),
      numbers_(ADOConZim, def_.table, def_.idNameConstraint),
      copies_(ADOConZim, {.table = def_.table,
                          .typePosition = def_.at.type,
                          .idNamePosition = def_.at.idName,
                          .sameColumns = {"CHERT_NOMER", "NAZVANIE", "PRINADLEGNOST"}}),
      push_(ADOConZim, def_.push) {
  ADODSTemp.setObjectName("ADODSTemp");
  ADODSMesto.setObjectName("ADODSMesto");
  ADODSCboSystem.setObjectName("ADODSCboSystem");
  for (TADODataSet* ds : {&ADODSTemp, &ADODSMesto, &ADODSCboSystem}) {
    ds->setParent(this);
    ds->SetConnection(&ADOConZim);
  }
  // Places added while saving stay in the batch until the save's transaction; SaveUndone cancels
  // them.
  ADODSMesto.SetLockType(ltBatchOptimistic);
  // Adding is allowed only to those who may edit names.
  Editor().SetAddAllowed([this] { return CanEditNames(); });
  // A view or a search that shows no unit leaves nothing to edit.
  Editor().SetRowShown([this] { return CurrentId() != 0 && !GridBlock().KeyAt(2).isEmpty(); });
  resize(def_.defaultSize);
}

TUnitCatalogueForm::~TUnitCatalogueForm() = default;

// The access level kept here decides CanEditNames; the report objects are used only by
// printReport.
void TUnitCatalogueForm::SetLoaderObjects(const QString& access, TfrxReport* report,
                                          TADODataSet* reportData) {
  report_ = report;
  reportData_ = reportData;
  access_ = access;
}

bool TUnitCatalogueForm::CanEditNames() const {
  // Any other level, the empty one included, may not add entries or change names or drawing
  // numbers.
  return access_ == QLatin1String("2") || access_ == QLatin1String("3");
}

QString TUnitCatalogueForm::CaptionFor(const QString& type) const {
  // Without a chosen type the caption names no type.
  return type.isEmpty() ? def_.caption : def_.captionWithType + type;
}

QVariantList TUnitCatalogueForm::SelectValues() const {
  // Binds the two parameters of the base select: the current type and this catalogue's belonging.
  return {CurrentTipVS(), def_.belonging};
}

// ---- building ----

void TUnitCatalogueForm::BuildClient(QWidget* client) {
  // The base builds the editor root, the fields and the layout first; the steps below place their
  // controls into them.
  TTypeBookForm::BuildClient(client);
  buildPassport();
  buildSpecialEditors();
  // A long system or oil name does not widen its list beyond the panel.
  for (QComboBox* combo : client->findChildren<QComboBox*>()) {
    // Runs after every combo is built, so cboSystem and the oils' type box are sized too.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(kComboLetters);
  }
  // Set once everything exists; EditStateChanged does nothing before places_ is built.
  Editor().SetBrowseState();
}

void TUnitCatalogueForm::buildPassport() {
  QWidget* root = EditorRoot();
  cboSystem = new QComboBox(root);
  cboSystem->setObjectName("cboSystem");
  cboSystem->setEditable(true);
  // A system typed in is saved from the edit text, not added to the list; the prefix completion
  // below replaces Qt's own completer.
  cboSystem->setInsertPolicy(QComboBox::NoInsert);
  cboSystem->setCompleter(nullptr);
  Layout().Place(
      TextField("cboSystem", -1, QString()).In("grpPassport", 2).Caption("Входитв систему:"),
      cboSystem);
  // The completion offers the combo's current items, and works only while editing with at least
  // one item listed.
  new TPrefixCompletion(
      cboSystem->lineEdit(),
      [this] {
        QStringList names;
        for (int i = 0; i < cboSystem->count(); ++i)
          names << cboSystem->itemText(i);
        return names;
      },
      [this] { return IsEditing() && cboSystem->count() > 0; });
  // Tab goes from the drawing number to the system and then to the equipment type, only where
  // those fields exist.
  if (QWidget* drawing = Fields().Control("txtChertNom")) {
    QWidget::setTabOrder(drawing, cboSystem);
    if (QWidget* equipment = Fields().Control("cboTipOborud"))
      QWidget::setTabOrder(cboSystem, equipment);
  }
  // The quantity's label is named, as the engine catalogue relabels it.
  if (QWidget* quantity = Fields().Control("txtMaxCol")) {
    for (QLabel* label : root->findChildren<QLabel*>())
      if (label->buddy() == quantity)
        label->setObjectName("lblColvo");
  }
  // activated comes only from the user's own choice, so showing a record does not clear the hour
  // fields.
  if (auto* unit = qobject_cast<QComboBox*>(Fields().Control("cboChasPosCaledar")))
    connectGuarded(unit, &QComboBox::activated, this, [this] { cboChasPosCaledarChange(); });

  // The first column of the lives is titled by the unit of measure.
  if (auto* lives = root->findChild<QGroupBox*>("grpResurs")) {
    // The header is a label without a buddy whose text is the first unit's header; if there are
    // several, the last found is used. If there is none, showUnit changes nothing.
    for (QLabel* label : lives->findChildren<QLabel*>())
      if (!def_.units.empty() && label->text() == def_.units.front().header && !label->buddy())
        hoursHeader_ = label;
    chkResUp = new QCheckBox("Обновить ресурсы у всех агрегатов этого типа", lives);
    chkResUp->setObjectName("chkResUp");
    // Under the lives, as wide as they are together.
    if (auto* column = qobject_cast<QVBoxLayout*>(lives->layout()))
      column->insertWidget(1, chkResUp);
    else
      Layout().Place(TextField("chkResUp", -1, QString()).In("grpResurs", 3), chkResUp);
  }
}

void TUnitCatalogueForm::buildSpecialEditors() {
  QWidget* root = EditorRoot();
  // The places editor reads the quantity as typed, and edits only while the book is editing.
  places_ = new TPlacesEditor(
      root, ADODSMesto,
      [this] {
        auto* quantity = qobject_cast<QLineEdit*>(Fields().Control("txtMaxCol"));
        return quantity ? quantity->text() : QString();
      },
      [this] { return IsEditing(); });
  Layout().Place(TextField("lstMesto", -1, QString()).In("grpPlace", 0), places_->lstMesto());
  Layout().Place(TextField("txtMesto", -1, QString()).In("grpPlace", 1), places_->txtMesto());

  oils_ = new TOilsEditor(root);
  oils_->chkMaslo()->setText("Учет наработки масла");
  Layout().Place(TextField("chkMaslo", -1, QString()).In("grpMaslo", 0), oils_->chkMaslo());
  Layout().Place(TextField("lstMaslo", -1, QString()).In("grpMaslo", 1), oils_->lstMaslo());
  Layout().Place(TextField("cboTipMasla", -1, QString()).In("grpMaslo", 2).Caption("Тип масла"),
                 oils_->cboTipMasla());
  // The add button stands beside the oil type, in column 1 of row 2.
  Layout().Place(TextField("cmdAddMaslo", -1, QString()).In("grpMaslo", 2, 1),
                 oils_->cmdAddMaslo());
  Layout().Place(
      TextField("txtZamMasloChas", -1, QString()).In("grpMaslo", 3).Caption("Замена (час.)"),
      oils_->txtZamMasloChas());
  Layout().Place(
      TextField("txtZamMasloMes", -1, QString()).In("grpMaslo", 4).Caption("Замена (мес.)"),
      oils_->txtZamMasloMes());

  memRemarca = new QPlainTextEdit(root);
  memRemarca->setObjectName("memRemarca");
  Layout().Place(TextField("memRemarca", -1, QString()).In("grpRemarca", 0), memRemarca);

  // Each mode's button id is its row, 0 to n-1, and that id is the number ShowRecord and
  // WriteRecord keep in the extension-mode column.
  modes_ = new QButtonGroup(this);
  int row = 0;
  for (const auto& [name, caption] : def_.extensionModes) {
    auto* radio = new QRadioButton(caption, root);
    radio->setObjectName(QLatin1String(name));
    modes_->addButton(radio, row);
    Layout().Place(TextField(name, -1, QString()).In("grpTipProdl", row++), radio);
  }
}

QWidget* TUnitCatalogueForm::BuildGridFooter(QWidget* parent) {
  footer_ = new QWidget(parent);
  footer_->setObjectName("PanSearch");
  auto* row = new QHBoxLayout(footer_);
  row->setContentsMargins(4, 2, 4, 2);
  cboSearch = new QComboBox(footer_);
  cboSearch->setObjectName("cboSearch");
  // The items follow kSearchColumns, index for index.
  cboSearch->addItems({"Название агрегата", "Чертежный номер", "Входит в систему"});
  txtSearch = new TButtonedEdit(footer_);
  txtSearch->setObjectName("txtSearch");
  txtSearch->SetRightButtonImageIndex(TButtonedEdit::DeleteImage);
  TQuoteKeyFilter::Install(txtSearch);
  cboReport = new QComboBox(footer_);
  cboReport->setObjectName("cboReport");
  cmdPrint = new QPushButton("Отчет", footer_);
  cmdPrint->setObjectName("cmdPrint");
  row->addWidget(cboSearch);
  row->addWidget(txtSearch, 1);
  row->addWidget(cboReport, 1);
  row->addWidget(cmdPrint);

  // A new search column clears the text; the textChanged that follows refills the grid.
  connectGuarded(cboSearch, &QComboBox::activated, this, [this] { cboSearchChange(); });
  connectGuarded(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearchChange(); });
  txtSearch->SetOnRightButtonClick([this] { txtSearchRightButtonClick(); });
  connectGuarded(cboReport, &QComboBox::activated, this, [this] { cboReportChange(); });
  connectGuarded(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrintClick(); });
  return footer_;
}

// ---- refresh, type, views, search ----

void TUnitCatalogueForm::RefreshForm() {
  // When KeepEdit returns true the refresh stops here and the edit in progress stays.
  if (Editor().KeepEdit([this] { OpenTable(); }))
    return;
  Editor().SetAdding(false);
  // A search still pending is dropped, so the refreshed grid shows the chosen view.
  searchPending_ = false;
  GridBlock().Columns().LoadColumnMenu();
  oils_->FillTypes(ADOConZim);
  ClearEdit();
  Editor().SetBrowseState();
  SetCaption(CaptionFor(CurrentTipVS()));
  RebuildTypeBar();
  if (TfrTipVS* frame = TypeFrame(); frame && !CurrentTipVS().isEmpty())
    frame->SelectType(CurrentTipVS());
  // The table must be open before TableOpened, which reads the places and the views' systems. The
  // grid is filled from the views, and only then can the previous entry be found in it.
  OpenTable();
  TableOpened();
  FillGrid();
  reselect(CurrentId());
}

void TUnitCatalogueForm::TableOpened() {
  // The views are read from ADODSTable, so this follows every OpenTable.
  openDictionaries();
  // The views are the chosen type's own.
  FillViews();
}

void TUnitCatalogueForm::reselect(int id) {
  TAdvStringGrid* grid = GridBlock().Grid();
  // FindInColumn gives the row holding the key; rows 0 and 1 are titles, so only 2 and above are
  // hits.
  if (id != 0 && grid->FindInColumn(GridBlock().Columns().KeyColumn(), QString::number(id)) >= 2) {
    Editor().SetCurrentId(id);
    GridBlock().Reselect(id, 1);
    return;
  }
  // Otherwise the first row is taken; on an empty grid that gives 0 and the editor is cleared.
  Editor().SetCurrentId(GridBlock().SelectFirst());
  if (CurrentId() == 0)
    ClearEdit();
}

void TUnitCatalogueForm::openDictionaries() {
  ADODSMesto.Close();
  ADODSMesto.Open("Select * From MESTO_USTANOVKI Order By ID;");
}

void TUnitCatalogueForm::fillSystems() {
  const QString typed = cboSystem->currentText();
  ADODSCboSystem.Close();
  // Lists the systems of every type in the table, not just the current one; the text already typed
  // is put back after the list is replaced.
  ADODSCboSystem.Open("SELECT DISTINCT SYSTEMA FROM " + def_.table +
                      " WHERE SYSTEMA<>'' ORDER BY SYSTEMA;");
  QStringList systems;
  for (ADODSCboSystem.First(); !ADODSCboSystem.Eof(); ADODSCboSystem.Next())
    systems << ADODSCboSystem.Fields(0).AsString();
  cboSystem->clear();
  cboSystem->addItems(systems);
  cboSystem->setCurrentIndex(-1);
  cboSystem->setEditText(typed);
}

// The list holds the all-units view at index 0, then the systems from 1, then the three exports.
// With two systems, index 0 is all units, 1 and 2 the systems, and 3 to 5 the exports.
void TUnitCatalogueForm::FillViews() {
  cboReport->clear();
  cboReport->addItem(def_.allUnitsView);
  // The systems of the type's entries, which are read already.
  if (!CurrentTipVS().isEmpty() && ADODSTable.Active())
    cboReport->addItems(systemsOf(ADODSTable, def_.at.system));
  cboReport->addItems({"Экспорт таблицы в MS Word (.rtf)", "Экспорт таблицы в MS Excel (.xls)",
                       "Экспорт таблицы в Acrobat (.pdf)"});
  cboReport->setCurrentIndex(0);
}

TADODataSet* TUnitCatalogueForm::GridRows() {
  // A search is run once: the flag is cleared before reading, so the next fill shows the view
  // again.
  const bool search = searchPending_;
  searchPending_ = false;
  const int view = cboReport ? cboReport->currentIndex() : 0;
  // This is the index of the first export item, so systems are the views from 1 up to it. With
  // count 6 it is 3, and views 1 and 2 are systems. Before the footer exists, both values are 0
  // and every unit is shown.
  const int systems = cboReport ? cboReport->count() - kExportItems : 0;
  ADODSTemp.Close();
  if (search) {
    const QString column =
        QLatin1String(kSearchColumns[std::clamp(cboSearch->currentIndex(), 0, 2)]);
    // The text is bound as typed, untrimmed, and matched in any case. Hits are ordered by the
    // searched column, then by ID.
    ADODSTemp.Open("SELECT * FROM " + def_.table +
                       " WHERE (((TIP_VS)=?) And ((PRINADLEGNOST)=?) And (UPPER(" + column +
                       ") CONTAINING UPPER(?))) ORDER BY " + column + ", ID;",
                   {CurrentTipVS(), def_.belonging, txtSearch->text()});
    return &ADODSTemp;
  }
  if (view >= 1 && view < systems) {
    ADODSTemp.Open("Select * From " + def_.table +
                       " Where (((TIP_VS)=?) And ((PRINADLEGNOST)=?) And ((SYSTEMA)=?)) Order By "
                       "NAZVANIE, CHERT_NOMER;",
                   {CurrentTipVS(), def_.belonging, cboReport->itemText(view)});
    return &ADODSTemp;
  }
  // Every unit of the type: the rows the editor reads already.
  return nullptr;
}

void TUnitCatalogueForm::cboReportChange() {
  // An export item is acted on only by cmdPrint, and a pending search keeps its own rows, so
  // neither refills the grid.
  if (cboReport->currentIndex() >= cboReport->count() - kExportItems || searchPending_)
    return;
  FillGrid();
  Editor().SetCurrentId(GridBlock().SelectFirst());
  if (CurrentId() == 0)
    ClearEdit();
}

void TUnitCatalogueForm::txtSearchChange() {
  // Without a chosen type there is nothing to search.
  if (CurrentTipVS().isEmpty())
    return;
  if (!txtSearch->text().trimmed().isEmpty()) {
    searchPending_ = true;
    // setCurrentIndex does not emit activated, so cboReportChange does not run here. Once the text
    // is emptied, the grid falls back to all units.
    cboReport->setCurrentIndex(0);
  }
  FillGrid();
  Editor().SetCurrentId(GridBlock().SelectFirst());
  if (CurrentId() == 0)
    ClearEdit();
}

void TUnitCatalogueForm::cboSearchChange() {
  txtSearch->clear();
  txtSearch->setFocus();
}

void TUnitCatalogueForm::txtSearchRightButtonClick() {
  txtSearch->clear();
}

// ---- the editor ----

bool TUnitCatalogueForm::calendarOnly() const {
  auto* unit = qobject_cast<QComboBox*>(Fields().Control("cboChasPosCaledar"));
  const int index = unit ? unit->currentIndex() : -1;
  // An unknown index, -1 included, counts as a life in hours.
  return index >= 0 && index < int(def_.units.size()) && def_.units[size_t(index)].calendar;
}

QStringList TUnitCatalogueForm::hourFields() const {
  QStringList names;
  // The hour fields are those checked as hours; they are emptied and disabled when the life is
  // counted by the calendar alone.
  for (const CheckStep& step : def_.lifeChecks)
    if (step.kind == CheckStep::Hours)
      names << QLatin1String(step.field);
  return names;
}

void TUnitCatalogueForm::showUnit(int index) {
  if (!hoursHeader_ || def_.units.empty())
    return;
  const bool known = index >= 0 && index < int(def_.units.size());
  // An unknown unit shows the first unit's header.
  hoursHeader_->setText(known ? def_.units[size_t(index)].header : def_.units.front().header);
}

void TUnitCatalogueForm::cboChasPosCaledarChange() {
  auto* unit = qobject_cast<QComboBox*>(Fields().Control("cboChasPosCaledar"));
  // Connected only where the combo exists, so unit is not null here.
  showUnit(unit->currentIndex());
  const bool calendar = calendarOnly();
  // Changing the unit empties every hour field, so no figure of the old unit is saved under the
  // new one.
  for (const QString& name : hourFields()) {
    QWidget* edit = Fields().Control(name.toLatin1().constData());
    if (auto* line = qobject_cast<QLineEdit*>(edit))
      line->clear();
    if (edit)
      edit->setEnabled(!calendar);
  }
}

int TUnitCatalogueForm::extensionMode() const {
  // -1 when no mode is checked.
  return modes_->checkedId();
}

void TUnitCatalogueForm::ShowRecord() {
  TADODataSet& r = ADODSTable;
  const CatalogueColumns& at = def_.at;
  Fields().Show(r);
  if (auto* equipment = qobject_cast<QComboBox*>(Fields().Control("cboTipOborud")))
    equipment->setCurrentIndex(r.Fields(at.equipment).IsNull()
                                   ? -1
                                   : equipment->findText(r.Fields(at.equipment).AsString()));
  cboSystem->setEditText(r.Fields(at.system).AsString());
  memRemarca->setPlainText(r.Fields(at.remarks).AsString());
  const TField& oilFlag = r.Fields(at.oilFlag);
  // Oils count as tracked only with a non-null, non-zero flag.
  oils_->Show(!oilFlag.IsNull() && oilFlag.AsInt64() != 0, SplitList(r.Fields(at.oils).AsString()));
  places_->SetPlaces(SplitList(r.Fields(at.places).AsString()));
  const TField& mode = r.Fields(at.extensionMode);
  const int last = int(def_.extensionModes.size()) - 1;
  const qint64 m = mode.IsNull() ? -1 : mode.AsInt64();
  // A null or out-of-range mode shows the last one. With three modes a stored 7 shows mode 2.
  CheckButton(*modes_, m >= 0 && m <= last ? int(m) : last);
  auto* unit = qobject_cast<QComboBox*>(Fields().Control("cboChasPosCaledar"));
  showUnit(unit ? unit->currentIndex() : -1);
}

void TUnitCatalogueForm::ClearEdit() {
  Fields().Clear();
  // ClearEdit can be called before buildPassport has made the controls below.
  if (!cboSystem)
    return; // still being built
  cboSystem->setCurrentIndex(-1);
  cboSystem->setEditText(QString());
  memRemarca->clear();
  oils_->Clear();
  places_->Clear();
  CheckButton(*modes_, -1);
  chkResUp->setChecked(false);
  showUnit(-1);
}

void TUnitCatalogueForm::EnteredEdit(bool adding) {
  // The systems list is reread each time editing starts, so systems saved meanwhile are offered.
  fillSystems();
  const bool names = CanEditNames();
  for (const char* name : {"txtName", "txtChertNom"})
    if (QWidget* edit = Fields().Control(name))
      edit->setEnabled(names);
  // Without the right to names, editing starts at the system, since the name is locked.
  QWidget* focus = adding || names ? Fields().Control("txtName") : cboSystem;
  if (focus)
    focus->setFocus();
}

void TUnitCatalogueForm::EditStateChanged(bool editing) {
  if (!places_)
    return; // still being built
  // The places, the oils and the remarks stay readable while browsing.
  for (const char* group : {"grpPlace", "grpMaslo", "grpRemarca"})
    if (auto* box = EditorRoot()->findChild<QGroupBox*>(group))
      box->setEnabled(true);
  places_->SetEditing(editing);
  oils_->SetEditing(editing);
  memRemarca->setReadOnly(!editing);
  // The footer is locked while editing and while no type is chosen, so neither a search nor a view
  // can replace the rows being edited.
  footer_->setEnabled(!editing && !CurrentTipVS().isEmpty());
  const bool names = editing && CanEditNames();
  for (const char* name : {"txtName", "txtChertNom"})
    if (QWidget* edit = Fields().Control(name))
      edit->setEnabled(!editing || names);
  // Hour fields are readable while browsing and disabled while editing a life counted by the
  // calendar alone.
  const bool hours = !editing || !calendarOnly();
  for (const QString& name : hourFields())
    if (QWidget* edit = Fields().Control(name.toLatin1().constData()))
      edit->setEnabled(hours);
}

bool TUnitCatalogueForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // Enter makes a new line in the remarks.
  if (memRemarca && memRemarca->hasFocus())
    return false;
  return TTypeBookForm::FormKeyDown(key, modifiers);
}

// ---- checks and save ----

int TUnitCatalogueForm::quantity() const {
  auto* edit = qobject_cast<QLineEdit*>(Fields().Control("txtMaxCol"));
  // Empty or non-numeric text counts as no pieces, 0.
  return edit ? IntegerFromText(edit->text().trimmed()).value_or(0) : 0;
}

bool TUnitCatalogueForm::check(const CheckStep& step) {
  switch (step.kind) {
  case CheckStep::Field:
    return Fields().Find(step.field)->Check();
  case CheckStep::Hours:
    // A life counted by the calendar alone has no hours to check.
    return calendarOnly() || Fields().Find(step.field)->Check();
  case CheckStep::CalendarNeedsField: {
    TFieldBinding* field = Fields().Find(step.field);
    // In calendar mode the field must hold a value. Otherwise the check's result is that of the
    // warning.
    return !calendarOnly() || !field->IsNull() || field->Warn(kWarnYearsMonths);
  }
  case CheckStep::PlaceCount: {
    const int count = quantity();
    const int listed = int(places_->Places().size());
    // One piece needs no list of places. With quantity 4 and 1 place listed, the warning gets "3"
    // and the quantity is selected for correction.
    if (count < 2 || listed >= count)
      return true;
    FunOK(QString::number(count - listed), kWarnAddPlaces);
    if (auto* edit = qobject_cast<QLineEdit*>(Fields().Control("txtMaxCol"))) {
      edit->setFocus();
      edit->selectAll();
    }
    return false;
  }
  }
  return true;
}

bool TUnitCatalogueForm::Validate() {
  // Fields are normalised first, so every check sees the values that would be written.
  Fields().Normalise();
  for (const char* name : def_.passportChecks)
    if (!Fields().Find(name)->Check())
      return false;
  // Without a piece on the aircraft the entry keeps no lives to check.
  if (quantity() <= 0)
    return true;
  for (const CheckStep& step : def_.lifeChecks)
    if (!check(step))
      return false;
  return true;
}

void TUnitCatalogueForm::BeforeWrite() {
  // A new entry has no earlier copies, so its list stays empty.
  numbers_.Forget();
  // The copies of a changed entry are found as it was before the change:
  // a new name or drawing number would find another unit.
  sameBefore_ = Editor().IsNew() ? QVariantList() : copies_.SameUnit(ADODSTable);
}

void TUnitCatalogueForm::WriteRecord(TADODataSet& r, bool adding) {
  const CatalogueColumns& at = def_.at;
  const bool pieces = quantity() > 0;
  r.Fields(at.type).SetAsString(CurrentTipVS());
  r.Fields(at.belonging).SetAsInteger(def_.belonging);
  for (const FieldDef& desc : def_.passport)
    if (desc.position >= 0)
      Fields().Find(desc.name)->Write(r.Fields(desc.position));
  r.Fields(at.system).SetAsString(cboSystem->currentText().trimmed());
  auto* equipment = qobject_cast<QComboBox*>(Fields().Control("cboTipOborud"));
  r.Fields(at.equipment)
      .SetValue(equipment->currentIndex() < 0 ? QVariant() : equipment->currentText());
  if (adding)
    r.Fields(at.idName).SetAsInteger(numbers_.Next());
  // Where the form offers no chkAll field, the entry is never marked for copying to all types.
  if (at.allTypes >= 0 && !Fields().Find("chkAll"))
    r.Fields(at.allTypes).SetAsInteger(0);
  const QString remarks = memRemarca->toPlainText().trimmed();
  r.Fields(at.remarks).SetValue(remarks.isEmpty() ? QVariant() : remarks);
  r.Fields(at.mark).SetAsInteger(0);
  for (const FieldDef& desc : def_.lives) {
    if (desc.position < 0)
      continue;
    TField& field = r.Fields(desc.position);
    // Without pieces the lives are not kept: flags become 0 and every other value becomes null.
    if (pieces)
      Fields().Find(desc.name)->Write(field);
    else if (desc.kind == FieldKind::Flag)
      field.SetAsInteger(0);
    else
      field.Clear();
  }
  if (pieces) {
    const QStringList oils = oils_->Oils();
    // Oils count as tracked only when the box is ticked and at least one oil is listed.
    const bool tracked = oils_->Tracked() && !oils.isEmpty();
    r.Fields(at.oilFlag).SetAsInteger(tracked ? 1 : 0);
    r.Fields(at.oils).SetValue(tracked ? QVariant(JoinList(oils)) : QVariant());
    // New places go into the dictionary in the same transaction.
    r.Fields(at.places).SetAsString(SavePlaceNames(ADODSMesto, places_->Places()));
    const int mode = extensionMode();
    // With no mode checked, the last one is stored, matching what ShowRecord shows for an unknown
    // value.
    r.Fields(at.extensionMode).SetAsInteger(mode >= 0 ? mode : int(def_.extensionModes.size()) - 1);
  } else {
    // The oil list is kept as it was.
    r.Fields(at.oilFlag).Clear();
    r.Fields(at.places).Clear();
    // Without pieces, mode 0 is stored and the places are cleared.
    r.Fields(at.extensionMode).SetAsInteger(0);
  }
}

void TUnitCatalogueForm::WithinSave(TADODataSet& record, bool added) {
  // A catalogue shared by model keeps the same entry in every type of the model. A new entry is
  // copied into them; an edited one overwrites the copies matched by the values read before the
  // change.
  if (def_.sharedByModel) {
    const QStringList types = copies_.TypesSharingModel(CurrentTipVS(), def_.sharedByModel->table,
                                                        def_.sharedByModel->column);
    if (added)
      copies_.CopyInto(record, types, numbers_);
    else
      copies_.OverwriteCopies(record, sameBefore_, types);
    return;
  }
  const CatalogueColumns& at = def_.at;
  // Otherwise copies go only to the other visible types, and only when the entry is marked for all
  // types.
  if (!def_.copyToAllTypes || at.allTypes < 0 || record.Fields(at.allTypes).IsNull() ||
      record.Fields(at.allTypes).AsInt64() == 0)
    return;
  copies_.CopyInto(record, copies_.OtherVisibleTypes(CurrentTipVS()), numbers_);
}

void TUnitCatalogueForm::SaveUndone() {
  // The failed attempt's numbers are dropped, and the places dictionary is reread without the
  // places added for that attempt.
  numbers_.Forget();
  // Places added by the attempt went with its transaction.
  ADODSMesto.CancelBatch();
  ADODSMesto.Requery();
}

bool TUnitCatalogueForm::RetrySave(const Exception& error) {
  // A save is tried again only when its number was already taken.
  return numbers_.IsTaken(error);
}

void TUnitCatalogueForm::AfterSave() {
  // The id is taken first, because ReselectTipVS rereads the rows.
  const int saved = CurrentId();
  numbers_.Forget();
  // The push reads the saved row, so it is made only when that row is found again.
  if (ADODSTable.Locate("ID", saved))
    offerPush();
  ReselectTipVS();
  Editor().SetBrowseState();
  ClearEdit();
  reselect(saved);
}

void TUnitCatalogueForm::offerPush() {
  TADODataSet& r = ADODSTable;
  const CatalogueColumns& at = def_.at;
  // Only an entry with pieces, with the box ticked, has lives to push; afterwards the box is
  // unticked.
  const bool pieces = !r.Fields(at.quantity).IsNull() && r.Fields(at.quantity).AsInt64() > 0;
  if (!pieces || !chkResUp->isChecked())
    return;
  OfferPush(*Application(), push_, r, r.Fields(at.type).AsString(), r.Fields(at.idName).Value(),
            r.Fields(at.name).AsString() + " " + r.Fields(at.drawing).AsString(),
            "Запись каталога сохранена.");
  Shell::Sleep(100);
  Shell::Beep();
  chkResUp->setChecked(false);
  Application()->MessageBox("Выполнено.", "Внимание!", MB_ICONINFORMATION);
}

// ---- delete ----

bool TUnitCatalogueForm::ConfirmDelete() {
  TADODataSet& r = ADODSTable;
  const CatalogueColumns& at = def_.at;
  // The entry holding the largest number is never deleted.
  if (numbers_.IsLargest(r.Fields(at.idName).Value())) {
    Application()->MessageBox("Этот агрегат удалить нельзя.", "Внимание!", MB_ICONINFORMATION);
    return false;
  }
  if (Application()->MessageBox("Вы уверены, что необходимо удалить\r" +
                                    r.Fields(at.name).AsString() + " " +
                                    r.Fields(at.drawing).AsString() + "?",
                                "Внимание!", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  // Read once by Reload after the deletion.
  deleted_ = true;
  return true;
}

void TUnitCatalogueForm::Reload() {
  if (!deleted_) {
    TTypeBookForm::Reload();
    return;
  }
  deleted_ = false;
  // After a deletion there is no entry to return to: the type is reselected with none current.
  Editor().SetCurrentId(0);
  ReselectTipVS();
}

// ---- print and export ----

void TUnitCatalogueForm::cmdPrintClick() {
  const int view = cboReport->currentIndex();
  const int firstExport = cboReport->count() - kExportItems;
  // The first export item calls the Word export, the second the Excel export, and any later one
  // the third item, the .pdf export.
  if (view >= firstExport) {
    auto* menu = findChild<TGridExportMenu*>();
    switch (view - firstExport) {
    case 0:
      menu->MSWordrtf1Click();
      break;
    case 1:
      menu->MSExcelxls1Click();
      break;
    default:
      menu->MenuItem1Click();
      break;
    }
    return;
  }
  printReport();
}

std::vector<QStringList> TUnitCatalogueForm::ReportRows() {
  TAdvStringGrid* grid = GridBlock().Grid();
  TGridColumns& columns = GridBlock().Columns();
  std::vector<int> at;
  at.reserve(size_t(columns.Count()));
  // Column k of the report is read from the grid column at that position, wherever it was moved.
  for (int k = 0; k < columns.Count(); ++k)
    at.push_back(columns.Position(k));
  ReportRowSource source;
  source.type = CurrentTipVS();
  source.belonging = def_.belongingLabel;
  source.title = cboReport->currentText() + " (" + CurrentTipVS() + ")";
  std::vector<QStringList> rows;
  rows.reserve(size_t(std::max(grid->RowCount() - 2, 0)));
  // Rows 0 and 1 are titles. Each data row is given to the catalogue's reportRow through
  // source.text, which reads row r and is valid only during that call.
  for (int r = 2; r < grid->RowCount(); ++r) {
    source.text = [&](int k) { return grid->Cells(at[size_t(k)], r); };
    rows.push_back(def_.reportRow(source));
  }
  return rows;
}

void TUnitCatalogueForm::printReport() {
  PrintReportRows(report_, reportData_, def_.reportTable, ReportRows(), QLatin1String(def_.tag));
}

namespace {

// One life's extension: its hours and years, the stage in hours and the
// stage in years (from and to), at five columns from offset past the first
// extension column.
struct ExtensionStage {
  // The group box that holds the five fields.
  const char* group;
  const char* life; // of the warnings: "Назначенный"
  const char* hours;
  const char* years;
  const char* stageHours;
  const char* stageFrom;
  const char* stageTo;
  // The two stages sit side by side after the first column: between overhauls at offset 0,
  // assigned at 5. With first 40 they take 40..44 and 45..49.
  int offset;
};

void addStage(std::vector<FieldDef>& fields, const ExtensionStage& e, int first,
              const QString& hoursLabel) {
  const QString life = QString::fromUtf8(e.life);
  const QString stages = "Этапы продления (" + life + " - ";
  // Five columns in turn: hours at at, years at at+1, stage hours at at+2, stage from at at+3 and
  // stage to at at+4.
  const int at = first + e.offset;
  fields.push_back(
      IntegerField(e.hours, at, hoursLabel, kWarnNumber).In(e.group, 0, 0).Suffix("ч/п"));
  fields.push_back(
      YearsMonthsField(e.years, at + 1, "Продление - " + life + " (лет)", kWarnYearsMonths)
          .MonthsLabel("Продление - " + life + " до (лет)")
          .In(e.group, 0, 1)
          .Suffix("лет"));
  fields.push_back(IntegerField(e.stageHours, at + 2, stages + "ресурс)", kWarnNumber)
                       .In(e.group, 1, 0)
                       .Suffix("ч/п"));
  fields.push_back(YearsMonthsField(e.stageFrom, at + 3, stages + "срок службы)", kWarnYearsMonths)
                       .In(e.group, 2, 0)
                       .Suffix("..."));
  fields.push_back(YearsMonthsField(e.stageTo, at + 4, stages + "срок службы)", kWarnYearsMonths)
                       .In(e.group, 2, 1)
                       .Suffix("лет"));
}

const ExtensionStage kAssignedStage = {
    "grpProdlNazn",     "Назначенный",       "txtProdlNazChas",   "txtProdlNazLet",
    "txtNazEtapResurs", "txtNazEtapSrokMin", "txtNazEtapSrokMax", 5};
const ExtensionStage kBetweenOverhaulsStage = {
    "grpProdlMeg",      "Межремонтный",      "txtProdlMegChas",   "txtProdlMegLet",
    "txtMegEtapResurs", "txtMegEtapSrokMin", "txtMegEtapSrokMax", 0};

} // namespace

std::vector<FieldDef> ExtensionFields(int first, const QString& megremHoursLabel) {
  std::vector<FieldDef> fields;
  // The assigned stage is listed first, though its columns come after those of the
  // between-overhauls stage.
  addStage(fields, kAssignedStage, first, "Продление - Назначенный (часов)");
  addStage(fields, kBetweenOverhaulsStage, first, megremHoursLabel);
  return fields;
}

// Every extension field is checked: a number too large for its column would
// be lost without a word.
std::vector<CheckStep> ExtensionChecks() {
  std::vector<CheckStep> steps;
  // Ten steps, between overhauls first, each field a plain Field check.
  for (const ExtensionStage& e : {kBetweenOverhaulsStage, kAssignedStage})
    for (const char* field : {e.hours, e.years, e.stageHours, e.stageFrom, e.stageTo})
      steps.push_back({CheckStep::Field, field});
  return steps;
}

std::vector<FieldDef> PassportFields(int namePosition, int drawingPosition) {
  return {
      TextField("txtName", namePosition, "Название агрегата")
          .Required()
          .In(kPassportGroup, 0)
          .Caption("Название агрегата:"),
      TextField("txtChertNom", drawingPosition, "Чертежный номер")
          .Required()
          .In(kPassportGroup, 1)
          .Caption("Чертежный номер:"),
      ChoiceField("cboTipOborud", -1, "Тип оборудования", {"АиРЭО", "ЛАиД"})
          .Required(kWarnChoose)
          .In(kPassportGroup, 3)
          .Caption("Тип обрудования:"),
  };
}

PanelDef CatalogueEditor(const QStringList& lifeUnits) {
  // The row captions of the two extension groups.
  const QStringList extension = {"Назначенный:", "Этапы (ресурс):", "Этапы (срок службы):"};
  const QStringList megExtension = {"Межремонтный:", "Этапы (ресурс):", "Этапы (срок службы):"};
  return Split("PanEditor", Qt::Horizontal,
               {Split("PanLeft", Qt::Vertical,
                      {Group("PanLeftTop", kPassportGroup, "Паспортные сведения"),
                       Client(LivesBlock("PanResurs", kLivesGroup, "Ресурсы агрегата", lifeUnits)),
                       Group("PanOsobye", "grpOsobye", "Особые отметки")}),
                Client(Split("PanCenter", Qt::Vertical,
                             {Group("PanPlace", "grpPlace", "Возможные места установки"),
                              Client(Group("PanMaslo", "grpMaslo", QString())),
                              Group("PanRemarca", "grpRemarca", "Примечания")})),
                // The buttons on top: always in sight, however small the editor.
                Split("PanRight", Qt::Vertical,
                      {ButtonPanel("PanEdit"),
                       Group("PanRightTop", kAssignedStage.group,
                             "Возможности продления назначенного ресурса", extension),
                       Client(Group("PanProdlMeg", kBetweenOverhaulsStage.group,
                                    "Возможности продления межремонтного ресурса", megExtension)),
                       Group("PanTipProdl", "grpTipProdl", "Возможности продления ресурсов")})});
}

std::vector<std::pair<const char*, QString>> ExtensionModes(const QString& inUnit) {
  // Mode ids follow this order, 0 to 2, so rbNone is the one shown and stored when no valid mode
  // is known.
  return {{"rbPlaner", inUnit},
          {"rbIndivid", "Только индивидуальное продление ресурсов"},
          {"rbNone", "Продление ресурсов невозможно"}};
}

} // namespace korvel
