#include "tablepages.h"

#include "gridtable.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace korvel::printing {
namespace {

QFont fontOf(const QString& family, double points, bool bold) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, int(std::lround(points * kDotsPerInch / 72.0))));
  font.setBold(bold);
  // Layout and painting must agree to the dot on every device.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QTextOption optionFor(Qt::Alignment align) {
  QTextOption option(align);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

QString normalisedLines(const QString& text) {
  return korvel::exporting::CellLines(text).join(QLatin1Char('\n'));
}

} // namespace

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

TablePages::TablePages(TableDocument document) : doc_(std::move(document)) {
  const QString family = doc_.fontFamily.isEmpty() ? DefaultFontFamily() : doc_.fontFamily;
  font_ = fontOf(family, doc_.fontSize, false);
  boldFont_ = fontOf(family, doc_.fontSize, true);
  titleFont_ = fontOf(family, doc_.titleSize, true);
  lineHeight_ = QFontMetricsF(font_).lineSpacing();
  ascent_ = QFontMetricsF(font_).ascent();
  padX_ = MmToDots(1.0);
  padY_ = MmToDots(0.6);

  placeOnPaper();

  // Widest line and number of lines of every cell, titles first.
  struct Measure {
    float advance;
    int lines;
  };
  const size_t cols = doc_.columns.size();
  const auto measure = [](const QFontMetricsF& metrics, const QString& text) -> Measure {
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
      return {float(metrics.horizontalAdvance(text)), 1};
    const QStringList lines = korvel::exporting::CellLines(text);
    double widest = 0;
    for (const QString& line : lines)
      widest = std::max(widest, metrics.horizontalAdvance(line));
    return {float(widest), int(lines.size())};
  };
  const QFontMetricsF plain(font_);
  const QFontMetricsF bold(boldFont_);
  std::vector<Measure> measures;
  measures.reserve((doc_.rows.size() + 1) * cols);
  for (const TableColumn& c : doc_.columns)
    measures.push_back(measure(bold, c.header));
  for (const QStringList& row : doc_.rows)
    for (size_t c = 0; c < cols; ++c)
      measures.push_back(measure(plain, c < size_t(row.size()) ? row[qsizetype(c)] : QString()));

  double total = 0;
  for (size_t c = 0; c < cols; ++c) {
    double width = std::max(MmToDots(doc_.columns[c].widthMm), 2 * padX_ + 1);
    if (doc_.growToContent) {
      for (size_t i = c; i < measures.size(); i += cols)
        width = std::max(width, double(measures[i].advance) + 2 * padX_ + 2);
    }
    widths_.push_back(width);
    total += width;
  }
  if (doc_.turnWhenWide && doc_.page.orientation == QPageLayout::Portrait &&
      total > content_.width()) {
    doc_.page.orientation = QPageLayout::Landscape;
    placeOnPaper();
  }
  if (total > 0 && (doc_.fillWidth || total > content_.width())) {
    const double scale = content_.width() / total;
    for (double& w : widths_)
      w *= scale;
  }

  // Row heights: the tallest cell, a text wider than its cell wrapped.
  const auto rowHeight = [&](const QFont& font, const QStringList& cells, size_t first) {
    double height = lineHeight_;
    for (size_t c = 0; c < cols; ++c) {
      const Measure& m = measures[first + c];
      const double inner = widths_[c] - 2 * padX_;
      const double h =
          m.advance <= inner
              ? m.lines * lineHeight_
              : wrappedHeight(font, c < size_t(cells.size()) ? cells[qsizetype(c)] : QString(),
                              inner);
      height = std::max(height, h);
    }
    return height + 2 * padY_;
  };
  QStringList headers;
  for (const TableColumn& c : doc_.columns)
    headers << c.header;
  headerHeight_ = rowHeight(boldFont_, headers, 0);
  advances_.reserve(doc_.rows.size() * cols);
  for (size_t i = cols; i < measures.size(); ++i)
    advances_.push_back(measures[i].lines == 1 ? measures[i].advance : -1.0f);
  rowHeights_.reserve(doc_.rows.size());
  for (size_t r = 0; r < doc_.rows.size(); ++r)
    rowHeights_.push_back(rowHeight(font_, doc_.rows[r], (r + 1) * cols));
  if (!doc_.title.isEmpty())
    titleHeight_ = wrappedHeight(titleFont_, doc_.title, content_.width()) + MmToDots(3);
  if (!doc_.summary.isEmpty())
    summaryHeight_ = wrappedHeight(font_, doc_.summary, content_.width()) + MmToDots(2);

  // Pagination: a row that does not fit goes to the next page, unless it is
  // the first of its page (a row taller than a page is cut at the bottom).
  const int rowCount = int(doc_.rows.size());
  int row = 0;
  for (;;) {
    Page page{row, row, pages_.empty() || doc_.titleOnEveryPage, false};
    double y = content_.top() + (page.title ? titleHeight_ : 0) + headerHeight_;
    while (row < rowCount && (row == page.firstRow || y + rowHeights_[size_t(row)] <= tableBottom_))
      y += rowHeights_[size_t(row++)];
    page.endRow = row;
    const bool allRows = row == rowCount;
    if (allRows && summaryHeight_ > 0)
      page.summary = y + summaryHeight_ <= tableBottom_ || page.firstRow == page.endRow;
    pages_.push_back(page);
    if (allRows && (summaryHeight_ == 0 || page.summary))
      break;
  }
}

void TablePages::placeOnPaper() {
  const QSizeF points = QPageSize(doc_.page.size).size(QPageSize::Point) * (kDotsPerInch / 72.0);
  paper_ = doc_.page.orientation == QPageLayout::Landscape ? points.transposed() : points;
  const QMarginsF& m = doc_.page.marginsMm;
  content_ = QRectF(MmToDots(m.left()), MmToDots(m.top()),
                    paper_.width() - MmToDots(m.left()) - MmToDots(m.right()),
                    paper_.height() - MmToDots(m.top()) - MmToDots(m.bottom()));
  tableBottom_ = content_.bottom();
  if (!doc_.footer.isEmpty())
    tableBottom_ -= lineHeight_ + MmToDots(2);
}

// Height of a wrapped text (one line at least).
double TablePages::wrappedHeight(const QFont& font, const QString& text, double width) const {
  const QStringList lines = korvel::exporting::CellLines(text);
  const QFontMetricsF metrics(font);
  const double spacing = metrics.lineSpacing();
  double height = 0;
  for (const QString& line : lines) {
    if (metrics.horizontalAdvance(line) <= width) {
      height += spacing;
      continue;
    }
    QTextLayout layout(line, font);
    layout.setTextOption(optionFor(Qt::AlignLeft));
    layout.beginLayout();
    int count = 0;
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
      l.setLineWidth(width);
      ++count;
    }
    layout.endLayout();
    height += std::max(1, count) * spacing;
  }
  return std::max(height, spacing);
}

QPageLayout TablePages::PageLayout() const {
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

void TablePages::paintCell(QPainter& painter, const QRectF& cell, const QString& text,
                           Qt::Alignment align, double advance) const {
  if (text.isEmpty())
    return;
  const QRectF inner = cell.adjusted(padX_, padY_, -padX_, -padY_);
  if (advance >= 0 && advance <= inner.width()) {
    // One line that fits: placed directly, without a text layout.
    double x = inner.left();
    if (align & Qt::AlignRight)
      x = inner.right() - advance;
    else if (align & Qt::AlignHCenter)
      x = inner.left() + (inner.width() - advance) / 2;
    painter.drawText(QPointF(x, inner.top() + ascent_), text);
    return;
  }
  painter.drawText(inner, normalisedLines(text), optionFor(align | Qt::AlignTop));
}

void TablePages::PaintPage(QPainter& painter, int index) const {
  const Page& page = pages_.at(size_t(index));
  painter.save();
  QPen pen(Qt::black);
  pen.setWidthF(MmToDots(0.15));
  painter.setPen(pen);
  double y = content_.top();
  if (page.title && titleHeight_ > 0) {
    painter.setFont(titleFont_);
    painter.drawText(QRectF(content_.left(), y, content_.width(), titleHeight_),
                     normalisedLines(doc_.title), optionFor(Qt::AlignHCenter | Qt::AlignTop));
    y += titleHeight_;
  }
  const double left = content_.left();
  const double right = left + std::accumulate(widths_.begin(), widths_.end(), 0.0);
  const double tableTop = y;

  painter.fillRect(QRectF(left, y, right - left, headerHeight_), QColor(0xE4, 0xE4, 0xE4));
  painter.setFont(boldFont_);
  double x = left;
  for (size_t c = 0; c < widths_.size(); ++c) {
    paintCell(painter, QRectF(x, y, widths_[c], headerHeight_), doc_.columns[c].header,
              Qt::AlignHCenter, -1);
    x += widths_[c];
  }
  painter.drawLine(QPointF(left, y), QPointF(right, y));
  y += headerHeight_;
  painter.drawLine(QPointF(left, y), QPointF(right, y));

  painter.setFont(font_);
  for (int r = page.firstRow; r < page.endRow; ++r) {
    const double h = rowHeights_[size_t(r)];
    const QStringList& cells = doc_.rows[size_t(r)];
    x = left;
    for (size_t c = 0; c < widths_.size(); ++c) {
      if (c < size_t(cells.size()))
        paintCell(painter, QRectF(x, y, widths_[c], h), cells[qsizetype(c)], doc_.columns[c].align,
                  advances_[size_t(r) * widths_.size() + c]);
      x += widths_[c];
    }
    y += h;
    painter.drawLine(QPointF(left, y), QPointF(right, y));
  }
  x = left;
  painter.drawLine(QPointF(x, tableTop), QPointF(x, y));
  for (double w : widths_) {
    x += w;
    painter.drawLine(QPointF(x, tableTop), QPointF(x, y));
  }

  if (page.summary) {
    painter.drawText(QRectF(left, y + MmToDots(2), content_.width(), summaryHeight_),
                     normalisedLines(doc_.summary), optionFor(Qt::AlignLeft | Qt::AlignTop));
  }
  if (!doc_.footer.isEmpty()) {
    QString footer = doc_.footer;
    footer.replace(QStringLiteral("[Page]"), QString::number(index + 1));
    footer.replace(QStringLiteral("[TotalPages]"), QString::number(PageCount()));
    painter.drawText(
        QRectF(content_.left(), content_.bottom() - lineHeight_, content_.width(), lineHeight_),
        footer, optionFor(doc_.footerAlign | Qt::AlignTop));
  }
  painter.restore();
}

void TablePages::WritePdf(QIODevice& device, const QString& documentTitle) const {
  QPdfWriter writer(&device);
  writer.setResolution(int(kDotsPerInch));
  writer.setPageLayout(PageLayout());
  writer.setTitle(documentTitle);
  writer.setCreator(QStringLiteral("korvel"));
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
