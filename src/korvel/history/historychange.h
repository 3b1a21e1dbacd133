#pragma once
// One change as the history triggers record it (db/history.sql): the
// columns of a row that one statement changed, each with its value before
// and after as text, in one stored text of items "<length>:<text>" or "-"
// (NULL), three per column; and the list of their names kept beside it for
// narrowing by column.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel {

struct ChangedColumn {
  QString name;
  std::optional<QString> before; // no value: NULL
  std::optional<QString> after;
};

// The columns of a change's stored text, in the order recorded; none when
// the text is not in that form.
std::optional<std::vector<ChangedColumn>> UnpackChange(const QString& stored);

// The names of a list between commas (",MEGREM_CHAS,MEGREM_LET,").
QStringList ListedColumns(const QString& list);

// What a statement looks for in the list to find the changes of column.
QString ListedColumnPattern(const QString& column);

} // namespace korvel
