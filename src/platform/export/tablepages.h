#pragma once
// A table laid out on pages, for PDF files and printers: the title on top,
// the column titles at the head of every page, the rows under them (long
// texts wrap inside their cell), every cell framed, an optional line after
// the last row and a footer with page numbers. Both the grid's PDF export
// and the report engine print through it.
//
// Layout works in dots of 1/1200 inch with fonts sized in those dots, so
// that what is measured is exactly what is painted on any device.

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class QIODevice;
class QPainter;
class QPrinter;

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
  double widthMm = 20;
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
  double titleSize = 12;
  // Stretch the columns to the printable width; otherwise they keep their
  // widths unless the page is too narrow for them.
  bool fillWidth = false;
  // Widen each column to its longest line (titles and cells) first, so that
  // texts stay on one line wherever the page is wide enough.
  bool growToContent = false;
  // A table wider than a portrait page is laid out across the page instead.
  bool turnWhenWide = false;
  std::vector<TableColumn> columns;
  std::vector<QStringList> rows;
};

class TablePages {
public:
  explicit TablePages(TableDocument document);

  int PageCount() const { return int(pages_.size()); }
  // The paper; the document's margins are applied by the painting itself.
  QPageLayout PageLayout() const;
  const TableDocument& Document() const { return doc_; }
  // Column widths in millimetres as laid out.
  std::vector<double> ColumnWidthsMm() const;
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
  double wrappedHeight(const QFont& font, const QString& text, double width) const;
  // advance: the width of a one-line text, or negative for a text that
  // has to be laid out (several lines, or wider than the cell).
  void paintCell(QPainter& painter, const QRectF& cell, const QString& text, Qt::Alignment align,
                 double advance) const;

  TableDocument doc_;
  QFont font_;
  QFont boldFont_;
  QFont titleFont_;
  double lineHeight_ = 0;
  double padX_ = 0;
  double padY_ = 0;
  QSizeF paper_;
  QRectF content_;
  double tableBottom_ = 0; // lowest y a row may reach
  std::vector<double> widths_;
  std::vector<double> rowHeights_;
  std::vector<float> advances_; // per data cell, as paintCell takes it
  double ascent_ = 0;
  double headerHeight_ = 0;
  double titleHeight_ = 0;
  double summaryHeight_ = 0;
  std::vector<Page> pages_;
};

} // namespace korvel::printing
