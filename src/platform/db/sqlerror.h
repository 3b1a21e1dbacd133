#pragma once
// Turns a QtSql error into the platform's exception, keeping the engine's
// own words.

#include <QString>

class QSqlError;

namespace korvel::db {

// The engine's message, or the driver's when the engine gave none.
QString engineMessage(const QSqlError& error);

// Raises EDatabaseError (EConnectionError for a connection error). When the
// engine could not convert a character into the database's code page, the
// message first says so in plain words. statement is kept for developers.
[[noreturn]] void throwDatabaseError(const QSqlError& error, const QString& statement,
                                     const QString& codePage);

} // namespace korvel::db
