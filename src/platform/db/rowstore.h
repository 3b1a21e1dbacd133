#pragma once
// The rows of an open dataset, held in memory (a client-side cursor), with
// the changes not yet sent to the database. Cursors (a dataset and its
// clones) share one store and keep only their own position.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace korvel::db {

struct WriteTarget;

struct FieldInfo {
  QString name; // the column's name or alias in the result
  QMetaType type;
  QString table; // the table the column comes from; empty for an expression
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

  const QList<FieldInfo>& fields() const { return fields_; }
  // The statement that produced the rows; it names the table written back to.
  const QString& sourceSql() const { return sourceSql_; }

  int size() const { return int(rows_.size()); }
  const Row& row(int i) const { return rows_[size_t(i)]; }
  Row& row(int i) { return rows_[size_t(i)]; }

  // Loading and immediate writes: rows that match the database.
  void append(Row&& row) { rows_.push_back(std::move(row)); }
  void insertRow(int pos, Row&& row);
  void eraseRow(int pos);

  // Cached changes, sent later as one batch.
  void updateRow(int pos, const QList<QVariant>& values);
  void deleteRow(int pos);
  bool hasPendingChanges() const;
  // Deletes first, then updates, then inserts, each in row order.
  std::vector<PendingChange> pendingChanges() const;
  // The batch reached the database: every row now matches it.
  void acceptChanges();
  // Forget the batch: inserted rows go, changed and deleted rows come back.
  void cancelChanges();

  // How rows are written back; resolved on the first write.
  std::shared_ptr<const WriteTarget> target;

private:
  QList<FieldInfo> fields_;
  QString sourceSql_;
  std::vector<Row> rows_;
  std::vector<std::pair<int, Row>> deleted_; // former position, row as in the database
};

} // namespace korvel::db
