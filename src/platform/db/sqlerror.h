#pragma once
// Turns a QtSql error into the platform's exception: a Russian message for
// the user, the engine's own words and the statement kept apart.

#include "errors.h"

#include <QString>

class QSqlError;
class TADOConnection;

namespace korvel::db {

// The engine's message, or the driver's when the engine gave none.
QString engineMessage(const QSqlError& error);

// What the engine's message says went wrong.
DbFault classifyEngineMessage(const QString& engineMessage);

// The text a user is shown for a fault (codePage names the database's code
// page for DbFault::CodePage).
QString faultMessage(DbFault fault, const QString& codePage = QStringLiteral("WIN1251"));

// Whether the fault means the link to the server is gone.
bool isConnectionFault(DbFault fault);

// Raises EDatabaseError (EConnectionError for a fault of the link). A broken
// link is noted on connection, so that its next statement reconnects.
[[noreturn]] void throwDatabaseError(const QSqlError& error, const QString& statement,
                                     TADOConnection& connection);

} // namespace korvel::db
