/*
 * Hands out new ID_NAME numbers by reading Max(ID_NAME) through the given connection and counting
 * up from it; the number last given is cached until Forget. IsLargest and IsTaken serve the rules
 * on deleting and retrying.
 */
#include "idname.h"

#include "db/adodataset.h"
#include "errors.h"

namespace korvel {

TIdName::TIdName(TADOConnection& connection, QString table, QString uniqueConstraint)
    : connection_(connection), table_(std::move(table)), constraint_(std::move(uniqueConstraint)) {}

// An empty table yields NULL, giving 0, so the first number handed out is 1.
int TIdName::Largest() const {
  TADODataSet ds;
  ds.SetConnection(&connection_);
  ds.Open("SELECT Max(ID_NAME) FROM " + table_ + ";");
  return ds.IsEmpty() || ds.Fields(0).IsNull() ? 0 : ds.Fields(0).AsInteger();
}

// Only the first call reads the table: with largest 41, calls give 42, then 43.
int TIdName::Next() {
  if (!last_)
    last_ = Largest();
  return ++*last_;
}

bool TIdName::IsLargest(const QVariant& idName) const {
  if (idName.isNull())
    return false;
  TADODataSet ds;
  ds.SetConnection(&connection_);
  ds.Open("SELECT Max(ID_NAME) FROM " + table_ + ";");
  return !ds.IsEmpty() && !ds.Fields(0).IsNull() && ds.Fields(0).AsInt64() == idName.toLongLong();
}

// Only an EDatabaseError whose engine message contains the constraint name, ignoring case, counts;
// any other exception gives false.
bool TIdName::IsTaken(const Exception& error) const {
  const auto* database = dynamic_cast<const EDatabaseError*>(&error);
  return database && database->EngineMessage().contains(constraint_, Qt::CaseInsensitive);
}

} // namespace korvel
