#include "dictionaryform.h"

#include "func.h"

#include "errors.h"
#include "ui/application.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/headercontrol.h"
#include "ui/editpanellayout.h"
#include "ui/exceptionguard.h"
#include "ui/messagebox.h"
#include "ui/panelsize.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace korvel {
namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

} // namespace

TDictionaryForm::TDictionaryForm(TApplication* application, Def def)
    : TKorForm(application, def.tag), def_(std::move(def)), fields_(def_.fields),
      editor_(ADODSTable, ADOConZim, *this,
              {.generator = def_.generator,
               .canDelete = def_.canDelete,
               // The ordering number and the name are checked against what
               // other users save at the same moment inside the save.
               .saveInTransaction = !def_.orderField.isEmpty() || !def_.uniqueColumn.isEmpty()}) {
  setObjectName(QLatin1String(def_.tag));
  ADODSTable.setObjectName(def_.datasetName);
  ADODSTemp.setObjectName("ADODSTemp");
  ADODSReport.setObjectName("ADODSReport");
  // Children of the form, so that they are found by name like its controls
  // (each leaves the form's children when it is destroyed first).
  for (TADODataSet* ds : {&ADODSTable, &ADODSTemp, &ADODSReport}) {
    ds->setParent(this);
    ds->SetConnection(&ADOConZim);
  }
  ADODSTable.SetLockType(ltBatchOptimistic);
  SetMinimiseWhenLeft(!def_.modal);
}

std::function<QString(TADODataSet&)> TDictionaryForm::IndexText(int position, QStringList texts,
                                                                QString otherwise) {
  return cells::IndexAt(position, std::move(texts), std::move(otherwise));
}

std::function<QString(TADODataSet&)> TDictionaryForm::TextAt(int position) {
  return cells::At(position);
}

TDictionaryForm::~TDictionaryForm() = default;

TAdvStringGrid* TDictionaryForm::MainGrid() const {
  return grid_ ? grid_->Grid() : nullptr;
}

void TDictionaryForm::FormCreate() {
  buildWindow();
  BuildEditor(editPanel_);
  TKorForm::FormCreate();
}

void TDictionaryForm::buildWindow() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  grid_ = new TGridBlock(this, {.gridName = def_.gridName,
                                .headerText = def_.headerText,
                                .section = QLatin1String(def_.tag),
                                .columns = def_.columns,
                                .historyTable = def_.table});
  grid_->SetOnRestoreDefaults([this] { FillGrid(); });
  grid_->SetOnSelectRow([this](int row) { editor_.SelectKey(grid_->KeyAt(row)); });
  layout->addWidget(grid_->Header());

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName("Splitter1");
  layout->addWidget(splitter, 1);
  splitter->addWidget(grid_->Grid());

  auto* panBottom = new QWidget(splitter);
  panBottom->setObjectName("PanBottom");
  splitter->addWidget(panBottom);
  SetSplitterClient(splitter, grid_->Grid());

  // The panel keeps the height the user (or the layout keys) gave it. The
  // buttons stand below the fields, or beside them where the panel is too
  // low for that; only a panel too small for either scrolls.
  auto* outer = new QVBoxLayout(panBottom);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(panBottom);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setMinimumHeight(1); // not the height of its scroll bars
  outer->addWidget(scroll);
  auto* content = new QWidget(scroll);
  auto* bottom = new TEditPanelLayout(content);
  bottom->setContentsMargins(4, 2, 4, 2);
  bottom->setSpacing(4);
  editPanel_ = new QWidget(content);
  editPanel_->setObjectName(def_.editPanelName);
  auto* form = new QFormLayout(editPanel_);
  form->setContentsMargins(0, 0, 0, 0);
  form->setVerticalSpacing(2);
  bottom->SetFields(editPanel_);

  TRecordEditor::Controls controls;
  controls.add = makeButton(content, "cmdAdd", "Добавить");
  controls.edit = makeButton(content, "cmdEdit", "Изменить");
  controls.ok = makeButton(content, "cmdOK", "ОК");
  controls.cancel = makeButton(content, def_.canDelete ? "cmdCancDel" : "cmdCancel", "Отмена");
  for (QPushButton* b : {controls.add, controls.edit, controls.ok, controls.cancel})
    bottom->AddButton(b);
  scroll->setWidget(content);
  editPanel_->setEnabled(false);

  controls.panels = {editPanel_};
  controls.grid = grid_->Grid();
  controls.root = this;
  editor_.SetControls(controls, this);
}

void TDictionaryForm::FormResize() {
  if (grid_)
    grid_->Grid()->AutoFitColumns(false);
}

bool TDictionaryForm::IsEditing() const {
  return editor_.IsEditing();
}

bool TDictionaryForm::IsNew() const {
  return editor_.IsNew();
}

int TDictionaryForm::CurrentId() const {
  return editor_.CurrentId();
}

void TDictionaryForm::RefreshForm() {
  SetCaption(def_.caption);
  if (editor_.KeepEdit([this] { OpenTable(); }))
    return;
  editor_.SetAdding(false);
  LoadColumnMenu();
  ClearEdit();
  SetBrowseState();
  OpenTable();
  FillGrid();
  editor_.SetCurrentId(grid_->SelectFirst());
  grid_->Grid()->Select();
}

void TDictionaryForm::LoadColumnMenu() {
  grid_->Columns().LoadColumnMenu();
}

void TDictionaryForm::OpenTable() {
  // Open, the rows are read again in place: when the database cannot be
  // reached they stay as they are, and so does the grid.
  if (ADODSTable.Active() && ADODSTable.CommandText() == def_.selectSql) {
    ADODSTable.Requery();
    return;
  }
  ADODSTable.Close();
  ADODSTable.SetCommandText(def_.selectSql);
  ADODSTable.Open();
}

void TDictionaryForm::FillGrid() {
  grid_->Fill(ADODSTable, ADODSReport);
}

void TDictionaryForm::SetBrowseState() {
  editor_.SetBrowseState();
}

void TDictionaryForm::SetEditState() {
  editor_.SetEditState();
}

void TDictionaryForm::cmdAddClick() {
  editor_.Add();
}

void TDictionaryForm::cmdEditClick() {
  editor_.Edit();
}

void TDictionaryForm::cmdOKClick() {
  SaveRecord();
}

void TDictionaryForm::cmdCancelClick() {
  editor_.CancelOrDelete();
}

bool TDictionaryForm::SaveRecord() {
  return editor_.Ok();
}

// ---- the record-editing hooks ----

std::optional<qint64> TDictionaryForm::largestOrder() {
  ADODSTemp.Close();
  ADODSTemp.Open("SELECT Max(" + def_.table + "." + def_.orderField + ") AS MAX_" +
                 def_.orderField + " FROM " + def_.table + ";");
  const std::optional<qint64> largest =
      ADODSTemp.Fields(0).IsNull() ? std::nullopt : std::optional(ADODSTemp.Fields(0).AsInt64());
  ADODSTemp.Close();
  return largest;
}

bool TDictionaryForm::RetrySave(const Exception& error) {
  // Another user took the number meanwhile: the next attempt reads the
  // largest again.
  const auto* database = dynamic_cast<const EDatabaseError*>(&error);
  return database && database->Fault() == DbFault::Duplicate && !def_.orderField.isEmpty() &&
         database->EngineMessage().contains('"' + def_.table + "_" + def_.orderField + '"');
}

bool TDictionaryForm::SaveRefused(const EDatabaseError& error) {
  // Another user saved the same name after this window's check.
  if (error.Fault() != DbFault::Duplicate || def_.uniqueColumn.isEmpty() ||
      !error.EngineMessage().contains('"' + def_.table + "_" + def_.uniqueColumn + "_NB\""))
    return false;
  QLineEdit* nameEdit = NameEdit();
  Application()->MessageBox(def_.duplicatePrefix + nameEdit->text() + " уже есть в базе.",
                            "Внимание!", MB_ICONWARNING);
  nameEdit->setFocus();
  return true;
}

void TDictionaryForm::EnteredEdit(bool) {
  NameEdit()->setFocus();
}

bool TDictionaryForm::Validate() {
  fields_.Normalise();
  QLineEdit* nameEdit = NameEdit();
  QString name = nameEdit->text().trimmed();
  name.remove(QStringLiteral("№"));
  name.replace('!', '.');
  nameEdit->setText(name);
  if (!CheckFields())
    return false;
  if (isDuplicate(name)) {
    Application()->MessageBox(def_.duplicatePrefix + name + " уже есть в базе.", "Внимание!",
                              MB_ICONWARNING);
    nameEdit->setFocus();
    return false;
  }
  return true;
}

bool TDictionaryForm::isDuplicate(const QString& name) {
  if (def_.uniqueColumn.isEmpty())
    return false;
  // The database answers with at most one row: a stored name equal to the
  // typed one once both lose their blanks (letter case counts). A row being
  // changed leaves out every row named as it is stored, apart from letter
  // case. Names compare with "=", so "_" and "%" in them are only themselves.
  const QString column = def_.uniqueColumn;
  QString compact = name;
  compact.remove(' ');
  QString sql =
      "Select First 1 ID From " + def_.table + " Where Replace(" + column + ", ' ', '') = ?";
  QVariantList values{compact};
  if (!editor_.IsNew()) {
    sql += " And Upper(" + column + ") <> Upper(?)";
    values << ADODSTable.FieldByName(column).AsString();
  }
  ADODSTemp.Close();
  ADODSTemp.Open(sql + ";", values);
  const bool found = !ADODSTemp.IsEmpty();
  ADODSTemp.Close();
  return found;
}

void TDictionaryForm::WriteRecord(TADODataSet& record, bool adding) {
  WriteFields(record, adding);
  // One above the largest number, read inside the save's transaction (the
  // unique index refuses a number another user took meanwhile, and the
  // save is tried again); the first row of an empty table gets 0.
  if (adding && !def_.orderField.isEmpty()) {
    const std::optional<qint64> largest = largestOrder();
    record.FieldByName(def_.orderField).SetAsInt64(largest ? *largest + 1 : 0);
  }
}

void TDictionaryForm::AfterSave() {
  ADODSTable.Requery();
  SetBrowseState();
  ClearEdit();
  FillGrid();
  grid_->Reselect(editor_.CurrentId(), 2);
}

void TDictionaryForm::Reload() {
  ADODSTable.Requery();
  FillGrid();
  if (!ADODSTable.Eof())
    grid_->Reselect(editor_.CurrentId(), 1);
}

bool TDictionaryForm::ConfirmDelete() {
  return Application()->MessageBox(DeleteQuestion(), "Внимание!", MB_YESNO | MB_ICONQUESTION) ==
         IDYES;
}

void TDictionaryForm::AddEditRow(QWidget* panel, const QString& caption, QWidget* control) {
  auto* form = static_cast<QFormLayout*>(panel->layout());
  if (caption.isEmpty()) {
    form->addRow(control);
    return;
  }
  auto* label = new QLabel(caption, panel);
  label->setBuddy(control);
  form->addRow(label, control);
}

bool TDictionaryForm::Warn(QWidget* control, const QString& field, int code) {
  FunOK(field, code);
  control->setFocus();
  return false;
}

// ---- the editor built from Def::fields ----

void TDictionaryForm::BuildEditor(QWidget* panel) {
  fields_.Build(panel, this, [this, panel](const FieldDef& desc, QWidget* control) {
    AddEditRow(panel, desc.caption, control);
  });
}

void TDictionaryForm::ShowRecord() {
  fields_.Show(ADODSTable);
}

void TDictionaryForm::ClearEdit() {
  fields_.Clear();
}

QLineEdit* TDictionaryForm::NameEdit() const {
  return fields_.NameEdit();
}

bool TDictionaryForm::CheckFields() {
  return fields_.Check(ADODSTable);
}

void TDictionaryForm::WriteFields(TADODataSet& record, bool) {
  fields_.Write(record);
}

} // namespace korvel
