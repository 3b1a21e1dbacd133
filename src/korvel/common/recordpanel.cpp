/*
 * Edits a window's single row through a TRecordEditor, for which the panel itself is the hooks.
 * The Owner supplies the select parameters, the key columns, extra checks and edit permission.
 * Build must run before editing, since it hands the editor its buttons and groups. Edit on an
 * empty table adds the row.
 */
#include "recordpanel.h"

#include "typebookform.h"

#include "ui/focus.h"

namespace korvel {

TRecordPanel::TRecordPanel(QWidget* form, TADOConnection& connection, Owner& owner, Def def)
    : QObject(form), def_(std::move(def)), owner_(owner), form_(form), fields_(def_.fields),
      editor_(table_, connection, *this, {.generator = def_.generator, .editAddsMissing = true}) {
  table_.setObjectName(def_.datasetName);
  // A child of the form, found by name like its controls.
  table_.setParent(form);
  table_.SetConnection(&connection);
  // Changes stay cached until the editor's UpdateBatch writes them.
  table_.SetLockType(ltBatchOptimistic);
  editor_.SetAvailable([this] { return owner_.CanEdit(); });
}

TRecordPanel::~TRecordPanel() {
  // The dataset is the form's child only to be found by name; it is ours.
  table_.setParent(nullptr);
}

QWidget* TRecordPanel::Build(QWidget* parent, const char* scrollName) {
  root_ = layout_.Build(def_.editor, nullptr);
  QWidget* scroll = ScrollingPanel(scrollName, root_, parent);
  fields_.Build(root_, form_,
                [this](const FieldDef& desc, QWidget* control) { layout_.Place(desc, control); });
  const EditorButtons b = MakeEditorButtons(layout_.Buttons(), false);
  editor_.SetControls(
      {.edit = b.edit, .ok = b.ok, .cancel = b.cancel, .panels = layout_.Groups(), .root = root_},
      form_);
  editor_.SetBrowseState();
  return scroll;
}

void TRecordPanel::OpenTable() {
  table_.Close();
  table_.Open(def_.selectSql, owner_.SelectValues());
}

void TRecordPanel::ShowRecord() {
  // No open table or no row: the editor is emptied and the owner is told there is no record.
  if (!table_.Active() || table_.IsEmpty()) {
    ClearEdit();
    owner_.RecordShown(nullptr);
    return;
  }
  // Only the first row is shown; its ID is kept for the write to locate.
  table_.First();
  editor_.SetCurrentId(table_.FieldByName("ID").AsInteger());
  fields_.Show(table_);
  owner_.RecordShown(&table_);
}

void TRecordPanel::ClearEdit() {
  fields_.Clear();
}

void TRecordPanel::Reload() {
  OpenTable();
  ShowRecord();
}

bool TRecordPanel::KeyDown(int key) {
  // Enter moves the focus only while editing.
  return editor_.IsEditing() && EnterMovesFocus(root_, key);
}

bool TRecordPanel::Validate() {
  // Values are normalised before they are checked, so the checks see what will be written.
  fields_.Normalise();
  return fields_.Check(table_) && owner_.ExtraChecks();
}

void TRecordPanel::BeforeWrite() {
  // The row is read again just before writing, so insert or update is decided on the current
  // database. If another window added the row meanwhile, it is updated, not added twice.
  OpenTable();
  if (table_.IsEmpty()) {
    editor_.SetAdding(true);
    return;
  }
  table_.First();
  editor_.SetAdding(false);
  editor_.SetCurrentId(table_.FieldByName("ID").AsInteger());
}

void TRecordPanel::WriteRecord(TADODataSet& record, bool adding) {
  fields_.Write(record);
  owner_.WriteKeyColumns(record, adding);
}

void TRecordPanel::AfterSave() {
  owner_.AfterSave();
}

void TRecordPanel::EnteredEdit(bool) {
  // A missing control for editFocus leaves the focus where it is.
  if (QWidget* focus = fields_.Control(def_.editFocus))
    focus->setFocus();
  owner_.EnteredEdit();
}

} // namespace korvel
