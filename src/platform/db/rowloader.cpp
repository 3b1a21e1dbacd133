#include "rowloader.h"

#include "adoconnection.h"
#include "errors.h"
#include "rowstore.h"
#include "sqlerror.h"
#include "statementrunner.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <utility>
#include <vector>

namespace korvel::db {
namespace {

// CHAR columns arrive padded to their length in bytes, four per character
// on a UTF-8 connection; they should be padded to their length in characters.
constexpr int kSqlFixedChar = 452; // SQL_TEXT
constexpr int kUtf8BytesPerChar = 4;

std::vector<std::pair<int, int>> fixedCharColumns(const QSqlRecord& record) {
  std::vector<std::pair<int, int>> columns;
  for (int i = 0; i < record.count(); ++i)
    if ((record.field(i).typeID() & ~1) == kSqlFixedChar)
      columns.emplace_back(i, record.field(i).length() / kUtf8BytesPerChar);
  return columns;
}

void trimFixedChar(QVariant& value, int length) {
  if (value.isNull() || value.typeId() != QMetaType::QString)
    return;
  QString text = value.toString();
  qsizetype size = text.size();
  while (size > length && text[size - 1] == u' ')
    --size;
  if (size < text.size()) {
    text.truncate(size);
    value = text;
  }
}

} // namespace

std::shared_ptr<RowStore> loadRows(TADOConnection& connection, const QString& sql,
                                   const QVariantList& values, const QString& sourceSql) {
  QSqlQuery query = runStatement(connection, sql, values);
  if (!query.isSelect())
    throw EDatabaseError(QStringLiteral("The statement returns no rows."), sourceSql);

  const QSqlRecord record = query.record();
  const int n = record.count();
  QList<FieldInfo> fields;
  fields.reserve(n);
  for (int i = 0; i < n; ++i) {
    const QSqlField f = record.field(i);
    fields.append({f.name(), f.metaType(), f.tableName()});
  }
  auto store = std::make_shared<RowStore>(std::move(fields), sourceSql);
  const std::vector<std::pair<int, int>> fixed = fixedCharColumns(record);
  while (query.next()) {
    Row row;
    row.values.reserve(n);
    for (int i = 0; i < n; ++i)
      row.values.emplace_back(query.value(i));
    for (const auto& [column, length] : fixed)
      trimFixedChar(row.values[column], length);
    store->append(std::move(row));
  }
  if (query.lastError().isValid())
    throwDatabaseError(query.lastError(), sourceSql, connection.CodePage());
  return store;
}

} // namespace korvel::db
