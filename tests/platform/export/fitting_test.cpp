// Exported tables that read well: the one column-fitting rule, then each
// format opened by programs that are not ours (LibreOffice, pdftotext, xlrd,
// openpyxl) with a catalogue-like table of the values that used to be split:
// row numbers, drawing numbers, decimals, dates, a title like "Состояние"
// and a long note.

#include "platform/export/readers.h"
#include "support/testenv.h"

#include "export/columnfit.h"
#include "export/gridtable.h"
#include "export/pdfwriter.h"
#include "export/rtfwriter.h"
#include "export/tablepages.h"
#include "export/textmeasure.h"
#include "export/xlswriter.h"
#include "export/xlsxexport.h"

#include <QFontDatabase>

#include <functional>
#include <numeric>

using namespace korvel::exporting;
using korvel::test::allWordsWhole;
using korvel::test::inOrder;

namespace {

double sum(const std::vector<double>& v) {
  return std::accumulate(v.begin(), v.end(), 0.0);
}

ColumnNeed need(double minimum, double natural, double amount, double weight = 0) {
  return {minimum, natural, amount, weight};
}

} // namespace

TEST(ColumnFit, TextsThatFitKeepTheirLinesAndATableThatFillsSharesTheRestByWeight) {
  FitRequest r;
  r.columns = {need(10, 30, 20, 1), need(5, 5, 5, 3), need(20, 60, 40, 0)};
  r.padding = 2;
  r.available = 200;
  ColumnFit fit = FitColumns(r);
  EXPECT_EQ(fit.widths, std::vector<double>({32, 7, 62}));
  EXPECT_FALSE(fit.Squeezed());
  EXPECT_TRUE(fit.Note({"a", "b", "c"}).isEmpty());

  r.fill = true;
  fit = FitColumns(r);
  EXPECT_DOUBLE_EQ(sum(fit.widths), 200);
  EXPECT_DOUBLE_EQ(fit.widths[0], 32 + 99.0 / 4);
  EXPECT_DOUBLE_EQ(fit.widths[1], 7 + 99.0 * 3 / 4);
  EXPECT_DOUBLE_EQ(fit.widths[2], 62);
}

TEST(ColumnFit, ShortColumnsStayOnOneLineAndTheLongestTextsShareTheRest) {
  // A number, a date, a name and a long note: not all fit on one line.
  FitRequest r;
  r.columns = {need(8, 8, 8), need(30, 30, 30), need(25, 120, 60), need(22, 900, 100)};
  r.padding = 4;
  r.available = 250;
  const ColumnFit fit = FitColumns(r);
  EXPECT_NEAR(sum(fit.widths), 250, 1e-6);
  EXPECT_DOUBLE_EQ(fit.widths[0], 12);
  EXPECT_DOUBLE_EQ(fit.widths[1], 34);
  // The two long columns get the rest, the one holding more text more of it.
  EXPECT_GT(fit.widths[2], 29);
  EXPECT_GT(fit.widths[3], fit.widths[2]);
  EXPECT_EQ(fit.fontScale, 1);
  EXPECT_TRUE(fit.brokenColumns.empty());
}

struct SqueezeCase {
  const char* name;
  double available;
  double expectedScale; // 0: at the floor
  bool broken;
};

void PrintTo(const SqueezeCase& c, std::ostream* out) {
  *out << c.name;
}

class ColumnFitSqueeze : public ::testing::TestWithParam<SqueezeCase> {};

TEST_P(ColumnFitSqueeze,
       TheFontShrinksOnlyWhenTheWidestWordsDoNotFitAndWordsBreakOnlyPastTheFloor) {
  const SqueezeCase& c = GetParam();
  FitRequest r;
  r.columns = {need(40, 40, 40), need(100, 300, 200), need(60, 80, 70), need(10, 10, 10)};
  r.padding = 5;
  r.available = c.available;
  r.minFontScale = 0.5;
  const ColumnFit fit = FitColumns(r);
  EXPECT_NEAR(sum(fit.widths), c.available, 1e-6);
  EXPECT_NEAR(fit.fontScale, c.expectedScale > 0 ? c.expectedScale : 0.5, 1e-9);
  const QString note = fit.Note({"Номер", "Примечание", "Код", "№"});
  EXPECT_TRUE(note.contains("таблицы уменьшен")) << note.toStdString();
  if (c.broken) {
    // Only the column of the widest words breaks them; the others keep
    // their words whole in the smaller font.
    EXPECT_EQ(fit.brokenColumns, std::vector<int>{1});
    EXPECT_DOUBLE_EQ(fit.widths[1], 40);
    EXPECT_DOUBLE_EQ(fit.widths[0], 40 * 0.5 + 5);
    EXPECT_DOUBLE_EQ(fit.widths[3], 10 * 0.5 + 5);
    EXPECT_TRUE(note.contains("«Примечание»")) << note.toStdString();
  } else {
    EXPECT_TRUE(fit.brokenColumns.empty());
    for (size_t i = 0; i < r.columns.size(); ++i)
      EXPECT_NEAR(fit.widths[i], r.columns[i].minimum * fit.fontScale + 5, 1e-6) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnFitSqueeze,
                         ::testing::Values(SqueezeCase{"ThreeQuarters", 20 + 210 * 0.75, 0.75,
                                                       false},
                                           SqueezeCase{"AtTheFloor", 20 + 210 * 0.5, 0.5, false},
                                           SqueezeCase{"PastTheFloor", 110, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnFit, ATableIsLaidAcrossThePageWhenItsLinesAreWiderThanAPortraitOne) {
  const std::vector<ColumnNeed> columns = {need(10, 60, 30), need(10, 30, 20)};
  EXPECT_FALSE(WiderThanPage(columns, 5, 100));
  EXPECT_TRUE(WiderThanPage(columns, 5, 99));
}

struct WrapCase {
  const char* text;
  double widthInChars;            // of the widest word when 0
  std::vector<const char*> lines; // none: a word broken by character
};

void PrintTo(const WrapCase& c, std::ostream* out) {
  *out << c.text;
}

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksBetweenWordsOnlyUnlessAWordIsWiderThanTheLine) {
  const WrapCase& c = GetParam();
  QFont font(korvel::printing::DefaultFontFamily());
  font.setPixelSize(100);
  const TextMeasure measure(font);
  const QString text = QString::fromUtf8(c.text);
  const double width =
      c.widthInChars > 0 ? c.widthInChars * measure.Width(u"0") : measure.Measure(text).word;
  QStringList lines;
  for (QStringView line : measure.Wrap(text, width)) {
    lines << line.toString();
    EXPECT_LE(measure.Width(line), width) << line.toString().toStdString();
  }
  EXPECT_EQ(measure.LineCount(text, width), int(lines.size()));
  if (c.lines.empty()) {
    EXPECT_GE(lines.size(), 2);
    EXPECT_EQ(lines.join(""), text);
    return;
  }
  QStringList expected;
  for (const char* line : c.lines)
    expected << QString::fromUtf8(line);
  EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    ::testing::Values(WrapCase{"8А-1007.001-ЁЖ", 0, {"8А-1007.001-ЁЖ"}},
                      WrapCase{
                          "Насос 8А-1007.001-ЁЖ 977,1", 0, {"Насос", "8А-1007.001-ЁЖ", "977,1"}},
                      WrapCase{"Не активное", 0, {"Не", "активное"}},
                      WrapCase{"Две строки\rв ячейке", 100, {"Две строки", "в ячейке"}},
                      WrapCase{"Состояние", 3, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

namespace {

constexpr const char* kTitle = "Агрегаты планера: каталог";

// Twelve columns as a unit catalogue shows them, rows numbered up to 149,
// the values that used to be split and one long note; more rows than one
// printed page takes.
GridTable troublesomeTable() {
  GridTable t;
  t.titles = {"№",
              "Название агрегата",
              "Чертежный номер",
              "Входит в систему",
              "Кол-во\rна ВС",
              "Масса, кг",
              "Дата\rвыпуска",
              "До 1-го\r(лет)",
              "Межрем.\r(часов)",
              "Состояние",
              "Назнач.\r(лет)",
              "Примечание"};
  const QString note =
      "Снят с самолета по окончании межремонтного ресурса, отправлен на завод для капитального "
      "ремонта; после ремонта установлен на борт 22248 с продлением назначенного срока службы до "
      "25 лет по решению главного конструктора, замечаний по работе нет, следующий осмотр через "
      "1954,2 часа.";
  for (int i = 0; i < 80; ++i) {
    const int number = i < 70 ? i + 1 : 140 + i - 70;
    t.rows.push_back(
        {QString::number(number), i % 3 ? "Насос топливный подкачивающий ЭЦН-91С" : "Клапан",
         i % 2 ? "8А-1007.001-ЁЖ" : "6В.1203-17",
         i % 2 ? "Противообледенительная система" : "Шасси", QString::number(i % 4 + 1),
         i % 2 ? "977,1" : "1954,2", QString("%1.03.2024").arg(10 + i % 18), "05г. 11м.",
         QString::number(1000 + i * 250), i % 2 ? "Не активное" : "Активное", "25г. 00м.",
         i == 4 ? note : "Без замечаний"});
  }
  return t;
}

// The table's texts as a reader shows them: titles and cells, lines
// broken by "\n".
std::vector<QStringList> expectedCells(const GridTable& t) {
  std::vector<QStringList> rows;
  QStringList titles = t.titles;
  titles.replaceInStrings("\r", "\n");
  rows.push_back(titles);
  for (const QStringList& r : t.rows)
    rows.push_back(r);
  return rows;
}

QStringList allTexts(const GridTable& t) {
  QStringList texts = t.titles;
  for (const QStringList& r : t.rows)
    texts << r;
  return texts;
}

// What a spreadsheet or word processor never splits at our widths: a cell
// value without blanks (a number, code, date, word), and the words of
// longer texts. Inside a longer text those programs may also break a line
// after a hyphen, as is their rule, so words with one are left out there.
QStringList unbreakable(const GridTable& t) {
  QStringList values;
  for (const QString& text : allTexts(t)) {
    const QStringList words = korvel::test::wordsOf(text);
    for (const QString& word : words)
      if (words.size() == 1 || !word.contains('-'))
        values << word;
  }
  return values;
}

// Read top to bottom, every row shows the last words of its cells before
// the next row begins: a row too short for its texts would let them run
// over the rows below (or hide them).
::testing::AssertionResult rowsKeepTheirLines(const QString& pageText, const GridTable& t) {
  const QStringList words = korvel::test::wordsOf(pageText);
  const auto find = [&](const QString& word, qsizetype from) {
    for (qsizetype i = from; i < words.size(); ++i)
      if (words[i] == word || words[i].endsWith("-" + word))
        return i;
    return qsizetype(-1);
  };
  qsizetype at = 0;
  for (size_t r = 0; r < t.rows.size(); ++r) {
    const qsizetype start = find(t.rows[r][0], at);
    if (start < 0)
      return ::testing::AssertionFailure() << "row " << r << " not found";
    qsizetype end = start;
    for (const QString& cell : t.rows[r]) {
      const QString last = korvel::test::wordsOf(cell).last().section('-', -1);
      const qsizetype found = find(last, start);
      if (found < 0)
        return ::testing::AssertionFailure()
               << "row " << r << ": \"" << last.toStdString() << "\" not found after its start";
      end = std::max(end, found);
    }
    if (r + 1 < t.rows.size()) {
      const qsizetype next = find(t.rows[r + 1][0], start + 1);
      if (next >= 0 && next < end)
        return ::testing::AssertionFailure() << "row " << r << " runs into the next one";
    }
    at = end + 1;
  }
  return ::testing::AssertionSuccess();
}

QString outPath(const QString& name) {
  return korvel::test::homeDir() + "/" + name;
}

// Pages of a PDF file, each across the page, the first (or every one)
// holding every column title: one page wide, titles repeated.
void expectLandscapePagesWithTitles(const QString& pdf, const GridTable& t, int minPages,
                                    bool titlesOnEveryPage = true) {
  const QString info = korvel::test::runTool("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+(841\\.\\d+|842) x 595")))
      << info.toStdString();
  const int pages = korvel::test::pdfPageCount(pdf);
  EXPECT_GE(pages, minPages);
  for (int p = 1; p <= (titlesOnEveryPage ? pages : 1); ++p)
    EXPECT_TRUE(allWordsWhole(korvel::test::pdfText(pdf, p, p), t.titles)) << "page " << p;
}

} // namespace

TEST(PdfFitting, EveryValueIsFoundWholeOnLandscapePagesOnePageWide) {
  const GridTable t = troublesomeTable();
  const QString pdf = outPath("catalogue.pdf");
  WritePdf(t, kTitle, pdf);
  EXPECT_TRUE(allWordsWhole(korvel::test::pdfText(pdf), allTexts(t)));
  EXPECT_TRUE(
      inOrder(korvel::test::pdfText(pdf), {"149", "8А-1007.001-ЁЖ", "977,1", "Не активное"}));
  expectLandscapePagesWithTitles(pdf, t, 2);
  EXPECT_FALSE(korvel::test::runTool("pdfinfo", {"-meta", pdf}).contains("шрифт"));
}

struct CrowdCase {
  const char* name;
  int columns;
  bool brokenWords;
};

void PrintTo(const CrowdCase& c, std::ostream* out) {
  *out << c.name;
}

class PdfCrowded : public ::testing::TestWithParam<CrowdCase> {};

TEST_P(PdfCrowded, TooManyColumnsShrinkTheFontAndOnlyPastItsFloorBreakWordsSayingSo) {
  const CrowdCase& c = GetParam();
  GridTable t;
  for (int col = 0; col < c.columns; ++col)
    t.titles << QString("Код %1").arg(col + 1);
  for (int row = 0; row < 3; ++row) {
    QStringList cells;
    for (int col = 0; col < c.columns; ++col)
      cells << QString("8А-%1.%2-ЁЖ").arg(1000 + col).arg(row, 3, 10, QChar('0'));
    t.rows.push_back(cells);
  }
  const QString pdf = outPath("crowded.pdf");
  WritePdf(t, "Коды", pdf);
  const QString meta = korvel::test::runTool("pdfinfo", {"-meta", pdf});
  EXPECT_TRUE(meta.contains("таблицы уменьшен")) << meta.toStdString();
  EXPECT_EQ(meta.contains("перенесены по буквам"), c.brokenWords) << meta.toStdString();
  const QString text = korvel::test::pdfText(pdf);
  if (!c.brokenWords)
    EXPECT_TRUE(allWordsWhole(text, allTexts(t)));
  else
    EXPECT_FALSE(allWordsWhole(text, allTexts(t)));
  // Whatever was given up, every character is printed once.
  QString letters = text;
  letters.remove(QRegularExpression("\\s|Страница|из|Коды"));
  QString expected = allTexts(t).join("");
  expected.remove(' ');
  EXPECT_GE(letters.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfCrowded,
                         ::testing::Values(CrowdCase{"SmallerFont", 13, false},
                                           CrowdCase{"PastTheFloor", 30, true}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct SheetFormat {
  const char* name;
  const char* extension;
  std::function<void(const GridTable&, const QString&, const QString&)> write;
};

void PrintTo(const SheetFormat& f, std::ostream* out) {
  *out << f.name;
}

const SheetFormat kSheetFormats[] = {
    {"Xls", "xls", WriteXls},
    {"Xlsx", "xlsx", WriteXlsx},
};

class SpreadsheetFitting : public ::testing::TestWithParam<SheetFormat> {};

} // namespace

TEST_P(SpreadsheetFitting, LibreOfficeReadsEveryCellAndPrintsEveryValueAndLineOnePageWide) {
  const SheetFormat& f = GetParam();
  const GridTable t = troublesomeTable();
  const QString path = outPath(QString("catalogue.") + f.extension);
  f.write(t, "Агрегаты", path);

  EXPECT_EQ(korvel::test::libreOfficeCells(path), expectedCells(t));

  const QString pdf = korvel::test::libreOfficeConvert(path, "pdf", "pdf");
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_TRUE(allWordsWhole(korvel::test::pdfText(pdf), unbreakable(t)));
  EXPECT_TRUE(rowsKeepTheirLines(korvel::test::pdfText(pdf), t));
  expectLandscapePagesWithTitles(pdf, t, 2);
}

INSTANTIATE_TEST_SUITE_P(Formats, SpreadsheetFitting, ::testing::ValuesIn(kSheetFormats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XlsxWriter, OpenpyxlReadsTheCellsFramedAndTheSheetSetUpForPrinting) {
  const GridTable t = troublesomeTable();
  const QString path = outPath("catalogue.xlsx");
  WriteXlsx(t, "Агрегаты: планер/ВСУ", path);
  const korvel::test::XlsxBook book = korvel::test::readXlsx(path);
  ASSERT_EQ(book.sheets.size(), 1u);
  const korvel::test::XlsSheet& sheet = book.sheets[0];
  EXPECT_EQ(sheet.name, "Агрегаты_ планер_ВСУ");
  EXPECT_EQ(book.title, "Агрегаты: планер/ВСУ");
  EXPECT_EQ(sheet.cells, expectedCells(t));
  EXPECT_TRUE(sheet.allBordered);
  EXPECT_EQ(sheet.printTitles, "$1:$1");
  const korvel::test::XlsxPrint& print = book.print[0];
  EXPECT_EQ(print.orientation, "landscape");
  EXPECT_TRUE(print.fitToPage);
  EXPECT_TRUE(print.fitToWidth == 1 || print.fitToWidth == -1) << print.fitToWidth;
  EXPECT_EQ(print.fitToHeight, 0);
  EXPECT_EQ(print.paperSize, "9");
}

TEST(XlsWriter, EverySheetRepeatsItsTitleRowOnPrintedPages) {
  GridTable t = troublesomeTable();
  t.rows.resize(size_t(kXlsMaxRows) + 10, t.rows.back());
  const QString path = outPath("two-sheets.xls");
  WriteXls(t, "Агрегаты", path);
  const auto sheets = korvel::test::readXls(path);
  ASSERT_EQ(sheets.size(), 2u);
  for (const auto& sheet : sheets)
    EXPECT_EQ(sheet.printTitles, "1:1") << sheet.name.toStdString();
}

TEST(RtfFitting, LibreOfficeReadsEveryCellAndPrintsEveryValueWholeAcrossThePage) {
  const GridTable t = troublesomeTable();
  const QString path = outPath("catalogue.rtf");
  WriteRtf(t, kTitle, path);

  QStringList lines;
  for (const QString& line : korvel::test::libreOfficeText(path))
    if (!line.isEmpty())
      lines << line;
  QStringList expected{kTitle};
  for (const QStringList& row : expectedCells(t))
    for (const QString& cell : row)
      expected << cell.split('\n');
  EXPECT_EQ(lines, expected);

  const QString pdf = korvel::test::libreOfficeConvert(path, "pdf", "pdf");
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_TRUE(allWordsWhole(korvel::test::pdfText(pdf), unbreakable(t)));
  // LibreOffice does not repeat a title row it reads from RTF (Word does):
  // the mark is checked in the file.
  expectLandscapePagesWithTitles(pdf, t, 2, false);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray raw = file.readAll();
  EXPECT_EQ(raw.count("\\trhdr"), 1);
  EXPECT_LT(raw.indexOf("\\trhdr"), raw.indexOf("\\cell "));
}
