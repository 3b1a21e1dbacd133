#pragma once
// One statement prepared once and run for many rows of bound values: the
// many inserts of a report's rows or of an entry's copies cost one prepare.
// Prepare it inside the transaction it is to run in; outside one every run
// commits by itself.

#include <QString>
#include <QVariantList>

#include <memory>

class QSqlQuery;
class TADOConnection;

namespace korvel {

class TPreparedStatement {
public:
  // sql takes "?" placeholders only. Raises EDatabaseError with the
  // engine's message when the statement cannot be prepared.
  TPreparedStatement(TADOConnection& connection, const QString& sql);
  ~TPreparedStatement();
  TPreparedStatement(const TPreparedStatement&) = delete;
  TPreparedStatement& operator=(const TPreparedStatement&) = delete;

  // Runs it with values bound to the placeholders in order; returns the
  // rows an INSERT, UPDATE or DELETE affected.
  int Exec(const QVariantList& values);

private:
  TADOConnection& connection_;
  std::unique_ptr<QSqlQuery> query_;
};

// The names of a table's columns in their order (position 0 first), as the
// database describes the table; empty when there is no such table.
QStringList ColumnNames(TADOConnection& connection, const QString& table);
// An identifier read from the database's own description, quoted for SQL.
QString QuotedName(const QString& name);

} // namespace korvel
