// The report engine: templates of our own format laid out from a dataset
// of a real database and checked as printed (pdftotext).

#include "platform/export/readers.h"
#include "support/testenv.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "errors.h"
#include "report/frxreport.h"

#include <QFile>
#include <QPrinter>

#include <memory>

using korvel::test::inOrder;

namespace {

// In this template, [CODE!0] and [CODE!1] print the parts of CODE before and after '!', as the
// expectations show: "ЧН-5!Гидросистема 5" gives "ЧН-5" and "Гидросистема 5". [Line], [Count],
// [Page] and [TotalPages] are filled by the report. The two-line header "Чертежный\nномер" makes
// "номер" come after "Система" in extracted text.
constexpr const char* kTemplate = R"({
  "format": "korvel-report", "version": 1,
  "page": {"size": "A4", "orientation": "landscape",
           "margins": {"left": 20, "top": 10, "right": 10, "bottom": 10}},
  "font": {"family": "DejaVu Sans", "size": 9},
  "title": {"text": "Перечень агрегатов: [TITLE]", "size": 14},
  "data": {
    "orderBy": "ID",
    "columns": [
      {"header": "№", "width": 8, "text": "[Line]", "align": "right"},
      {"header": "Наименование", "width": 60, "text": "[NAME]"},
      {"header": "Чертежный\nномер", "width": 30, "text": "[CODE!0]"},
      {"header": "Система", "width": 40, "text": "[CODE!1]"},
      {"header": "Кол-во", "width": 12, "text": "[QTY] шт.", "align": "center"}
    ]
  },
  "summary": {"text": "Всего записей: [Count]"},
  "footer": {"text": "Страница [Page] из [TotalPages]", "align": "right"}
})";

class ReportTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // Each test works on its own copy of REPORT.FDB, and SetUp creates the empty T_UNITS table in
    // it.
    conn.SetConnectionString("User ID=SYSDBA;Location=" + korvel::test::copyDatabase("REPORT.FDB"));
    conn.SetConnected(true);
    conn.Execute("CREATE TABLE T_UNITS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(200), "
                 "CODE VARCHAR(200), QTY INTEGER, TITLE VARCHAR(200))");
  }

  // Rows with keys in an order other than the order of insertion.
  void addUnits(int count) {
    conn.BeginTrans();
    for (int i = 0; i < count; ++i) {
      // Since 37 shares no factor with the counts used (3, 80, 120, 150), this gives each id from
      // 1 to count once, out of order. For 120 the ids run 1, 38, 75, 112, 29 and so on. QTY is id
      // % 4, and TITLE is the same for every row.
      const int id = (i * 37) % count + 1;
      conn.Execute("INSERT INTO T_UNITS VALUES (?, ?, ?, ?, ?)",
                   {id, QString("Агрегат №%1 «Ёж»").arg(id),
                    QString("ЧН-%1!Гидросистема %1").arg(id), id % 4, "Ми-8МТВ"});
    }
    conn.CommitTrans();
  }

  QString templateFile(const QString& text, const QString& name = "t.json") {
    const QString path = korvel::test::homeDir() + "/" + name;
    QFile file(path);
    // EXPECT rather than ASSERT: the path is returned even if writing fails, and loading it then
    // fails.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    return path;
  }

  void openUnits() {
    data.SetConnection(&conn);
    // The query has no ORDER BY, so rows in ID order can only come from the template's orderBy.
    data.Open("Select * From T_UNITS");
  }

  TADOConnection conn;
  TADODataSet data;
};

} // namespace

TEST_F(ReportTest, PrintsTitleColumnTitlesAndRowsPageByPageInTheTemplatesOrder) {
  addUnits(120);
  openUnits();
  // The current record is moved to the fifth row before preparing. Preparing must leave it on the
  // same record.
  data.SetRecNo(5);
  const QString keptName = data.FieldByName("NAME").AsString();

  TfrxReport report;
  report.LoadFromFile(templateFile(kTemplate));
  report.SetDataSet(&data);
  report.PrepareReport();
  EXPECT_EQ(data.FieldByName("NAME").AsString(), keptName) << "current record moved";
  const QString pdf = korvel::test::homeDir() + "/report.pdf";
  report.ExportToPdf(pdf);

  const int pages = korvel::test::pdfPageCount(pdf);
  ASSERT_EQ(pages, report.PreparedPageCount());
  ASSERT_GE(pages, 3);
  // 842 x 595 points is A4 in landscape, as the template asks.
  EXPECT_TRUE(korvel::test::runTool("pdfinfo", {pdf}).contains("842 x 595"));
  QStringList rows;
  for (int id = 1; id <= 120; ++id)
    rows << QString::number(id) << QString("Агрегат №%1 «Ёж»").arg(id) << QString("ЧН-%1").arg(id)
         << QString("Гидросистема %1").arg(id) << QString("%1 шт.").arg(id % 4);
  // Every row's five cells appear in ID order across all pages, even though the rows were inserted
  // out of order.
  EXPECT_TRUE(inOrder(korvel::test::pdfText(pdf), rows));
  EXPECT_TRUE(inOrder(korvel::test::pdfText(pdf, 1, 1),
                      {"Перечень агрегатов: Ми-8МТВ", "Наименование", "Чертежный", "Система",
                       "номер", "Агрегат №1 «Ёж»"}));
  for (int p = 1; p <= pages; ++p) {
    const QString page = korvel::test::pdfText(pdf, p, p);
    EXPECT_TRUE(inOrder(page, {"Наименование", "Кол-во"})) << p;
    EXPECT_TRUE(page.contains(QString("Страница %1 из %2").arg(p).arg(pages))) << p;
    // The title prints only on page 1 and the summary only on the last page. The footer on every
    // page carries the final page count.
    EXPECT_EQ(page.contains("Перечень агрегатов"), p == 1) << p;
    EXPECT_EQ(page.contains("Всего записей: 120"), p == pages) << p;
  }
}

TEST_F(ReportTest, ShowPreparedReportGoesThroughThePreviewHandler) {
  addUnits(3);
  openUnits();
  TfrxReport report;
  report.LoadFromFile(templateFile(kTemplate));
  report.SetDataSet(&data);
  int shown = 0;
  QString pdf;
  // SetPreviewHandler returns the handler it replaces, so it can be put back after the call. This
  // one exports to PDF in place of showing a window.
  auto previous = TfrxReport::SetPreviewHandler([&](TfrxReport& r) {
    ++shown;
    EXPECT_EQ(&r, &report);
    pdf = korvel::test::homeDir() + "/shown.pdf";
    r.ExportToPdf(pdf);
  });
  report.ShowPreparedReport(); // prepares on the way
  TfrxReport::SetPreviewHandler(previous);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(report.PreparedTitle(), "Перечень агрегатов: Ми-8МТВ");
  EXPECT_TRUE(inOrder(korvel::test::pdfText(pdf), {"Агрегат №1 «Ёж»", "Агрегат №2 «Ёж»",
                                                   "Агрегат №3 «Ёж»", "Всего записей: 3"}));
}

TEST_F(ReportTest, AnEmptyDatasetPrintsTheFrameAndAMissingFontFallsBack) {
  openUnits();
  QString text = kTemplate;
  text.replace("DejaVu Sans", "Шрифт, которого нет");
  TfrxReport report;
  report.LoadFromFile(templateFile(text));
  report.SetDataSet(&data);
  const QString pdf = korvel::test::homeDir() + "/empty.pdf";
  // ExportToPdf is called without PrepareReport, so exporting prepares the report on its own.
  report.ExportToPdf(pdf);
  // With no rows, the frame still fills exactly one page, and the summary counts 0.
  EXPECT_EQ(report.PreparedPageCount(), 1);
  EXPECT_TRUE(inOrder(korvel::test::pdfText(pdf), {"Перечень агрегатов:", "Наименование",
                                                   "Всего записей: 0", "Страница 1 из 1"}));
}

struct BrokenTemplate {
  const char* name;
  QString text; // empty: no file at all
  const char* message;
};

// Lets gtest show a case by its name in failure messages.
void PrintTo(const BrokenTemplate& c, std::ostream* out) {
  *out << c.name;
}

class BrokenTemplates : public ReportTest, public ::testing::WithParamInterface<BrokenTemplate> {};

TEST_P(BrokenTemplates, LoadingFailsWithAMessageAndLeavesNoTemplate) {
  const BrokenTemplate& c = GetParam();
  // An empty text stands for a path where no file is ever written.
  const QString path =
      c.text.isEmpty() ? korvel::test::homeDir() + "/none.json" : templateFile(c.text);
  TfrxReport report;
  try {
    report.LoadFromFile(path);
    FAIL() << "loaded";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
  }
  EXPECT_FALSE(report.Loaded());
  openUnits();
  report.SetDataSet(&data);
  // A failed load leaves nothing to prepare, even with an open dataset.
  EXPECT_THROW(report.PrepareReport(), Exception);
}

// The last argument names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplates,
    ::testing::Values(
        BrokenTemplate{"Missing", "", "Не удалось открыть шаблон отчета"},
        BrokenTemplate{"NotJson", "<frxReport/>", "ошибка разбора"},
        BrokenTemplate{"OtherFormat", R"({"format": "fr3", "version": 1})", "это не шаблон"},
        BrokenTemplate{"NoColumns",
                       R"({"format": "korvel-report", "version": 1, "data": {"columns": []}})",
                       "нет колонок"},
        BrokenTemplate{"BadOrientation",
                       R"({"format": "korvel-report", "version": 1,
                           "page": {"orientation": "sideways"},
                           "data": {"columns": [{"text": "[A]"}]}})",
                       "ориентация «sideways»"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportTest, PreparingNamesTheFieldsTheDatasetLacksAndNeedsAnOpenDataset) {
  TfrxReport report;
  QString text = kTemplate;
  // Both a column field (KOL_VO) and the orderBy field (NOMER) are missing from T_UNITS.
  text.replace("[QTY]", "[KOL_VO]").replace("\"orderBy\": \"ID\"", "\"orderBy\": \"NOMER\"");
  report.LoadFromFile(templateFile(text));
  EXPECT_THROW(report.PrepareReport(), Exception); // no dataset
  report.SetDataSet(&data);
  // The dataset is set but not yet opened.
  EXPECT_THROW(report.PrepareReport(), Exception); // not open
  openUnits();
  try {
    report.PrepareReport();
    FAIL() << "prepared";
  } catch (const Exception& e) {
    // Both missing fields are named in one message, as "KOL_VO, NOMER".
    EXPECT_TRUE(e.Message().contains("KOL_VO, NOMER")) << e.Message().toStdString();
  }
  // A failed preparation leaves the report unprepared.
  EXPECT_FALSE(report.Prepared());
}

TEST_F(ReportTest, ANarrowNumberColumnStillPrintsEveryNumberWhole) {
  // The template gives the row numbers a sliver of the width; numbers are
  // never split, the other column gives way.
  addUnits(150);
  openUnits();
  const QString text = R"({
    "format": "korvel-report", "version": 1,
    "page": {"size": "A4", "orientation": "portrait"},
    "data": {"orderBy": "ID", "columns": [
      {"header": "№", "width": 0.5, "text": "[Line]", "align": "right"},
      {"header": "Наименование", "width": 100, "text": "[NAME]"}]}
  })";
  TfrxReport report;
  report.LoadFromFile(templateFile(text));
  report.SetDataSet(&data);
  const QString pdf = korvel::test::homeDir() + "/numbers.pdf";
  report.ExportToPdf(pdf);
  QStringList numbers;
  for (int line = 1; line <= 150; ++line)
    numbers << QString::number(line);
  // Only the number column holds words that are numbers alone.
  EXPECT_TRUE(korvel::test::allWordsWhole(korvel::test::pdfText(pdf), numbers));
  EXPECT_TRUE(inOrder(korvel::test::pdfText(pdf),
                      {"№", "Наименование", "1", "Агрегат №1 «Ёж»", "150", "Агрегат №150 «Ёж»"}));
}

TEST_F(ReportTest, PrintingSendsTheSamePagesToAPrinter) {
  // The print preview paints through Print; a printer that writes PDF shows
  // what reaches paper.
  addUnits(80);
  openUnits();
  TfrxReport report;
  report.LoadFromFile(templateFile(kTemplate));
  report.SetDataSet(&data);
  report.PrepareReport();
  // A PDF-writing printer records exactly what Print paints, so page count, page size and text can
  // be compared with the prepared report.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = korvel::test::homeDir() + "/printer.pdf";
  printer.setOutputFileName(pdf);
  report.Print(printer);
  EXPECT_EQ(korvel::test::pdfPageCount(pdf), report.PreparedPageCount());
  EXPECT_TRUE(korvel::test::runTool("pdfinfo", {pdf}).contains("842 x 595"));
  QStringList rows{"Перечень агрегатов: Ми-8МТВ"};
  for (int id = 1; id <= 80; ++id)
    rows << QString("Агрегат №%1 «Ёж»").arg(id) << QString("Гидросистема %1").arg(id);
  EXPECT_TRUE(inOrder(korvel::test::pdfText(pdf), rows));
}
