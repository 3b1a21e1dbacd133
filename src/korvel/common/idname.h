#pragma once
// The entry numbers (ID_NAME) of a catalogue table, by which the installed
// units of the wider system refer to entries. A new entry takes one above
// the largest number of the whole table, read inside the save's own
// transaction; the table's unique constraint refuses a number another user
// took meanwhile, and the save is then tried again in a new transaction
// (Forget, and Next reads again), a few times at most. The entry holding the largest number is
// never deleted, so a number once given is never given again.

#include <QString>
#include <QVariant>

#include <optional>

class Exception;
class TADOConnection;

namespace korvel {

class TIdName {
public:
  // table and uniqueConstraint are the window's own identifiers, never a
  // user's text.
  TIdName(TADOConnection& connection, QString table, QString uniqueConstraint);

  // The table's largest number (0 when it has none), as the connection's
  // transaction sees it.
  int Largest() const;
  // The number of a new entry: one above the largest, then one above the
  // last given (the copies of one save). Call inside the save's transaction.
  int Next();
  // The save's transaction has ended: the next number is read again.
  void Forget() { last_.reset(); }

  // Whether the entry with this number holds the table's largest one.
  bool IsLargest(const QVariant& idName) const;
  // Whether error is the unique constraint refusing a number that was
  // taken meanwhile.
  bool IsTaken(const Exception& error) const;

private:
  TADOConnection& connection_;
  QString table_;
  QString constraint_;
  std::optional<int> last_;
};

} // namespace korvel
