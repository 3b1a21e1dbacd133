/*
 * Implements TADODataSet, which holds a whole result in memory. The command text is rewritten to
 * positional placeholders with a parameter list; Open reads every row through loadRows into a
 * RowStore, and attach builds the TField objects and a case-insensitive name index over it.
 * Navigation moves pos_, bof_ and eof_ over the store. Edits go to a separate copy of the row
 * (editRow_); Post writes it through BatchWriter at once and then changes the cache, or in batch
 * mode leaves the change in the store for UpdateBatch. The write target is resolved on the first
 * write and kept with the store.
 */
#include "adodataset.h"

#include "adoconnection.h"
#include "batchwriter.h"
#include "errors.h"
#include "fieldvalue.h"
#include "placeholders.h"
#include "rowloader.h"
#include "rowstore.h"
#include "writetarget.h"

#include <algorithm>

using namespace korvel::db;

namespace {

const QVariant& nullValue() {
  // The shared null that fieldValue hands out by reference when there is no current row.
  static const QVariant null;
  return null;
}

} // namespace

TADODataSet::TADODataSet(QObject* parent) : QObject(parent) {}

TADODataSet::~TADODataSet() = default;

// ---- statement and parameters ----

void TADODataSet::SetCommandText(const QString& sql) {
  // Closing first keeps old rows from outliving the statement that produced them.
  Close();
  commandText_ = sql;
  // With the check off, the text is sent as written and carries no parameters.
  if (paramCheck_) {
    const PlaceholderStatement statement = parsePlaceholders(sql);
    preparedText_ = statement.sql;
    parameters_.Reset(statement.names);
  } else {
    preparedText_ = sql;
    parameters_.Reset({});
  }
}

void TADODataSet::SetParamCheck(bool check) {
  paramCheck_ = check;
  // The current text is prepared again under the new setting.
  SetCommandText(commandText_);
}

TADOConnection& TADODataSet::connection() const {
  if (!connection_)
    throw EDatabaseError(QStringLiteral("The dataset '%1' has no connection.").arg(objectName()));
  return *connection_;
}

int TADODataSet::executeCommand() {
  // The text already has "?" placeholders: values go over by position.
  return connection().Execute(preparedText_, parameters_.BoundValues());
}

// ---- opening and closing ----

void TADODataSet::Open() {
  // An active dataset is not reread here; Requery or Close then Open does that.
  if (Active())
    return;
  // Rows of the last result that a clone still holds are shared, not copied.
  const std::shared_ptr<RowStore> previous = previous_.lock();
  // A store still held by a clone after Close is handed to loadRows, so rows that are unchanged
  // keep their values instead of being read into new copies.
  attach(loadRows(connection(), preparedText_, parameters_.BoundValues(), commandText_,
                  previous.get()));
}

void TADODataSet::Open(const QString& sql, const QVariantList& values) {
  SetCommandText(sql);
  // Values are set whenever the statement has placeholders, even from an empty list.
  if (!values.isEmpty() || parameters_.Count() > 0)
    parameters_.SetValues(values);
  Open();
}

void TADODataSet::attach(std::shared_ptr<RowStore> store) {
  store_ = std::move(store);
  fields_.clear();
  fieldIndex_.clear();
  const QList<FieldInfo>& infos = store_->fields();
  for (int i = 0; i < infos.size(); ++i)
    fields_.emplace_back(new TField(this, i, infos[i].name, infos[i].type));
  // By name, the first of duplicate names wins.
  for (int i = int(infos.size()) - 1; i >= 0; --i)
    fieldIndex_.insert(infos[i].name.toUpper(), i);
  // A newly attached store makes the remembered one pointless.
  previous_.reset();
  state_ = dsBrowse;
  editRow_.reset();
  modified_ = false;
  First();
}

void TADODataSet::Close() {
  state_ = dsInactive;
  // Held weakly, so a later Open can share rows only while a clone keeps the store alive.
  if (store_)
    previous_ = store_;
  store_.reset();
  fields_.clear();
  fieldIndex_.clear();
  editRow_.reset();
  modified_ = false;
  pos_ = -1;
  eof_ = bof_ = true;
}

void TADODataSet::SetActive(bool active) {
  if (active)
    Open();
  else
    Close();
}

void TADODataSet::Requery() {
  checkActive();
  if (!connection_ || commandText_.isEmpty())
    throw EDatabaseError(
        QStringLiteral("The dataset '%1' has no statement to run again.").arg(objectName()));
  // The rows stay as they were if the statement fails; while the new rows
  // are read, those equal to an old one share its values.
  std::shared_ptr<RowStore> store =
      loadRows(connection(), preparedText_, parameters_.BoundValues(), commandText_, store_.get());
  // The resolved write target carries over only when the columns are the same; otherwise it is
  // resolved again on the next write.
  if (store->fields() == store_->fields())
    store->target = store_->target;
  // attach moves the cursor back to the first row; the old position is not kept.
  attach(std::move(store));
}

void TADODataSet::Clone(TADODataSet& source, TLockType lockType) {
  source.checkActive();
  Close();
  connection_ = source.connection_;
  commandText_ = source.commandText_;
  preparedText_ = source.preparedText_;
  paramCheck_ = source.paramCheck_;
  parameters_ = source.parameters_;
  // ltUnspecified keeps the source's lock type.
  lockType_ = lockType == ltUnspecified ? source.lockType_ : lockType;
  // The clone and its source share one RowStore: rows written or batched through either are what
  // the other reads.
  attach(source.store_);
}

// ---- fields ----

TField& TADODataSet::Fields(int index) {
  if (index < 0 || index >= FieldCount())
    throw EDatabaseError(
        QStringLiteral("Field index %1 is out of range (%2 fields).").arg(index).arg(FieldCount()));
  return *fields_[size_t(index)];
}

const TField& TADODataSet::Fields(int index) const {
  return const_cast<TADODataSet*>(this)->Fields(index);
}

TField* TADODataSet::FindField(const QString& name) {
  // Names are matched in upper case, so "name" finds the column NAME.
  const auto it = fieldIndex_.constFind(name.toUpper());
  return it == fieldIndex_.constEnd() ? nullptr : fields_[size_t(*it)].get();
}

TField& TADODataSet::FieldByName(const QString& name) {
  if (TField* f = FindField(name))
    return *f;
  throw EDatabaseError(QStringLiteral("Field '%1' not found.").arg(name));
}

const QVariant& TADODataSet::fieldValue(int index) const {
  // While editing, reads see the unposted values of the edit copy.
  if (editRow_)
    return editRow_->values[index];
  if (!store_ || pos_ < 0 || pos_ >= store_->size())
    return nullValue();
  return store_->row(pos_).values[index];
}

void TADODataSet::setFieldValue(int index, const QVariant& value) {
  if (!editRow_)
    throw EDatabaseError(
        QStringLiteral("The dataset is not being edited: call Edit or Insert first."));
  editRow_->values[index] = value;
  modified_ = true;
}

// ---- navigation ----

void TADODataSet::checkActive() const {
  if (!Active())
    throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset ('%1').")
                             .arg(objectName()));
}

void TADODataSet::checkBrowseMode() {
  checkActive();
  // Moving while editing posts a changed copy and drops an untouched one; a failing Post leaves
  // the edit in progress and the cursor where it was.
  if (editRow_) {
    if (modified_)
      Post();
    else
      Cancel();
  }
}

int TADODataSet::RecordCount() const {
  return store_ ? store_->size() : 0;
}

int TADODataSet::RecNo() const {
  // One-based; 0 for an empty result.
  return RecordCount() == 0 ? 0 : pos_ + 1;
}

void TADODataSet::moveTo(int position) {
  const int count = RecordCount();
  // Out-of-range positions are clamped: moveTo(7) over 5 rows lands on index 4. An empty store
  // gives -1 with both bof_ and eof_ set.
  pos_ = count == 0 ? -1 : std::clamp(position, 0, count - 1);
  eof_ = bof_ = false;
  if (count == 0)
    eof_ = bof_ = true;
}

void TADODataSet::SetRecNo(int recNo) {
  checkBrowseMode();
  moveTo(recNo - 1);
}

void TADODataSet::First() {
  checkBrowseMode();
  moveTo(0);
  // bof_ is set even with rows, so a loop starting at First sees the start.
  bof_ = true;
}

void TADODataSet::Last() {
  checkBrowseMode();
  moveTo(RecordCount() - 1);
  eof_ = true;
}

void TADODataSet::Next() {
  checkBrowseMode();
  // At the last row Next leaves pos_ where it is and only sets eof_.
  if (pos_ + 1 < RecordCount()) {
    ++pos_;
    bof_ = false;
  } else {
    eof_ = true;
  }
}

void TADODataSet::Prior() {
  checkBrowseMode();
  // At the first row Prior leaves pos_ where it is and only sets bof_.
  if (pos_ > 0) {
    --pos_;
    eof_ = false;
  } else {
    bof_ = true;
  }
}

bool TADODataSet::Locate(const QString& fieldName, const QVariant& value, TLocateOptions options) {
  checkBrowseMode();
  const int field = FieldByName(fieldName).Index();
  const bool caseInsensitive = options.testFlag(loCaseInsensitive);
  const bool partial = options.testFlag(loPartialKey);
  int found = -1;
  // A whole value is looked up in the field's index; the rest walk the rows.
  std::optional<int> indexed;
  // Only an exact, case-sensitive value is asked of the store's lookup; when that gives nothing,
  // the rows are walked in order and the first match wins.
  if (!caseInsensitive && !partial)
    indexed = store_->find(field, value);
  if (indexed) {
    found = *indexed;
  } else {
    for (int i = 0; i < store_->size() && found < 0; ++i)
      if (locateMatches(store_->row(i).values[field], value, caseInsensitive, partial))
        found = i;
  }
  if (found < 0)
    return false;
  // A found row clears both bof_ and eof_.
  moveTo(found);
  return true;
}

// ---- editing ----

void TADODataSet::checkWritable() const {
  if (lockType_ == ltReadOnly)
    throw EDatabaseError(
        QStringLiteral("Cannot modify a read-only dataset ('%1').").arg(objectName()));
}

void TADODataSet::startInsert(bool append) {
  // Posting a record still being edited may move the cursor: take the
  // position afterwards.
  checkBrowseMode();
  checkWritable();
  editRow_ = std::make_unique<Row>();
  // A fresh row has one null per field.
  editRow_->values.resize(FieldCount());
  editRow_->status = RowStatus::Inserted;
  // Append, or an empty result, puts the row at the end; Insert puts it before the current row.
  // With 3 rows and the cursor on the second, Insert gives 1, Append 3.
  insertPos_ = append || RecordCount() == 0 ? RecordCount() : pos_;
  state_ = dsInsert;
  modified_ = false;
  eof_ = bof_ = false;
}

void TADODataSet::Insert() {
  startInsert(false);
}
void TADODataSet::Append() {
  startInsert(true);
}

void TADODataSet::Edit() {
  checkActive();
  // Calling Edit during an edit or insert keeps the copy as it is.
  if (editRow_)
    return;
  checkWritable();
  // An empty dataset has no row to edit, so Edit starts an insert.
  if (RecordCount() == 0) {
    Insert();
    return;
  }
  editRow_ = std::make_unique<Row>();
  editRow_->values = store_->row(pos_).values;
  state_ = dsEdit;
  modified_ = false;
}

void TADODataSet::Cancel() {
  if (!editRow_)
    return;
  editRow_.reset();
  state_ = dsBrowse;
  modified_ = false;
  if (RecordCount() == 0)
    eof_ = bof_ = true;
}

void TADODataSet::Post() {
  if (!editRow_)
    return;
  if (state_ == dsEdit) {
    // A row that is not yet in the database, or any row in batch mode, changes only in the store
    // and waits for UpdateBatch.
    if (batchMode() || store_->row(pos_).status == RowStatus::Inserted)
      store_->updateRow(pos_, editRow_->values);
    else
      postEditNow();
  } else if (batchMode()) {
    // The batched row goes into the store marked Inserted and becomes current.
    Row row = std::move(*editRow_);
    row.status = RowStatus::Inserted;
    store_->insertRow(insertPos_, std::move(row));
    pos_ = insertPos_;
  } else {
    postInsertNow();
  }
  editRow_.reset();
  state_ = dsBrowse;
  modified_ = false;
}

// Writes the edited record at once. The cache changes only when the
// database accepted it, so a failure leaves the edit in progress.
void TADODataSet::postEditNow() {
  const Row& current = store_->row(pos_);
  Row change;
  // The change pairs the row's database values with the edited ones for BatchWriter.
  change.original = current.databaseValues();
  change.values = editRow_->values;
  change.status = RowStatus::Modified;
  BatchWriter(connection(), writeTarget()).write({{PendingChange::Update, &change, pos_}});
  store_->writeRow(pos_, editRow_->values);
}

void TADODataSet::postInsertNow() {
  const WriteTarget& target = writeTarget();
  const std::vector<QVariantList> returned =
      BatchWriter(connection(), target).write({{PendingChange::Insert, editRow_.get(), -1}});
  Row row = std::move(*editRow_);
  for (size_t j = 0; j < target.baseFields.size(); ++j)
    row.values[target.baseFields[j]] = returned.front()[qsizetype(j)];
  // The row is already in the database, so it enters the cache unchanged.
  row.status = RowStatus::Unchanged;
  store_->insertRow(insertPos_, std::move(row));
  pos_ = insertPos_;
}

void TADODataSet::Delete() {
  checkActive();
  // Deleting a record being inserted only drops it.
  if (state_ == dsInsert) {
    Cancel();
    return;
  }
  // A pending edit of an existing row is dropped, not posted, before the delete.
  Cancel();
  if (RecordCount() == 0)
    throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset."));
  checkWritable();
  // Rows never written, or any row in batch mode, are removed in the store only; others are
  // deleted in the database first and leave the cache only on success.
  if (batchMode() || store_->row(pos_).status == RowStatus::Inserted) {
    store_->deleteRow(pos_);
  } else {
    BatchWriter(connection(), writeTarget())
        .write({{PendingChange::Delete, &store_->row(pos_), pos_}});
    store_->eraseRow(pos_);
  }
  // Deleting the last of 3 rows at index 2 leaves 2 rows: moveTo clamps to index 1 and eof_ stays
  // set.
  const bool wasLast = pos_ >= RecordCount();
  moveTo(pos_);
  eof_ = eof_ || wasLast;
}

// ---- batches ----

const WriteTarget& TADODataSet::writeTarget() {
  // Resolved once per store and shared with its clones; Requery carries it when the columns match.
  if (!store_->target)
    store_->target = std::make_shared<const WriteTarget>(
        WriteTarget::resolve(connection(), store_->sourceSql(), store_->fields()));
  return *store_->target;
}

int TADODataSet::TextLength(int field) {
  checkActive();
  try {
    const WriteTarget& target = writeTarget();
    // A field outside the target's list reports 0.
    return field >= 0 && size_t(field) < target.textLength.size() ? target.textLength[size_t(field)]
                                                                  : 0;
  } catch (const EConnectionError&) {
    throw;
  } catch (const EDatabaseError&) {
    return 0; // a result of several tables is never written
  }
}

bool TADODataSet::UpdatesPending() const {
  return store_ && store_->hasPendingChanges();
}

void TADODataSet::UpdateBatch() {
  checkBrowseMode();
  flushPending();
}

void TADODataSet::flushPending() {
  // Changes are written in the store's order; the k-th returned list belongs to the k-th insert
  // among them.
  const std::vector<PendingChange> changes = store_->pendingChanges();
  if (changes.empty())
    return;
  const WriteTarget& target = writeTarget();
  const std::vector<QVariantList> returned = BatchWriter(connection(), target).write(changes);
  // Inserted rows learn what the database assigned (keys from triggers).
  size_t k = 0;
  for (const PendingChange& change : changes) {
    if (change.kind != PendingChange::Insert)
      continue;
    for (size_t j = 0; j < target.baseFields.size(); ++j)
      store_->setValue(change.rowIndex, target.baseFields[j], returned[k][qsizetype(j)]);
    ++k;
  }
  // Accepted only after every insert has its database values, so the store's pending changes end
  // up unchanged.
  store_->acceptChanges();
}

void TADODataSet::CancelBatch() {
  checkActive();
  Cancel();
  store_->cancelChanges();
  // The cancelled changes may remove rows, so the position is clamped again.
  moveTo(pos_);
}
