/*
 * Gives each test its own temporary home, with HOME and the XDG folders pointed inside it, and
 * fills it with copies of template databases. A gtest listener creates the home when a test starts
 * and drops it when the test ends; homeDir also creates it on demand when nothing has yet.
 * templateDir builds each template folder once, under a file lock, by running the database
 * creation script. copyDatabase copies from that folder, and installDatabases copies both files
 * and records them in the settings file.
 */
#include "testenv.h"

#include "ini/inifile.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace korvel::test {
namespace {

// The current home; resetting it lets QTemporaryDir remove the folder with everything written into
// it.
std::unique_ptr<QTemporaryDir> g_home;

// The last argument 1 overwrites any value the test process inherited, so the test's own folders
// always win.
void setEnv(const char* name, const QString& value) {
  ::setenv(name, QFile::encodeName(value).constData(), 1);
}

// A fresh home per test, with the XDG user folders pointed inside it.
void makeHome() {
  g_home = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/korvel-home-XXXXXX");
  if (!g_home->isValid())
    throw std::runtime_error("cannot create a temporary home folder");
  const QString home = g_home->path();
  for (const char* sub : {"Documents", "Desktop", ".config", ".local/share", ".cache"})
    QDir(home).mkpath(sub);
  setEnv("HOME", home);
  setEnv("XDG_CONFIG_HOME", home + "/.config");
  setEnv("XDG_DATA_HOME", home + "/.local/share");
  setEnv("XDG_CACHE_HOME", home + "/.cache");
  // QStandardPaths reads this file for the documents and desktop folders, so both resolve inside
  // the temporary home.
  QFile dirs(home + "/.config/user-dirs.dirs");
  if (dirs.open(QIODevice::WriteOnly | QIODevice::Text)) {
    QTextStream out(&dirs);
    out << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"
        << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n";
  }
}

class HomePerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { makeHome(); }
  void OnTestEnd(const ::testing::TestInfo&) override { g_home.reset(); }
};

} // namespace

void installHomePerTest() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new HomePerTest);
}

QString homeDir() {
  // Covers calls made before the listener has run, such as from outside a test.
  if (!g_home)
    makeHome();
  return g_home->path();
}

QString documentsDir() {
  return homeDir() + "/Documents";
}
QString desktopDir() {
  return homeDir() + "/Desktop";
}

QString templateDir(Template kind) {
  const QString dir =
      QStringLiteral(KORVEL_TEST_TEMPLATE_DIR) + (kind == Template::Demo ? "/demo" : "/empty");
  // Fast path, taken without the lock, when both files already exist.
  if (QFile::exists(dir + "/NALET.FDB") && QFile::exists(dir + "/REPORT.FDB"))
    return dir;
  QDir().mkpath(dir);
  // The lock serialises test processes that build the same template. The existence check is
  // repeated because another process may have finished the build while this one waited.
  QLockFile lock(dir + "/.create.lock");
  lock.lock();
  if (!QFile::exists(dir + "/NALET.FDB") || !QFile::exists(dir + "/REPORT.FDB")) {
    QStringList args{QStringLiteral(KORVEL_SOURCE_DIR) + "/db/create-databases.sh", dir};
    if (kind == Template::Demo)
      args << "--demo";
    QProcess p;
    p.start("bash", args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
      throw std::runtime_error("cannot create the template databases: " +
                               p.readAllStandardError().toStdString());
  }
  return dir;
}

QString copyDatabase(const QString& fileName, Template kind, const QString& dir) {
  const QString target = (dir.isEmpty() ? homeDir() : dir) + "/" + fileName;
  QDir().mkpath(QFileInfo(target).absolutePath());
  // QFile::copy refuses to overwrite, so a copy left over from before is removed first.
  QFile::remove(target);
  if (!QFile::copy(templateDir(kind) + "/" + fileName, target))
    throw std::runtime_error("cannot copy template database " + fileName.toStdString());
  // The copy keeps the template's read-only bits on some systems.
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::WriteGroup);
  return target;
}

Databases installDatabases(const QString& settingsDir, Template kind) {
  QDir().mkpath(settingsDir);
  const Databases databases{copyDatabase("NALET.FDB", kind, settingsDir),
                            copyDatabase("REPORT.FDB", kind, settingsDir)};
  TIniFile settings(QDir(settingsDir).filePath("ZimValues.ini"));
  settings.WriteBool("BASE", "CONNECTED", true);
  settings.WriteString("BASE", "CONNECTION_STRING", databases.base);
  settings.WriteBool("REPORT", "CONNECTED", true);
  settings.WriteString("REPORT", "CONNECTION_STRING", databases.report);
  return databases;
}

} // namespace korvel::test
