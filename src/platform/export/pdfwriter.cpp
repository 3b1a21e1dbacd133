#include "pdfwriter.h"

#include "filewrite.h"
#include "tablepages.h"

namespace korvel::exporting {
namespace {

constexpr double kMmPerPixel = 25.4 / 96.0;

} // namespace

void WritePdf(const GridTable& table, const QString& title, const QString& path) {
  printing::TableDocument doc;
  doc.title = title;
  doc.footer = QStringLiteral("Страница [Page] из [TotalPages]");
  doc.page.marginsMm = QMarginsF(10, 10, 10, 10);
  for (qsizetype c = 0; c < table.titles.size(); ++c) {
    const int pixels = size_t(c) < table.widths.size() ? table.widths[size_t(c)] : 64;
    doc.columns.push_back({table.titles[c], pixels * kMmPerPixel, Qt::AlignLeft});
  }
  // The screen's font is not the document's: a column fitted to its texts
  // on screen is widened to fit them in print too.
  doc.growToContent = true;
  doc.turnWhenWide = true;
  doc.rows = table.rows;
  const printing::TablePages pages(std::move(doc));
  WriteWholeFile(path, [&](QIODevice& device) { pages.WritePdf(device, title); });
}

} // namespace korvel::exporting
