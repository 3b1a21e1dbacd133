#pragma once
// The connection string the windows hand to TADOConnection, in the OLE DB
// form "Provider=...;Password=...;User ID=SYSDBA;Location=...;ctype=WIN1251;...".
// Keys are compared without regard to case; a value may be enclosed in double
// or single quotes (a doubled quote inside stands for itself), which lets it
// hold ";".

#include <QHash>
#include <QString>

namespace korvel::db {

class ConnectionString {
public:
  // One "key=value" part: the value is enclosed in double quotes (an inner
  // double quote doubled) when it is empty or holds ";", a quote or blanks
  // at its ends, so that parse gives it back as it was. Host and module
  // build their strings with it.
  static QString part(const QString& key, const QString& value);

  // Throws EConnectionError when the text is malformed. The message never
  // repeats the text, which holds the password.
  static ConnectionString parse(const QString& text);

  QString value(const QString& key, const QString& fallback = QString()) const;
  bool contains(const QString& key) const;

  QString user() const;     // "User ID"
  QString password() const; // "Password"
  QString location() const; // "Location", or "Data Source"
  QString codePage() const; // "ctype"; WIN1251 when absent

private:
  QHash<QString, QString> values_; // keys in lower case
};

// Where the database is: a plain path opens it with the embedded engine;
// "host:path" or "host/port:path" reaches a Firebird server.
struct DatabaseLocation {
  QString host; // empty for the embedded engine
  int port = -1;
  QString path;

  bool embedded() const { return host.isEmpty(); }
  static DatabaseLocation parse(const QString& location);
};

} // namespace korvel::db
