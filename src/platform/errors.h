#pragma once
// Exceptions of the platform layer. Every error the layers raise derives from
// Exception, whose message is the text a user is shown.

#include <QString>

#include <stdexcept>

class Exception : public std::runtime_error {
public:
  explicit Exception(const QString& message);
  const QString& Message() const noexcept { return message_; }

private:
  QString message_;
};

// An error reported by the database engine. The message carries the engine's
// own text; the statement is kept for developers (never shown with values,
// which are bound, not part of the text).
class EDatabaseError : public Exception {
public:
  EDatabaseError(const QString& message, const QString& statement = QString());
  const QString& Statement() const noexcept { return statement_; }

private:
  QString statement_;
};

// The database could not be reached or opened.
class EConnectionError : public EDatabaseError {
public:
  using EDatabaseError::EDatabaseError;
};

// A settings file could not be written.
class EIniFileException : public Exception {
public:
  using Exception::Exception;
};
