/*
 * Picks the database user and password for a section. The stored pair comes from the settings
 * file, or as a whole from the defaults file when the settings section has no USER key. A set
 * ISC_PASSWORD, even an empty one, replaces the stored password. Saving writes the two keys one
 * after the other, each a separate write of the settings file.
 */
#include "credentials.h"

#include "inifile.h"

#include <QProcessEnvironment>

TDatabaseCredentials ReadDatabaseCredentials(const QString& settingsFile, const QString& section,
                                             const QString& defaultsFile) {
  const TIniFile settings(settingsFile);
  TDatabaseCredentials stored;
  // A USER key without PASSWORD gives an empty password; the defaults file is not consulted then.
  if (settings.ValueExists(section, "USER")) {
    stored = {settings.ReadString(section, "USER", QString()),
              settings.ReadString(section, "PASSWORD", QString())};
  } else {
    const TIniFile defaults(defaultsFile);
    stored = {defaults.ReadString(section, "USER", QString()),
              defaults.ReadString(section, "PASSWORD", QString())};
  }
  const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (!environment.contains(QStringLiteral("ISC_PASSWORD")))
    return stored;
  QString user = environment.value(QStringLiteral("ISC_USER"));
  if (user.isEmpty())
    user = stored.user.isEmpty() ? QStringLiteral("SYSDBA") : stored.user;
  return {user, environment.value(QStringLiteral("ISC_PASSWORD")), true};
}

void SaveDatabaseCredentials(const QString& settingsFile, const QString& section,
                             const TDatabaseCredentials& credentials) {
  TIniFile settings(settingsFile);
  settings.WriteString(section, "USER", credentials.user);
  settings.WriteString(section, "PASSWORD", credentials.password);
}
