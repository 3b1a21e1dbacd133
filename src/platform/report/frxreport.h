#pragma once
// The report object a host hands to the windows that print: a template in
// our own format (reporttemplate.h) is loaded from a file, bound to the
// host's report dataset, laid out in pages and shown in a print preview,
// from which the user prints or saves a PDF file.
//
// The preview goes through a replaceable handler, so that a host may show
// it its own way and a test may take the pages (ExportToPdf) instead.

#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class TADODataSet;

namespace korvel::printing {
class TablePages;
}
namespace korvel::report {
struct ReportTemplate;
}

class TfrxReport : public QObject {
  Q_OBJECT

public:
  using PreviewHandler = std::function<void(TfrxReport& report)>;

  explicit TfrxReport(QObject* parent = nullptr);
  ~TfrxReport() override;

  // Reads and checks a template; raises Exception naming the file and the
  // problem (then no template is loaded). Prepared pages are dropped.
  void LoadFromFile(const QString& path);
  bool Loaded() const { return bool(template_); }
  const QString& FileName() const { return fileName_; }

  // The dataset the data band walks; not owned.
  TADODataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TADODataSet* dataSet) { dataSet_ = dataSet; }

  // Lays out the pages from the dataset's rows as they are now (the
  // dataset's current record is kept). Raises Exception when no template
  // is loaded, no open dataset is bound, or the template names a field the
  // dataset lacks.
  void PrepareReport();
  bool Prepared() const { return bool(pages_); }
  int PreparedPageCount() const;
  QPageLayout PageLayout() const;
  // The title as printed (fields replaced), after PrepareReport.
  const QString& PreparedTitle() const { return preparedTitle_; }

  // Shows the prepared pages (preparing them first if need be) through the
  // preview handler.
  void ShowPreparedReport();
  // Writes the prepared pages (preparing them first if need be) as a PDF
  // file, replacing it; raises Exception when it cannot be written.
  void ExportToPdf(const QString& path);
  // Sends the prepared pages to a printer.
  void Print(QPrinter& printer) const;

  // Replaces the preview of every report (an empty handler puts the print
  // preview dialog back); returns the previous handler.
  static PreviewHandler SetPreviewHandler(PreviewHandler handler);
  // The print preview dialog: print, or save the pages as PDF.
  static void ShowPrintPreview(TfrxReport& report);

private:
  void ensurePrepared();

  std::unique_ptr<korvel::report::ReportTemplate> template_;
  QString fileName_;
  QPointer<TADODataSet> dataSet_;
  std::unique_ptr<korvel::printing::TablePages> pages_;
  QString preparedTitle_;
};
