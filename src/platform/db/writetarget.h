#pragma once
// How the rows of a dataset are written back to the database.
//
// The base table is found from the statement that filled the dataset: only a
// single-table "Select ... From TABLE ..." has one (see baseTableOf). A field
// of the result is a base column when the engine reports that it comes from
// that table and its name is one of the table's columns; calculated columns
// and aliases that name no column are never written, nor are computed
// columns. A row is identified by the table's primary key, read from the
// system tables; when the table has none, or the result lacks a key column,
// the database values of all base columns that can be compared (not blobs)
// identify it instead.

#include "rowstore.h"

#include <QString>

#include <vector>

class TADOConnection;

namespace korvel::db {

struct WriteTarget {
  QString table;
  std::vector<QString> column; // per field: its base column, empty when it is none
  std::vector<bool> writable;  // per field: a base column that is not computed
  std::vector<int> keyFields;  // fields that identify a row in the table
  std::vector<int> baseFields; // every base column, read back after an insert
  std::vector<int> textLength; // per field: characters its column holds, 0 when not text

  // Raises EDatabaseError when the statement has no single base table.
  static WriteTarget resolve(TADOConnection& connection, const QString& sourceSql,
                             const QList<FieldInfo>& fields);
};

} // namespace korvel::db
