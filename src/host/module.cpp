#include "module.h"

#include <QDir>
#include <QFileInfo>

namespace host {

bool TKorvelModule::Load(const QString& fileName) {
  library_.setFileName(fileName);
  // Every symbol now, so a module built against another platform library
  // fails here with the linker's message rather than later inside a call.
  library_.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  if (library_.load()) {
    error_.clear();
    return true;
  }
  error_ = library_.errorString();
  return false;
}

QFunctionPointer TKorvelModule::Resolve(const char* name) const {
  if (!library_.isLoaded())
    return nullptr;
  return library_.resolve(name);
}

QStringList TKorvelModule::Candidates(const QString& exeDir) {
  const QDir dir(exeDir);
  return {QDir::cleanPath(dir.filePath(KORVEL_HOST_MODULE_DIR "/libkorvel.so")),
          QDir::cleanPath(dir.filePath("../lib/libkorvel.so"))};
}

QString TKorvelModule::Find(const QString& exeDir) {
  for (const QString& candidate : Candidates(exeDir))
    if (QFileInfo::exists(candidate))
      return candidate;
  return QString();
}

} // namespace host
