#pragma once
// Exceptions of the platform layer. Every error the layers raise derives from
// Exception, whose message is the text a user is shown (Russian); details are
// more text a box offers behind its details button.

#include <QString>

#include <stdexcept>

class Exception : public std::runtime_error {
public:
  explicit Exception(const QString& message, const QString& details = QString());
  const QString& Message() const noexcept { return message_; }
  const QString& Details() const noexcept { return details_; }

private:
  QString message_;
  QString details_;
};

// What went wrong in the database, as far as a window needs to know to
// answer it.
enum class DbFault {
  Other,
  ConnectionLost,    // the link to a server broke; the next action reconnects
  ServerUnreachable, // no server answers at the address
  LoginRefused,      // user name or password refused
  DatabaseMissing,   // no database file at the path
  NotConnected,      // the window never got a connection
  UpdateConflict,    // another user changed the row at the same time
  Truncation,        // a text longer than its column
  Duplicate,         // a unique key refused the row
  RowMissing,        // the row to change or delete is gone
  CodePage,          // a character the database's code page cannot hold
};

// An error of the database layer: the user's message, the engine's own
// message and the statement apart. The statement is kept for developers
// (never shown with values, which are bound, not part of the text).
class EDatabaseError : public Exception {
public:
  EDatabaseError(const QString& message, const QString& statement = QString(),
                 const QString& engineMessage = QString(), DbFault fault = DbFault::Other);
  const QString& Statement() const noexcept { return statement_; }
  const QString& EngineMessage() const noexcept { return engineMessage_; }
  DbFault Fault() const noexcept { return fault_; }

private:
  QString statement_;
  QString engineMessage_;
  DbFault fault_;
};

// The database could not be reached or opened, or the link to it broke.
class EConnectionError : public EDatabaseError {
public:
  using EDatabaseError::EDatabaseError;
};

// A settings file could not be written.
class EIniFileException : public Exception {
public:
  using Exception::Exception;
};
