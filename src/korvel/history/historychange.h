#pragma once
// One change as the history triggers record it (db/history.sql): the
// columns of a row that one statement changed, each with its value before
// and after as text, in one stored text of items "<length>:<text>" or "-"
// (NULL), three per column.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TADODataSet;

namespace korvel {

struct ChangedColumn {
  QString name;
  std::optional<QString> before; // no value: NULL
  std::optional<QString> after;
};

// The columns of a change's stored text, in the order recorded; none when
// the text is not in that form.
std::optional<std::vector<ChangedColumn>> UnpackChange(const QString& stored);

// The stored text of the current change of ds: its column values
// (ZNACHENIA), or when too long for it its column longValues
// (ZNACHENIA_DLINNYE).
QString StoredChange(TADODataSet& ds, int values, int longValues);

// The item of a column's name ("11:MEGREM_CHAS"): a stored text that lacks
// it holds no change of the column (one that has it may still not, when a
// value holds the same characters).
QString NameItem(const QString& column);

} // namespace korvel
