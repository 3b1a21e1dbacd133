#pragma once
// The host's part in where the databases are. The module reads the locations
// from its settings file (sections "BASE" and "REPORT": CONNECTED and
// CONNECTION_STRING); the host fills them on the first run, by creating the
// demo databases in the settings folder, or from the server locations the
// user names.

#include <QString>
#include <QStringList>

namespace host {

struct DatabaseCredentials {
  QString user;
  QString password;
};

// The location recorded for a section ("BASE" or "REPORT"), or empty text
// while none is.
QString RecordedLocation(const QString& settingsFile, const char* section);

// The credentials the module connects with: the settings file's, else the
// defaults installed beside the module (korvel-defaults.ini in moduleDir).
DatabaseCredentials ReadCredentials(const QString& settingsFile, const char* section,
                                    const QString& moduleDir);

// A connection string for TADOConnection; values are quoted, so a path may
// hold ";".
QString ConnectionStringFor(const QString& location, const DatabaseCredentials& credentials);

// The folder holding create-databases.sh: installed beside the host
// (share/korvel/db), else the source tree's db folder. Empty when neither
// has it.
QString FindDatabaseScripts(const QString& exeDir);

struct DatabaseRequest {
  QString settingsFile; // the module settings file; its folder gets the databases
  QString scriptsDir;   // where create-databases.sh is
  QString baseServer;   // "host:path" of the main database, or empty
  QString reportServer; // "host:path" of the report database, or empty
};

// Records the server locations given, then gives every database that still
// has no location the one in the settings folder: an existing file there is
// taken as it is, a missing one is created with the demo data. Returns the
// files created. Raises Exception with a message for the user on failure,
// with the settings unchanged for the databases that failed.
QStringList PrepareDatabases(const DatabaseRequest& request);

} // namespace host
