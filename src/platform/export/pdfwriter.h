#pragma once
// A grid as a PDF document: the title on top of the first page, the table
// with its column titles repeated at the head of every page, page numbers
// at the foot. Columns keep their on-screen widths (the caller fits them to
// their contents first); a table too wide for a portrait page is printed
// across a landscape page, and shrunk to its width if need be, long texts
// then wrapping inside their cells. The fonts are embedded, so Cyrillic
// text shows and can be copied on any machine.

#include "gridtable.h"

#include <QString>

namespace korvel::exporting {

// Writes the document to path, replacing the file; raises Exception when it
// cannot be written (the earlier file then stays as it was).
void WritePdf(const GridTable& table, const QString& title, const QString& path);

} // namespace korvel::exporting
