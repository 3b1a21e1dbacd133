#pragma once
// A grid as a word-processor document: the title, then one table with the
// column titles (repeated on every page) and a row per grid row, every cell
// framed. Columns are fitted to their texts by the one fitting rule
// (columnfit.h), across the page when the table is wider than a portrait
// one; each row is defined compactly, so that large tables stay a sensible
// size. The text is written for any reader: code page 1251 for the readers
// that know only that, and each non-ASCII character also as a Unicode
// escape for the readers that know more.

#include "gridtable.h"

#include <QByteArray>
#include <QString>

namespace korvel::exporting {

QByteArray RtfDocument(const GridTable& table, const QString& title);

// Writes the document to path, replacing the file; raises Exception when it
// cannot be written (the earlier file then stays as it was).
void WriteRtf(const GridTable& table, const QString& title, const QString& path);

} // namespace korvel::exporting
