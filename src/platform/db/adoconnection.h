#pragma once
// A connection to one Firebird database through QtSql's QIBASE driver. Each
// object owns its own uniquely named QSqlDatabase connection. The location in
// the connection string is either a plain path (the embedded engine, inside
// this process) or "host:path" / "host/port:path" (a Firebird server). The
// client always talks UTF-8 to the engine, which converts to and from the
// database's own character set (WIN1251). User and password come from the
// connection string and are never logged or shown.

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class TADOConnection : public QObject {
  Q_OBJECT

public:
  explicit TADOConnection(QObject* parent = nullptr);
  ~TADOConnection() override;

  const QString& ConnectionString() const { return connectionString_; }
  // Closes an open connection first; the new string is used by the next open.
  void SetConnectionString(const QString& text);

  bool Connected() const;
  // Opening raises EConnectionError (a Russian message, the engine's own in
  // its details) on failure.
  void SetConnected(bool connected);
  void Open() { SetConnected(true); }
  void Close() { SetConnected(false); }

  // Runs a statement that returns no rows (DDL or DML) and commits it, unless
  // a transaction of this connection is open. values are bound in order to
  // the statement's "?" and ":name" placeholders (each name once, in order of
  // first appearance); without values the text is run as it stands, so DDL
  // may hold PSQL ":variables". Returns the rows an INSERT, UPDATE, DELETE or
  // MERGE affected, -1 for other statements.
  int Execute(const QString& sql, const QVariantList& values = {});

  // An explicit transaction; statements outside one commit by themselves.
  bool InTransaction() const { return inTransaction_; }
  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();

  // The link to the server broke (noted by the layer that saw the engine's
  // error): whatever the transaction held is gone, and the next statement
  // opens the connection again.
  void MarkBroken();
  bool Broken() const { return broken_; }
  // Before a statement: reopens a broken connection; raises EConnectionError
  // when it cannot, or when the connection was never opened.
  void EnsureOpen();

  // The database's code page named by "ctype" (WIN1251 by default).
  const QString& CodePage() const { return codePage_; }

  // The underlying QtSql connection, for code that works with QSqlQuery
  // directly. Do not keep the copy beyond the life of this object.
  QSqlDatabase Database() const { return db_; }

private:
  void checkConnected();
  void open();

  QString connectionString_;
  QString codePage_ = QStringLiteral("WIN1251");
  QString name_;
  QSqlDatabase db_;
  bool inTransaction_ = false;
  bool broken_ = false;
  bool transactionLost_ = false;
};
