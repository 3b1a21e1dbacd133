/*
 * Implements TADOConnection on one named QtSql QIBASE connection. open() splits the connection
 * string into host, port, path, user and password, asks for UTF-8 on the wire and maps a failed
 * open to a DbFault. MarkBroken only notes a dead link; EnsureOpen reopens it before the next
 * statement, but refuses while a transaction is open, which stays marked lost until CommitTrans
 * raises or RollbackTrans ends it quietly. Execute runs one statement inside a TransactionGuard
 * and commits through it.
 */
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

#include <utility>

using namespace korvel::db;

namespace {

QString uniqueConnectionName() {
  // The counter is static and atomic, so each connection in the process gets its own QtSql name
  // ("korvel-ado-1", "korvel-ado-2", ...); addDatabase with a name already in use would replace
  // that connection.
  static QAtomicInteger<quint64> counter;
  return QStringLiteral("korvel-ado-%1").arg(++counter);
}

} // namespace

TADOConnection::TADOConnection(QObject* parent) : QObject(parent), name_(uniqueConnectionName()) {
  // Without the driver this yields an invalid database; open() checks isValid and raises
  // NotConnected then.
  db_ = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name_);
}

TADOConnection::~TADOConnection() {
  try {
    SetConnected(false);
  } catch (...) {
    // Closing cannot be reported from a destructor; the engine cleans up.
  }
  // The handle is released before removeDatabase, because QtSql warns about removing a connection
  // that a QSqlDatabase still refers to.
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
  if (!connected) {
    // The broken mark is cleared even when the link is already closed, so the next open starts
    // fresh.
    broken_ = false;
    if (!Connected())
      return;
    // RollbackTrans also clears inTransaction_, so a later BeginTrans is accepted.
    if (inTransaction_)
      RollbackTrans();
    db_.close();
    return;
  }
  // An open, healthy link is left alone; a broken one goes through open(), which drops it first.
  if (Connected() && !broken_)
    return;
  open();
}

void TADOConnection::open() {
  if (!db_.isValid())
    throw EConnectionError(
        faultMessage(DbFault::NotConnected), QString(),
        QStringLiteral("The Firebird driver of QtSql (QIBASE) is not available."),
        DbFault::NotConnected);
  const auto settings = korvel::db::ConnectionString::parse(connectionString_);
  const DatabaseLocation location = DatabaseLocation::parse(settings.location());
  if (location.path.isEmpty())
    throw EConnectionError(faultMessage(DbFault::DatabaseMissing), QString(),
                           QStringLiteral("The connection string names no database location."),
                           DbFault::DatabaseMissing);
  // A broken link is dropped first: the engine's handle of it is dead, and
  // so is the driver's handle of a transaction it held.
  if (db_.isOpen()) {
    db_.rollback();
    db_.close();
  }
  db_.setHostName(location.host);
  db_.setPort(location.port);
  db_.setDatabaseName(location.path);
  db_.setUserName(settings.user());
  db_.setPassword(settings.password());
  // UTF-8 on the wire whatever ctype says; the engine converts to the
  // database's character set and refuses what it cannot hold.
  db_.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
  // The code page is taken from the string even if the open below fails.
  codePage_ = settings.codePage();
  const bool opened = db_.open();
  // The password is wiped from the QtSql settings right after the attempt, whether or not it
  // opened.
  db_.setPassword(QString());
  if (!opened) {
    const QString engine = engineMessage(db_.lastError());
    DbFault fault = classifyEngineMessage(engine);
    // When the engine's text names nothing more specific, the location decides: an embedded path
    // could not be reached as a file, a server location as a server.
    if (fault == DbFault::Other || fault == DbFault::ConnectionLost)
      fault = location.embedded() ? DbFault::DatabaseMissing : DbFault::ServerUnreachable;
    throw EConnectionError(faultMessage(fault), QString(), engine, fault);
  }
  broken_ = false;
}

void TADOConnection::MarkBroken() {
  broken_ = true;
  // The server dropped the transaction with the link; it stays open here
  // until its owner ends it, so that nothing after the break commits by
  // itself on a new connection.
  transactionLost_ = inTransaction_;
}

void TADOConnection::EnsureOpen() {
  if (broken_) {
    // Reopening here would let the statements after the break run outside the lost transaction, so
    // the owner has to end it first.
    if (inTransaction_)
      throw EConnectionError(faultMessage(DbFault::ConnectionLost), QString(),
                             QStringLiteral("The transaction was lost with the connection."),
                             DbFault::ConnectionLost);
    open();
    return;
  }
  if (!Connected())
    throw EConnectionError(faultMessage(DbFault::NotConnected), QString(),
                           QStringLiteral("The connection to the database is not open."),
                           DbFault::NotConnected);
}

void TADOConnection::checkConnected() {
  EnsureOpen();
}

int TADOConnection::Execute(const QString& sql, const QVariantList& values) {
  checkConnected();
  TransactionGuard transaction(*this);
  int affected = -1;
  {
    QSqlQuery query;
    // Unparsed text lets DDL keep PSQL ":variables" that would otherwise be taken for parameters.
    if (values.isEmpty()) {
      query = runStatement(*this, sql);
    } else {
      const PlaceholderStatement statement = parsePlaceholders(sql);
      TParameters parameters;
      parameters.Reset(statement.names);
      parameters.SetValues(values);
      query = runStatement(*this, statement.sql, parameters.BoundValues());
    }
    // Decided from the original text; for any other statement the result stays -1.
    if (countsAffectedRows(sql))
      affected = query.numRowsAffected();
  }
  // The inner block has already destroyed the query, so its handle is gone before the commit.
  transaction.commit();
  return affected;
}

void TADOConnection::BeginTrans() {
  checkConnected();
  if (inTransaction_)
    throw EDatabaseError(QStringLiteral("Ошибка программы: транзакция уже открыта."));
  if (!db_.transaction())
    throwDatabaseError(db_.lastError(), QString(), *this);
  inTransaction_ = true;
}

void TADOConnection::CommitTrans() {
  if (!inTransaction_)
    throw EDatabaseError(QStringLiteral("Ошибка программы: транзакция не открыта."));
  // Cleared first, so even a failed commit leaves the connection outside a transaction.
  inTransaction_ = false;
  if (std::exchange(transactionLost_, false)) {
    db_.rollback(); // only the driver's handle of it is left
    throw EConnectionError(faultMessage(DbFault::ConnectionLost), QString(),
                           QStringLiteral("The transaction was lost with the connection."),
                           DbFault::ConnectionLost);
  }
  if (!db_.commit())
    throwDatabaseError(db_.lastError(), QString(), *this);
}

void TADOConnection::RollbackTrans() {
  if (!inTransaction_)
    throw EDatabaseError(QStringLiteral("Ошибка программы: транзакция не открыта."));
  inTransaction_ = false;
  // Rolling back a lost transaction succeeds without error, as there is nothing left on the server
  // to undo.
  if (std::exchange(transactionLost_, false)) {
    db_.rollback(); // only the driver's handle of it is left
    return;
  }
  if (!db_.rollback())
    throwDatabaseError(db_.lastError(), QString(), *this);
}
