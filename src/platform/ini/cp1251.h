#pragma once
// Windows-1251, the code page of settings files carried over from older
// installations. Every byte has its own character (the one byte the code
// page leaves unassigned keeps its C1 code point), so a file read this way
// is written back byte for byte.

#include <QByteArray>
#include <QString>

#include <optional>

namespace korvel::ini {

// Whether bytes are well-formed UTF-8.
bool IsUtf8(const QByteArray& bytes);

QString FromCp1251(const QByteArray& bytes);
// Nothing when text holds a character the code page lacks.
std::optional<QByteArray> ToCp1251(const QString& text);

} // namespace korvel::ini
