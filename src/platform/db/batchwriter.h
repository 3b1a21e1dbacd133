#pragma once
// Sends a dataset's cached changes to its base table in one transaction: all
// of them or none. Each distinct statement is prepared once per batch and run
// with bound values. An insert sends only the columns that hold a value (so
// that triggers and defaults fill the others) and reads the base columns back
// with RETURNING, so the cached row learns the key the database assigned.

#include "rowstore.h"
#include "writetarget.h"

#include <QVariantList>

#include <vector>

class TADOConnection;

namespace korvel::db {

class BatchWriter {
public:
  BatchWriter(TADOConnection& connection, const WriteTarget& target);

  // Writes the changes in order. Returns, for each insert in order, the
  // values of target.baseFields the database holds after it. On any failure
  // the transaction is rolled back and EDatabaseError raised; the caller's
  // cache is untouched either way.
  std::vector<QVariantList> write(const std::vector<PendingChange>& changes);

private:
  TADOConnection& connection_;
  const WriteTarget& target_;
};

} // namespace korvel::db
