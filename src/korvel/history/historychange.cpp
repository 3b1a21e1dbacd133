#include "historychange.h"

#include "db/adodataset.h"

namespace korvel {
namespace {

// Reads the item at pos and moves past it. The length counts characters, as
// the database does; a character outside the basic plane takes two QChars.
bool readItem(const QString& text, qsizetype& pos, std::optional<QString>& item) {
  if (pos >= text.size())
    return false;
  if (text[pos] == u'-') {
    item.reset();
    ++pos;
    return true;
  }
  qsizetype colon = pos;
  while (colon < text.size() && text[colon] >= u'0' && text[colon] <= u'9')
    ++colon;
  if (colon == pos || colon - pos > 9 || colon >= text.size() || text[colon] != u':')
    return false;
  const qsizetype characters = QStringView(text).mid(pos, colon - pos).toLongLong();
  const qsizetype start = colon + 1;
  qsizetype end = start;
  for (qsizetype n = 0; n < characters; ++n) {
    if (end >= text.size())
      return false;
    end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate()
               ? 2
               : 1;
  }
  item = text.mid(start, end - start);
  pos = end;
  return true;
}

} // namespace

std::optional<std::vector<ChangedColumn>> UnpackChange(const QString& stored) {
  std::vector<ChangedColumn> columns;
  qsizetype pos = 0;
  while (pos < stored.size()) {
    std::optional<QString> name;
    ChangedColumn column;
    if (!readItem(stored, pos, name) || !name || !readItem(stored, pos, column.before) ||
        !readItem(stored, pos, column.after))
      return std::nullopt;
    column.name = *name;
    columns.push_back(std::move(column));
  }
  return columns;
}

QString StoredChange(TADODataSet& ds, int values, int longValues) {
  return ds.Fields(values).IsNull() ? ds.Fields(longValues).AsString()
                                    : ds.Fields(values).AsString();
}

QString NameItem(const QString& column) {
  // Characters as the database counts them: a pair of surrogates is one.
  const qsizetype characters = column.toUcs4().size();
  return QString::number(characters) + u':' + column;
}

} // namespace korvel
