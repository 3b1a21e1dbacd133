#pragma once
// A grid as a PDF document: the title on top of the first page, the table
// with its column titles repeated at the head of every page, page numbers
// at the foot. Columns are fitted to their texts by the one fitting rule
// (columnfit.h), not taken from the screen: no value is split, long texts
// wrap between words, and a table wider than a portrait page is printed
// across the page. The fonts are embedded, so Cyrillic text shows and can be
// copied on any machine.

#include "gridtable.h"

#include <QString>

namespace korvel::exporting {

// Writes the document to path, replacing the file; raises Exception when it
// cannot be written (the earlier file then stays as it was).
void WritePdf(const GridTable& table, const QString& title, const QString& path);

} // namespace korvel::exporting
