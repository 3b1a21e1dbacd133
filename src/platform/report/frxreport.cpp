/*
 * Holds one report's template, its bound dataset and its prepared pages, and turns them into a
 * preview, a printout or a PDF file. LoadFromFile parses a template and drops earlier pages.
 * PrepareReport reads every dataset record as text, may sort the records, expands the bracketed
 * references and hands the rows to the page layout. Preview and export prepare the pages if none
 * exist; printing only reads them. The preview handler is one static shared by all reports, so
 * replacing it changes the preview of every report.
 */
#include "frxreport.h"

#include "reporttemplate.h"

#include "db/adodataset.h"
#include "errors.h"
#include "export/filewrite.h"
#include "export/safefilename.h"
#include "export/tablepages.h"
#include "ui/exceptionguard.h"

#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include <algorithm>
#include <optional>

using korvel::report::BandColumn;
using korvel::report::ReportTemplate;

namespace {

// A function-local static, built on first use and empty at first; an empty handler selects
// ShowPrintPreview.
TfrxReport::PreviewHandler& previewHandler() {
  static TfrxReport::PreviewHandler handler;
  return handler;
}

// Variables a template may use beside the dataset's fields.
const QStringList& variables() {
  // These names are matched exactly and are never looked up as fields, so a field spelled "page"
  // in another case is still treated as a field.
  static const QStringList names = {QStringLiteral("Page"), QStringLiteral("TotalPages"),
                                    QStringLiteral("Line"), QStringLiteral("Count"),
                                    QStringLiteral("Date")};
  return names;
}

// Ascending order of two field values: as numbers when both are numbers,
// else as text the way people sort it.
bool lessValue(const QString& a, const QString& b, const QCollator& collator) {
  // Example: "9" and "10" compare as the numbers 9 < 10, and "5" sorts before "abc". An empty
  // value is not a number, so it sorts with the texts. Two texts go to the collator, which in
  // numeric mode puts "a2" before "a10".
  bool aNumber = false;
  bool bNumber = false;
  const double x = a.toDouble(&aNumber);
  const double y = b.toDouble(&bNumber);
  if (aNumber && bNumber)
    return x < y;
  if (aNumber != bNumber)
    return aNumber; // numbers before texts
  return collator.compare(a, b) < 0;
}

} // namespace

TfrxReport::TfrxReport(QObject* parent) : QObject(parent) {}
TfrxReport::~TfrxReport() = default;

void TfrxReport::LoadFromFile(const QString& path) {
  // Both are dropped before the file is opened, so a failed load leaves no template and no stale
  // pages, while fileName_ already holds the new path.
  template_.reset();
  pages_.reset();
  fileName_ = path;
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
    throw Exception("Не удалось открыть шаблон отчета «" + QDir::toNativeSeparators(path) + "».");
  template_ = std::make_unique<ReportTemplate>(
      korvel::report::ParseReportTemplate(file.readAll(), QFileInfo(path).fileName()));
}

int TfrxReport::PreparedPageCount() const {
  return pages_ ? pages_->PageCount() : 0;
}

QPageLayout TfrxReport::PageLayout() const {
  if (pages_)
    return pages_->PageLayout();
  // Before preparation this is an A4 portrait layout without margins.
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

void TfrxReport::PrepareReport() {
  // Old pages and title are cleared first, so any exception below leaves the report unprepared
  // rather than showing earlier pages.
  pages_.reset();
  preparedTitle_.clear();
  if (!template_)
    throw Exception(QStringLiteral("Шаблон отчета не загружен."));
  if (!dataSet_)
    throw Exception(QStringLiteral("Отчету не передан набор данных."));
  TADODataSet& ds = *dataSet_;
  if (!ds.Active())
    throw Exception(QStringLiteral("Набор данных отчета не открыт."));
  const ReportTemplate& t = *template_;
  const QString source = QFileInfo(fileName_).fileName();

  // The fields the template names, each read once per record.
  QStringList texts{t.title, t.summary, t.footer};
  for (const BandColumn& c : t.columns)
    texts << c.text << c.header;
  QStringList names;
  for (const QString& text : texts)
    for (const QString& name : korvel::report::ReferencedNames(text))
      if (!variables().contains(name) && !names.contains(name, Qt::CaseInsensitive))
        names << name;
  if (!t.orderBy.isEmpty() && !names.contains(t.orderBy, Qt::CaseInsensitive))
    names << t.orderBy;
  // slot maps an upper-cased name to its position in each record's value list, and fieldIndex maps
  // that position to the dataset field index. For example, names NAME and CODE found as fields 4
  // and 1 give slot NAME→0, CODE→1 and fieldIndex [4, 1].
  QHash<QString, int> slot; // upper-case name -> position in a record
  std::vector<int> fieldIndex;
  QStringList missing;
  for (const QString& name : names) {
    TField* field = ds.FindField(name);
    if (!field) {
      missing << name;
      continue;
    }
    slot.insert(name.toUpper(), int(fieldIndex.size()));
    fieldIndex.push_back(field->Index());
  }
  // Every missing name is reported together in one exception.
  if (!missing.isEmpty())
    throw Exception("Шаблон отчета «" + source + "»: в данных отчета нет полей " +
                    missing.join(QStringLiteral(", ")) + ".");

  std::vector<QStringList> records;
  records.reserve(size_t(ds.RecordCount()));
  // The current record number is saved before the walk from First to Eof and set again afterwards;
  // a value of zero or less is not restored.
  const int current = ds.RecNo();
  for (ds.First(); !ds.Eof(); ds.Next()) {
    QStringList values;
    values.reserve(qsizetype(fieldIndex.size()));
    for (int index : fieldIndex)
      values << ds.Fields(index).AsString();
    records.push_back(std::move(values));
  }
  if (current > 0)
    ds.SetRecNo(current);

  // key always exists here, because orderBy was added to names and a missing field has already
  // raised. Descending swaps the arguments instead of negating the result, so stable_sort still
  // keeps equal keys in dataset order; texts then come before numbers.
  if (!t.orderBy.isEmpty()) {
    const int key = slot.value(t.orderBy.toUpper());
    QCollator collator;
    collator.setNumericMode(true);
    std::stable_sort(records.begin(), records.end(),
                     [&](const QStringList& a, const QStringList& b) {
                       return t.descending ? lessValue(b[key], a[key], collator)
                                           : lessValue(a[key], b[key], collator);
                     });
  }

  // Count is the number of records read and is the same for every text.
  const QString count = QString::number(records.size());
  const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  const auto valuesOf = [&](const QStringList* record, int line) -> korvel::report::ValueOf {
    return [&, record, line](const QString& name, int part) -> std::optional<QString> {
      QString value;
      if (name == QLatin1String("Page") || name == QLatin1String("TotalPages"))
        return std::nullopt; // numbered page by page
      if (name == QLatin1String("Line"))
        value = line > 0 ? QString::number(line) : QString();
      else if (name == QLatin1String("Count"))
        value = count;
      else if (name == QLatin1String("Date"))
        value = today;
      else if (record)
        value = (*record)[slot.value(name.toUpper())];
      // A reference with !n gives only piece n of the value; this applies to the variables as well
      // as to the fields.
      return part >= 0 ? korvel::report::ValuePart(value, part) : value;
    };
  };
  // Outside the data band a field has the value of the first printed row.
  const QStringList* first = records.empty() ? nullptr : &records.front();

  korvel::printing::TableDocument doc;
  doc.page = t.page;
  // A family the font database does not know is passed on as an empty name rather than by name.
  doc.fontFamily =
      !t.fontFamily.isEmpty() && QFontDatabase::hasFamily(t.fontFamily) ? t.fontFamily : QString();
  doc.fontSize = t.fontSize;
  doc.titleSize = t.titleSize;
  doc.titleOnEveryPage = t.titleOnEveryPage;
  doc.fillWidth = true;
  doc.title = korvel::report::ExpandText(t.title, valuesOf(first, 0));
  doc.summary = korvel::report::ExpandText(t.summary, valuesOf(first, 0));
  doc.footer = korvel::report::ExpandText(t.footer, valuesOf(first, 0));
  doc.footerAlign = t.footerAlign;
  for (const BandColumn& c : t.columns)
    doc.columns.push_back(
        {korvel::report::ExpandText(c.header, valuesOf(first, 0)), c.width, c.align});
  doc.rows.reserve(records.size());
  for (size_t r = 0; r < records.size(); ++r) {
    QStringList cells;
    cells.reserve(qsizetype(t.columns.size()));
    const korvel::report::ValueOf value = valuesOf(&records[r], int(r + 1));
    for (const BandColumn& c : t.columns)
      cells << korvel::report::ExpandText(c.text, value);
    doc.rows.push_back(std::move(cells));
  }
  // The title is kept beside the pages because the preview caption, the PDF title and the default
  // file name all use it.
  preparedTitle_ = doc.title;
  pages_ = std::make_unique<korvel::printing::TablePages>(std::move(doc));
}

// Prepares only when no pages exist, so pages prepared earlier are reused even if the dataset has
// changed since.
void TfrxReport::ensurePrepared() {
  if (!pages_)
    PrepareReport();
}

void TfrxReport::ShowPreparedReport() {
  ensurePrepared();
  if (const PreviewHandler& handler = previewHandler())
    handler(*this);
  else
    ShowPrintPreview(*this);
}

void TfrxReport::ExportToPdf(const QString& path) {
  ensurePrepared();
  // The pages are written into the device that WriteWholeFile passes to the callback, with the
  // prepared title.
  korvel::exporting::WriteWholeFile(
      path, [this](QIODevice& device) { pages_->WritePdf(device, preparedTitle_); });
}

void TfrxReport::Print(QPrinter& printer) const {
  // Without prepared pages the printer gets nothing; being const, this method never prepares them.
  if (pages_)
    pages_->Print(printer);
}

TfrxReport::PreviewHandler TfrxReport::SetPreviewHandler(PreviewHandler handler) {
  // Swapping puts the new handler in place and leaves the old one in the parameter, which is then
  // returned.
  std::swap(handler, previewHandler());
  return handler;
}

void TfrxReport::ShowPrintPreview(TfrxReport& report) {
  // With setFullPage, positions are measured from the paper edge, and the margins come from the
  // report's own page layout.
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setPageLayout(report.PageLayout());
  printer.setDocName(report.PreparedTitle());
  QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
  dialog.setWindowTitle(report.PreparedTitle().isEmpty()
                            ? QStringLiteral("Предварительный просмотр")
                            : report.PreparedTitle());
  // The preview asks for painting whenever it needs the pages again; each request prints the
  // prepared pages onto the printer it supplies.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                   [&report](QPrinter* target) { report.Print(*target); });
  // The save action goes on the first toolbar found in the dialog; when there is none, there is no
  // save button.
  if (QToolBar* bar = dialog.findChild<QToolBar*>()) {
    bar->addSeparator();
    QAction* save = bar->addAction(QStringLiteral("Сохранить в PDF…"));
    QObject::connect(save, &QAction::triggered, &dialog, [&dialog, &report] {
      guarded(
          [&] {
            const QString path = QFileDialog::getSaveFileName(
                &dialog, QStringLiteral("Сохранить отчет"),
                korvel::exporting::SafeFileName(report.PreparedTitle(), QStringLiteral("Отчет")) +
                    QStringLiteral(".pdf"),
                QStringLiteral("PDF (*.pdf)"));
            // An empty path means the file dialog was cancelled, and nothing is written.
            if (!path.isEmpty())
              report.ExportToPdf(path);
          },
          &dialog);
    });
  }
  // exec runs the dialog modally, so the lambdas' references to the report and the dialog stay
  // valid for as long as they can fire.
  dialog.exec();
}
