// The login to a server that refuses the one in the settings: the user is
// asked until the server takes one; it reaches the windows through
// Firebird's environment variables and is saved only when asked. Runs
// against the Firebird server .ci/run starts (skipped without one).

#include "serverlogin.h"

#include "support/testenv.h"

#include "ini/inifile.h"

#include <QByteArray>
#include <QFile>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <vector>

namespace {

class ServerLogin : public ::testing::Test {
protected:
  void SetUp() override {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    port_ = env.value("KORVEL_FB_PORT");
    user_ = env.value("ISC_USER");
    password_ = env.value("ISC_PASSWORD");
    if (port_.isEmpty() || password_.isEmpty())
      GTEST_SKIP() << "no Firebird server (KORVEL_FB_PORT, ISC_PASSWORD)";
    // The login found is the settings file's wrong one.
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    settings_ = korvel::test::homeDir() + "/ZimValues.ini";
    const QString base = korvel::test::copyDatabase("NALET.FDB", korvel::test::Template::Demo);
    TIniFile ini(settings_);
    ini.WriteBool("BASE", "CONNECTED", true);
    ini.WriteString("BASE", "CONNECTION_STRING", "127.0.0.1/" + port_ + ":" + base);
    ini.WriteString("BASE", "USER", user_);
    ini.WriteString("BASE", "PASSWORD", "wrong;\"one\"");
  }
  void TearDown() override {
    if (!password_.isEmpty()) {
      qputenv("ISC_USER", user_.toUtf8());
      qputenv("ISC_PASSWORD", password_.toUtf8());
    }
  }

  // Answers the prompts in order, recording what each was shown.
  host::LoginPrompt script(std::vector<host::LoginAnswer> answers) {
    return [this, answers = std::move(answers)](
               const QString& user,
               const QString& reason) mutable -> std::optional<host::LoginAnswer> {
      shown_.push_back({user, reason});
      if (answers.empty())
        return std::nullopt;
      host::LoginAnswer next = answers.front();
      answers.erase(answers.begin());
      return next;
    };
  }

  QString port_, user_, password_, settings_;
  std::vector<std::pair<QString, QString>> shown_;
};

TEST_F(ServerLogin, IsAskedUntilTheServerTakesOneAndNotSavedUnlessAsked) {
  EXPECT_TRUE(
      host::EnsureServerLogin(settings_, "BASE", QString(),
                              script({{user_, "still wrong", false}, {user_, password_, false}})));
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0].first, user_);
  EXPECT_EQ(shown_[0].second, "Сервер базы данных отклонил имя пользователя или пароль.");
  EXPECT_EQ(qgetenv("ISC_PASSWORD"), password_.toUtf8());
  EXPECT_EQ(TIniFile(settings_).ReadString("BASE", "PASSWORD", ""), "wrong;\"one\"");
}

TEST_F(ServerLogin, IsSavedForTheNextStartWhenTheUserAsks) {
  EXPECT_TRUE(
      host::EnsureServerLogin(settings_, "BASE", QString(), script({{user_, password_, true}})));
  EXPECT_EQ(TIniFile(settings_).ReadString("BASE", "PASSWORD", ""), password_);
  // The settings file holds a password: its owner alone reads it.
  EXPECT_FALSE(QFile::permissions(settings_) & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
  // Next start: no question.
  shown_.clear();
  qunsetenv("ISC_PASSWORD");
  EXPECT_TRUE(host::EnsureServerLogin(settings_, "BASE", QString(), script({})));
  EXPECT_TRUE(shown_.empty());
}

TEST_F(ServerLogin, GivingUpLeavesTheRefusalToTheWindows) {
  EXPECT_FALSE(host::EnsureServerLogin(settings_, "BASE", QString(), script({})));
  EXPECT_EQ(shown_.size(), 1u);
  EXPECT_EQ(TIniFile(settings_).ReadString("BASE", "PASSWORD", ""), "wrong;\"one\"");
}

} // namespace
