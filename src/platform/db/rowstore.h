#pragma once
// The rows of an open dataset, held in memory (a client-side cursor), with
// the changes not yet sent to the database. Cursors (a dataset and its
// clones) share one store and keep only their own position.
//
// Rows change only through the store, so that the indexes of field values
// (see keyindex.h) stay in step with every insert, delete and change. A
// row's values are an implicitly shared list: rows read again unchanged
// share it with the rows they replace instead of holding a second copy.

#include "keyindex.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::db {

struct WriteTarget;

struct FieldInfo {
  QString name; // the column's name or alias in the result
  QMetaType type;
  QString table; // the table the column comes from; empty for an expression

  bool operator==(const FieldInfo& other) const {
    return name == other.name && type == other.type && table == other.table;
  }
};

enum class RowStatus : quint8 { Unchanged, Inserted, Modified };

struct Row {
  QList<QVariant> values;
  QList<QVariant> original; // the database's values of a Modified row
  RowStatus status = RowStatus::Unchanged;

  // The values the database holds for this row (what identifies it there).
  const QList<QVariant>& databaseValues() const {
    return status == RowStatus::Modified ? original : values;
  }
};

struct PendingChange {
  enum Kind { Delete, Update, Insert };
  Kind kind;
  const Row* row;
  int rowIndex; // position in the store; -1 for a deleted row
};

class RowStore {
public:
  RowStore(QList<FieldInfo> fields, QString sourceSql);
  RowStore(const RowStore&) = delete; // the indexes refer to its rows
  RowStore& operator=(const RowStore&) = delete;
  ~RowStore();

  const QList<FieldInfo>& fields() const { return fields_; }
  // The statement that produced the rows; it names the table written back to.
  const QString& sourceSql() const { return sourceSql_; }

  int size() const { return int(rows_.size()); }
  const Row& row(int i) const { return rows_[size_t(i)]; }

  // Loading and immediate writes: rows that match the database.
  void reserve(int rows) { rows_.reserve(size_t(rows)); }
  void append(Row&& row);
  void insertRow(int pos, Row&& row);
  void eraseRow(int pos);
  // The database accepted these values for the row at pos.
  void writeRow(int pos, const QList<QVariant>& values);
  // The database assigned a value to a field of a written row (a key from a
  // trigger).
  void setValue(int pos, int field, const QVariant& value);

  // Cached changes, sent later as one batch.
  void updateRow(int pos, const QList<QVariant>& values);
  void deleteRow(int pos);
  bool hasPendingChanges() const { return pending_ > 0 || !deleted_.empty(); }
  // Deletes first, then updates, then inserts, each in row order.
  std::vector<PendingChange> pendingChanges() const;
  // The batch reached the database: every row now matches it.
  void acceptChanges();
  // Forget the batch: inserted rows go, changed and deleted rows come back.
  void cancelChanges();

  // The first row whose field matches key as a whole value (Locate without
  // options): its position, or -1. The field's index is made on first use
  // and kept from then on; nullopt when the index cannot answer for this
  // key or these values, and the rows must be searched one by one.
  std::optional<int> find(int field, const QVariant& key);
  // The fields indexed so far, and the index of one of them (or nullptr).
  std::vector<int> indexedFields() const;
  const KeyIndex* index(int field) const;
  void addIndex(int field);
  // An index like same, whose field holds here what it held in same's rows,
  // position by position.
  void addIndex(const KeyIndex& same);

  // How rows are written back; resolved on the first write.
  std::shared_ptr<const WriteTarget> target;

private:
  void changing(int pos, const QList<QVariant>& values);
  void rebuildIndexes();

  QList<FieldInfo> fields_;
  QString sourceSql_;
  std::vector<Row> rows_;
  std::vector<std::pair<int, Row>> deleted_; // former position, row as in the database
  int pending_ = 0;                          // rows inserted or changed, not yet sent
  std::vector<std::unique_ptr<KeyIndex>> indexes_;
};

} // namespace korvel::db
