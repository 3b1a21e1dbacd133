/*
 * Only a guard that began the transaction itself commits it or rolls it back; a guard that joined
 * an open one leaves it alone.
 */
#include "transactionguard.h"

#include "adoconnection.h"

namespace korvel::db {

TransactionGuard::TransactionGuard(TADOConnection& connection) : connection_(connection) {
  if (!connection_.InTransaction()) {
    connection_.BeginTrans();
    owned_ = true;
  }
}

TransactionGuard::~TransactionGuard() {
  // A rollback failure is swallowed so that it cannot escape the destructor.
  if (owned_ && connection_.InTransaction()) {
    try {
      connection_.RollbackTrans();
    } catch (...) {
      // The original error is the one worth reporting.
    }
  }
}

void TransactionGuard::commit() {
  if (owned_) {
    owned_ = false;
    connection_.CommitTrans();
  }
}

} // namespace korvel::db
