// The export menu of a grid, used on the repair-plant window as a user uses
// it: a right click into the cells, an item chosen, then the file on the
// desktop read by a program that is not ours and the file opened.

#include "platform/export/readers.h"
#include "support/modulefixture.h"

#include "dictionaries/korarz.h"
#include "shell/openfile.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/headercontrol.h"
#include "ui/controls/popupmenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>

using korvel::test::inOrder;

namespace {

// Caption of the window's header, which names the exported file and heads the PDF.
constexpr const char* kHeader = "Сохраненные авиаремонтные предприятия";

// One export menu item, the extension of the file it writes, and a reader turning that file back
// into plain text.
struct MenuCase {
  const char* item;
  const char* extension;
  QString (*read)(const QString& path);
};

// Flattens every sheet's rows into one newline-joined text, so the order check runs on it as on
// the other formats.
QString xlsText(const QString& path) {
  QStringList cells;
  for (const auto& sheet : korvel::test::readXls(path))
    for (const QStringList& row : sheet.cells)
      cells << row;
  return cells.join('\n');
}
// Same flattening for xlsx, whose reader returns a workbook that holds the sheets.
QString xlsxText(const QString& path) {
  QStringList cells;
  for (const auto& sheet : korvel::test::readXlsx(path).sheets)
    for (const QStringList& row : sheet.cells)
      cells << row;
  return cells.join('\n');
}
QString rtfText(const QString& path) {
  return korvel::test::rtfText(path);
}
QString pdfText(const QString& path) {
  return korvel::test::pdfText(path);
}

// Names each case by its menu item in the gtest output.
void PrintTo(const MenuCase& c, std::ostream* out) {
  *out << c.item;
}

} // namespace

// Replaces the shell's file opener with one that records each path and checks that the busy cursor
// is already gone when the file is opened. TearDown puts the previous handler back.
class GridExportMenuTest : public ModuleTest {
protected:
  void SetUp() override {
    ModuleTest::SetUp();
    previousOpen = Shell::SetOpenFileHandler([this](const QString& path) {
      opened << path;
      EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "still busy when opening";
      return true;
    });
  }
  void TearDown() override {
    Shell::SetOpenFileHandler(previousOpen);
    ModuleTest::TearDown();
  }

  // Opens the repair-plant window and lets pending events run before the grid is looked up.
  void open() {
    call("_LoadKorARZ");
    QApplication::processEvents();
    ASSERT_NE(grid(), nullptr);
  }
  TAdvStringGrid* grid() const { return control<TAdvStringGrid>("GridMesto"); }
  TPopupMenu* menu() const { return control<TPopupMenu>("PMGridExport"); }
  THeaderControl* header() const { return control<THeaderControl>("HeaderGrig"); }

  // Maps the grid's column and row to the view's index before taking the cell rectangle, so the
  // click lands on the logical cell even after a section has been moved.
  void rightClickCell(int col, int row) {
    const auto* model = grid()->gridModel();
    const QRect cell = grid()->visualRect(
        grid()->model()->index(model->toViewRow(row), korvel::ui::GridModel::toViewCol(col)));
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, cell.center());
  }

  // Clicks a menu item found by its object name, failing the test with that name if it is absent.
  void choose(const char* item) {
    TMenuItem* action = menu()->FindItem(item);
    ASSERT_NE(action, nullptr) << item;
    action->Click();
  }

  QString desktopFile(const QString& name) const { return korvel::test::desktopDir() + "/" + name; }

  // The grid's visible cells, titles first, row by row.
  QStringList shownCells() const {
    QStringList cells;
    for (int r = 0; r < grid()->RowCount(); ++r) {
      if (r == 1) // the spacer row
        continue;
      // Column 0 is left out and hidden columns are skipped, which is what the export is expected
      // to contain.
      for (int c = 1; c < grid()->ColCount(); ++c)
        if (!grid()->IsHiddenColumn(c))
          cells << grid()->Cells(c, r);
    }
    return cells;
  }

  // Paths the handler was asked to open, in call order.
  QStringList opened;
  Shell::OpenFileHandler previousOpen;
};

class GridExportFormats : public GridExportMenuTest,
                          public ::testing::WithParamInterface<MenuCase> {};

// With the state column dragged first, a right click must show the menu. Choosing the item must
// write one desktop file named after the header and open it once. It must also leave no error, box
// or busy cursor behind.
TEST_P(GridExportFormats, WritesTheGridAsShownToTheDesktopAndOpensIt) {
  const MenuCase& c = GetParam();
  open();
  // The user drags the state column in front of the names.
  grid()->horizontalHeader()->moveSection(1, 0);
  ASSERT_EQ(grid()->Cells(1, 0), "Состояние");

  rightClickCell(2, 3);
  EXPECT_TRUE(menu()->isVisible());
  menu()->hide();
  choose(c.item);

  const QString path = desktopFile(QString(kHeader) + c.extension);
  EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(opened, QStringList{path});
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  const QString text = c.read(path);
  QStringList expected = shownCells();
  for (QString& cell : expected) // titles and data on one line each here
    cell = cell.section('\r', 0, 0);
  // inOrder requires the expected cells to appear in the exported text in this order.
  EXPECT_TRUE(inOrder(text, expected));
  // What was exported: the moved column first, the key column hidden.
  EXPECT_EQ(grid()->Cells(1, 2), "Активное");
  EXPECT_TRUE(grid()->IsHiddenColumn(3));
}

INSTANTIATE_TEST_SUITE_P(Items, GridExportFormats,
                         ::testing::Values(MenuCase{"MSWordrtf1", ".rtf", rtfText},
                                           MenuCase{"MSExcelxls1", ".xls", xlsText},
                                           MenuCase{"MenuItem1", ".pdf", pdfText},
                                           MenuCase{"MSExcelxlsx1", ".xlsx", xlsxText}),
                         [](const auto& info) { return std::string(info.param.item); });

// With the state column hidden, each row keeps one column. The sheet name is the header cut to 31
// characters, and the spacer row is left out, hence RowCount minus one rows. The second export
// after an edit must overwrite the file silently and open it again.
TEST_F(GridExportMenuTest, AHiddenColumnStaysOutOfTheWorkbookAndASecondExportReplacesTheFirst) {
  open();
  control<TPopupMenu>("PMColShow")->FindItem("r2")->Click(); // hide the state column
  choose("MSExcelxls1");
  const QString path = desktopFile(QString(kHeader) + ".xls");
  auto sheets = korvel::test::readXls(path);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].name, QString(kHeader).left(31)); // the longest a sheet name may be
  ASSERT_EQ(sheets[0].cells.size(), size_t(grid()->RowCount() - 1));
  EXPECT_EQ(sheets[0].cells[0], QStringList{"Авиаремонтные предприятия"});
  for (int r = 2; r < grid()->RowCount(); ++r)
    EXPECT_EQ(sheets[0].cells[size_t(r - 1)], QStringList{grid()->Cells(1, r)});
  EXPECT_TRUE(sheets[0].allBordered);

  grid()->SetCells(1, 2, "Изменённое название");
  choose("MSExcelxls1");
  sheets = korvel::test::readXls(path);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].cells[1], QStringList{"Изменённое название"});
  EXPECT_TRUE(boxes.empty()) << "asked before overwriting";
  EXPECT_EQ(opened, QStringList({path, path}));
}

struct CaptionCase {
  const char* caption;
  const char* fileName;
};

// Names each case by its expected file name in the gtest output.
void PrintTo(const CaptionCase& c, std::ostream* out) {
  *out << c.fileName;
}

class ExportCaptions : public GridExportMenuTest,
                       public ::testing::WithParamInterface<CaptionCase> {};

// The header caption decides the file name, and the desktop must then hold that one file alone, so
// no caption writes anywhere else.
TEST_P(ExportCaptions, NameTheFileInsideTheDesktop) {
  open();
  header()->SetSectionText(0, QString::fromUtf8(GetParam().caption));
  choose("MSExcelxls1");
  const QString path = desktopFile(QString::fromUtf8(GetParam().fileName));
  EXPECT_EQ(opened, QStringList{path});
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(QDir(korvel::test::desktopDir()).entryList(QDir::Files),
            QStringList{QFileInfo(path).fileName()});
}

// Blank captions and ".." fall back to "Empty Caption", outer spaces are trimmed, and the
// path-like caption is flattened into a single name.
INSTANTIATE_TEST_SUITE_P(Cases, ExportCaptions,
                         ::testing::Values(CaptionCase{"  ", "Empty Caption.xls"},
                                           CaptionCase{"  Заводы «АРЗ»  ", "Заводы «АРЗ».xls"},
                                           CaptionCase{"../../Заводы/АРЗ", "_.._Заводы_АРЗ.xls"},
                                           CaptionCase{"..", "Empty Caption.xls"}));

// Widths are recorded as the window fitted them, then column 1 is narrowed. After the PDF export
// the grid must be back at the fitted widths with no update left open. The PDF must list the
// header, the title, the state column and the first row in order.
TEST_F(GridExportMenuTest, PdfFitsTheColumnsToTheirTextsAndGivesTheGridBack) {
  open();
  std::vector<int> fitted;
  for (int c = 0; c < grid()->ColCount(); ++c)
    fitted.push_back(grid()->ColWidths(c));
  grid()->SetColWidths(1, 37); // the user narrowed a column
  choose("MenuItem1");
  EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
  EXPECT_EQ(grid()->UpdateCount(), 0);
  std::vector<int> after;
  for (int c = 0; c < grid()->ColCount(); ++c)
    after.push_back(grid()->ColWidths(c));
  EXPECT_EQ(after, fitted);
  const QString text = korvel::test::pdfText(desktopFile(QString(kHeader) + ".pdf"));
  EXPECT_TRUE(inOrder(text, {kHeader, "Авиаремонтные предприятия", "Состояние", grid()->Cells(1, 2),
                             grid()->Cells(2, 2)}));
}

// Folders named like the target files block writing. Each of the three items must report one write
// error and open nothing, and the cursor and update count must come back afterwards.
TEST_F(GridExportMenuTest, AFileThatCannotBeWrittenIsReportedAndNothingIsOpened) {
  open();
  // A folder where the file should go: the file cannot be written.
  for (const char* extension : {".xls", ".pdf", ".rtf"})
    ASSERT_TRUE(QDir().mkpath(desktopFile(QString(kHeader) + extension)));
  for (const char* item : {"MSExcelxls1", "MenuItem1", "MSWordrtf1"})
    choose(item);
  ASSERT_EQ(errors.size(), 3) << errors.join('|').toStdString();
  for (const QString& error : errors)
    EXPECT_TRUE(error.contains("Не удалось записать файл")) << error.toStdString();
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(grid()->UpdateCount(), 0);
}
