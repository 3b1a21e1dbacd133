#include "recordeditor.h"

#include "func.h"

#include "db/adodataset.h"
#include "db/transactionguard.h"
#include "errors.h"
#include "ui/exceptionguard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace korvel {
namespace {

constexpr const char* kKeyField = "ID";

bool hasQuotes(const QString& text) {
  return text.contains('"') || text.contains('\'');
}

QString withoutQuotes(QString text) {
  return text.replace('"', ' ').replace('\'', ' ');
}

} // namespace

void CleanQuotes(QWidget* root) {
  for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
    // A combo box's own line edit is cleaned through the combo box.
    if (!edit->isReadOnly() && !qobject_cast<QComboBox*>(edit->parentWidget()) &&
        hasQuotes(edit->text()))
      edit->setText(withoutQuotes(edit->text()));
  }
  // A list's items are the window's own; only a typed text can hold quotes.
  for (QComboBox* combo : root->findChildren<QComboBox*>()) {
    if (combo->isEditable() && hasQuotes(combo->currentText()))
      combo->setEditText(withoutQuotes(combo->currentText()));
  }
}

TRecordEditor::TRecordEditor(TADODataSet& table, TADOConnection& connection, TRecordHooks& hooks,
                             Options options)
    : table_(table), connection_(connection), hooks_(hooks), options_(std::move(options)) {}

void TRecordEditor::SetControls(Controls controls, QObject* context) {
  controls_ = std::move(controls);
  cancelCaption_ = controls_.cancel->text();
  if (controls_.add)
    connectGuarded(controls_.add, &QPushButton::clicked, context, [this] { Add(); });
  connectGuarded(controls_.edit, &QPushButton::clicked, context, [this] { Edit(); });
  connectGuarded(controls_.ok, &QPushButton::clicked, context, [this] { Ok(); });
  connectGuarded(controls_.cancel, &QPushButton::clicked, context, [this] { CancelOrDelete(); });
}

bool TRecordEditor::canAdd() const {
  return (!available_ || available_()) && (!addAllowed_ || addAllowed_());
}

void TRecordEditor::enable(bool editing) {
  editing_ = editing;
  const bool available = !available_ || available_();
  if (controls_.add)
    controls_.add->setEnabled(!editing && canAdd());
  controls_.edit->setEnabled(!editing && available);
  controls_.ok->setEnabled(editing);
  if (options_.canDelete) {
    controls_.cancel->setEnabled(editing || available);
    controls_.cancel->setText(editing ? "Отменить" : "Удалить");
  } else {
    controls_.cancel->setEnabled(editing);
    controls_.cancel->setText(cancelCaption_);
  }
  for (QWidget* panel : controls_.panels)
    panel->setEnabled(editing);
  if (controls_.grid)
    controls_.grid->setEnabled(!editing);
  hooks_.EditStateChanged(editing);
}

void TRecordEditor::SetBrowseState() {
  enable(false);
}

void TRecordEditor::SetEditState() {
  enable(true);
}

void TRecordEditor::Add() {
  if (!canAdd())
    return;
  if (!table_.Eof())
    currentId_ = table_.FieldByName(kKeyField).AsInteger();
  hooks_.BeforeAdd();
  isNew_ = true;
  hooks_.ClearEdit();
  SetEditState();
  hooks_.EnteredEdit(true);
}

void TRecordEditor::Edit() {
  if ((available_ && !available_()) || (rowShown_ && !rowShown_()))
    return;
  isNew_ = false;
  if (table_.Eof()) {
    if (!options_.editAddsMissing)
      return;
    isNew_ = true;
  } else {
    currentId_ = table_.FieldByName(kKeyField).AsInteger();
  }
  SetEditState();
  hooks_.EnteredEdit(false);
}

bool TRecordEditor::Ok() {
  // The row being changed is the current one for every step below.
  if (!isNew_ && !table_.Locate(kKeyField, currentId_))
    throw Exception("Запись не найдена: её удалили в другом окне.");
  CleanQuotes(controls_.root);
  if (!hooks_.Validate())
    return false;
  hooks_.BeforeWrite();
  if (options_.saveInTransaction)
    writeInTransaction();
  else
    write();
  currentId_ = table_.FieldByName(kKeyField).AsInteger();
  hooks_.AfterSave();
  return true;
}

void TRecordEditor::write() {
  // A save refused earlier left nothing pending (see below); this also drops
  // anything a window left in the cache by other means.
  table_.CancelBatch();
  if (isNew_) {
    table_.Insert();
  } else {
    table_.Locate(kKeyField, currentId_);
    table_.Edit();
  }
  if (!options_.generator.isEmpty()) {
    TField& key = table_.Fields(0);
    if (key.IsNull() || key.AsInt64() == 0)
      key.SetAsInt64(GenId(connection_, options_.generator));
  }
  hooks_.WriteRecord(table_, isNew_);
  table_.Post();
  try {
    table_.UpdateBatch();
  } catch (...) {
    // The database refused the row: nothing stays pending, so Cancel shows
    // the stored values and a retry writes the row once.
    table_.CancelBatch();
    throw;
  }
  isNew_ = false;
}

void TRecordEditor::writeInTransaction() {
  const bool adding = isNew_;
  for (int attempt = 1;; ++attempt) {
    try {
      db::TransactionGuard transaction(connection_);
      write();
      hooks_.WithinSave(table_, adding);
      transaction.commit();
      return;
    } catch (...) {
      // The rollback took the row back out of the database: the edit is
      // what it was before OK, and the rows are read again.
      isNew_ = adding;
      undoAttempt();
      if (attempt == 1 && retryable(std::current_exception()))
        continue;
      throw;
    }
  }
}

void TRecordEditor::undoAttempt() {
  try {
    table_.CancelBatch();
    table_.Requery();
    if (!isNew_)
      table_.Locate(kKeyField, currentId_);
    hooks_.SaveUndone();
  } catch (...) {
    // The failure of the save is the one worth reporting.
  }
}

bool TRecordEditor::retryable(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return hooks_.RetrySave(e);
  } catch (...) {
    return false;
  }
}

void TRecordEditor::Cancel() {
  table_.CancelBatch();
  SetBrowseState();
  hooks_.ClearEdit();
  hooks_.Reload();
}

void TRecordEditor::CancelOrDelete() {
  if (options_.canDelete && !editing_)
    Delete();
  else
    Cancel();
}

void TRecordEditor::Delete() {
  if (hooks_.DeleteInstead())
    return;
  // The row deleted is the one the grid shows selected.
  if (table_.Eof() || currentId_ == 0 || (rowShown_ && !rowShown_()) ||
      !table_.Locate(kKeyField, currentId_))
    return;
  if (!hooks_.ConfirmDelete())
    return;
  table_.Delete();
  try {
    table_.UpdateBatch();
  } catch (...) {
    table_.CancelBatch();
    throw;
  }
  hooks_.Reload();
}

void TRecordEditor::SelectKey(const QString& key) {
  if (table_.Eof() || key.isEmpty())
    return;
  currentId_ = key.toInt();
  if (table_.Locate(kKeyField, currentId_))
    hooks_.ShowRecord();
  else
    hooks_.ClearEdit();
}

bool TRecordEditor::KeepEdit(const std::function<void()>& reopen) {
  if (!editing_)
    return false;
  if (isNew_)
    return true;
  // Changing a row: keep what the user typed, only find the row again.
  reopen();
  return table_.Locate(kKeyField, currentId_);
}

} // namespace korvel
