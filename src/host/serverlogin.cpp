/*
 * Makes sure the process holds a login the database server accepts, and provides the dialog that
 * asks for one. EnsureServerLogin tries the recorded credentials and, on each refusal, calls the
 * prompt, which the host wires to AskLogin. The loop ends only on a successful connection, on any
 * other fault, or when the prompt gives up.
 */
#include "serverlogin.h"

#include "databases.h"

#include "db/adoconnection.h"
#include "db/connectionstring.h"
#include "errors.h"
#include "ini/credentials.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

bool EnsureServerLogin(const QString& settingsFile, const char* section, const QString& moduleDir,
                       const LoginPrompt& prompt) {
  const QString location = RecordedLocation(settingsFile, section);
  // With no recorded location, or an embedded one, there is no server login to check, so nothing
  // is tried.
  if (location.isEmpty() || korvel::db::DatabaseLocation::parse(location).embedded())
    return true;
  DatabaseCredentials credentials = ReadCredentials(settingsFile, section, moduleDir);
  for (;;) {
    try {
      // A fresh connection on each pass, used only to test the login and dropped on return.
      TADOConnection conn;
      conn.SetConnectionString(ConnectionStringFor(location, credentials));
      conn.Open();
      return true;
    } catch (const EConnectionError& e) {
      // Only a refused login is worth asking about; an unreachable server or a missing file
      // returns false at once.
      if (e.Fault() != DbFault::LoginRefused)
        return false;
      const std::optional<LoginAnswer> answer = prompt(credentials.user, e.Message());
      if (!answer)
        return false;
      // The answer replaces the credentials for the next attempt. The environment variables are
      // set before that attempt is known to succeed.
      credentials = {answer->user, answer->password};
      // The windows of this process read the login from here.
      qputenv("ISC_USER", answer->user.toUtf8());
      qputenv("ISC_PASSWORD", answer->password.toUtf8());
      if (answer->remember)
        SaveDatabaseCredentials(settingsFile, section, {answer->user, answer->password, false});
    }
  }
}

std::optional<LoginAnswer> AskLogin(QWidget* parent, const QString& user, const QString& reason) {
  QDialog dialog(parent);
  dialog.setObjectName("frmLogin");
  dialog.setWindowTitle("Вход на сервер базы данных");
  auto* layout = new QVBoxLayout(&dialog);
  auto* why = new QLabel(reason, &dialog);
  why->setWordWrap(true);
  layout->addWidget(why);
  auto* form = new QFormLayout;
  auto* txtUser = new QLineEdit(user, &dialog);
  txtUser->setObjectName("txtUser");
  auto* txtPassword = new QLineEdit(&dialog);
  txtPassword->setObjectName("txtPassword");
  txtPassword->setEchoMode(QLineEdit::Password);
  form->addRow("Пользователь", txtUser);
  form->addRow("Пароль", txtPassword);
  layout->addLayout(form);
  auto* chkRemember = new QCheckBox("Запомнить пароль", &dialog);
  chkRemember->setObjectName("chkRemember");
  layout->addWidget(chkRemember);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  (user.isEmpty() ? txtUser : txtPassword)->setFocus();
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  // The user name is trimmed; the password is taken exactly as typed.
  return LoginAnswer{txtUser->text().trimmed(), txtPassword->text(), chkRemember->isChecked()};
}

} // namespace host
