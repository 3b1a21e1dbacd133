// Fitting the grid's columns into its view never cuts a title: a column
// whose proportional share would cut its title takes the title's width, and
// the others share what is left in proportion.
#include "ui/controls/advstringgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The room a section gives its title, as the header paints it, and the
// width the title's widest line takes.
struct TitleRoom {
  int label;
  int text;
};

TitleRoom titleRoom(const TAdvStringGrid& grid, int col) {
  const QHeaderView* header = grid.horizontalHeader();
  const int section = col - 1;
  QStyleOptionHeader option;
  option.initFrom(header);
  option.state |= QStyle::State_Horizontal;
  option.orientation = Qt::Horizontal;
  option.section = section;
  option.rect = QRect(0, 0, header->sectionSize(section), header->height());
  if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
    option.sortIndicator = QStyleOptionHeader::SortDown;
  int widest = 0;
  for (const QString& line : grid.Cells(col, 0).split('\r'))
    widest = std::max(widest, header->fontMetrics().horizontalAdvance(line));
  return {header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width(), widest};
}

class GridTitles : public ::testing::Test {
protected:
  // Titles and widths (before fitting) of columns 1, 2, ...; the first
  // column is sorted, with its glyph shown.
  void make(int width, const std::vector<std::pair<QString, int>>& columns) {
    grid = std::make_unique<TAdvStringGrid>();
    grid->resize(width, 200);
    grid->BeginUpdate();
    grid->SetFixedRows(2);
    grid->SetRowCount(4);
    grid->SetRowHeights(1, 10);
    grid->SetColCount(static_cast<int>(columns.size()) + 1);
    grid->SetColWidths(0, 10);
    for (size_t i = 0; i < columns.size(); ++i) {
      const int col = static_cast<int>(i) + 1;
      grid->SetCells(col, 0, columns[i].first);
      grid->SetColWidths(col, columns[i].second);
      grid->SetCells(col, 2, QStringLiteral("x"));
    }
    grid->SetSortColumn(1);
    grid->SetSortShow(true);
    grid->EndUpdate();
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    grid->AutoFitColumns(false);
    QApplication::processEvents();
  }

  int total() const {
    int sum = 0;
    for (int c = 1; c < grid->ColCount(); ++c)
      sum += grid->ColWidths(c);
    return sum;
  }

  std::unique_ptr<TAdvStringGrid> grid;
};

} // namespace

TEST_F(GridTitles, ALongTitleKeepsItsWidthAndTheOthersShareTheRestInProportion) {
  make(420, {{"Виды работ", 300}, {"Периодичность исполнения", 30}, {"Дни", 100}});
  for (int c = 1; c <= 3; ++c) {
    const TitleRoom room = titleRoom(*grid, c);
    EXPECT_GE(room.label, room.text) << c;
  }
  EXPECT_EQ(grid->ColWidths(2), grid->TitleWidth(2));
  EXPECT_NEAR(grid->ColWidths(1), 3 * grid->ColWidths(3), 3);
  EXPECT_EQ(total(), grid->viewport()->width());
  EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
}

TEST_F(GridTitles, TitlesWiderThanTheViewTakeTheirWidthsAndTheViewScrolls) {
  make(200,
       {{"Наименование", 100}, {"Периодичность исполнения", 80}, {"Длительность периода", 80}});
  for (int c = 1; c <= 3; ++c) {
    const TitleRoom room = titleRoom(*grid, c);
    EXPECT_GE(room.label, room.text) << c;
    EXPECT_EQ(grid->ColWidths(c), grid->TitleWidth(c)) << c;
  }
  EXPECT_GT(total(), grid->viewport()->width());
  EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);
}

TEST_F(GridTitles, MultiLineTitlesNeedTheirWidestLine) {
  make(600, {{"Наименование", 100}, {"Межрем.\rчасов", 80}, {"Межрем. часов", 80}});
  EXPECT_LT(grid->TitleWidth(2), grid->TitleWidth(3));
  EXPECT_GE(titleRoom(*grid, 2).label, titleRoom(*grid, 2).text);
}

// The sort glyph moves with a click to another title: that title gets the
// room the glyph takes, from the column that can best spare it.
TEST_F(GridTitles, TheSortGlyphGetsItsRoomWhereverItMoves) {
  make(520, {{"Наименование", 400}, {"Состояние", 10}});
  const int unsorted = grid->ColWidths(2);
  ASSERT_LT(unsorted, grid->horizontalHeader()->sectionSize(0));
  QHeaderView* header = grid->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
  QApplication::processEvents();
  ASSERT_EQ(grid->SortColumn(), 2);
  EXPECT_GT(grid->ColWidths(2), unsorted);
  EXPECT_GE(titleRoom(*grid, 2).label, titleRoom(*grid, 2).text);
  EXPECT_EQ(total(), grid->viewport()->width());
}
