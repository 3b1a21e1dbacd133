#pragma once
// Fetches the whole result of a statement into memory: the rows of a
// client-side cursor. The query is walked forward only, each value taken
// once, so opening costs little more than reading the result raw.

#include <QString>
#include <QVariantList>

#include <memory>

class TADOConnection;

namespace korvel::db {

class RowStore;

// sql uses "?" placeholders, one value each; sourceSql is the statement as
// the caller wrote it (it names the table written back to). Raises
// EDatabaseError, also when the statement returns no rows.
//
// previous, when given, holds rows of an earlier result that stay alive
// meanwhile (the rows a re-read replaces, or a clone of them). A row read
// equal to one of them shares its values instead of holding a second copy,
// so that reading a result again costs little more memory than the changed
// rows; the new rows are indexed on the same fields as previous.
std::shared_ptr<RowStore> loadRows(TADOConnection& connection, const QString& sql,
                                   const QVariantList& values, const QString& sourceSql,
                                   const RowStore* previous = nullptr);

} // namespace korvel::db
