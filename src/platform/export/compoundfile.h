#pragma once
// The container of the binary Office formats (a "compound file", version 3
// with 512-byte sectors) holding one stream, as a spreadsheet program reads
// an Excel 97-2003 workbook from it.

#include <QByteArray>
#include <QString>

namespace korvel::exporting {

// The bytes of a compound file whose root holds one stream of that name
// ("Workbook"). Streams under 4096 bytes are padded to that size so that
// they live in ordinary sectors (readers ignore what follows the data).
QByteArray CompoundFile(const QString& streamName, QByteArray stream);

} // namespace korvel::exporting
