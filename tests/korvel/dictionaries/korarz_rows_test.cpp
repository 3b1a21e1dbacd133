// The repair-plant window finding its rows: the duplicate check against names
// holding "_" and "%" (which are only themselves there), and the record a
// selected grid row shows after the rows were sorted by a title click, saved
// and read again.

#include "support/modulefixture.h"
#include "support/typing.h"

#include "dictionaries/korarz.h"
#include "ui/controls/advstringgrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

using korvel::TfrmKorARZ;

namespace {

class KorARZRows : public ModuleTest {
protected:
  TfrmKorARZ* open() {
    call("_LoadKorARZ");
    QApplication::processEvents();
    return pointer<TfrmKorARZ>("_frmKorARZ");
  }
  void addPlant(const QString& name, int order) {
    db().Execute("Insert Into RASPOLOGENIA_ARZ (MESTO, ID_MESTO, SKRYT) Values (?, ?, 0)",
                 {name, order});
  }

  TAdvStringGrid* grid() const { return control<TAdvStringGrid>("GridMesto"); }
  QLineEdit* txtMesto() const { return control<QLineEdit>("txtMesto"); }
  void click(const char* button) {
    QPushButton* b = control<QPushButton>(button);
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void type(const QString& text) {
    txtMesto()->selectAll();
    korvel::test::typeText(txtMesto(), text);
  }
  int rowOfName(const QString& name) const {
    for (int r = 2; r < grid()->RowCount(); ++r)
      if (grid()->Cells(1, r) == name)
        return r;
    return -1;
  }
  void clickNameTitle() {
    QHeaderView* titles = grid()->horizontalHeader();
    const QPoint at(titles->sectionViewportPosition(0) + titles->sectionSize(0) / 2,
                    titles->height() / 2);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
  }
  QStringList names() { return column("Select MESTO From RASPOLOGENIA_ARZ Order By ID_MESTO"); }

  // Every grid row, selected, shows its own record in the editor.
  void expectEveryRowShowsItsRecord(TfrmKorARZ* form) {
    const int key = grid()->ColCount() - 1;
    for (int r = grid()->RowCount() - 1; r >= 2; --r) {
      ASSERT_TRUE(grid()->SelectCell(1, r)) << r;
      EXPECT_EQ(form->CurrentId(), grid()->Cells(key, r).toInt()) << r;
      EXPECT_EQ(txtMesto()->text(), grid()->Cells(1, r)) << r;
    }
  }
};

struct PatternCase {
  const char* name;
  const char* changed; // the stored name of the row changed; nullptr: adding
  const char* typed;
  bool duplicate;
};

void PrintTo(const PatternCase& c, std::ostream* out) {
  *out << c.name;
}

class KorARZPatterns : public KorARZRows, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(KorARZPatterns, UnderscoreAndPercentInNamesAreOnlyThemselves) {
  const PatternCase& c = GetParam();
  addPlant("АРЗ_1", 100);
  addPlant("АРЗ-1", 101);
  addPlant("Завод%", 102);
  addPlant("Завод Север", 103);
  open();
  if (c.changed) {
    const int row = rowOfName(QString::fromUtf8(c.changed));
    ASSERT_GE(row, 2);
    ASSERT_TRUE(grid()->SelectCell(1, row));
    click("cmdEdit");
  } else {
    click("cmdAdd");
  }
  type(QString::fromUtf8(c.typed));
  const QStringList before = names();
  click("cmdOK");
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  if (c.duplicate) {
    ASSERT_EQ(boxes.size(), 1u) << boxTexts().join("|").toStdString();
    EXPECT_EQ(boxes[0].Text, txtMesto()->text() + " уже есть в базе.");
    EXPECT_EQ(boxes[0].Caption, "Внимание!");
    EXPECT_EQ(names(), before);
    EXPECT_TRUE(control<QWidget>("grpMesto")->isEnabled());
  } else {
    EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
    EXPECT_TRUE(names().contains(QString::fromUtf8(c.typed).trimmed()));
    EXPECT_FALSE(control<QWidget>("grpMesto")->isEnabled());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, KorARZPatterns,
    ::testing::Values(
        // The changed row's own name once let every name it matched as a
        // pattern through.
        PatternCase{"changed name with underscore", "АРЗ_1", "АРЗ-1", true},
        PatternCase{"changed name with percent", "Завод%", "Завод Север", true},
        PatternCase{"changed name with percent, other blanks", "Завод%", "ЗаводСевер", true},
        PatternCase{"own name with underscore, other blanks", "АРЗ_1", "АРЗ _1", false},
        PatternCase{"own name with percent, other case", "Завод%", "ЗАВОД %", false},
        PatternCase{"new name with underscore", nullptr, "АРЗ_2", false},
        PatternCase{"new name matching only as a pattern", nullptr, "Завод_Север", false},
        PatternCase{"new name with percent, other blanks", nullptr, "Завод %", true}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
          ch = '_';
      return n;
    });

TEST_F(KorARZRows, ASelectedRowShowsItsRecordAfterSortingSavingAndReading) {
  // Rows listed in the opposite order of their names.
  for (int i = 0; i < 12; ++i)
    addPlant(QString("Ремонтный завод %1").arg(QChar(char16_t(u'Я' - i))), 100 + i);
  TfrmKorARZ* form = open();
  ASSERT_NE(form, nullptr);
  expectEveryRowShowsItsRecord(form);

  clickNameTitle();
  EXPECT_EQ(grid()->Cells(1, grid()->RowCount() - 1), "Ремонтный завод Я");
  expectEveryRowShowsItsRecord(form);

  // A change saved in the sorted grid: the grid is filled again in the
  // table's order and the changed row is current.
  const int row = rowOfName("Ремонтный завод Ф");
  ASSERT_GE(row, 2);
  ASSERT_TRUE(grid()->SelectCell(1, row));
  const int id = form->CurrentId();
  click("cmdEdit");
  type("Ремонтный завод Ф-2");
  click("cmdOK");
  EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
  EXPECT_EQ(form->CurrentId(), id);
  EXPECT_EQ(grid()->Cells(1, grid()->Row()), "Ремонтный завод Ф-2");
  expectEveryRowShowsItsRecord(form);

  // Another user removes and adds rows; the window reads them again.
  db().Execute("Delete From RASPOLOGENIA_ARZ Where MESTO = ?", {"Ремонтный завод Ш"});
  addPlant("Ремонтный завод А", 99);
  call("_RefreshWindow");
  EXPECT_LT(rowOfName("Ремонтный завод Ш"), 0);
  EXPECT_GE(rowOfName("Ремонтный завод А"), 2);
  expectEveryRowShowsItsRecord(form);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

} // namespace
