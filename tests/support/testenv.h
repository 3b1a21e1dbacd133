#pragma once
// Test environment shared by every test executable: each test runs with its
// own temporary home folder (documents, desktop and settings are its own)
// and copies of the template databases.

#include <QString>

namespace korvel::test {

// Gives every test a fresh home folder; called once by the tests' main.
void installHomePerTest();

// The current test's home folder; created before the test starts.
QString homeDir();
// The XDG documents and desktop folders inside the test's home.
QString documentsDir();
QString desktopDir();

enum class Template { Empty, Demo };

// Copies a template database ("NALET.FDB" or "REPORT.FDB") into the test's
// home folder (or into dir when given) and returns the plain path of the copy.
QString copyDatabase(const QString& fileName = QStringLiteral("NALET.FDB"),
                     Template kind = Template::Empty, const QString& dir = QString());

struct Databases {
  QString base;
  QString report;
};

// Copies both template databases into a settings folder (created when
// missing) and records them in its module settings file ("ZimValues.ini",
// sections "BASE" and "REPORT") as a first run would have.
Databases installDatabases(const QString& settingsDir, Template kind);

// Folder of the template databases, created on first use when the test runs
// outside CTest's fixture.
QString templateDir(Template kind);

} // namespace korvel::test
