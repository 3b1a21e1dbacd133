#include "moduledefaults.h"

#include "ini/credentials.h"
#include "ini/inifile.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace korvel {

QString ModuleDir() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ModuleDir), &info) == 0 || !info.dli_fname)
    return QString();
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

Credentials ReadCredentials(const QString& settingsFile, const char* section) {
  const TDatabaseCredentials found =
      ReadDatabaseCredentials(settingsFile, section, ModuleDir() + "/korvel-defaults.ini");
  // The defaults are recorded where users look for them; nothing is
  // recorded when there are none (an empty password would stay for good),
  // nor a password that came from the environment.
  if (!found.fromEnvironment && !found.user.isEmpty() &&
      !TIniFile(settingsFile).ValueExists(section, "USER"))
    SaveDatabaseCredentials(settingsFile, section, found);
  return {found.user, found.password};
}

} // namespace korvel
