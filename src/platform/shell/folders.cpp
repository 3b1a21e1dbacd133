/*
 * Both folders come from QStandardPaths writable locations, which are empty when a location cannot
 * be determined.
 */
#include "folders.h"

#include <QStandardPaths>

namespace Shell {

QString PersonalFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString DesktopFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace Shell
