/*
 * Writes through QSaveFile, which replaces the target only on commit. A failure to open or to
 * commit raises an Exception whose message names the file with native separators.
 */
#include "filewrite.h"

#include "errors.h"

#include <QDir>
#include <QSaveFile>

namespace korvel::exporting {

void WriteWholeFile(const QString& path, const std::function<void(QIODevice&)>& write) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw Exception("Не удалось записать файл «" + QDir::toNativeSeparators(path) +
                    "»: " + file.errorString());
  write(file);
  if (!file.commit())
    throw Exception("Не удалось записать файл «" + QDir::toNativeSeparators(path) +
                    "»: " + file.errorString());
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
  WriteWholeFile(path, [&bytes](QIODevice& device) { device.write(bytes); });
}

} // namespace korvel::exporting
