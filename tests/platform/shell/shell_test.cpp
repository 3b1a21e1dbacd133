// Known folders, the foreground window's title and opening a file, as the
// windows use them.

#include "shell/folders.h"
#include "shell/foreground.h"
#include "shell/openfile.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

// Checks the three Shell services against the live process state. The personal and desktop folders
// are read afresh from HOME and XDG_CONFIG_HOME on each call. The foreground title comes from the
// active Qt window unless a provider function is installed. OpenFile hands each path to an
// installed handler and returns that handler's answer. Both setters return the function they
// replace, so each test puts back nullptr before it ends. Otherwise the next test would find a
// non-empty previous value.
TEST(ShellFoldersTest, FoldersFollowTheHomeOfTheMoment) {
  EXPECT_EQ(Shell::PersonalFolder(), korvel::test::documentsDir());
  EXPECT_EQ(Shell::DesktopFolder(), korvel::test::desktopDir());

  // Another home with its own user folders, named otherwise.
  QTemporaryDir other;
  ASSERT_TRUE(other.isValid());
  QDir(other.path()).mkpath(".config");
  QDir(other.path()).mkpath("Документы");
  QDir(other.path()).mkpath("Рабочий стол");
  QFile dirs(other.path() + "/.config/user-dirs.dirs");
  ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
  // The entries name the folders relative to $HOME, so they resolve only under the swapped HOME.
  // The Cyrillic names check that non-Latin paths come back unchanged.
  dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\nXDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n");
  dirs.close();
  const QByteArray home = qgetenv("HOME");
  const QByteArray config = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", QFile::encodeName(other.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(other.path() + "/.config"));
  const QString personal = Shell::PersonalFolder();
  const QString desktop = Shell::DesktopFolder();
  // The environment is restored before any assertion, so a failed expectation cannot leave the
  // process on a deleted temporary home.
  qputenv("HOME", home);
  qputenv("XDG_CONFIG_HOME", config);

  EXPECT_EQ(personal, other.path() + "/Документы");
  EXPECT_EQ(desktop, other.path() + "/Рабочий стол");
  // Once restored, the folders follow the test home again, so nothing read under the swapped home
  // was kept.
  EXPECT_EQ(Shell::PersonalFolder(), korvel::test::documentsDir());
}

TEST(ShellForegroundTest, TitleIsTheActiveWindowsOrTheInstalledProvidersAnswer) {
  QWidget tool;
  tool.setWindowTitle("Zuv");
  tool.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &tool; }));
  EXPECT_EQ(Shell::ForegroundWindowTitle(), "Zuv");

  auto previous = Shell::SetForegroundTitleProvider([] { return QString("RudoDodev"); });
  // Empty because no earlier test left a provider installed.
  EXPECT_FALSE(previous);
  EXPECT_EQ(Shell::ForegroundWindowTitle(), "RudoDodev");
  Shell::SetForegroundTitleProvider(nullptr);
  EXPECT_EQ(Shell::ForegroundWindowTitle(), "Zuv");

  tool.close();
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }));
  // With no active window and no provider, the title is the empty string.
  EXPECT_EQ(Shell::ForegroundWindowTitle(), "");
}

TEST(ShellOpenFileTest, AnInstalledHandlerReceivesEveryFileToOpen) {
  QStringList opened;
  const auto previous = Shell::SetOpenFileHandler([&](const QString& path) {
    opened << path;
    return path.endsWith(".xls");
  });
  EXPECT_FALSE(previous);
  const QString table = korvel::test::desktopDir() + "/Авиаремонтные предприятия.xls";
  EXPECT_TRUE(Shell::OpenFile(table));
  EXPECT_FALSE(Shell::OpenFile(korvel::test::desktopDir() + "/report.pdf"));
  EXPECT_EQ(opened, QStringList({table, korvel::test::desktopDir() + "/report.pdf"}));
  const auto mine = Shell::SetOpenFileHandler(nullptr);
  // Clearing returns the lambda installed above, which shows it was the handler in place.
  EXPECT_TRUE(mine);
}
