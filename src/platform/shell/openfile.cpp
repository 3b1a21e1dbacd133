/*
 * Once a handler is set, it alone decides; otherwise the path becomes a local file URL for
 * QDesktopServices, and its result is returned.
 */
#include "openfile.h"

#include <QDesktopServices>
#include <QUrl>

#include <utility>

namespace Shell {
namespace {
OpenFileHandler g_handler;
} // namespace

bool OpenFile(const QString& path) {
  if (g_handler)
    return g_handler(path);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

OpenFileHandler SetOpenFileHandler(OpenFileHandler handler) {
  std::swap(handler, g_handler);
  return handler;
}

} // namespace Shell
