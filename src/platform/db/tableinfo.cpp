/*
 * Reads a table's description from Firebird's system tables: its columns in order, which of them
 * are computed, which are BLOBs, the declared length of text columns, and the primary key's
 * columns in key order.
 */
#include "tableinfo.h"

#include "errors.h"
#include "sqlerror.h"
#include "statementrunner.h"

namespace korvel::db {
namespace {

// RDB$FIELDS.RDB$FIELD_TYPE of a BLOB, a CHAR and a VARCHAR
const int kBlobFieldType = 261;
const int kCharFieldType = 14;
const int kVarcharFieldType = 37;

const char* const kColumnsSql =
    "select trim(rf.RDB$FIELD_NAME), iif(f.RDB$COMPUTED_BLR is null, 0, 1), f.RDB$FIELD_TYPE, "
    "coalesce(f.RDB$CHARACTER_LENGTH, 0) "
    "from RDB$RELATION_FIELDS rf "
    "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
    "where rf.RDB$RELATION_NAME = ? "
    "order by rf.RDB$FIELD_POSITION";

const char* const kPrimaryKeySql =
    "select trim(s.RDB$FIELD_NAME) "
    "from RDB$RELATION_CONSTRAINTS c "
    "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
    "where c.RDB$RELATION_NAME = ? and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
    "order by s.RDB$FIELD_POSITION";

} // namespace

TableInfo TableInfo::load(TADOConnection& connection, const QString& table) {
  TableInfo info;
  info.name = table;
  {
    QSqlQuery q = runStatement(connection, QString::fromLatin1(kColumnsSql), {table});
    while (q.next()) {
      const QString column = q.value(0).toString();
      info.columns.append(column);
      if (q.value(1).toInt() != 0)
        info.computed.insert(column);
      const int type = q.value(2).toInt();
      if (type == kBlobFieldType)
        info.blobs.insert(column);
      // Only CHAR and VARCHAR columns with a positive length get an entry; coalesce turns a
      // missing length into 0, which is left out.
      if ((type == kCharFieldType || type == kVarcharFieldType) && q.value(3).toInt() > 0)
        info.textLength.insert(column, q.value(3).toInt());
    }
  }
  // A name the system tables do not hold yields no columns and is reported as a missing table; the
  // name must match as stored, upper-case for an unquoted one.
  if (info.columns.isEmpty())
    throw EDatabaseError(faultMessage(DbFault::Other), QString(),
                         QStringLiteral("Table '%1' not found.").arg(table));
  QSqlQuery q = runStatement(connection, QString::fromLatin1(kPrimaryKeySql), {table});
  while (q.next())
    info.primaryKey.append(q.value(0).toString());
  return info;
}

} // namespace korvel::db
