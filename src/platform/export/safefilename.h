#pragma once
// File names made from texts the user or the database supplies (a grid's
// caption, a stored report name). The result is one plain name inside the
// folder it is joined to: no separators, no "." or "..", no characters that
// other systems refuse in names, no control characters; letters of any
// script are kept.

#include <QString>

namespace korvel::exporting {

// Each character that could change where the file goes or that Windows
// refuses (/ \ : * ? " < > | and control characters) becomes "_"; blanks
// and dots at either end are dropped; the name is cut to fit the file
// system's limit (keeping an extension). An empty result gives fallback.
QString SafeFileName(const QString& name, const QString& fallback);

// The last part of a stored path ("a\b/c.txt" gives "c.txt"), made safe.
QString PlainFileName(const QString& storedName, const QString& fallback);

} // namespace korvel::exporting
