#include "rowloader.h"

#include "adoconnection.h"
#include "errors.h"
#include "fieldvalue.h"
#include "keyindex.h"
#include "rowstore.h"
#include "sqlerror.h"
#include "statementrunner.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>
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

bool sameValues(const QList<QVariant>& a, const QList<QVariant>& b) {
  if (a.size() != b.size())
    return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i].typeId() != b[i].typeId() || !sameValue(a[i], b[i]))
      return false;
  return true;
}

// Finds, for each row read, an equal row of the previous result: the one
// after the last found (rows mostly come back in the same order), else the
// one with the same value of an indexed field (the key), else the one after
// it (a row deleted meanwhile).
class PreviousRows {
public:
  PreviousRows(const RowStore* previous, const QList<FieldInfo>& fields)
      : rows_(previous && previous->fields() == fields ? previous : nullptr) {
    if (!rows_)
      return;
    const std::vector<int> indexed = rows_->indexedFields();
    if (!indexed.empty())
      index_ = rows_->index(indexed.front());
  }

  int size() const { return rows_ ? rows_->size() : 0; }

  const QList<QVariant>* match(const QList<QVariant>& values) {
    if (!rows_)
      return nullptr;
    if (const QList<QVariant>* same = at(next_, values))
      return same;
    if (index_) {
      const std::optional<int> pos = index_->find(values[index_->field()]);
      return pos && *pos >= 0 ? at(*pos, values) : nullptr;
    }
    return at(next_ + 1, values);
  }

private:
  const QList<QVariant>* at(int pos, const QList<QVariant>& values) {
    if (pos < 0 || pos >= rows_->size() || !sameValues(rows_->row(pos).values, values))
      return nullptr;
    next_ = pos + 1;
    return &rows_->row(pos).values;
  }

  const RowStore* rows_;
  const KeyIndex* index_ = nullptr;
  int next_ = 0;
};

} // namespace

std::shared_ptr<RowStore> loadRows(TADOConnection& connection, const QString& sql,
                                   const QVariantList& values, const QString& sourceSql,
                                   const RowStore* previous) {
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
  PreviousRows same(previous, fields);
  auto store = std::make_shared<RowStore>(std::move(fields), sourceSql);
  // About as many rows as last time, with room for a few more: the rows
  // are not moved to a larger block halfway.
  if (same.size() > 0)
    store->reserve(same.size() + std::max(64, same.size() / 64));
  const std::vector<std::pair<int, int>> fixed = fixedCharColumns(record);
  while (query.next()) {
    Row row;
    row.values.reserve(n);
    for (int i = 0; i < n; ++i)
      row.values.emplace_back(query.value(i));
    for (const auto& [column, length] : fixed)
      trimFixedChar(row.values[column], length);
    if (const QList<QVariant>* shared = same.match(row.values))
      row.values = *shared;
    store->append(std::move(row));
  }
  if (query.lastError().isValid())
    throwDatabaseError(query.lastError(), sourceSql, connection.CodePage());
  // Kept in step with re-reads: the fields looked up before are indexed again.
  if (previous && previous->fields() == store->fields())
    for (int field : previous->indexedFields())
      store->addIndex(field);
  return store;
}

} // namespace korvel::db
