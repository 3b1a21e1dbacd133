#include "moduledefaults.h"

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
  TIniFile settings(settingsFile);
  if (settings.ValueExists(section, "USER"))
    return {settings.ReadString(section, "USER", QString()),
            settings.ReadString(section, "PASSWORD", QString())};
  const TIniFile defaults(ModuleDir() + "/korvel-defaults.ini");
  Credentials credentials{defaults.ReadString(section, "USER", QString()),
                          defaults.ReadString(section, "PASSWORD", QString())};
  settings.WriteString(section, "USER", credentials.user);
  settings.WriteString(section, "PASSWORD", credentials.password);
  return credentials;
}

} // namespace korvel
