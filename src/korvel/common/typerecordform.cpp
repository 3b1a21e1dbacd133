#include "typerecordform.h"

#include "typebookform.h"

#include "ui/exceptionguard.h"
#include "ui/focus.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace korvel {

TTypeRecordForm::TTypeRecordForm(TApplication* application, Def def)
    : TTipVSForm(application, def.tag, def.typeList), def_(std::move(def)), fields_(def_.fields),
      editor_(ADODSTable, ADOConZim, *this,
              {.generator = def_.generator, .editAddsMissing = true}) {
  ADODSTable.setObjectName(def_.datasetName);
  ADODSTable.setParent(this);
  ADODSTable.SetConnection(&ADOConZim);
  ADODSTable.SetLockType(ltBatchOptimistic);
  SetKeyPreview(true);
  // Nothing to change until a type is chosen.
  editor_.SetAvailable([this] { return !CurrentTipVS().isEmpty(); });
}

TTypeRecordForm::~TTypeRecordForm() = default;

void TTypeRecordForm::BuildClient(QWidget* client) {
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  editorRoot_ = layout_.Build(def_.editor, nullptr);
  layout->addWidget(ScrollingPanel("PanScroll", editorRoot_, client));
  fields_.Build(editorRoot_, this,
                [this](const FieldSpec& spec, QWidget* control) { layout_.Place(spec, control); });
  const EditorButtons b = MakeEditorButtons(layout_.Buttons(), false);
  editor_.SetControls({.edit = b.edit,
                       .ok = b.ok,
                       .cancel = b.cancel,
                       .panels = layout_.Groups(),
                       .root = editorRoot_},
                      this);
  editor_.SetBrowseState();
}

QVariantList TTypeRecordForm::SelectValues() const {
  return {CurrentTipVS()};
}

void TTypeRecordForm::WriteKeyColumns(TADODataSet& record) {
  record.Fields(1).SetAsString(CurrentTipVS());
}

void TTypeRecordForm::RefreshForm() {
  SetCaption(CaptionFor(QString()));
  if (editor_.KeepEdit([this] { OpenTable(); }))
    return;
  editor_.SetAdding(false);
  if (def_.refreshChoosesType) {
    ClearEdit();
    editor_.SetBrowseState();
    ReselectTipVS();
    return;
  }
  RebuildTypeBar();
  OpenTable();
  ClearEdit();
  editor_.SetBrowseState();
  ShowRecord();
}

void TTypeRecordForm::TipVSSelected(const QString& type) {
  TTipVSForm::TipVSSelected(type);
  SetCaption(CaptionFor(type));
  OpenTable();
  ClearEdit();
  editor_.SetBrowseState();
  ShowRecord();
}

void TTypeRecordForm::OpenTable() {
  ADODSTable.Close();
  ADODSTable.Open(def_.selectSql, SelectValues());
}

void TTypeRecordForm::ShowRecord() {
  if (!ADODSTable.Active() || ADODSTable.IsEmpty()) {
    ClearEdit();
    return;
  }
  ADODSTable.First();
  editor_.SetCurrentId(ADODSTable.FieldByName("ID").AsInteger());
  fields_.Show(ADODSTable);
}

void TTypeRecordForm::ClearEdit() {
  fields_.Clear();
}

bool TTypeRecordForm::Validate() {
  fields_.Normalise();
  return fields_.Check();
}

void TTypeRecordForm::BeforeWrite() {
  // Read afresh, so a record another window added meanwhile is changed
  // rather than doubled, and one deleted meanwhile is added again.
  OpenTable();
  if (ADODSTable.IsEmpty()) {
    editor_.SetAdding(true);
    return;
  }
  ADODSTable.First();
  editor_.SetAdding(false);
  editor_.SetCurrentId(ADODSTable.FieldByName("ID").AsInteger());
}

void TTypeRecordForm::WriteRecord(TADODataSet& record, bool) {
  WriteKeyColumns(record);
  fields_.Write(record);
}

void TTypeRecordForm::AfterSave() {
  ReselectTipVS();
}

void TTypeRecordForm::Reload() {
  OpenTable();
  ShowRecord();
}

void TTypeRecordForm::EnteredEdit(bool) {
  if (QWidget* focus = fields_.Control(def_.editFocus))
    focus->setFocus();
}

bool TTypeRecordForm::FormKeyDown(int key, Qt::KeyboardModifiers) {
  if (!editor_.IsEditing())
    return false;
  return EnterMovesFocus(editorRoot_, key);
}

} // namespace korvel
