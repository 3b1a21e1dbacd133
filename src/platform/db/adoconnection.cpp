#include "adoconnection.h"

#include "connectionstring.h"
#include "errors.h"
#include "parameters.h"
#include "placeholders.h"
#include "sqlerror.h"
#include "statementanalysis.h"
#include "statementrunner.h"
#include "transactionguard.h"

#include <QAtomicInteger>
#include <QSqlError>

using namespace korvel::db;

namespace {

QString uniqueConnectionName() {
  static QAtomicInteger<quint64> counter;
  return QStringLiteral("korvel-ado-%1").arg(++counter);
}

} // namespace

TADOConnection::TADOConnection(QObject* parent) : QObject(parent), name_(uniqueConnectionName()) {
  db_ = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name_);
}

TADOConnection::~TADOConnection() {
  try {
    SetConnected(false);
  } catch (...) {
    // Closing cannot be reported from a destructor; the engine cleans up.
  }
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(name_);
}

void TADOConnection::SetConnectionString(const QString& text) {
  SetConnected(false);
  connectionString_ = text;
}

bool TADOConnection::Connected() const {
  return db_.isOpen();
}

void TADOConnection::SetConnected(bool connected) {
  if (connected == Connected())
    return;
  if (!connected) {
    if (inTransaction_)
      RollbackTrans();
    db_.close();
    return;
  }
  if (!db_.isValid())
    throw EConnectionError(
        QStringLiteral("The Firebird driver of QtSql (QIBASE) is not available."));
  const auto settings = korvel::db::ConnectionString::parse(connectionString_);
  const DatabaseLocation location = DatabaseLocation::parse(settings.location());
  if (location.path.isEmpty())
    throw EConnectionError(QStringLiteral("The connection string names no database location."));
  db_.setHostName(location.host);
  db_.setPort(location.port);
  db_.setDatabaseName(location.path);
  db_.setUserName(settings.user());
  db_.setPassword(settings.password());
  // UTF-8 on the wire whatever ctype says; the engine converts to the
  // database's character set and refuses what it cannot hold.
  db_.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
  codePage_ = settings.codePage();
  const bool opened = db_.open();
  db_.setPassword(QString());
  if (!opened) {
    const QSqlError error = db_.lastError();
    const QString message = engineMessage(error);
    throw EConnectionError(message.isEmpty() ? QStringLiteral("Cannot open the database.")
                                             : message);
  }
}

void TADOConnection::checkConnected() const {
  if (!Connected())
    throw EDatabaseError(QStringLiteral("The connection to the database is not open."));
}

int TADOConnection::Execute(const QString& sql, const QVariantList& values) {
  checkConnected();
  TransactionGuard transaction(*this);
  int affected = -1;
  {
    QSqlQuery query;
    if (values.isEmpty()) {
      query = runStatement(*this, sql);
    } else {
      const PlaceholderStatement statement = parsePlaceholders(sql);
      TParameters parameters;
      parameters.Reset(statement.names);
      parameters.SetValues(values);
      query = runStatement(*this, statement.sql, parameters.BoundValues());
    }
    if (countsAffectedRows(sql))
      affected = query.numRowsAffected();
  }
  transaction.commit();
  return affected;
}

void TADOConnection::BeginTrans() {
  checkConnected();
  if (inTransaction_)
    throw EDatabaseError(QStringLiteral("A transaction is already open on this connection."));
  if (!db_.transaction())
    throwDatabaseError(db_.lastError(), QString(), codePage_);
  inTransaction_ = true;
}

void TADOConnection::CommitTrans() {
  if (!inTransaction_)
    throw EDatabaseError(QStringLiteral("No transaction is open on this connection."));
  inTransaction_ = false;
  if (!db_.commit())
    throwDatabaseError(db_.lastError(), QString(), codePage_);
}

void TADOConnection::RollbackTrans() {
  if (!inTransaction_)
    throw EDatabaseError(QStringLiteral("No transaction is open on this connection."));
  inTransaction_ = false;
  if (!db_.rollback())
    throwDatabaseError(db_.lastError(), QString(), codePage_);
}
