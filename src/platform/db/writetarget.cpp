/*
 * Maps the fields of a dataset back onto one table. It finds the base table from the statement and
 * loads that table's columns from the system tables. It then marks which fields are base columns
 * and picks the fields that identify a row.
 */
#include "writetarget.h"

#include "errors.h"
#include "statementanalysis.h"
#include "tableinfo.h"

namespace korvel::db {

WriteTarget WriteTarget::resolve(TADOConnection& connection, const QString& sourceSql,
                                 const QList<FieldInfo>& fields) {
  WriteTarget target;
  target.table = baseTableOf(sourceSql);
  if (target.table.isEmpty())
    throw EDatabaseError(QStringLiteral("The rows cannot be changed: the statement does not "
                                        "read a single table."),
                         sourceSql);
  const TableInfo info = TableInfo::load(connection, target.table);
  const qsizetype n = fields.size();
  target.column.resize(size_t(n));
  target.writable.resize(size_t(n), false);
  target.textLength.resize(size_t(n), 0);
  QSet<QString> seen;
  for (qsizetype i = 0; i < n; ++i) {
    const FieldInfo& f = fields[i];
    // A field is skipped when it comes from another table, names no column, or repeats a column
    // already taken, so of two fields named ID only the first is written.
    if (f.table != target.table || !info.columns.contains(f.name) || seen.contains(f.name))
      continue;
    seen.insert(f.name);
    target.column[size_t(i)] = f.name;
    target.writable[size_t(i)] = !info.computed.contains(f.name);
    target.textLength[size_t(i)] = info.textLength.value(f.name, 0);
    target.baseFields.push_back(int(i));
  }
  if (target.baseFields.empty())
    throw EDatabaseError(
        QStringLiteral("The rows cannot be changed: no column of table '%1' is in the result.")
            .arg(target.table),
        sourceSql);

  auto fieldOf = [&](const QString& column) {
    for (int f : target.baseFields)
      if (target.column[size_t(f)] == column)
        return f;
    return -1;
  };
  // The primary key is used only when every one of its columns is in the result; one missing
  // clears the list and falls back below.
  for (const QString& key : info.primaryKey) {
    const int f = fieldOf(key);
    if (f < 0) {
      target.keyFields.clear();
      break;
    }
    target.keyFields.push_back(f);
  }
  // The fallback takes every base column that is neither a blob nor computed: columns ID, NOTE
  // (blob) and TOTAL (computed) leave only ID.
  if (target.keyFields.empty())
    for (int f : target.baseFields)
      if (!info.blobs.contains(target.column[size_t(f)]) &&
          !info.computed.contains(target.column[size_t(f)]))
        target.keyFields.push_back(f);
  if (target.keyFields.empty())
    throw EDatabaseError(
        QStringLiteral("The rows cannot be changed: no column identifies a row of table '%1'.")
            .arg(target.table),
        sourceSql);
  return target;
}

} // namespace korvel::db
