/*
 * Runs one statement on a connection's database and turns each failure into the platform's
 * exception through throwDatabaseError.
 */
#include "statementrunner.h"

#include "adoconnection.h"
#include "errors.h"
#include "sqlerror.h"

#include <QSqlError>

namespace korvel::db {

QVariant bindable(const QVariant& value) {
  if (value.isNull())
    return QVariant();
  // A variant holding a null QString is not a null variant, so it reaches this test and is bound
  // as ''.
  if (value.typeId() == QMetaType::QString && value.toString().isNull())
    return QVariant(QStringLiteral(""));
  if (value.typeId() == QMetaType::QByteArray && value.toByteArray().isNull())
    return QVariant(QByteArray(""));
  return value;
}

void execPrepared(TADOConnection& connection, QSqlQuery& query, const QVariantList& values) {
  for (qsizetype i = 0; i < values.size(); ++i)
    query.bindValue(int(i), bindable(values[i]));
  if (!query.exec())
    throwDatabaseError(query.lastError(), query.lastQuery(), connection);
}

QSqlQuery runStatement(TADOConnection& connection, const QString& sql, const QVariantList& values) {
  // EnsureOpen comes first so that the query is built on an open database.
  connection.EnsureOpen();
  QSqlQuery query(connection.Database());
  query.setForwardOnly(true);
  if (values.isEmpty()) {
    if (!query.exec(sql))
      throwDatabaseError(query.lastError(), sql, connection);
    // The query comes back positioned before its first row, to be stepped with next().
    return query;
  }
  if (!query.prepare(sql))
    throwDatabaseError(query.lastError(), sql, connection);
  execPrepared(connection, query, values);
  return query;
}

} // namespace korvel::db
