#include "rowloader.h"

#include "adoconnection.h"
#include "errors.h"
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

// The same type and the same value (NULL only with NULL). Called for every
// value read again, so texts and integers compare without Qt's general
// comparison.
bool sameStored(const QVariant& a, const QVariant& b) {
  const QMetaType type = a.metaType();
  if (type != b.metaType())
    return false;
  const bool null = a.isNull();
  if (null != b.isNull())
    return false;
  if (null)
    return true;
  switch (type.id()) {
  case QMetaType::QString:
    return *static_cast<const QString*>(a.constData()) ==
           *static_cast<const QString*>(b.constData());
  case QMetaType::Int:
    return *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
  case QMetaType::LongLong:
    return *static_cast<const qlonglong*>(a.constData()) ==
           *static_cast<const qlonglong*>(b.constData());
  case QMetaType::Short:
    return *static_cast<const short*>(a.constData()) == *static_cast<const short*>(b.constData());
  default:
    return a == b;
  }
}

bool sameValues(const QList<QVariant>& a, const QList<QVariant>& b) {
  if (a.size() != b.size())
    return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (!sameStored(a[i], b[i]))
      return false;
  return true;
}

// The rows of the previous result, for the rows read again. For each row
// read it finds an equal old one: the one after the last found (rows mostly
// come back in the same order), else the one with the same value of an
// indexed field (the key), else the one after it (a row deleted meanwhile).
// It also notes whether every indexed value is where it was, so that the
// old indexes serve the new rows as they are.
class PreviousRows {
public:
  PreviousRows(const RowStore* previous, const QList<FieldInfo>& fields)
      : rows_(previous && previous->fields() == fields ? previous : nullptr) {
    if (!rows_)
      return;
    indexed_ = rows_->indexedFields();
    if (!indexed_.empty())
      index_ = rows_->index(indexed_.front());
  }

  int size() const { return rows_ ? rows_->size() : 0; }

  // The values of an equal old row for the row read at pos, or nullptr.
  const QList<QVariant>* match(int pos, const QList<QVariant>& values) {
    if (!rows_)
      return nullptr;
    const QList<QVariant>* same = find(values);
    if (inPlace_ && !(pos < size() && same == &rows_->row(pos).values))
      inPlace_ = pos < size() && std::all_of(indexed_.begin(), indexed_.end(), [&](int f) {
                   return sameStored(rows_->row(pos).values[f], values[f]);
                 });
    return same;
  }

  // The fields to index in the new rows, and whether the old indexes fit
  // them (every indexed value at its old position, no row more or less).
  const std::vector<int>& indexedFields() const { return indexed_; }
  bool indexesFit(int rows) const { return rows_ && inPlace_ && rows == size(); }
  const RowStore& rows() const { return *rows_; }

private:
  const QList<QVariant>* find(const QList<QVariant>& values) {
    if (const QList<QVariant>* same = at(next_, values))
      return same;
    if (index_) {
      const std::optional<int> pos = index_->find(values[index_->field()]);
      return pos && *pos >= 0 ? at(*pos, values) : nullptr;
    }
    return at(next_ + 1, values);
  }

  const QList<QVariant>* at(int pos, const QList<QVariant>& values) {
    if (pos < 0 || pos >= size() || !sameValues(rows_->row(pos).values, values))
      return nullptr;
    next_ = pos + 1;
    return &rows_->row(pos).values;
  }

  const RowStore* rows_;
  std::vector<int> indexed_;
  const KeyIndex* index_ = nullptr;
  int next_ = 0;
  bool inPlace_ = true;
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
    if (const QList<QVariant>* shared = same.match(store->size(), row.values))
      row.values = *shared;
    store->append(std::move(row));
  }
  if (query.lastError().isValid())
    throwDatabaseError(query.lastError(), sourceSql, connection);
  // Kept in step with re-reads: the fields looked up before are indexed
  // again, by a copy of the old index when the values stayed in place.
  for (int field : same.indexedFields()) {
    if (same.indexesFit(store->size()))
      store->addIndex(*same.rows().index(field));
    else
      store->addIndex(field);
  }
  return store;
}

} // namespace korvel::db
