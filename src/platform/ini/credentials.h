#pragma once
// The user and password for one database section ("BASE", "REPORT") of the
// settings file, found the same way by host and module:
//   1. Firebird's own environment variables ISC_USER and ISC_PASSWORD, when
//      ISC_PASSWORD is set (the user from ISC_USER, else the stored one);
//   2. "USER" and "PASSWORD" of the section in the settings file;
//   3. the defaults file installed beside the module (korvel-defaults.ini).
// The password is never logged or shown.

#include <QString>

struct TDatabaseCredentials {
  QString user;
  QString password;
  bool fromEnvironment = false;
};

TDatabaseCredentials ReadDatabaseCredentials(const QString& settingsFile, const QString& section,
                                             const QString& defaultsFile);

// Stores the credentials in the section (the login box, when the user asks
// to remember them). The settings file is kept readable by its owner only.
void SaveDatabaseCredentials(const QString& settingsFile, const QString& section,
                             const TDatabaseCredentials& credentials);
