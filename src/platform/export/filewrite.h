#pragma once
// Writing a whole file at once: to a temporary file beside it, renamed over
// the old one when complete, so a failure leaves the old file untouched and
// a shorter file never keeps the tail of a longer one.

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace korvel::exporting {

// Raises Exception naming the file when it cannot be written.
void WriteWholeFile(const QString& path, const QByteArray& bytes);
// The same for a writer that streams into the device.
void WriteWholeFile(const QString& path, const std::function<void(QIODevice&)>& write);

} // namespace korvel::exporting
