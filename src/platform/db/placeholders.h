#pragma once
// Parameter placeholders of a statement. Callers may write positional "?" or
// named ":name" placeholders; the QIBASE driver only takes positional ones, so
// named ones are rewritten to "?" here and remembered by position.

#include <QString>
#include <QStringList>

namespace korvel::db {

struct PlaceholderStatement {
  QString sql;       // the statement with every placeholder written as "?"
  QStringList names; // one entry per "?" in order: the name, or empty for a positional one
};

PlaceholderStatement parsePlaceholders(const QString& sql);

} // namespace korvel::db
