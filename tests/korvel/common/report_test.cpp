// Stored reports: templates taken from the report database into the
// settings folder, and printed through the host's report object from the
// rows the catalogue windows put into the scratch tables.

#include "platform/export/readers.h"
#include "support/modulefixture.h"

#include "common/func.h"
#include "common/moduleapplication.h"
#include "common/report.h"
#include "db/adoquery.h"
#include "errors.h"
#include "report/frxreport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

using namespace korvel;
using korvel::test::inOrder;

// Fixture for the stored-report tests. After the base SetUp it installs the fixture's application
// with SwapApplication, so that application is in place before any test body calls ExtractReport
// or PrintStoredReport.
class StoredReportTest : public ModuleTest {
protected:
  void SetUp() override {
    ModuleTest::SetUp();
    SwapApplication(app.get());
  }

  TADOConnection& reportDb() {
    // The report connection opens on first use and is then reused. storedBytes, writeScratchRows,
    // the NAME_REPORT updates and the printing datasets all share it, and the printing tests need
    // that because the scratch tables keep each connection's rows apart.
    if (!reportConnection) {
      reportConnection = std::make_unique<TADOConnection>();
      // reportPath comes from the base fixture; the connection string has no password part.
      reportConnection->SetConnectionString("User ID=SYSDBA;Location=" + reportPath);
      reportConnection->SetConnected(true);
    }
    return *reportConnection;
  }
  QByteArray storedBytes(const QString& form, const QString& id) {
    TADODataSet ds;
    ds.SetConnection(&reportDb());
    // Form and id are bound as parameters, so values containing quotes cannot break the statement.
    ds.Open("Select REPORT From OTCHET Where FROM_FORM=? And ID_REPORT=?", {form, id});
    // Gives an empty array when no row matches; callers that need a real template check its size.
    return ds.IsEmpty() ? QByteArray() : ds.Fields(0).AsBytes();
  }
  // Carries a trailing slash, so callers compare it against QFileInfo::absolutePath() plus "/".
  QString tmpDir() const { return settingsDir + "tmp/"; }
  // The rows a window would have written, through the report connection
  // (the scratch tables keep each connection's rows apart).
  void writeScratchRows() {
    // The path is built from the source directory, so the script is found whatever folder the test
    // runs from.
    QFile file(QStringLiteral(KORVEL_SOURCE_DIR) +
               "/tests/korvel/common/data/report_scratch_rows.sql");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(file.readAll());
    // The script is cut at ";\n". Only pieces that contain "INSERT INTO" are run, and anything
    // before that keyword is dropped. For example, "-- demo rows\nINSERT INTO T ..." runs as
    // "INSERT INTO T ...", while a piece with no insert in it is skipped entirely.
    for (const QString& statement : script.split(";\n"))
      if (statement.contains("INSERT INTO"))
        reportDb().Execute(statement.mid(statement.indexOf("INSERT INTO")));
  }
  QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // EXPECT rather than ASSERT: a missing file is reported with its path and gives empty bytes,
    // so the caller's byte comparison fails as well.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
  }
  // Every file under the test's home folder (where a stray file would go).
  QStringList filesUnderHome() const {
    QStringList files;
    // Lists files only, recursing into every subfolder of the home folder.
    QDirIterator it(korvel::test::homeDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
      files << it.next();
    return files;
  }

  // Stays null until reportDb() is first called.
  std::unique_ptr<TADOConnection> reportConnection;
};

// Each of the three catalogue windows has a rep01 template. The test checks that each one lands in
// the tmp folder, matches the stored bytes exactly, and loads as a report.
TEST_F(StoredReportTest, ExtractWritesEachCatalogueTemplateWithItsStoredBytes) {
  for (const char* form : {"frmKorAgregat", "frmKorAgrDvig", "frmKorAgrVSU"}) {
    const QString path = ExtractReport(form, "rep01");
    ASSERT_FALSE(path.isEmpty()) << form;
    EXPECT_EQ(QFileInfo(path).absolutePath() + "/", tmpDir());
    const QByteArray stored = storedBytes(form, "rep01");
    // Rules out an empty or missing stored value before the bytes are compared.
    ASSERT_GT(stored.size(), 100);
    EXPECT_EQ(fileBytes(path), stored) << form;
    TfrxReport report;
    EXPECT_NO_THROW(report.LoadFromFile(path)) << form;
  }
  // Extraction must not show any message box.
  EXPECT_TRUE(boxes.empty());
}

// The earlier file is much longer than the template. If extraction did not truncate the file, the
// trailing 'x' bytes would remain and the byte comparison would fail.
TEST_F(StoredReportTest, AShorterTemplateReplacesALongerEarlierFileCompletely) {
  ASSERT_TRUE(QDir().mkpath(tmpDir()));
  // The file name the frmKorAgregat rep01 template is expected to be written under.
  const QString path = tmpDir() + "KorAgregat_rep01.json";
  QFile earlier(path);
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write(QByteArray(100000, 'x'));
  earlier.close();
  EXPECT_EQ(ExtractReport("frmKorAgregat", "rep01"), path);
  EXPECT_EQ(fileBytes(path), storedBytes("frmKorAgregat", "rep01"));
}

TEST_F(StoredReportTest, NoStoredReportGivesEmptyTextAndWritesNothing) {
  // An id with no stored row gives an empty path.
  EXPECT_EQ(ExtractReport("frmKorAgregat", "rep99"), "");
  // Values with quotes are bound, not pasted: no broken statement.
  EXPECT_EQ(ExtractReport("frmKor'Agregat", "rep'01"), "");
  // When nothing is found, the tmp folder is not even created, and nothing is reported as an
  // error.
  EXPECT_FALSE(QFileInfo::exists(tmpDir()));
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(StoredReportTest, AStoredNameWithFoldersIsWrittenAsAPlainNameInTheTmpFolder) {
  struct Case {
    const char* stored;
    const char* written;
  };
  // Each stored name reduces to its last component, whichever separator it uses, including an
  // absolute path. ".." has no usable last component, so the file falls back to form_id, here
  // "frmKorAgrVSU_rep01".
  const Case cases[] = {
      {"..\\..\\..\\Рабочий стол\\отчет.json", "отчет.json"},
      {"../../../../evil.json", "evil.json"},
      {"/etc/cron.d/job", "job"},
      {"..", "frmKorAgrVSU_rep01"},
  };
  const QByteArray stored = storedBytes("frmKorAgrVSU", "rep01");
  for (const Case& c : cases) {
    TADOQuery update;
    update.SetConnection(&reportDb());
    // Each case rewrites only the stored name of the same row, so the bytes expected in every case
    // are the ones read before the loop.
    update.ExecSQL("Update OTCHET Set NAME_REPORT=? Where FROM_FORM=? And ID_REPORT=?",
                   {QString::fromUtf8(c.stored), "frmKorAgrVSU", "rep01"});
    const QString path = ExtractReport("frmKorAgrVSU", "rep01");
    EXPECT_EQ(path, tmpDir() + QString::fromUtf8(c.written)) << c.stored;
    EXPECT_EQ(fileBytes(path), stored);
  }
  // A second guard: no file with one of the case names may exist anywhere under home outside the
  // tmp folder.
  for (const QString& file : filesUnderHome()) {
    if (!file.startsWith(tmpDir())) {
      EXPECT_FALSE(file.contains("evil") || file.contains("отчет") || file.endsWith("/job"))
          << file.toStdString();
    }
  }
}

TEST_F(StoredReportTest, AnUnreachableReportDatabaseShowsItsBoxThenTheReadingFails) {
  // Points the report connection setting at a database file under the settings folder that does
  // not exist.
  TIniFile(iniFile()).WriteString("REPORT", "CONNECTION_STRING", settingsDir + "НЕТ.FDB");
  // The failing connection first shows exactly one error box, then the open raises EDatabaseError
  // to the caller.
  EXPECT_THROW(ExtractReport("frmKorAgregat", "rep01"), EDatabaseError);
  ASSERT_EQ(boxes.size(), 1u);
  // The box text is two lines joined by "\r".
  EXPECT_EQ(boxes[0].Text, "Func - отсутствует подключение к отчетам!\r"
                           "Файл базы данных не найден или не является базой данных.");
  EXPECT_EQ(boxes[0].Caption, "Ошибка!");
}

struct PrintCase {
  const char* form;
  const char* select;
  // Texts that must appear in the extracted PDF text in this order; other text may come between
  // them.
  QStringList printed; // in order
};

// Lets gtest print a case by its form name.
void PrintTo(const PrintCase& c, std::ostream* out) {
  *out << c.form;
}

class PrintStoredReports : public StoredReportTest,
                           public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintStoredReports, TheCatalogueTemplateLaysOutTheDemoRows) {
  const PrintCase& c = GetParam();
  // The demo rows go in through the report connection, so the dataset opened on that same
  // connection sees them.
  writeScratchRows();
  TADODataSet reportData; // the host's report dataset
  reportData.SetConnection(&reportDb());
  reportData.Open(c.select);
  TfrxReport report;
  report.SetDataSet(&reportData);
  QString pdf;
  // Instead of showing a preview, the handler exports the prepared report to a PDF. The previous
  // handler is restored right after printing. If the handler never runs, pdf stays empty and the
  // ASSERT below stops the test.
  const auto previous = TfrxReport::SetPreviewHandler([&](TfrxReport& r) {
    pdf = korvel::test::homeDir() + "/printed.pdf";
    r.ExportToPdf(pdf);
  });
  PrintStoredReport(&report, c.form, "rep01");
  TfrxReport::SetPreviewHandler(previous);
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_TRUE(inOrder(korvel::test::pdfText(pdf), c.printed));
  // Printing removes the template file it extracted.
  EXPECT_TRUE(QDir(tmpDir()).isEmpty()) << "template file left behind";
}

// frmKorAgregat and frmKorAgrDvig print from the same scratch table but through different
// templates. Test names are the form names.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, PrintStoredReports,
    ::testing::Values(PrintCase{"frmKorAgregat",
                                "Select * From REPORT_KORAGREGAT Order By ID;",
                                {"Все агрегаты системы «Планер» (Ми-8МТВ-1)", "Название агрегата",
                                 "Чертежный номер", "Система", "1", "Автомат перекоса",
                                 "8АТ-1711-000", "Несущая система", "1500", "06г. 00м.", "6000",
                                 "20г. 00м.", "Гидроусилитель КАУ-30Б", "Огнетушитель УБШ-4-2",
                                 "Противопожарная система", "Всего агрегатов: 6",
                                 "Планер, Ми-8МТВ-1. Страница 1 из 1"}},
                      PrintCase{"frmKorAgrDvig",
                                "Select * From REPORT_KORAGREGAT Order By ID;",
                                {"Все агрегаты системы «Планер» (Ми-8МТВ-1)", "час/цикл",
                                 "Автомат перекоса", "Огнетушитель УБШ-4-2", "Всего агрегатов: 6"}},
                      PrintCase{"frmKorAgrVSU",
                                "Select * From REPORT_KOR_AGR_VSU Order By ID;",
                                {"Все агрегаты системы «ВСУ» (Ми-8МТВ-1)", "запусков", "отборов",
                                 "Стартер-генератор СТГ-3", "СТГ-3 2С", "1000", "2000", "06г. 00м.",
                                 "3000", "6000", "18г. 00м.", "Регулятор топлива НР-9В",
                                 "Клапан перепуска воздуха", "КПВ-9", "9000", "4500", "20г. 00м.",
                                 "Всего агрегатов: 3", "ВСУ, Ми-8МТВ-1. Страница 1 из 1"}}),
    [](const auto& info) { return std::string(info.param.form); });

TEST_F(StoredReportTest, RowsFilledAsTheWindowFillsThemPrintInTheirOrder) {
  // The window empties the scratch table through the host's dataset and
  // adds one row per grid row, each posted at once.
  TADODataSet reportData;
  reportData.SetConnection(&reportDb());
  reportData.Open("Select * From REPORT_KOR_AGR_VSU Order By ID;");
  // Deletes from the front until the table is empty, the way the window clears it.
  while (!reportData.IsEmpty()) {
    reportData.First();
    reportData.Delete();
  }
  // Sixty rows are enough to need a second page (checked by the ASSERT below).
  for (int i = 1; i <= 60; ++i) {
    reportData.Insert();
    reportData.Fields(1).SetAsString("Ан-26");
    reportData.Fields(2).SetAsString("ВСУ");
    reportData.Fields(3).SetAsString(QString("Агрегат ВСУ №%1").arg(i));
    reportData.Fields(4).SetAsString(QString("ТГ-16-%1").arg(i));
    reportData.Fields(5).SetAsString("1");
    // Fields 6 to 17 get "row.field" text so every cell is unique, for example row 3, field 6
    // gives "3.6".
    for (int f = 6; f <= 17; ++f)
      reportData.Fields(f).SetAsString(QString("%1.%2").arg(i).arg(f));
    reportData.Fields(18).SetAsString("Все агрегаты системы «ВСУ» (Ан-26)");
    reportData.Post();
  }
  TfrxReport report;
  report.SetDataSet(&reportData);
  QString pdf;
  const auto previous = TfrxReport::SetPreviewHandler([&](TfrxReport& r) {
    pdf = korvel::test::homeDir() + "/vsu.pdf";
    r.ExportToPdf(pdf);
  });
  PrintStoredReport(&report, "frmKorAgrVSU", "rep01");
  TfrxReport::SetPreviewHandler(previous);
  ASSERT_GE(report.PreparedPageCount(), 2);
  QStringList rows;
  // The expected sequence repeats for each row in insertion order: name, number, then twelve
  // values in field order.
  for (int i = 1; i <= 60; ++i) {
    rows << QString("Агрегат ВСУ №%1").arg(i) << QString("ТГ-16-%1").arg(i);
    for (int f = 6; f <= 17; ++f)
      rows << QString("%1.%2").arg(i).arg(f);
  }
  EXPECT_TRUE(inOrder(korvel::test::pdfText(pdf), rows));
  // The second page's text must contain the column heading "Назнач." too.
  EXPECT_TRUE(korvel::test::pdfText(pdf, 2, 2).contains("Назнач."));
}

// rep02 is not stored for frmKorAgregat, so printing it raises Exception and the preview handler
// never runs.
TEST_F(StoredReportTest, PrintingAReportThatIsNotStoredFailsAtLoading) {
  TADODataSet reportData;
  reportData.SetConnection(&reportDb());
  reportData.Open("Select * From REPORT_KORAGREGAT Order By ID;");
  TfrxReport report;
  report.SetDataSet(&reportData);
  int shown = 0;
  const auto previous = TfrxReport::SetPreviewHandler([&](TfrxReport&) { ++shown; });
  EXPECT_THROW(PrintStoredReport(&report, "frmKorAgregat", "rep02"), Exception);
  TfrxReport::SetPreviewHandler(previous);
  EXPECT_EQ(shown, 0);
  // A null report also raises Exception.
  EXPECT_THROW(PrintStoredReport(nullptr, "frmKorAgregat", "rep01"), Exception);
}
