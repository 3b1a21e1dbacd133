#pragma once
// A table laid out on pages, for PDF files and printers: the title on top,
// the column titles at the head of every page, the rows under them, every
// cell framed, an optional line after the last row and a footer with page
// numbers. Both the grid's PDF export and the report engine print through
// it. Columns share the page by the one fitting rule (columnfit.h): no
// number, code, date or word is split, long texts wrap between words.
//
// Layout works in dots of 1/1200 inch with fonts sized in those dots, so
// that what is measured is exactly what is painted on any device.

#include "columnfit.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QIODevice;
class QPainter;
class QPrinter;

namespace korvel::exporting {
class GlyphPlacer;
class TextMeasure;
} // namespace korvel::exporting

namespace korvel::printing {

inline constexpr double kDotsPerInch = 1200.0;
inline double MmToDots(double mm) {
  return mm / 25.4 * kDotsPerInch;
}

// "DejaVu Sans" where it is installed, else a family that has Cyrillic
// letters, else the default family.
QString DefaultFontFamily();

struct PageSetup {
  QPageSize::PageSizeId size = QPageSize::A4;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QMarginsF marginsMm{10, 10, 10, 10}; // left, top, right, bottom
};

struct TableColumn {
  QString header; // lines broken by "\r" or "\n"
  // The column's share of the width left over when the table fills the page.
  double weight = 1;
  Qt::Alignment align = Qt::AlignLeft;
};

struct TableDocument {
  PageSetup page;
  QString title;
  bool titleOnEveryPage = false;
  // "[Page]" and "[TotalPages]" are replaced on each page; empty: no footer.
  QString footer;
  Qt::Alignment footerAlign = Qt::AlignRight;
  QString summary;     // a line after the last row; empty: none
  QString fontFamily;  // empty: DefaultFontFamily()
  double fontSize = 8; // points
  // The table's font is made smaller, down to this, only when the widest
  // words of the columns do not fit the page in the normal one.
  double minFontSize = 5;
  double titleSize = 12;
  // Stretch the columns to the printable width; otherwise the table is as
  // wide as its texts need, up to the printable width.
  bool fillWidth = false;
  // A table whose lines are wider than a portrait page is laid out across
  // the page instead.
  bool turnWhenWide = false;
  std::vector<TableColumn> columns;
  std::vector<QStringList> rows;
};

class TablePages {
public:
  explicit TablePages(TableDocument document);
  ~TablePages();

  int PageCount() const { return int(pages_.size()); }
  // The paper; the document's margins are applied by the painting itself.
  QPageLayout PageLayout() const;
  const TableDocument& Document() const { return doc_; }
  // Column widths in millimetres as laid out.
  std::vector<double> ColumnWidthsMm() const;
  // The table's font size as printed (smaller than asked only when the
  // page is too narrow), and what was given up to fit; empty when nothing.
  double FontSize() const { return fontSize_; }
  const QString& FitNote() const { return fitNote_; }
  // The first row of each page.
  std::vector<int> PageFirstRows() const;

  // Paints one page; the painter's coordinates must be dots from the
  // paper's top left corner.
  void PaintPage(QPainter& painter, int page) const;
  // Writes every page as a PDF document.
  void WritePdf(QIODevice& device, const QString& documentTitle) const;
  // Sends every page to a printer (also the printer of a print preview).
  void Print(QPrinter& printer) const;

private:
  struct Page {
    int firstRow;
    int endRow;
    bool title;
    bool summary;
  };
  void placeOnPaper();
  // Measures titles and cells in the table's font of that size: what each
  // column needs, and the one-line width of every data cell.
  std::vector<exporting::ColumnNeed> measure(double fontSize);
  double textHeight(const exporting::TextMeasure& measure, const QString& text, double width) const;
  // placer: where texts it can place go (painted by the caller), or null.
  void paintText(QPainter& painter, const exporting::TextMeasure& measure, const QRectF& box,
                 const QString& text, Qt::Alignment align, exporting::GlyphPlacer* placer) const;
  // advance: the width of a one-line text, or negative for a text of
  // several lines.
  void paintCell(QPainter& painter, const exporting::TextMeasure& measure, const QRectF& cell,
                 const QString& text, Qt::Alignment align, double advance,
                 exporting::GlyphPlacer* placer) const;

  TableDocument doc_;
  double fontSize_ = 0;
  QString fitNote_;
  std::unique_ptr<exporting::TextMeasure> plain_; // cells
  std::unique_ptr<exporting::TextMeasure> bold_;  // column titles
  std::unique_ptr<exporting::TextMeasure> title_;
  std::unique_ptr<exporting::TextMeasure> notes_; // summary and footer, never made smaller
  double padX_ = 0;
  double padY_ = 0;
  QSizeF paper_;
  QRectF content_;
  double tableBottom_ = 0; // lowest y a row may reach
  std::vector<double> widths_;
  std::vector<double> rowHeights_;
  std::vector<float> advances_; // per data cell, as paintCell takes it
  double headerHeight_ = 0;
  double titleHeight_ = 0;
  double summaryHeight_ = 0;
  std::vector<Page> pages_;
};

} // namespace korvel::printing
