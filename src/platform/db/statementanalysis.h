#pragma once
// What the data layer needs to know about a statement's text.

#include <QString>

namespace korvel::db {

// The table whose rows a dataset writes back. Only a single-table
// "Select ... From TABLE [alias] [Where/Group/Order ...]" has one: joins,
// several tables, derived tables, unions and other statements give an empty
// result. An unquoted name is upper-cased as Firebird stores it.
QString baseTableOf(const QString& sql);

// The first keyword of the statement, upper-cased ("SELECT", "INSERT", ...).
QString firstKeyword(const QString& sql);

// True for INSERT, UPDATE, DELETE and MERGE, whose affected rows the engine counts.
bool countsAffectedRows(const QString& sql);

} // namespace korvel::db
