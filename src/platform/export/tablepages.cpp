/*
 * Lays out a TableDocument on pages once, in the constructor, then paints any page to a PDF writer
 * or a printer from that stored layout. The constructor places the page, measures every cell, fits
 * the column widths (turning the page or shrinking the font when allowed and needed), computes the
 * title, header, row and summary heights, and splits the rows into pages. measure() keeps the
 * fonts and per-cell one-line advances of the last size measured, and painting reuses them, so the
 * last measure call must be at the size the widths were fitted for. PaintPage draws in dots at
 * kDotsPerInch; WritePdf and Print loop over the pages.
 */
#include "tablepages.h"

#include "glyphplacer.h"
#include "textmeasure.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace korvel::printing {
namespace {

using exporting::ColumnNeed;
using exporting::GlyphPlacer;
using exporting::TextMeasure;

// The 1e-6 keeps a product such as 32.9999999 from flooring one dot short; the result is at least
// one dot.
QFont fontOf(const QString& family, double points, bool bold) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  // Never above the size asked for, so that a table fitted in a smaller
  // font still fits as painted.
  font.setPixelSize(std::max(1, int(std::floor(points * kDotsPerInch / 72.0 + 1e-6))));
  font.setBold(bold);
  // Layout and painting must agree to the dot on every device.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// The document's metadata with a description: what was given up to fit
// the table on the page.
QByteArray xmpMetadata(const QString& title, const QString& description) {
  // Title and description are HTML-escaped so that &, < or quotes in them cannot break the XML.
  return QStringLiteral(
             "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
             "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
             "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
             "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>\n"
             "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
             "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%2</rdf:li></rdf:Alt>"
             "</dc:description>\n"
             "</rdf:Description>\n"
             "</rdf:RDF>\n"
             "</x:xmpmeta>\n"
             "<?xpacket end='w'?>")
      .arg(title.toHtmlEscaped(), description.toHtmlEscaped())
      .toUtf8();
}

} // namespace

// Resolved once per process. The order is: DejaVu Sans if the database knows it, else loaded from
// one of two usual paths, else a Cyrillic family with "Sans" in its name, else the first Cyrillic
// family, else the system's general font.
QString DefaultFontFamily() {
  static const QString family = [] {
    const QString dejaVu = QStringLiteral("DejaVu Sans");
    if (QFontDatabase::hasFamily(dejaVu))
      return dejaVu;
    // Installed but unknown to the font database (no font configuration).
    for (const char* file : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/TTF/DejaVuSans.ttf"}) {
      const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
      if (id >= 0) {
        // The bold file is registered beside the regular one so that bold text can use it; the
        // family name comes from the regular file's id.
        QFontDatabase::addApplicationFont(QString::fromLatin1(file).replace(
            QStringLiteral("DejaVuSans.ttf"), QStringLiteral("DejaVuSans-Bold.ttf")));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
          return families.first();
      }
    }
    const QStringList cyrillic = QFontDatabase::families(QFontDatabase::Cyrillic);
    for (const QString& f : cyrillic)
      if (f.contains(QStringLiteral("Sans"), Qt::CaseInsensitive))
        return f;
    if (!cyrillic.isEmpty())
      return cyrillic.first();
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}

// The order matters: notes_ must exist before placeOnPaper reads its line spacing for the footer,
// and measure must run before the heights, which use plain_, bold_ and advances_.
TablePages::TablePages(TableDocument document) : doc_(std::move(document)) {
  if (doc_.fontFamily.isEmpty())
    doc_.fontFamily = DefaultFontFamily();
  title_ = std::make_unique<TextMeasure>(fontOf(doc_.fontFamily, doc_.titleSize, true));
  notes_ = std::make_unique<TextMeasure>(fontOf(doc_.fontFamily, doc_.fontSize, false));
  padX_ = MmToDots(1.0);
  padY_ = MmToDots(0.6);
  placeOnPaper();

  // Column widths by the fitting rule; a smaller font is measured again.
  const double padding = 2 * padX_ + 2;
  exporting::FitRequest request;
  request.columns = measure(doc_.fontSize);
  request.padding = padding;
  // Only when the widest needs exceed a portrait page; placeOnPaper runs again so that content_
  // and tableBottom_ follow the new orientation.
  if (doc_.turnWhenWide && doc_.page.orientation == QPageLayout::Portrait &&
      exporting::WiderThanPage(request.columns, padding, content_.width())) {
    doc_.page.orientation = QPageLayout::Landscape;
    placeOnPaper();
  }
  request.available = content_.width();
  request.fill = doc_.fillWidth;
  // The floor as a scale: minFontSize 6 with fontSize 8 gives 0.75, and a minimum above the font
  // size is clamped to 1, which means no shrinking.
  request.minFontScale = std::min(1.0, doc_.minFontSize / doc_.fontSize);
  exporting::ColumnFit fit = exporting::FitColumns(request);
  // Widths do not scale linearly, so the first scale is an estimate. If the widest words fit, the
  // search starts 1% below it and steps down 3% per try until the re-measured words fit or the
  // floor is reached. For example, 0.9 with a floor of 0.75 tries 0.891, then 0.864, and so on. If
  // the words did not fit even at the floor, it goes straight to the floor. minFontScale 1 keeps
  // FitColumns from shrinking again.
  if (fit.fontScale < 1) {
    // Measured again in the smaller font, whose widths do not scale exactly:
    // a little smaller still, until the widest words fit, down to the floor.
    const double floor = request.minFontScale;
    const bool wordsFit = fit.brokenColumns.empty();
    double scale = wordsFit ? std::max(floor, fit.fontScale * 0.99) : floor;
    request.minFontScale = 1;
    for (;;) {
      request.columns = measure(doc_.fontSize * scale);
      fit = exporting::FitColumns(request);
      if (!wordsFit || fit.brokenColumns.empty() || scale <= floor)
        break;
      scale = std::max(floor, scale * 0.97);
    }
    // This is the scale measure() last applied, so the fit matches the fonts kept for painting.
    fit.fontScale = scale;
  }
  widths_ = fit.widths;
  QStringList headers;
  for (const TableColumn& c : doc_.columns)
    headers << c.header;
  fitNote_ = fit.Note(headers);
  if (!fitNote_.isEmpty())
    qCInfo(exporting::lcExport) << doc_.title << fitNote_;

  // Row heights: the cell of most lines at its column's width.
  const size_t cols = doc_.columns.size();
  // These are the fonts of the final size, set by the last measure call.
  const double lineHeight = plain_->LineSpacing();
  headerHeight_ = bold_->LineSpacing();
  for (size_t c = 0; c < cols; ++c)
    headerHeight_ =
        std::max(headerHeight_, textHeight(*bold_, doc_.columns[c].header, widths_[c] - 2 * padX_));
  headerHeight_ += 2 * padY_;
  rowHeights_.reserve(doc_.rows.size());
  for (size_t r = 0; r < doc_.rows.size(); ++r) {
    const QStringList& cells = doc_.rows[r];
    int lines = 1;
    for (size_t c = 0; c < cols && c < size_t(cells.size()); ++c) {
      const double inner = widths_[c] - 2 * padX_;
      // advances_ holds one entry per cell, row by row. A known one-line advance that fits the
      // inner width means one line and skips wrapping; a negative or wider advance is wrapped to
      // count its lines.
      const float advance = advances_[r * cols + c];
      if (advance < 0 || advance > inner)
        lines = std::max(lines, plain_->LineCount(cells[qsizetype(c)], inner));
    }
    rowHeights_.push_back(lines * lineHeight + 2 * padY_);
  }
  if (!doc_.title.isEmpty())
    titleHeight_ = textHeight(*title_, doc_.title, content_.width()) + MmToDots(3);
  if (!doc_.summary.isEmpty())
    summaryHeight_ = textHeight(*notes_, doc_.summary, content_.width()) + MmToDots(2);

  // Pagination: a row that does not fit goes to the next page, unless it is
  // the first of its page (a row taller than a page is cut at the bottom).
  const int rowCount = int(doc_.rows.size());
  int row = 0;
  for (;;) {
    // The page starts empty at row and shows the title on the first page, or on every page when
    // titleOnEveryPage is set; it has no summary yet.
    Page page{row, row, pages_.empty() || doc_.titleOnEveryPage, false};
    double y = content_.top() + (page.title ? titleHeight_ : 0) + headerHeight_;
    // The first row of a page is always taken, even when taller than the room, so each page
    // advances.
    while (row < rowCount && (row == page.firstRow || y + rowHeights_[size_t(row)] <= tableBottom_))
      y += rowHeights_[size_t(row++)];
    page.endRow = row;
    const bool allRows = row == rowCount;
    // The summary fits below the last row or, failing that, another page with no rows is made and
    // takes it regardless of space.
    if (allRows && summaryHeight_ > 0)
      page.summary = y + summaryHeight_ <= tableBottom_ || page.firstRow == page.endRow;
    pages_.push_back(page);
    // An empty table still gives one page with the header row.
    if (allRows && (summaryHeight_ == 0 || page.summary))
      break;
  }
}

TablePages::~TablePages() = default;

// Replaces fontSize_, plain_, bold_ and advances_ as a side effect, then copies each document
// column's weight into its need for FitColumns.
std::vector<ColumnNeed> TablePages::measure(double fontSize) {
  fontSize_ = fontSize;
  plain_ = std::make_unique<TextMeasure>(fontOf(doc_.fontFamily, fontSize, false));
  bold_ = std::make_unique<TextMeasure>(fontOf(doc_.fontFamily, fontSize, true));
  QStringList headers;
  for (const TableColumn& c : doc_.columns)
    headers << c.header;
  std::vector<ColumnNeed> needs = MeasureColumns(*bold_, *plain_, headers, doc_.rows, &advances_);
  for (size_t c = 0; c < needs.size(); ++c)
    needs[c].weight = doc_.columns[c].weight;
  return needs;
}

void TablePages::placeOnPaper() {
  // Page size in dots (points × kDotsPerInch / 72); landscape swaps width and height.
  const QSizeF points = QPageSize(doc_.page.size).size(QPageSize::Point) * (kDotsPerInch / 72.0);
  paper_ = doc_.page.orientation == QPageLayout::Landscape ? points.transposed() : points;
  const QMarginsF& m = doc_.page.marginsMm;
  content_ = QRectF(MmToDots(m.left()), MmToDots(m.top()),
                    paper_.width() - MmToDots(m.left()) - MmToDots(m.right()),
                    paper_.height() - MmToDots(m.top()) - MmToDots(m.bottom()));
  tableBottom_ = content_.bottom();
  // The footer's line plus 2 mm are kept free below the table; the footer itself sits at
  // content_'s bottom.
  if (!doc_.footer.isEmpty())
    tableBottom_ -= notes_->LineSpacing() + MmToDots(2);
}

// Height of a text wrapped between words (one line at least).
double TablePages::textHeight(const TextMeasure& measure, const QString& text, double width) const {
  // An empty text still takes one line.
  return std::max(1, measure.LineCount(text, width)) * measure.LineSpacing();
}

QPageLayout TablePages::PageLayout() const {
  // Zero margins: the document's margins are already offsets in content_, so the device must not
  // add its own.
  return QPageLayout(QPageSize(doc_.page.size), doc_.page.orientation, QMarginsF(0, 0, 0, 0));
}

std::vector<double> TablePages::ColumnWidthsMm() const {
  std::vector<double> mm;
  for (double w : widths_)
    mm.push_back(w / kDotsPerInch * 25.4);
  return mm;
}

std::vector<int> TablePages::PageFirstRows() const {
  std::vector<int> first;
  for (const Page& p : pages_)
    first.push_back(p.firstRow);
  return first;
}

// The text's lines from the top of the box, each placed by the alignment;
// through the placer where it can place them.
void TablePages::paintText(QPainter& painter, const TextMeasure& measure, const QRectF& box,
                           const QString& text, Qt::Alignment align, GlyphPlacer* placer) const {
  // Text is drawn on its baseline, so the first line sits one ascent below the box top; empty
  // lines still advance y.
  double y = box.top() + measure.Ascent();
  for (const QStringView line : measure.Wrap(text, box.width())) {
    if (!line.isEmpty()) {
      double x = box.left();
      if (align & (Qt::AlignRight | Qt::AlignHCenter)) {
        const double room = box.width() - measure.Width(line);
        x += align & Qt::AlignRight ? room : room / 2;
      }
      // A line the placer refuses is drawn directly.
      if (!placer || !placer->Add(line, QPointF(x, y)))
        painter.drawText(QPointF(x, y), line.toString());
    }
    y += measure.LineSpacing();
  }
}

void TablePages::paintCell(QPainter& painter, const TextMeasure& measure, const QRectF& cell,
                           const QString& text, Qt::Alignment align, double advance,
                           GlyphPlacer* placer) const {
  // Empty cells paint nothing and never reach the placer.
  if (text.isEmpty())
    return;
  const QRectF inner = cell.adjusted(padX_, padY_, -padX_, -padY_);
  // This is the same test the constructor uses for row heights, so a cell counted as one line is
  // painted as one.
  if (advance >= 0 && advance <= inner.width()) {
    // One line that fits, placed directly.
    double x = inner.left();
    if (align & Qt::AlignRight)
      x = inner.right() - advance;
    else if (align & Qt::AlignHCenter)
      x = inner.left() + (inner.width() - advance) / 2;
    const QPointF origin(x, inner.top() + measure.Ascent());
    if (!placer || !placer->Add(text, origin))
      painter.drawText(origin, text);
    return;
  }
  paintText(painter, measure, inner, text, align, placer);
}

void TablePages::PaintPage(QPainter& painter, int index) const {
  // at() throws on an index outside the pages.
  const Page& page = pages_.at(size_t(index));
  painter.save();
  QPen pen(Qt::black);
  pen.setWidthF(MmToDots(0.15));
  painter.setPen(pen);
  double y = content_.top();
  if (page.title && titleHeight_ > 0) {
    painter.setFont(title_->Font());
    paintText(painter, *title_, QRectF(content_.left(), y, content_.width(), titleHeight_),
              doc_.title, Qt::AlignHCenter, nullptr);
    y += titleHeight_;
  }
  const double left = content_.left();
  // The table's right edge is the sum of the widths, which can be narrower than content_.
  const double right = left + std::accumulate(widths_.begin(), widths_.end(), 0.0);
  const double tableTop = y;

  // The header background is filled first, so the texts and lines are drawn over it.
  painter.fillRect(QRectF(left, y, right - left, headerHeight_), QColor(0xE4, 0xE4, 0xE4));
  painter.setFont(bold_->Font());
  double x = left;
  for (size_t c = 0; c < widths_.size(); ++c) {
    paintCell(painter, *bold_, QRectF(x, y, widths_[c], headerHeight_), doc_.columns[c].header,
              Qt::AlignHCenter, -1, nullptr);
    x += widths_[c];
  }
  painter.drawLine(QPointF(left, y), QPointF(right, y));
  y += headerHeight_;
  painter.drawLine(QPointF(left, y), QPointF(right, y));

  painter.setFont(plain_->Font());
  // The cells' texts are gathered and painted at once, after the page's rows.
  GlyphPlacer cellGlyphs(plain_->Font());
  for (int r = page.firstRow; r < page.endRow; ++r) {
    const double h = rowHeights_[size_t(r)];
    const QStringList& cells = doc_.rows[size_t(r)];
    x = left;
    for (size_t c = 0; c < widths_.size(); ++c) {
      // The missing trailing cells of a short row stay blank.
      if (c < size_t(cells.size()))
        paintCell(painter, *plain_, QRectF(x, y, widths_[c], h), cells[qsizetype(c)],
                  doc_.columns[c].align, advances_[size_t(r) * widths_.size() + c], &cellGlyphs);
      x += widths_[c];
    }
    y += h;
    painter.drawLine(QPointF(left, y), QPointF(right, y));
  }
  cellGlyphs.Paint(painter);
  x = left;
  // Vertical lines run from the header's top to the last row's bottom: one at the left and one
  // after each column.
  painter.drawLine(QPointF(x, tableTop), QPointF(x, y));
  for (double w : widths_) {
    x += w;
    painter.drawLine(QPointF(x, tableTop), QPointF(x, y));
  }

  painter.setFont(notes_->Font());
  if (page.summary) {
    paintText(painter, *notes_, QRectF(left, y + MmToDots(2), content_.width(), summaryHeight_),
              doc_.summary, Qt::AlignLeft, nullptr);
  }
  if (!doc_.footer.isEmpty()) {
    QString footer = doc_.footer;
    // Page numbers count from 1.
    footer.replace(QStringLiteral("[Page]"), QString::number(index + 1));
    footer.replace(QStringLiteral("[TotalPages]"), QString::number(PageCount()));
    const double height = notes_->LineSpacing();
    paintText(painter, *notes_,
              QRectF(content_.left(), content_.bottom() - height, content_.width(), height), footer,
              doc_.footerAlign, nullptr);
  }
  painter.restore();
}

void TablePages::WritePdf(QIODevice& device, const QString& documentTitle) const {
  QPdfWriter writer(&device);
  // The writer's resolution equals the layout's dots, so PaintPage needs no scaling here, unlike
  // Print.
  writer.setResolution(int(kDotsPerInch));
  writer.setPageLayout(PageLayout());
  writer.setTitle(documentTitle);
  writer.setCreator(QStringLiteral("korvel"));
  // The XMP description is written only when the fit gave something up.
  if (!fitNote_.isEmpty())
    writer.setDocumentXmpMetadata(xmpMetadata(documentTitle, fitNote_));
  QPainter painter(&writer);
  for (int p = 0; p < PageCount(); ++p) {
    if (p > 0)
      writer.newPage();
    PaintPage(painter, p);
  }
  painter.end();
}

void TablePages::Print(QPrinter& printer) const {
  printer.setFullPage(true);
  printer.setPageLayout(PageLayout());
  QPainter painter(&printer);
  // This maps layout dots to the printer's resolution; for example, a printer at half of
  // kDotsPerInch draws at scale 0.5.
  const double scale = printer.resolution() / kDotsPerInch;
  painter.scale(scale, scale);
  for (int p = 0; p < PageCount(); ++p) {
    if (p > 0)
      printer.newPage();
    PaintPage(painter, p);
  }
  painter.end();
}

} // namespace korvel::printing
