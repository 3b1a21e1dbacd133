#pragma once
// Database credentials. They live in the module settings file (keys "USER"
// and "PASSWORD" of the database's section); when the file has none yet they
// are taken from the defaults file installed beside the module
// ("korvel-defaults.ini") and recorded in the settings file, where an
// administrator may change them. They are never shown or logged.

#include <QString>

namespace korvel {

struct Credentials {
  QString user;
  QString password;
};

Credentials ReadCredentials(const QString& settingsFile, const char* section);

// The folder the module was loaded from.
QString ModuleDir();

} // namespace korvel
