// Where the databases come from: the first run creates the demo databases in
// the settings folder and records them; later runs reuse what is recorded;
// server locations given on the command line are recorded as they are.

#include "hostfixture.h"

#include "databases.h"

#include "ini/programsettings.h"
#include "ui/controls/advstringgrid.h"
#include "ui/cursor.h"

#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QProcess>

namespace {

QDateTime modified(const QString& path) {
  return QFileInfo(path).lastModified();
}

} // namespace

TEST_F(HostTest, FirstRunCreatesTheDemoDatabasesAndTheSecondReusesThem) {
  ASSERT_FALSE(QFileInfo::exists(iniFile()));
  ASSERT_TRUE(start());
  EXPECT_EQ(errorBoxes(), QStringList());
  ASSERT_TRUE(session->DatabasesReady());

  const QString base = settingsDir + "NALET.FDB";
  const QString report = settingsDir + "REPORT.FDB";
  EXPECT_EQ(session->CreatedDatabases(), (QStringList{base, report}));
  const TIniFile settings(iniFile());
  EXPECT_TRUE(settings.ReadBool("BASE", "CONNECTED", false));
  EXPECT_EQ(settings.ReadString("BASE", "CONNECTION_STRING", ""), base);
  EXPECT_TRUE(settings.ReadBool("REPORT", "CONNECTED", false));
  EXPECT_EQ(settings.ReadString("REPORT", "CONNECTION_STRING", ""), report);
  // Nothing of the work folder is left behind.
  EXPECT_EQ(QDir(settingsDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"NALET.FDB", "REPORT.FDB", "ZimValues.ini"}));
  // The settings hold the database password: only their owner reads them.
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_FALSE(QFile::permissions(settingsDir) & others);
  EXPECT_FALSE(QFile::permissions(iniFile()) & others);
  EXPECT_EQ(form().Cursor(), crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(form().menuBar()->isEnabled());

  // The module finds them: the repair plants of the demo data are listed.
  ASSERT_TRUE(form().Open(*host::FindBook("frmKorARZ")));
  auto* grid = activeForm()->findChild<TAdvStringGrid*>("GridMesto");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->RowCount() - 2, count("Select Count(*) From RASPOLOGENIA_ARZ"));
  EXPECT_GT(count("Select Count(*) From RASPOLOGENIA_ARZ"), 0);
  EXPECT_EQ(boxTexts(), QStringList());

  // What the user adds stays: the second run uses the same files.
  db().Execute("Insert Into RASPOLOGENIA_ARZ (MESTO, ID_MESTO, SKRYT) Values (?, ?, 0)",
               {QStringLiteral("Запись первого запуска"), 500});
  checkConnection.reset();
  const QDateTime reportTime = modified(report);
  ASSERT_TRUE(start());
  EXPECT_TRUE(session->DatabasesReady());
  EXPECT_EQ(session->CreatedDatabases(), QStringList());
  EXPECT_EQ(TIniFile(iniFile()).ReadString("BASE", "CONNECTION_STRING", ""), base);
  EXPECT_EQ(modified(report), reportTime);
  EXPECT_EQ(count("Select Count(*) From RASPOLOGENIA_ARZ Where ID_MESTO = 500"), 1);
  EXPECT_EQ(errorBoxes(), QStringList());
}

// A database file already in the settings folder may hold the user's data:
// it is recorded as it is and only the missing one is created.
TEST_F(HostTest, FirstRunKeepsADatabaseFileAlreadyInTheFolder) {
  QDir().mkpath(settingsDir);
  korvel::test::copyDatabase("NALET.FDB", korvel::test::Template::Empty, settingsDir);
  const QString base = settingsDir + "NALET.FDB";
  ASSERT_TRUE(start());
  EXPECT_EQ(errorBoxes(), QStringList());
  EXPECT_EQ(session->CreatedDatabases(), QStringList{settingsDir + "REPORT.FDB"});
  EXPECT_EQ(TIniFile(iniFile()).ReadString("BASE", "CONNECTION_STRING", ""), base);
  EXPECT_EQ(count("Select Count(*) From RASPOLOGENIA_ARZ"), 0); // still the empty one
}

TEST_F(HostTest, ServerLocationsAreRecordedAndNothingIsCreated) {
  options.baseServer = "dbhost:/srv/korvel/NALET.FDB";
  options.reportServer = "dbhost/3051:/srv/korvel/REPORT.FDB";
  ASSERT_TRUE(start());
  EXPECT_EQ(session->CreatedDatabases(), QStringList());
  const TIniFile settings(iniFile());
  EXPECT_TRUE(settings.ReadBool("BASE", "CONNECTED", false));
  EXPECT_EQ(settings.ReadString("BASE", "CONNECTION_STRING", ""), options.baseServer);
  EXPECT_TRUE(settings.ReadBool("REPORT", "CONNECTED", false));
  EXPECT_EQ(settings.ReadString("REPORT", "CONNECTION_STRING", ""), options.reportServer);
  EXPECT_FALSE(QFileInfo::exists(settingsDir + "NALET.FDB"));
  EXPECT_FALSE(QFileInfo::exists(settingsDir + "REPORT.FDB"));

  // A later run without the options keeps them.
  options = host::THostOptions();
  options.module = QStringLiteral(KORVEL_MODULE_PATH);
  ASSERT_TRUE(start());
  EXPECT_EQ(TIniFile(iniFile()).ReadString("BASE", "CONNECTION_STRING", ""),
            "dbhost:/srv/korvel/NALET.FDB");
  EXPECT_FALSE(QFileInfo::exists(settingsDir + "NALET.FDB"));
}

// The scripts installed beside the host come first. Here they are a copy
// whose schema does not run, so the engine refuses it: the user gets an
// error box, nothing is recorded, nothing half-made stays, and the window is
// usable again.
TEST_F(HostTest, FailedCreationIsReportedAndLeavesNoTrace) {
  const QString installed = korvel::test::homeDir() + "/share/korvel/db";
  QDir().mkpath(installed + "/demo");
  const QString source = QStringLiteral(KORVEL_SOURCE_DIR) + "/db/";
  for (const char* file : {"create-databases.sh", "nalet.sql", "report.sql"})
    ASSERT_TRUE(QFile::copy(source + file, installed + "/" + file)) << file;
  QFile schema(installed + "/nalet.sql");
  ASSERT_TRUE(schema.open(QIODevice::Append));
  schema.write("\nCREATE TABLE BROKEN (;\n");
  schema.close();
  ASSERT_EQ(host::FindDatabaseScripts(korvel::test::homeDir() + "/bin"), installed);

  ASSERT_TRUE(start());
  EXPECT_FALSE(session->DatabasesReady());
  ASSERT_EQ(errorBoxes().size(), 1);
  EXPECT_TRUE(errorBoxes()[0].contains("Не удалось создать базы данных"))
      << errorBoxes()[0].toStdString();
  EXPECT_EQ(session->ExitCode(), 1);
  EXPECT_FALSE(TIniFile(iniFile()).ReadBool("BASE", "CONNECTED", false));
  EXPECT_EQ(QDir(settingsDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
  EXPECT_EQ(form().Cursor(), crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(form().menuBar()->isEnabled());
}

// res.dat beside the host names the settings folder and file, for the host
// as for the module.
TEST_F(HostTest, SettingsFolderAndFileFollowResDat) {
  const TProgramSettings defaults = TProgramSettings::Read(app->ExeName());
  EXPECT_EQ(defaults.FileName(), iniFile());
  {
    TIniFile res(korvel::test::homeDir() + "/bin/res.dat");
    res.WriteString("APPLICATION", "PROGRAM_ROOT", "Корвел");
    res.WriteString("APPLICATION", "INIFILE", "Настройки.ini");
  }
  const TProgramSettings named = TProgramSettings::Read(app->ExeName());
  EXPECT_EQ(named.Dir(), korvel::test::documentsDir() + "/Корвел/");
  EXPECT_EQ(named.FileName(), korvel::test::documentsDir() + "/Корвел/Настройки.ini");

  ASSERT_TRUE(start());
  EXPECT_EQ(errorBoxes(), QStringList());
  EXPECT_TRUE(QFileInfo::exists(korvel::test::documentsDir() + "/Корвел/NALET.FDB"));
  EXPECT_EQ(TIniFile(named.FileName()).ReadString("BASE", "CONNECTION_STRING", ""),
            korvel::test::documentsDir() + "/Корвел/NALET.FDB");
  // The module reads the same file: the window opens on that database.
  ASSERT_TRUE(form().Open(*host::FindBook("frmKorMaslo")));
  EXPECT_EQ(boxTexts(), QStringList());
}
