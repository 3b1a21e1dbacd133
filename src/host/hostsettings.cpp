/*
 * Keeps the host's own values in an INI file: the access code under HOST/ACCESS and the window
 * geometry as Base64 under WINDOW/GEOMETRY. Every write goes through write, which first creates
 * the folder and drops the value on an INI error instead of raising.
 */
#include "hostsettings.h"

#include "errors.h"
#include "ini/inifile.h"
#include "ini/programsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace host {
namespace {

constexpr const char* kDefaultAccess = "1";

// Writes go to a folder that may not exist yet; a file that cannot be
// written only loses the remembered value.
void write(const QString& fileName, const char* section, const char* key, const QString& value) {
  MakeSettingsDir(QFileInfo(fileName).absolutePath());
  try {
    TIniFile(fileName).WriteString(section, key, value);
  } catch (const EIniFileException&) {
  }
}

} // namespace

QString THostSettings::DefaultFileName() {
  // On Linux GenericConfigLocation is usually ~/.config, giving ~/.config/korvel/korvel-host.ini.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         "/korvel/korvel-host.ini";
}

THostSettings::THostSettings(QString fileName) : fileName_(std::move(fileName)) {}

QString THostSettings::Access() {
  const TIniFile settings(fileName_);
  if (!settings.ValueExists("HOST", "ACCESS"))
    write(fileName_, "HOST", "ACCESS", kDefaultAccess);
  return settings.ReadString("HOST", "ACCESS", kDefaultAccess);
}

QByteArray THostSettings::Geometry() const {
  // Base64 keeps the binary geometry inside an INI string. A missing key gives an empty array,
  // which restoreGeometry rejects, so the window takes its default size.
  return QByteArray::fromBase64(
      TIniFile(fileName_).ReadString("WINDOW", "GEOMETRY", "").toLatin1());
}

void THostSettings::SetGeometry(const QByteArray& geometry) {
  write(fileName_, "WINDOW", "GEOMETRY", QString::fromLatin1(geometry.toBase64()));
}

} // namespace host
