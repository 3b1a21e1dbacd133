/*
 * Runs the statement for its affected-row count, optionally replacing text and bound values first.
 */
#include "adoquery.h"

int TADOQuery::ExecSQL() {
  return executeCommand();
}

int TADOQuery::ExecSQL(const QString& sql, const QVariantList& values) {
  SetSQL(sql);
  if (!values.isEmpty() || Parameters().Count() > 0)
    Parameters().SetValues(values);
  return ExecSQL();
}
