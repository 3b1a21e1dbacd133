// The command line: what it accepts, and the built korvel-host run with it
// (from the build tree and installed the way a packager installs it).

#include "hostfixture.h"

#include "hostoptions.h"

#include "ini/programsettings.h"

#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

using host::ParseHostOptions;

// Each option is given once (--open twice) to check it lands in its own field; the expectations
// show --arrange Tile stored as tile and --size 1024x700 turned into a QSize.
TEST(HostOptions, AcceptsTheDocumentedOptions) {
  const host::TParsedOptions parsed = ParseHostOptions({"korvel-host",
                                                        "--access",
                                                        "2",
                                                        "--open",
                                                        "frmKorARZ",
                                                        "--open",
                                                        "frmKorProgTO:DVIGATEL",
                                                        "--type",
                                                        "Ми-8Т",
                                                        "--arrange",
                                                        "Tile",
                                                        "--screenshot",
                                                        "/tmp/a.png",
                                                        "--size",
                                                        "1024x700",
                                                        "--quit",
                                                        "--server",
                                                        "db:/x/NALET.FDB",
                                                        "--report-server",
                                                        "db:/x/REPORT.FDB",
                                                        "--module",
                                                        "/opt/libkorvel.so"});
  // parsed.text holds the parser's message and is printed when parsing fails.
  ASSERT_TRUE(parsed.ok) << parsed.text.toStdString();
  const host::THostOptions& o = parsed.options;
  EXPECT_EQ(o.access, "2");
  EXPECT_EQ(o.open, (QStringList{"frmKorARZ", "frmKorProgTO:DVIGATEL"}));
  EXPECT_EQ(o.type, "Ми-8Т");
  EXPECT_EQ(o.arrange, "tile");
  EXPECT_EQ(o.screenshot, "/tmp/a.png");
  EXPECT_EQ(o.size, QSize(1024, 700));
  EXPECT_TRUE(o.quit);
  EXPECT_EQ(o.baseServer, "db:/x/NALET.FDB");
  EXPECT_EQ(o.reportServer, "db:/x/REPORT.FDB");
  EXPECT_EQ(o.module, "/opt/libkorvel.so");
}

// Each case is one bad command line: an unparsable size, an unknown arrangement, an empty access
// code, an unknown option, a stray argument and --open without a value; each must fail and say
// why.
TEST(HostOptions, RefusesWhatItCannotUse) {
  const QList<QStringList> cases{{"--size", "big"}, {"--arrange", "stack"},
                                 {"--access", ""},  {"--bogus"},
                                 {"stray"},         {"--open"}};
  for (const QStringList& args : cases) {
    const host::TParsedOptions parsed = ParseHostOptions(QStringList{"korvel-host"} + args);
    EXPECT_FALSE(parsed.ok) << args.join(' ').toStdString();
    EXPECT_FALSE(parsed.text.isEmpty());
  }
  // --help is checked apart from the failures: it sets help and puts the usage into text, which
  // must name each option listed.
  const host::TParsedOptions help = ParseHostOptions({"korvel-host", "--help"});
  EXPECT_TRUE(help.help);
  for (const char* option :
       {"--open", "--type", "--screenshot", "--quit", "--server", "--report-server", "--access"})
    EXPECT_TRUE(help.text.contains(option)) << option;
}

// A tag may carry an argument after a colon, which FindBook hands back; without one frmKorProgTO
// gets the book whose argument is PLANER, frmKorObDanExp returns 7 as given with Operator args,
// and lookup is case sensitive.
TEST(HostBooks, FindsABookByTagAndArgument) {
  QString argument;
  const host::Book* engine = host::FindBook("frmKorProgTO:DVIGATEL", &argument);
  ASSERT_NE(engine, nullptr);
  EXPECT_STREQ(engine->argument, "DVIGATEL");
  EXPECT_EQ(argument, "DVIGATEL");
  EXPECT_STREQ(host::FindBook("frmKorProgTO")->argument, "PLANER");
  const host::Book* op = host::FindBook("frmKorObDanExp:7", &argument);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->args, host::LoaderArgs::Operator);
  EXPECT_EQ(argument, "7");
  EXPECT_EQ(host::FindBook("frmkorarz"), nullptr);
  EXPECT_EQ(host::FindBook("frmKorNothing"), nullptr);
}

// --open with --type picks the type in the window's list, as a click would:
// the window shows that type's programme.
TEST_F(HostTest, OpenWithTypeChoosesTheTypeInTheWindowsList) {
  useDemoDatabases();
  options.open = {"frmKorProgTO", "frmKorProgTO:DVIGATEL"};
  options.type = "Ми-171";
  ASSERT_TRUE(start());
  // The test is skipped, not failed, when the module does not offer this window.
  if (!form().Offered(*host::FindBook("frmKorProgTO")))
    GTEST_SKIP() << "the module has no programme window yet";
  EXPECT_EQ(session->ExitCode(), 0);
  EXPECT_EQ(boxTexts(), QStringList());
  // The DVIGATEL window opened last, so if windows are activated in opening order it comes first
  // here and expected[0] belongs to it.
  const QList<TForm*> windows = form().MDIChildren(); // most recent first
  ASSERT_EQ(windows.size(), 2);
  const QStringList expected{"ПТО-ТВ3-117ВМ", "ПТО-Ми-171-02"};
  for (int i = 0; i < 2; ++i) {
    auto* tree = windows[i]->findChild<QTreeWidget*>("TreeView");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), "Ми-171");
    EXPECT_EQ(windows[i]->findChild<QLineEdit*>("txtProgTO")->text(), expected[i]);
  }

  // A type the list does not hold is an error of the run.
  options.open = {"frmKorProgTO"};
  options.type = "Ка-0";
  // Boxes of the first run are dropped so the count covers only the second.
  boxes.clear();
  ASSERT_TRUE(start());
  EXPECT_EQ(session->ExitCode(), 1);
  ASSERT_EQ(errorBoxes().size(), 1);
  EXPECT_TRUE(errorBoxes()[0].contains("Ка-0"));
}

// A window without a type list ignores --type.
TEST_F(HostTest, OpenWithTypeIgnoresWindowsWithoutATypeList) {
  useDemoDatabases();
  options.open = {"frmKorARZ"};
  options.type = "Ми-8Т";
  ASSERT_TRUE(start());
  EXPECT_EQ(session->ExitCode(), 0);
  EXPECT_EQ(form().MDIChildCount(), 1);
  EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(HostTest, UnknownOrUnavailableBooksOnTheCommandLineAreErrors) {
  useDemoDatabases();
  // The unknown tag gives one error and exit code 1, yet the known tag after it still opens,
  // leaving one window.
  options.open = {"frmKorNothing", "frmKorARZ"};
  ASSERT_TRUE(start());
  EXPECT_EQ(session->ExitCode(), 1);
  ASSERT_EQ(errorBoxes().size(), 1);
  EXPECT_TRUE(errorBoxes()[0].contains("frmKorNothing"));
  EXPECT_EQ(form().MDIChildCount(), 1);
}

// The access code comes from the HOST section of the host's ini (1 after a first start); a value
// written there is read by the next start, and --access overrides it for one run without being
// written back.
TEST_F(HostTest, AccessCodeFromTheSettingsOrTheCommandLine) {
  useDemoDatabases();
  ASSERT_TRUE(start());
  EXPECT_EQ(form().Access(), "1");
  EXPECT_EQ(TIniFile(hostIni()).ReadString("HOST", "ACCESS", ""), "1");
  TIniFile(hostIni()).WriteString("HOST", "ACCESS", "3");
  ASSERT_TRUE(start());
  EXPECT_EQ(form().Access(), "3");
  options.access = "2";
  ASSERT_TRUE(start());
  EXPECT_EQ(form().Access(), "2");
  EXPECT_EQ(TIniFile(hostIni()).ReadString("HOST", "ACCESS", ""), "3");
}

TEST_F(HostTest, MissingModuleIsAnErrorBox) {
  // No module is placed at this path under the test's home, so start fails and the single error
  // box names the library.
  options.module = korvel::test::homeDir() + "/lib/libkorvel.so";
  EXPECT_FALSE(start());
  ASSERT_EQ(errorBoxes().size(), 1);
  EXPECT_TRUE(errorBoxes()[0].contains("libkorvel.so"));
}

namespace {

// exitCode stays -1 unless the process ends normally; errors holds its standard error.
struct HostRun {
  int exitCode = -1;
  QString errors;
};

// Runs a korvel-host binary in the test's home (HOME and the XDG folders are
// the test's), offscreen.
HostRun runHost(const QString& exe, const QStringList& args) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the host run without a display.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(env);
  process.start(exe, args);
  // Waits up to 240 s; a timeout fails the check but the result is still read.
  EXPECT_TRUE(process.waitForFinished(240000)) << exe.toStdString();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardError())};
}

// Only a lower bound is checked, so the exact size asked for with --size is not compared.
void expectScreenshot(const QString& path) {
  const QImage image(path);
  ASSERT_FALSE(image.isNull()) << path.toStdString();
  EXPECT_GE(image.width(), 800);
  EXPECT_GE(image.height(), 500);
}

} // namespace

// A fresh home is used: the built binary must exit with 0, write no line tagged korvel-host: to
// standard error, save the screenshot, and create and record the base database in the settings
// folder.
TEST_F(HostTest, BuiltHostRunsFirstTimeOpensBooksAndSavesAScreenshot) {
  const QString png = korvel::test::homeDir() + "/main.png";
  const HostRun run =
      runHost(KORVEL_HOST_EXE, {"--open", "frmKorARZ", "--open", "frmKorMaslo", "--arrange", "tile",
                                "--size", "1000x640", "--screenshot", png, "--quit"});
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_FALSE(run.errors.contains("korvel-host:")) << run.errors.toStdString();
  expectScreenshot(png);
  EXPECT_TRUE(QFileInfo::exists(settingsDir + "NALET.FDB"));
  EXPECT_EQ(TIniFile(iniFile()).ReadString("BASE", "CONNECTION_STRING", ""),
            settingsDir + "NALET.FDB");

  // Errors make the exit code and are written out instead of waiting.
  const HostRun bad = runHost(KORVEL_HOST_EXE, {"--open", "frmKorNothing", "--quit"});
  // The unknown tag makes the run exit with 1 and appears in its standard error.
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_TRUE(bad.errors.contains("frmKorNothing")) << bad.errors.toStdString();
}

// Installed as a packager installs it, the host finds the module beside the
// platform library and the database scripts under share.
TEST_F(HostTest, InstalledHostFindsItsModuleAndScripts) {
  QTemporaryDir prefix;
  ASSERT_TRUE(prefix.isValid());
  QProcess install;
  // cmake --install copies the build into a temporary prefix, which QTemporaryDir removes when the
  // test ends.
  install.start("cmake", {"--install", KORVEL_BUILD_DIR, "--prefix", prefix.path()});
  ASSERT_TRUE(install.waitForFinished(120000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

  // The layout checked is bin for the host, share/applications for the desktop entry, and
  // share/korvel/db for the creation script and at least one demo .sql file.
  const QString exe = prefix.path() + "/bin/korvel-host";
  ASSERT_TRUE(QFileInfo(exe).isExecutable());
  EXPECT_TRUE(QFileInfo::exists(prefix.path() + "/share/applications/korvel-host.desktop"));
  EXPECT_TRUE(QFileInfo::exists(prefix.path() + "/share/korvel/db/create-databases.sh"));
  EXPECT_FALSE(QDir(prefix.path() + "/share/korvel/db/demo").entryList({"*.sql"}).isEmpty());

  const QString png = korvel::test::homeDir() + "/installed.png";
  // The installed host runs from its own prefix; the report database appearing in the settings
  // folder shows the demo databases were created there.
  const HostRun run = runHost(exe, {"--open", "frmKorARZ", "--screenshot", png, "--quit"});
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  expectScreenshot(png);
  EXPECT_TRUE(QFileInfo::exists(settingsDir + "REPORT.FDB"));
}
