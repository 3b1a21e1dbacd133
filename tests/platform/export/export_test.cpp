// The grid writers, each checked by a reader that is not ours: what the
// grid shows arrives (visible columns in their order, titles and rows,
// Cyrillic text), what it hides does not.

#include "platform/export/readers.h"
#include "support/testenv.h"

#include "errors.h"
#include "export/advgridio.h"
#include "export/gridtable.h"
#include "export/pdfwriter.h"
#include "export/rtfwriter.h"
#include "export/safefilename.h"
#include "export/xlswriter.h"
#include "export/xlsxexport.h"
#include "ui/controls/advstringgrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

using namespace korvel::exporting;
using korvel::test::inOrder;

namespace {

// A grid filled as the windows fill theirs: indicator column 0, titles in
// row 0 (two lines), a spacer row, data from row 2, a hidden key column,
// and a column the user has moved to the front.
std::unique_ptr<TAdvStringGrid> catalogueGrid(int dataRows) {
  auto grid = std::make_unique<TAdvStringGrid>();
  grid->SetColCount(5);
  // Two fixed rows with a row count of two make the first AddRow return row 2, so data starts
  // below the spacer row.
  grid->SetFixedRows(2);
  grid->SetRowCount(2);
  // Row 1 is the spacer row. It gets a short height and no text, so VisibleTable leaves it out.
  grid->SetRowHeights(1, 10);
  // A "\r" splits a title into two lines. Readers show that break as "\n".
  grid->SetCells(1, 0, "Название\rагрегата");
  grid->SetCells(2, 0, "Чертежный\rномер");
  grid->SetCells(3, 0, "Ключ");
  grid->SetCells(4, 0, "Система");
  for (int i = 0; i < dataRows; ++i) {
    const int r = grid->AddRow();
    grid->SetCells(1, r, QString("Насос топливный №%1").arg(i));
    grid->SetCells(2, r, QString("8А-%1.ёЁ").arg(i));
    grid->SetCells(3, r, QString("KEY%1").arg(9000 + i));
    grid->SetCells(4, r, QString("Система «Щ» %1").arg(i));
  }
  for (int c = 1; c < 5; ++c)
    grid->SetColWidths(c, 140);
  // The order of these two calls matters. Index 3 names the key column only before the move. After
  // MoveColumn(4, 1) the columns shift to Система 1, Название 2, Чертежный 3, Ключ 4, and every
  // later SetCells in this file uses those new indices.
  grid->HideColumn(3);
  grid->MoveColumn(4, 1);
  return grid;
}

// The visible cells in the order the grid shows them.
QStringList expectedSequence(int dataRows) {
  // Only the first title lines are listed, because writers may put the second line anywhere after
  // its first. The second lines are checked on their own in the test.
  QStringList texts{"Система", "Название", "Чертежный"};
  for (int i = 0; i < dataRows; ++i)
    texts << QString("Система «Щ» %1").arg(i) << QString("Насос топливный №%1").arg(i)
          << QString("8А-%1.ёЁ").arg(i);
  return texts;
}

QString outPath(const QString& name) {
  return korvel::test::homeDir() + "/" + name;
}

// Pairs a writer with an outside reader for one format. This lets a single parameterised test run
// unchanged for each format.
struct Format {
  const char* name;
  const char* extension;
  std::function<void(const TAdvStringGrid&, const QString& title, const QString& path)> write;
  // The text a reader finds, cells in reading order.
  std::function<QString(const QString& path)> read;
};

// Flattens every sheet row by row into one newline-joined text. Spreadsheets can then be searched
// with inOrder and contains like the RTF and PDF text.
QString sheetsAsText(const std::vector<korvel::test::XlsSheet>& sheets) {
  QStringList cells;
  for (const korvel::test::XlsSheet& sheet : sheets)
    for (const QStringList& row : sheet.cells)
      cells << row;
  return cells.join(QLatin1Char('\n'));
}

const Format kFormats[] = {
    {"Rtf", ".rtf",
     [](const TAdvStringGrid& g, const QString& title, const QString& path) {
       // The IO classes are built from a grid pointer without const, so the const reference given
       // to write is cast.
       TAdvGridRTFIO io(const_cast<TAdvStringGrid*>(&g));
       io.SetTitle(title);
       io.ExportRTF(path);
     },
     [](const QString& path) { return korvel::test::rtfText(path); }},
    {"Xls", ".xls",
     [](const TAdvStringGrid& g, const QString& title, const QString& path) {
       TAdvGridExcelIO io(const_cast<TAdvStringGrid*>(&g));
       // For spreadsheets the title becomes the sheet name. Without SetSheetName the sheet is
       // called "Лист1", as the cell test shows.
       io.SetSheetName(title);
       io.XLSExport(path);
     },
     [](const QString& path) { return sheetsAsText(korvel::test::readXls(path)); }},
    {"Xlsx", ".xlsx",
     [](const TAdvStringGrid& g, const QString& title, const QString& path) {
       TAdvGridExcelIO io(const_cast<TAdvStringGrid*>(&g));
       io.SetSheetName(title);
       io.XLSXExport(path);
     },
     [](const QString& path) { return sheetsAsText(korvel::test::readXlsx(path).sheets); }},
    {"Pdf", ".pdf",
     [](const TAdvStringGrid& g, const QString& title, const QString& path) {
       // For PDF the title is printed as a header above the table on the first page.
       TAdvGridPDFIO io(const_cast<TAdvStringGrid*>(&g));
       io.SetHeader(title);
       io.Save(path);
     },
     [](const QString& path) { return korvel::test::pdfText(path); }},
};

// Lets gtest print the format name instead of raw bytes when a parameterised test fails.
void PrintTo(const Format& format, std::ostream* out) {
  *out << format.name;
}

class WriterTest : public ::testing::TestWithParam<Format> {};

} // namespace

TEST_P(WriterTest, VisibleCellsArriveInTheirOrderAndHiddenOnesDoNot) {
  const Format& f = GetParam();
  auto grid = catalogueGrid(25);
  const QString path = outPath(QString("Агрегаты") + f.extension);
  f.write(*grid, "Агрегаты планера", path);
  const QString text = f.read(path);
  EXPECT_TRUE(inOrder(text, expectedSequence(25)));
  // Second title lines follow their first lines.
  EXPECT_TRUE(inOrder(text, {"Название", "агрегата"}));
  EXPECT_TRUE(inOrder(text, {"Чертежный", "номер"}));
  // "KEY" appears only in the hidden column's values (KEY9000 to KEY9024), and "Ключ" only in its
  // title.
  EXPECT_FALSE(text.contains("KEY")) << "hidden column exported";
  EXPECT_FALSE(text.contains("Ключ")) << "hidden title exported";
}

TEST_P(WriterTest, ReplacesAnEarlierLongerFileAndRefusesAnUnwritablePlace) {
  const Format& f = GetParam();
  const QString path = outPath(QString("table") + f.extension);
  // The 400-row file comes first so the 1-row file must replace a longer one. A smaller size after
  // the rewrite, with no "№399", shows the old tail is not left behind.
  f.write(*catalogueGrid(400), "Длинная", path);
  const qint64 longSize = QFileInfo(path).size();
  auto small = catalogueGrid(1);
  // Column 1 is Система after the move, and row 2 is the only data row.
  small->SetCells(1, 2, "Единственный агрегат");
  f.write(*small, "Короткая", path);
  EXPECT_LT(QFileInfo(path).size(), longSize);
  const QString text = f.read(path);
  EXPECT_TRUE(text.contains("Единственный агрегат"));
  EXPECT_FALSE(text.contains("Насос топливный №399"));

  // The parent folders do not exist, so the write must fail with Exception rather than create
  // them.
  EXPECT_THROW(f.write(*small, "x", outPath(QString("missing/folder/t") + f.extension)), Exception);
  // A folder where the file should go stays, and nothing is left beside it.
  const QString folder = outPath(QString("folder") + f.extension);
  // A directory sits at the exact target path, so the write cannot open it as a file.
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_THROW(f.write(*small, "x", folder), Exception);
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // Matching "folder*" including hidden entries must find only the directory itself. This shows
  // the failed write leaves no temporary or partial file beside it.
  EXPECT_EQ(QDir(korvel::test::homeDir()).entryList({"folder*"}, QDir::AllEntries | QDir::Hidden),
            QStringList{QFileInfo(folder).fileName()});
}

// Names each instance after its format, such as Formats/WriterTest.X/Rtf.
INSTANTIATE_TEST_SUITE_P(Formats, WriterTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XlsWriter, CellsAreExactTextFramedOnEverySideIncludingEmptyOnes) {
  auto grid = catalogueGrid(3);
  // Row 3 is the second data row (i = 1), and column 2 is Название after the move. That is why the
  // expected second data row has an empty middle cell.
  grid->SetCells(2, 3, "");                           // an empty cell keeps its frame
  // Row 4 is the third data row, and column 1 is Система, so its first cell holds the two lines.
  grid->SetCells(1, 4, "Две строки\rв ячейке \\ {}"); // line break and special characters
  const QString path = outPath("cells.xls");
  TAdvGridExcelIO(grid.get()).XLSExport(path);
  const auto sheets = korvel::test::readXls(path);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].name, "Лист1");
  // One title row plus three data rows. The spacer row does not appear, and each "\r" comes back
  // as "\n".
  const std::vector<QStringList> expected = {
      {"Система", "Название\nагрегата", "Чертежный\nномер"},
      {"Система «Щ» 0", "Насос топливный №0", "8А-0.ёЁ"},
      {"Система «Щ» 1", "", "8А-1.ёЁ"},
      {"Две строки\nв ячейке \\ {}", "Насос топливный №2", "8А-2.ёЁ"},
  };
  EXPECT_EQ(sheets[0].cells, expected);
  // allBordered covers the empty cell too.
  EXPECT_TRUE(sheets[0].allBordered);
}

TEST(XlsWriter, LongAndManyStringsSurviveTheStringTableContinuations) {
  // Strings that cross the 8,224-byte record limit, one of them longer
  // than a whole record, all in two-byte characters.
  TAdvStringGrid grid;
  grid.SetColCount(3);
  grid.SetFixedRows(2);
  grid.SetRowCount(2);
  grid.SetCells(1, 0, "Текст");
  grid.SetCells(2, 0, "Номер");
  // The string is 6000 characters at two bytes each, which is 12,000 bytes, more than one whole
  // record. It is stored once, in row 1500.
  QString huge;
  for (int i = 0; i < 6000; ++i)
    huge += QChar(0x0410 + i % 64);
  std::vector<QString> texts;
  for (int i = 0; i < 3000; ++i) {
    const int r = grid.AddRow();
    texts.push_back(i == 1500 ? huge : QString("Строка данных номер %1 ж").arg(i));
    grid.SetCells(1, r, texts.back());
    grid.SetCells(2, r, QString::number(i));
  }
  const QString path = outPath("strings.xls");
  // Goes through VisibleTable and WriteXls directly, without an IO class, and names the sheet.
  WriteXls(VisibleTable(grid), "Строки", path);
  const auto sheets = korvel::test::readXls(path);
  ASSERT_EQ(sheets.size(), 1u);
  // 3001 is the title row plus 3000 data rows. The spacer row is dropped.
  ASSERT_EQ(sheets[0].cells.size(), 3001u);
  EXPECT_EQ(sheets[0].name, "Строки");
  for (int i = 0; i < 3000; ++i) {
    ASSERT_EQ(sheets[0].cells[size_t(i) + 1][0], texts[size_t(i)]) << "row " << i;
    ASSERT_EQ(sheets[0].cells[size_t(i) + 1][1], QString::number(i));
  }
}

TEST(XlsWriter, RowsBeyondOneSheetContinueOnTheNextWithTheTitlesAgain) {
  GridTable table;
  table.titles = {"№", "Название"};
  // Each sheet holds kXlsMaxRows rows including its title row, so the first sheet takes data rows
  // 0 to kXlsMaxRows - 2. The remaining 101 rows plus a title give 102 on the second sheet.
  const int rows = kXlsMaxRows + 100;
  for (int i = 0; i < rows; ++i)
    table.rows.push_back({QString::number(i), i % 2 ? "нечет" : "чёт"});
  const QString path = outPath("big.xls");
  // "/", ":", "[" and "]" each become "_", and the second sheet gets " (2)" appended.
  WriteXls(table, "Большая/таблица:[1]", path);
  const auto sheets = korvel::test::readXls(path);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "Большая_таблица__1_");
  EXPECT_EQ(sheets[1].name, "Большая_таблица__1_ (2)");
  ASSERT_EQ(sheets[0].cells.size(), size_t(kXlsMaxRows));
  ASSERT_EQ(sheets[1].cells.size(), 102u);
  EXPECT_EQ(sheets[1].cells[0], table.titles);
  EXPECT_EQ(sheets[0].cells.back()[0], QString::number(kXlsMaxRows - 2));
  EXPECT_EQ(sheets[1].cells[1][0], QString::number(kXlsMaxRows - 1));
  EXPECT_EQ(sheets[1].cells.back()[0], QString::number(rows - 1));
}

TEST(PdfWriter, TitleOnTopAndTheColumnTitlesRepeatedOnEveryPage) {
  // 300 rows are enough to need at least three pages.
  auto grid = catalogueGrid(300);
  const QString path = outPath("pages.pdf");
  TAdvGridPDFIO io(grid.get());
  io.SetHeader("Корвелные данные агрегатов");
  io.Save(path);
  const int pages = korvel::test::pdfPageCount(path);
  ASSERT_GE(pages, 3);
  const QString first = korvel::test::pdfText(path, 1, 1);
  EXPECT_TRUE(
      inOrder(first, {"Корвелные данные агрегатов", "Система", "Название", "Насос топливный №0"}));
  for (int p = 2; p <= pages; ++p) {
    const QString page = korvel::test::pdfText(path, p, p);
    EXPECT_FALSE(page.contains("Корвелные данные")) << "page " << p;
    // "агрегата" is a second title line, so both title lines repeat on every page after the first.
    EXPECT_TRUE(inOrder(page, {"Система", "Название", "Чертежный", "агрегата", "Система «Щ»"}))
        << "page " << p;
    // Each page carries its number and the page count in the form "Страница p из n".
    EXPECT_TRUE(page.contains(QString("Страница %1 из %2").arg(p).arg(pages))) << "page " << p;
  }
  // Every row once, in order, across the pages.
  EXPECT_TRUE(inOrder(korvel::test::pdfText(path), expectedSequence(300).mid(3)));
}

// Eight columns of long text are too wide for a portrait page.
TEST(PdfWriter, AWideTableTurnsThePageAndWrapsWhatStillDoesNotFit) {
  GridTable table;
  for (int c = 0; c < 8; ++c) {
    table.titles << QString("Колонка %1").arg(c);
  }
  QStringList row;
  for (int c = 0; c < 8; ++c)
    row << QString("Значение%1 с длинным текстом, который переносится").arg(c);
  table.rows.push_back(row);
  const QString path = outPath("wide.pdf");
  WritePdf(table, "Широкая", path);
  const QString info = korvel::test::runTool("pdfinfo", {path});
  // 842 x 595 points is A4 across the page.
  EXPECT_TRUE(info.contains("842 x 595")) << info.toStdString();
  const QString text = korvel::test::pdfText(path);
  for (int c = 0; c < 8; ++c) {
    EXPECT_TRUE(text.contains(QString("Значение%1").arg(c))) << c;
    EXPECT_TRUE(text.contains(QString("Колонка %1").arg(c))) << c;
  }
}

TEST(RtfWriter, TitleComesFirstAndSpecialCharactersSurvive) {
  GridTable table;
  table.titles = {"Имя {1}", "Путь"};
  // The backslashes and braces are RTF control characters. The emoji lies outside the Basic
  // Multilingual Plane.
  table.rows.push_back({"C:\\Папка\\файл", "тире — «кавычки» № ё 😀"});
  const QString path = outPath("special.rtf");
  WriteRtf(table, "Заголовок таблицы", path);
  const QString text = korvel::test::rtfText(path);
  EXPECT_TRUE(inOrder(
      text, {"Заголовок таблицы", "Имя {1}", "Путь", "C:\\Папка\\файл", "тире — «кавычки» № ё 😀"}));
  // Readers limited to the code page find it declared, with its characters.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray raw = file.readAll();
  // The header declares code page 1251 for readers that ignore Unicode escapes.
  EXPECT_TRUE(raw.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
  EXPECT_TRUE(raw.contains("\\u1047\\'c7")); // З
  for (char c : raw)
    ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "non-ASCII byte";
}

// fallback is returned when nothing usable remains of given.
struct NameCase {
  const char* given;
  const char* fallback;
  const char* expected;
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.expected;
}

class SafeName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeName, IsOnePlainNameInsideTheFolder) {
  const NameCase& c = GetParam();
  EXPECT_EQ(SafeFileName(QString::fromUtf8(c.given), QString::fromUtf8(c.fallback)),
            QString::fromUtf8(c.expected));
}

// Separators, colons, question marks, tabs and newlines become "_". Blanks and dots are trimmed at
// both ends, and a name reduced to nothing or ".." takes the fallback. For example
// "../../etc/passwd" first becomes ".._.._etc_passwd", then loses its leading dots to give
// "_.._etc_passwd".
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeName,
    ::testing::Values(NameCase{"Сохраненные авиаремонтные предприятия", "x",
                               "Сохраненные авиаремонтные предприятия"},
                      NameCase{"  ", "Empty Caption", "Empty Caption"},
                      NameCase{"../../etc/passwd", "x", "_.._etc_passwd"},
                      NameCase{"..", "Empty Caption", "Empty Caption"},
                      NameCase{"Агрегаты: «Планер» / ВСУ?", "x", "Агрегаты_ «Планер» _ ВСУ_"},
                      NameCase{"C:\\Windows\\win.ini", "x", "C__Windows_win.ini"},
                      NameCase{"a\tb\nc", "x", "a_b_c"}, NameCase{" .скрытый. ", "x", "скрытый"}));

TEST(SafeName, PlainFileNameKeepsOnlyTheLastPartAndLongNamesFitTheFileSystem) {
  // Only the part after the last "/" or "\" is kept. A trailing separator or ".." leaves nothing,
  // so the fallback is used.
  EXPECT_EQ(PlainFileName("..\\..\\Windows\\rep01.fr3", "r"), "rep01.fr3");
  EXPECT_EQ(PlainFileName("/etc/cron.d/job", "r"), "job");
  EXPECT_EQ(PlainFileName("reports/", "запасное имя"), "запасное имя");
  EXPECT_EQ(PlainFileName("..", "r"), "r");
  // 300 two-byte characters plus ".json" come to 605 UTF-8 bytes. The name is cut to at most 255
  // bytes while keeping its extension.
  const QString longName = QString(300, QChar(0x0416)) + ".json";
  const QString cut = SafeFileName(longName, "x");
  EXPECT_LE(cut.toUtf8().size(), 255);
  EXPECT_TRUE(cut.endsWith(".json"));
  EXPECT_TRUE(cut.startsWith(QString(10, QChar(0x0416))));
}

TEST(VisibleTable, TakesShownColumnsInOrderTitlesAndDataButNotBlankSpacerRows) {
  auto grid = catalogueGrid(2);
  const GridTable t = VisibleTable(*grid);
  // Titles keep their "\r". The indicator column and the hidden column are absent.
  EXPECT_EQ(t.titles, QStringList({"Система", "Название\rагрегата", "Чертежный\rномер"}));
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[1], QStringList({"Система «Щ» 1", "Насос топливный №1", "8А-1.ёЁ"}));
  // Row 1 is the spacer row. Once it holds text it counts as data, so there are three rows.
  grid->SetCells(2, 1, "подзаголовок");
  EXPECT_EQ(VisibleTable(*grid).rows.size(), 3u);
}
