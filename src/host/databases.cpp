/*
 * Finds, creates and records the two databases the module reads through its settings file.
 * PrepareDatabases first writes the server locations the caller names, then gives each section
 * still lacking a location the file of that name in the settings folder: existing files are
 * adopted as they are, missing ones are made by running create-databases.sh in a temporary
 * subfolder and renamed into place. The folder paths are recorded only after every rename
 * succeeded. RecordedLocation, ReadCredentials and ConnectionStringFor let the host build
 * connection strings from what was recorded.
 */
#include "databases.h"

#include "db/connectionstring.h"
#include "errors.h"
#include "ini/credentials.h"
#include "ini/inifile.h"
#include "ini/programsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace host {
namespace {

struct DatabaseFile {
  const char* section;
  const char* fileName;
};

// Pairs each settings section with the file name create-databases.sh must produce in its output
// folder.
constexpr DatabaseFile kDatabases[] = {{"BASE", "NALET.FDB"}, {"REPORT", "REPORT.FDB"}};

void record(TIniFile& settings, const char* section, const QString& location) {
  // CONNECTED is set together with the string because RecordedLocation ignores a string whose
  // CONNECTED flag is false.
  settings.WriteBool(section, "CONNECTED", true);
  settings.WriteString(section, "CONNECTION_STRING", location);
}

// The last lines of the script's error output: enough to tell a missing
// isql-fb from a failing script without flooding the box.
QString tail(const QByteArray& output) {
  QStringList lines = QString::fromLocal8Bit(output).split('\n', Qt::SkipEmptyParts);
  // Keeps the last six non-empty lines: ten lines of error output leave lines five to ten.
  while (lines.size() > 6)
    lines.removeFirst();
  return lines.join('\n');
}

// Runs create-databases.sh DIR --demo, keeping the event loop turning so the
// window repaints while the engine works.
void runScript(const QString& scriptsDir, const QString& dir) {
  QProcess process;
  process.setProgram("bash");
  process.setArguments({scriptsDir + "/create-databases.sh", dir, "--demo"});
  // The local loop quits on either finish or error; ExcludeUserInputEvents keeps clicks out while
  // paint events still run.
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  process.start();
  // The loop runs only while the process is running, so a failed start goes straight to the checks
  // below.
  if (process.state() != QProcess::NotRunning)
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (process.error() == QProcess::FailedToStart)
    throw Exception("Не удалось запустить bash для создания баз данных.");
  // A crash gives CrashExit, and a normal exit with a nonzero code also counts as failure; the
  // stderr tail is added when there is one.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    const QString details = tail(process.readAllStandardError());
    throw Exception("Не удалось создать базы данных в папке " + QDir::toNativeSeparators(dir) +
                    "." + (details.isEmpty() ? QString() : "\n" + details));
  }
}

} // namespace

QString RecordedLocation(const QString& settingsFile, const char* section) {
  const TIniFile settings(settingsFile);
  // With CONNECTED false the result is empty even if a connection string is stored.
  if (!settings.ReadBool(section, "CONNECTED", false))
    return QString();
  return settings.ReadString(section, "CONNECTION_STRING", QString());
}

DatabaseCredentials ReadCredentials(const QString& settingsFile, const char* section,
                                    const QString& moduleDir) {
  const TDatabaseCredentials found =
      ReadDatabaseCredentials(settingsFile, section, moduleDir + "/korvel-defaults.ini");
  return {found.user, found.password};
}

QString ConnectionStringFor(const QString& location, const DatabaseCredentials& credentials) {
  using korvel::db::ConnectionString;
  // Fields are joined with ';' in the order User ID, Password, Location.
  return ConnectionString::part("User ID", credentials.user) + ';' +
         ConnectionString::part("Password", credentials.password) + ';' +
         ConnectionString::part("Location", location);
}

QString FindDatabaseScripts(const QString& exeDir) {
  // The installed folder, relative to the executable, is tried before the source tree; the first
  // holding the script wins.
  const QStringList candidates{QDir::cleanPath(exeDir + "/" KORVEL_HOST_SCRIPTS_DIR),
                               QStringLiteral(KORVEL_HOST_SOURCE_DIR "/db")};
  for (const QString& dir : candidates)
    if (QFileInfo::exists(dir + "/create-databases.sh"))
      return dir;
  return QString();
}

QStringList PrepareDatabases(const DatabaseRequest& request) {
  const QString dir = QFileInfo(request.settingsFile).absolutePath();
  if (!MakeSettingsDir(dir))
    throw Exception("Не удалось создать папку настроек " + QDir::toNativeSeparators(dir) + ".");
  TIniFile settings(request.settingsFile);
  // Server locations are written before any creation, so they stay recorded even if creating the
  // others throws below.
  if (!request.baseServer.isEmpty())
    record(settings, "BASE", request.baseServer);
  if (!request.reportServer.isEmpty())
    record(settings, "REPORT", request.reportServer);

  // A file already in the folder may hold the user's data: it is taken, never
  // replaced. Only the missing ones are created, in a folder of their own, and
  // moved into place when complete.
  QList<const DatabaseFile*> unset;
  QList<const DatabaseFile*> missing;
  for (const DatabaseFile& db : kDatabases) {
    // A section with a location already recorded, including one just written above, is left alone.
    if (!RecordedLocation(request.settingsFile, db.section).isEmpty())
      continue;
    unset << &db;
    // An existing file is only adopted, so the script runs only when at least one file is missing.
    if (!QFileInfo::exists(dir + "/" + db.fileName))
      missing << &db;
  }

  QStringList created;
  if (!missing.isEmpty()) {
    if (request.scriptsDir.isEmpty())
      throw Exception("Не найден сценарий создания баз данных (create-databases.sh).");
    // The work folder sits inside the settings folder; QTemporaryDir removes it at scope end
    // together with any file not moved out, such as a database that was created but already
    // existed in place.
    QTemporaryDir work(dir + "/.korvel-create-XXXXXX");
    if (!work.isValid())
      throw Exception("Не удалось создать временную папку в " + QDir::toNativeSeparators(dir) +
                      ".");
    runScript(request.scriptsDir, work.path());
    for (const DatabaseFile* db : missing) {
      const QString target = dir + "/" + db->fileName;
      // QFile::rename does not replace an existing target; a failure throws before the recording
      // loop, so no unset section gets a location.
      if (!QFile::rename(work.path() + "/" + db->fileName, target))
        throw Exception("Не удалось поместить базу данных " + QDir::toNativeSeparators(target) +
                        ".");
      created << target;
    }
  }
  // Both adopted and newly created files are recorded here, and only after every rename succeeded.
  for (const DatabaseFile* db : unset)
    record(settings, db->section, dir + "/" + db->fileName);
  return created;
}

} // namespace host
