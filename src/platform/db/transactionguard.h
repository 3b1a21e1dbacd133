#pragma once
// Runs a piece of work in a transaction of the connection: begins one when
// none is open, rolls it back on destruction unless committed. When the
// caller already holds a transaction, the guard joins it and leaves commit and
// rollback to the caller.

class TADOConnection;

namespace korvel::db {

class TransactionGuard {
public:
  explicit TransactionGuard(TADOConnection& connection);
  ~TransactionGuard();
  TransactionGuard(const TransactionGuard&) = delete;
  TransactionGuard& operator=(const TransactionGuard&) = delete;

  void commit();

private:
  TADOConnection& connection_;
  bool owned_ = false;
};

} // namespace korvel::db
