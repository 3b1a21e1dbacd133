/*
 * Prepares the statement once in the constructor and binds each row's values in Exec. It also
 * reads a table's column names from the engine's relation-fields catalogue and quotes identifiers
 * by doubling embedded quotes.
 */
#include "preparedstatement.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "db/sqlerror.h"
#include "db/statementrunner.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace korvel {

TPreparedStatement::TPreparedStatement(TADOConnection& connection, const QString& sql)
    : connection_(connection), query_(std::make_unique<QSqlQuery>(connection.Database())) {
  // Forward-only: the statement's results are never scrolled back, so the driver need not keep
  // them.
  query_->setForwardOnly(true);
  if (!query_->prepare(sql))
    db::throwDatabaseError(query_->lastError(), sql, connection_);
}

TPreparedStatement::~TPreparedStatement() = default;

int TPreparedStatement::Exec(const QVariantList& values) {
  db::execPrepared(connection_, *query_, values);
  return query_->numRowsAffected();
}

QStringList ColumnNames(TADOConnection& connection, const QString& table) {
  TADODataSet ds;
  ds.SetConnection(&connection);
  ds.Open("Select Trim(RDB$FIELD_NAME) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = ? "
          "Order By RDB$FIELD_POSITION",
          {table});
  QStringList names;
  for (ds.First(); !ds.Eof(); ds.Next())
    names << ds.Fields(0).AsString();
  return names;
}

QString QuotedName(const QString& name) {
  // Example: a"b becomes "a""b".
  return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

} // namespace korvel
