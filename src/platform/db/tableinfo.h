#pragma once
// What the system tables say about one table: its columns in order, which of
// them are computed (never written) or blobs (never compared), and the
// columns of its primary key (RDB$RELATION_CONSTRAINTS joined to
// RDB$INDEX_SEGMENTS).

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class TADOConnection;

namespace korvel::db {

struct TableInfo {
  QString name;
  QStringList columns;
  QSet<QString> computed;
  QSet<QString> blobs;
  QHash<QString, int> textLength; // CHAR and VARCHAR columns: their length in characters
  QStringList primaryKey;         // empty when the table has none

  // Raises EDatabaseError when the table does not exist.
  static TableInfo load(TADOConnection& connection, const QString& table);
};

} // namespace korvel::db
