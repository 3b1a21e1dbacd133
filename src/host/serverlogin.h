#pragma once
// The login to a Firebird server that refuses the user and password found in
// the environment or the settings: the host asks the user (the prompt) until
// the server takes a login or the user gives up. The login taken is handed to
// the windows through Firebird's own environment variables (ISC_USER,
// ISC_PASSWORD) of this process, and saved in the settings file only when the
// user asks.

#include <QString>

class QWidget;

#include <functional>
#include <optional>

namespace host {

struct LoginAnswer {
  QString user;
  QString password;
  bool remember = false;
};

// user: the user to offer; reason: why the last login was refused (Russian).
// Nothing: the user gave up.
using LoginPrompt =
    std::function<std::optional<LoginAnswer>(const QString& user, const QString& reason)>;

// For the database of section ("BASE"), when its location is on a server:
// connects with the login found and, while the server refuses it, asks
// prompt. Returns whether a login was taken (true as well for a database
// opened by the engine in this process, which asks for none); other faults
// (no server, no file) are left to the windows, which report them.
bool EnsureServerLogin(const QString& settingsFile, const char* section, const QString& moduleDir,
                       const LoginPrompt& prompt);

// The box itself: user, password and "Запомнить пароль".
std::optional<LoginAnswer> AskLogin(QWidget* parent, const QString& user, const QString& reason);

} // namespace host
