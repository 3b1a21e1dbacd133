/*
 * Keeps the rows of one result in a vector with the edits not yet sent, and tells every KeyIndex
 * of each change so lookups stay right. Loading uses append or insertRow, cached edits go through
 * updateRow and deleteRow, and a batch is read with pendingChanges and then ended by acceptChanges
 * or cancelChanges. pending_ counts the rows whose status is not Unchanged, and deleted_ holds
 * removed database rows with their former positions.
 */
#include "rowstore.h"

#include "fieldvalue.h"
#include "writetarget.h"

#include <algorithm>

namespace korvel::db {

RowStore::RowStore(QList<FieldInfo> fields, QString sourceSql)
    : fields_(std::move(fields)), sourceSql_(std::move(sourceSql)) {}

RowStore::~RowStore() = default;

void RowStore::append(Row&& row) {
  insertRow(size(), std::move(row));
}

void RowStore::insertRow(int pos, Row&& row) {
  // Out-of-range positions go to the nearest end: -1 inserts first, size() + 5 appends.
  pos = std::clamp(pos, 0, size());
  if (row.status != RowStatus::Unchanged)
    ++pending_;
  rows_.insert(rows_.begin() + pos, std::move(row));
  // Indexes are told after the row is in place, when every later row has already moved up by one.
  for (const auto& index : indexes_)
    index->inserted(pos);
}

void RowStore::eraseRow(int pos) {
  // Indexes are told while the row is still at pos, before it leaves rows_.
  for (const auto& index : indexes_)
    index->erasing(pos);
  if (rows_[size_t(pos)].status != RowStatus::Unchanged)
    --pending_;
  rows_.erase(rows_.begin() + pos);
}

// Tells the indexes of the fields that are about to change.
void RowStore::changing(int pos, const QList<QVariant>& values) {
  const QList<QVariant>& current = rows_[size_t(pos)].values;
  for (const auto& index : indexes_) {
    const int f = index->field();
    // A field is reported when its value differs or when only its type differs; an equal value
    // leaves that index alone.
    if (!sameValue(current[f], values[f]) || current[f].typeId() != values[f].typeId())
      index->changing(pos, values[f]);
  }
}

void RowStore::writeRow(int pos, const QList<QVariant>& values) {
  // Must run before the assignment, since changing compares against the values still held in
  // rows_.
  changing(pos, values);
  Row& r = rows_[size_t(pos)];
  if (r.status != RowStatus::Unchanged)
    --pending_;
  r.values = values;
  r.original.clear();
  r.status = RowStatus::Unchanged;
}

void RowStore::setValue(int pos, int field, const QVariant& value) {
  Row& r = rows_[size_t(pos)];
  for (const auto& index : indexes_)
    if (index->field() == field)
      index->changing(pos, value);
  r.values[field] = value;
}

void RowStore::updateRow(int pos, const QList<QVariant>& values) {
  Row& r = rows_[size_t(pos)];
  // Only the first edit of an Unchanged row saves original and counts toward pending_; later edits
  // keep that first snapshot, so original stays what the database holds.
  if (r.status == RowStatus::Unchanged) {
    bool changed = false;
    for (qsizetype i = 0; i < values.size() && !changed; ++i)
      changed = !sameValue(values[i], r.values[i]);
    // An update that changes nothing leaves the row Unchanged and out of the batch.
    if (!changed)
      return;
    r.original = r.values;
    r.status = RowStatus::Modified;
    ++pending_;
  }
  changing(pos, values);
  r.values = values;
}

void RowStore::deleteRow(int pos) {
  const Row& r = rows_[size_t(pos)];
  // An Inserted row never reached the database, so it simply goes; any other row is kept with its
  // database values, which for a Modified row are original.
  if (r.status != RowStatus::Inserted) {
    Row gone;
    gone.values = r.databaseValues();
    deleted_.emplace_back(pos, std::move(gone));
  }
  eraseRow(pos);
}

std::vector<PendingChange> RowStore::pendingChanges() const {
  std::vector<PendingChange> changes;
  // The pointers lead into deleted_ and rows_, so the list holds only until the store changes
  // again.
  for (const auto& [pos, r] : deleted_)
    changes.push_back({PendingChange::Delete, &r, -1});
  if (pending_ == 0)
    return changes;
  for (const RowStatus wanted : {RowStatus::Modified, RowStatus::Inserted})
    for (int i = 0; i < size(); ++i)
      if (rows_[size_t(i)].status == wanted)
        changes.push_back(
            {wanted == RowStatus::Modified ? PendingChange::Update : PendingChange::Insert,
             &rows_[size_t(i)], i});
  return changes;
}

void RowStore::acceptChanges() {
  deleted_.clear();
  if (pending_ == 0)
    return;
  for (Row& r : rows_) {
    r.status = RowStatus::Unchanged;
    r.original.clear();
  }
  pending_ = 0;
}

void RowStore::cancelChanges() {
  if (!hasPendingChanges())
    return;
  std::vector<Row> kept;
  kept.reserve(rows_.size());
  for (Row& r : rows_) {
    if (r.status == RowStatus::Inserted)
      continue;
    if (r.status == RowStatus::Modified)
      r.values = std::move(r.original);
    r.original.clear();
    r.status = RowStatus::Unchanged;
    kept.push_back(std::move(r));
  }
  rows_ = std::move(kept);
  // Back to their former places, latest deletion first.
  for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it)
    rows_.insert(rows_.begin() + std::clamp(it->first, 0, size()), std::move(it->second));
  deleted_.clear();
  pending_ = 0;
  // Positions and values changed wholesale without per-row notices, so each index is rebuilt from
  // the rows.
  rebuildIndexes();
}

std::optional<int> RowStore::find(int field, const QVariant& key) {
  if (!KeyIndex::Answers(key))
    return std::nullopt;
  if (!index(field))
    addIndex(field);
  return index(field)->find(key);
}

std::vector<int> RowStore::indexedFields() const {
  std::vector<int> fields;
  for (const auto& index : indexes_)
    fields.push_back(index->field());
  return fields;
}

const KeyIndex* RowStore::index(int field) const {
  for (const auto& index : indexes_)
    if (index->field() == field)
      return index.get();
  return nullptr;
}

void RowStore::addIndex(int field) {
  if (!index(field))
    indexes_.push_back(std::make_unique<KeyIndex>(field, rows_));
}

void RowStore::addIndex(const KeyIndex& same) {
  if (!index(same.field()))
    indexes_.push_back(std::make_unique<KeyIndex>(same, rows_));
}

void RowStore::rebuildIndexes() {
  for (const auto& index : indexes_)
    index->rebuild();
}

} // namespace korvel::db
