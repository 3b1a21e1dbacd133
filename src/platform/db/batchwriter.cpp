/*
 * Sends cached changes under one TransactionGuard: write creates a Batch and turns each change, in
 * order, into an INSERT, UPDATE or DELETE on target_.table. Batch builds each statement's text
 * from the WriteTarget's column names and the row's values, reuses a prepared query with the same
 * text, and runs it with bound values. Updates and deletes find their row through the key fields
 * and must touch exactly one row. write commits only after every change has run.
 */
#include "batchwriter.h"

#include "adoconnection.h"
#include "errors.h"
#include "fieldvalue.h"
#include "sqlerror.h"
#include "statementrunner.h"
#include "transactionguard.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace korvel::db {
namespace {

// Makes a delimited identifier by doubling inner double quotes, e.g. my"col becomes "my""col".
QString quoted(const QString& name) {
  return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

// One batch: the statements it prepared, reused for rows of the same shape.
class Batch {
public:
  Batch(TADOConnection& connection, const WriteTarget& target)
      : connection_(connection), target_(target) {}

  QVariantList insert(const Row& row) {
    QStringList columns;
    QVariantList values;
    // Only writable base fields holding a non-null value are sent, so a field explicitly set to
    // null is left to the table's default like an unset one.
    for (int f : target_.baseFields) {
      if (target_.writable[size_t(f)] && !row.values[f].isNull()) {
        columns.append(quoted(target_.column[size_t(f)]));
        values.append(row.values[f]);
      }
    }
    QString sql = QStringLiteral("INSERT INTO ") + quoted(target_.table);
    if (columns.isEmpty())
      sql += QStringLiteral(" DEFAULT VALUES");
    else
      sql += QStringLiteral(" (%1) VALUES (%2)")
                 .arg(columns.join(QLatin1String(", ")),
                      QStringList(columns.size(), QStringLiteral("?")).join(QLatin1String(", ")));
    // The RETURNING list covers every base field, writable or not, in baseFields order, so the
    // returned list lines up with target_.baseFields.
    QStringList returned;
    for (int f : target_.baseFields)
      returned.append(quoted(target_.column[size_t(f)]));
    sql += QStringLiteral(" RETURNING ") + returned.join(QLatin1String(", "));

    QSqlQuery& q = run(sql, values);
    // No returned row: a driver error is raised as such; otherwise a plain EDatabaseError reports
    // the missing row.
    if (!q.next()) {
      if (q.lastError().isValid())
        throwDatabaseError(q.lastError(), sql, connection_);
      throw EDatabaseError(QStringLiteral("The inserted row was not returned."), sql);
    }
    QVariantList result;
    for (qsizetype i = 0; i < returned.size(); ++i)
      result.append(q.value(int(i)));
    return result;
  }

  void update(const Row& row) {
    QStringList assignments;
    QVariantList values;
    for (int f : target_.baseFields) {
      // Only writable columns whose value differs from the one originally read are assigned.
      if (target_.writable[size_t(f)] && !sameValue(row.original[f], row.values[f])) {
        assignments.append(quoted(target_.column[size_t(f)]) + QStringLiteral(" = ?"));
        values.append(row.values[f]);
      }
    }
    if (assignments.isEmpty())
      return; // only calculated columns changed
    QString sql = QStringLiteral("UPDATE %1 SET %2")
                      .arg(quoted(target_.table), assignments.join(QLatin1String(", ")));
    // The WHERE values are appended after the SET values, matching the placeholder order, e.g. SET
    // "A" = ? WHERE "ID" = ? binds [new A, ID].
    sql += whereClause(row.original, &values);
    expectOneRow(run(sql, values), sql, "change");
  }

  void remove(const Row& row) {
    QVariantList values;
    const QString sql = QStringLiteral("DELETE FROM ") + quoted(target_.table) +
                        whereClause(row.databaseValues(), &values);
    expectOneRow(run(sql, values), sql, "delete");
  }

private:
  // Joins one term per key field with AND; a null key value becomes IS NULL because "= ?" bound to
  // null never matches, so only non-null values are bound.
  QString whereClause(const QList<QVariant>& databaseValues, QVariantList* values) const {
    QStringList terms;
    for (int f : target_.keyFields) {
      const QString column = quoted(target_.column[size_t(f)]);
      if (databaseValues[f].isNull()) {
        terms.append(column + QStringLiteral(" IS NULL"));
      } else {
        terms.append(column + QStringLiteral(" = ?"));
        values->append(databaseValues[f]);
      }
    }
    return QStringLiteral(" WHERE ") + terms.join(QLatin1String(" AND "));
  }

  // Statements are cached by their full text, so rows changing the same columns reuse one prepared
  // query; the returned reference is read before run is called again.
  QSqlQuery& run(const QString& sql, const QVariantList& values) {
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
      QSqlQuery q(connection_.Database());
      q.setForwardOnly(true);
      if (!q.prepare(sql))
        throwDatabaseError(q.lastError(), sql, connection_);
      it = prepared_.insert(sql, q);
    }
    execPrepared(connection_, *it, values);
    return *it;
  }

  // 0 rows means the key no longer matches (RowMissing); any other count but 1, including several
  // matches, raises DbFault::Other with the count.
  void expectOneRow(QSqlQuery& q, const QString& sql, const char* action) {
    const int rows = q.numRowsAffected();
    if (rows != 1)
      throw EDatabaseError(
          faultMessage(rows == 0 ? DbFault::RowMissing : DbFault::Other), sql,
          rows == 0 ? QStringLiteral("The row to %1 was not found in table '%2': another user may "
                                     "have changed or deleted it.")
                          .arg(QLatin1String(action), target_.table)
                    : QStringLiteral("The row to %1 is not unique in table '%2' (%3 rows match).")
                          .arg(QLatin1String(action), target_.table)
                          .arg(rows),
          rows == 0 ? DbFault::RowMissing : DbFault::Other);
  }

  TADOConnection& connection_;
  const WriteTarget& target_;
  QHash<QString, QSqlQuery> prepared_;
};

} // namespace

BatchWriter::BatchWriter(TADOConnection& connection, const WriteTarget& target)
    : connection_(connection), target_(target) {}

std::vector<QVariantList> BatchWriter::write(const std::vector<PendingChange>& changes) {
  std::vector<QVariantList> inserted;
  // Opened before any statement so that every change runs in this transaction.
  TransactionGuard transaction(connection_);
  {
    // Statements are prepared inside the transaction so that they run in it,
    // and released before it ends.
    Batch batch(connection_, target_);
    for (const PendingChange& change : changes) {
      switch (change.kind) {
      case PendingChange::Delete:
        batch.remove(*change.row);
        break;
      case PendingChange::Update:
        batch.update(*change.row);
        break;
      case PendingChange::Insert:
        // Only inserts add an entry, so the result has one list per insert, in the order of the
        // changes.
        inserted.push_back(batch.insert(*change.row));
        break;
      }
    }
  }
  // Reached only when every change succeeded; an exception skips the commit and leaves the guard
  // to end the transaction.
  transaction.commit();
  return inserted;
}

} // namespace korvel::db
