#pragma once
// A dataset whose statement is given as SQL, which can also run statements
// that return no rows.

#include "adodataset.h"

class TADOQuery : public TADODataSet {
  Q_OBJECT

public:
  using TADODataSet::TADODataSet;

  const QString& SQL() const { return CommandText(); }
  void SetSQL(const QString& sql) { SetCommandText(sql); }

  // Runs SQL with the parameters' values; commits by itself outside a
  // transaction. Returns the rows an INSERT, UPDATE, DELETE or MERGE
  // affected, -1 for other statements.
  int ExecSQL();
  // Short form: sets SQL, binds values in order of the placeholders, runs it.
  int ExecSQL(const QString& sql, const QVariantList& values = {});
};
