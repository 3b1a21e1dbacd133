#include "rowstore.h"

#include "fieldvalue.h"

#include <algorithm>

namespace korvel::db {

RowStore::RowStore(QList<FieldInfo> fields, QString sourceSql)
    : fields_(std::move(fields)), sourceSql_(std::move(sourceSql)) {}

void RowStore::insertRow(int pos, Row&& row) {
  rows_.insert(rows_.begin() + std::clamp(pos, 0, size()), std::move(row));
}

void RowStore::eraseRow(int pos) {
  rows_.erase(rows_.begin() + pos);
}

void RowStore::updateRow(int pos, const QList<QVariant>& values) {
  Row& r = row(pos);
  if (r.status == RowStatus::Unchanged) {
    bool changed = false;
    for (qsizetype i = 0; i < values.size() && !changed; ++i)
      changed = !sameValue(values[i], r.values[i]);
    if (!changed)
      return;
    r.original = r.values;
    r.status = RowStatus::Modified;
  }
  r.values = values;
}

void RowStore::deleteRow(int pos) {
  Row& r = row(pos);
  if (r.status != RowStatus::Inserted) {
    Row gone;
    gone.values = r.databaseValues();
    deleted_.emplace_back(pos, std::move(gone));
  }
  eraseRow(pos);
}

bool RowStore::hasPendingChanges() const {
  return !deleted_.empty() || std::any_of(rows_.begin(), rows_.end(), [](const Row& r) {
    return r.status != RowStatus::Unchanged;
  });
}

std::vector<PendingChange> RowStore::pendingChanges() const {
  std::vector<PendingChange> changes;
  for (const auto& [pos, r] : deleted_)
    changes.push_back({PendingChange::Delete, &r, -1});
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
  for (Row& r : rows_) {
    r.status = RowStatus::Unchanged;
    r.original.clear();
  }
}

void RowStore::cancelChanges() {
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
    insertRow(it->first, std::move(it->second));
  deleted_.clear();
}

} // namespace korvel::db
