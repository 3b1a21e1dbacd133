/*
 * Fills a printing::TableDocument from the grid, with equal-weight left-aligned columns, 10 mm
 * margins, a page-numbered footer and landscape when too wide, then renders the TablePages to the
 * file.
 */
#include "pdfwriter.h"

#include "filewrite.h"
#include "tablepages.h"

namespace korvel::exporting {

void WritePdf(const GridTable& table, const QString& title, const QString& path) {
  printing::TableDocument doc;
  doc.title = title;
  // TablePages::PaintPage replaces [Page] and [TotalPages] on each page.
  doc.footer = QStringLiteral("Страница [Page] из [TotalPages]");
  doc.page.marginsMm = QMarginsF(10, 10, 10, 10);
  for (const QString& title : table.titles)
    doc.columns.push_back({title, 1, Qt::AlignLeft});
  doc.turnWhenWide = true;
  doc.rows = table.rows;
  const printing::TablePages pages(std::move(doc));
  WriteWholeFile(path, [&](QIODevice& device) { pages.WritePdf(device, title); });
}

} // namespace korvel::exporting
