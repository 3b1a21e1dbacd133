// The string grid as the windows use it: two fixed rows (titles and a
// 10-pixel spacer), the fixed indicator column, a hidden key column, column
// moves, sorting by a title click, the cell callbacks and the events.
#include "errors.h"
#include "ui/application.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/gridsorter.h"
#include "ui/exceptionguard.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The carriage return splits the title. The model shows it as a line break, which makes the header
// two lines tall.
const QString kName = QStringLiteral("Авиаремонтные\rпредприятия");
const QString kState = QStringLiteral("Состояние");

// One data row as text. The key goes to hidden column 3, the name to column 1 and the state to
// column 2.
struct Row {
  const char* key;
  const char* name;
  const char* state;
};

// Rows as the repair-plant window fills them: name, state, hidden key.
const Row kRows[] = {
    {"11", "Яблоневый завод", "Активное"}, {"12", "арбузный цех", "Не активное"},
    {"13", "Ёлочный завод", "Активное"},   {"14", "Березовый завод", "Активное"},
    {"15", "Елецкий завод", "Активное"},
};

class GridTest : public ::testing::Test {
protected:
  // Each test starts from a shown grid, so the header and viewport geometry are real.
  void SetUp() override {
    grid = std::make_unique<TAdvStringGrid>();
    grid->resize(420, 300);
    fill(grid.get());
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
  }

  // Fills the grid inside one update batch, in the order the windows use. Calling it again
  // rebuilds from scratch, which is why columns are unhidden and cells cleared first.
  static void fill(TAdvStringGrid* g) {
    g->BeginUpdate();
    g->UnHideColumnsAll();
    g->Clear();
    // Two fixed rows: row 0 holds the titles and row 1 is the spacer, so data rows start at 2.
    g->SetFixedRows(2);
    g->SetRowCount(2);
    g->SetRowHeights(1, 10);
    g->SetColCount(4);
    // Column 0 is the fixed indicator column, which the grid draws as the vertical header.
    g->SetColWidths(0, 10);
    g->SetColWidths(1, 200);
    g->SetColWidths(2, 80);
    g->HideColumn(3);
    // Find looks only in the hidden key column.
    g->SetSearchColumn(3);
    // Titles are the cells of row 0.
    g->SetCells(1, 0, kName);
    g->SetCells(2, 0, kState);
    g->SetSortColumn(1);
    g->SetSortRow(1);
    g->SetSortShow(true);
    for (const Row& r : kRows) {
      // AddRow returns the new row's grid index: 2 for the first data row, 6 for the fifth.
      const int row = g->AddRow();
      g->SetCells(3, row, QString::fromUtf8(r.key));
      g->SetCells(1, row, QString::fromUtf8(r.name));
      g->SetCells(2, row, QString::fromUtf8(r.state));
    }
    // Only here does the view learn of the new rows.
    g->EndUpdate();
  }

  // Texts of one column in the data rows only, skipping both fixed rows.
  QStringList column(int col) const {
    QStringList texts;
    for (int r = grid->FixedRows(); r < grid->RowCount(); ++r)
      texts << grid->Cells(col, r);
    return texts;
  }

  // The centre of a data or spacer cell, in the viewport's coordinates.
  QPoint cellCentre(int col, int row) const {
    // indexOf takes grid coordinates. The model has no title row and no indicator column, so grid
    // (1, 1) is a model cell in its first row.
    const QModelIndex index = grid->gridModel()->indexOf(col, row);
    return grid->visualRect(index).center();
  }

  void clickTitle(int col) {
    QHeaderView* titles = grid->horizontalHeader();
    // Grid column 1 is header section 0, because the indicator column is not a section of this
    // header.
    const int section = col - 1;
    const QPoint at(titles->sectionViewportPosition(section) + titles->sectionSize(section) / 2,
                    titles->height() / 2);
    // Clicks in the header's viewport, where QHeaderView takes its mouse presses.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
  }

  std::unique_ptr<TAdvStringGrid> grid;
};

TEST_F(GridTest, TitlesAreTheHeaderAndTheSpacerIsATenPixelRowThatCannotBeSelected) {
  const auto* model = grid->gridModel();
  EXPECT_EQ(grid->RowCount(), 7);
  // Seven grid rows are two fixed rows and five data rows. The title row becomes header data, so
  // the spacer is model row 0 and the data rows are model rows 1 to 5.
  EXPECT_EQ(model->rowCount(), 6); // the spacer and five data rows
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(),
            QStringLiteral("Авиаремонтные\nпредприятия"));
  // Two lines of title make the header taller than one line of text.
  EXPECT_GT(grid->RowHeights(0), 2 * grid->fontMetrics().height());
  // The spacer is the vertical header's first section.
  EXPECT_EQ(grid->verticalHeader()->sectionSize(0), 10);
  EXPECT_EQ(grid->RowHeights(1), 10);
  // The vertical header is the 10-pixel indicator column.
  EXPECT_EQ(grid->verticalHeader()->width(), 10);
  EXPECT_EQ(grid->ColWidths(0), 10);

  // The spacer refuses selection, while a data cell accepts it.
  EXPECT_FALSE(grid->SelectCell(1, 1));
  EXPECT_TRUE(grid->SelectCell(2, 4));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 1));
  EXPECT_EQ(grid->Row(), 4);
  EXPECT_EQ(grid->Col(), 2);
  // Clicking the spacer changes nothing, so the current cell stays at (2, 4) from SelectCell.
  EXPECT_EQ(grid->currentIndex(), model->indexOf(2, 4));

  // The spacer keeps its height when the view is rebuilt by a refill.
  fill(grid.get());
  EXPECT_EQ(grid->verticalHeader()->sectionSize(0), 10);
  // The next row has the default height, so the spacer's height was not applied to every row.
  EXPECT_EQ(grid->verticalHeader()->sectionSize(1), grid->DefaultRowHeight());
}

TEST_F(GridTest, HiddenColumnKeepsItsIndexDataAndIsSearched) {
  EXPECT_TRUE(grid->IsHiddenColumn(3));
  // Grid column 3 is header section 2.
  EXPECT_TRUE(grid->horizontalHeader()->isSectionHidden(2));
  EXPECT_EQ(grid->Cells(3, 4), QStringLiteral("13"));
  grid->SetCells(3, 4, QStringLiteral("99"));
  EXPECT_EQ(grid->Cells(3, 4), QStringLiteral("99"));

  // Find returns the grid row: key 15 is the fifth data row, which is grid row 6.
  EXPECT_EQ(grid->Find(QStringLiteral("15")), 6);
  EXPECT_EQ(grid->FindInColumn(3, QStringLiteral("12")), 3);
  EXPECT_EQ(grid->FindInColumn(3, QStringLiteral("1")), -1); // whole cell only
  EXPECT_EQ(grid->FindInColumn(2, kState), -1);              // titles are not data

  grid->UnHideColumn(3);
  EXPECT_FALSE(grid->horizontalHeader()->isSectionHidden(2));
  grid->HideColumn(2);
  EXPECT_TRUE(grid->IsHiddenColumn(2));
  // A hidden column still holds and returns its data.
  EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("Активное"));
  grid->UnHideColumnsAll();
  EXPECT_FALSE(grid->IsHiddenColumn(2));
  EXPECT_FALSE(grid->IsHiddenColumn(3));
}

TEST_F(GridTest, MovingAColumnMovesItsDataTitleWidthAndHiddenState) {
  // As the windows hide a column: move it to the last position and hide it.
  grid->MoveColumn(1, 3);
  grid->HideColumn(3);

  EXPECT_EQ(grid->Cells(1, 0), kState);
  EXPECT_EQ(grid->Cells(3, 0), kName);
  EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("Активное"));
  EXPECT_EQ(grid->Cells(3, 2), QStringLiteral("Яблоневый завод"));
  // Moving column 1 to 3 shifts columns 2 and 3 left by one. The state goes to 1, the key to 2 and
  // the name to 3, each with its data.
  EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("11")); // the key moved left
  EXPECT_EQ(grid->ColWidths(1), 80);
  // The widths travel with their columns.
  EXPECT_EQ(grid->ColWidths(3), 200);
  EXPECT_TRUE(grid->IsHiddenColumn(2));
  // The hidden state travels too: the key, hidden before, is now column 2, and column 3 is the one
  // hidden after the move.
  EXPECT_TRUE(grid->IsHiddenColumn(3));
  EXPECT_FALSE(grid->IsHiddenColumn(1));
  // The preset search column follows the key column.
  EXPECT_EQ(grid->SearchColumn(), 2);
  // Key 14 is still found at grid row 5 through the moved search column.
  EXPECT_EQ(grid->Find(QStringLiteral("14")), 5);
  // The view shows the grid's order: logical sections are not reordered.
  EXPECT_EQ(grid->gridModel()->headerData(0, Qt::Horizontal).toString(), kState);
  EXPECT_EQ(grid->horizontalHeader()->sectionSize(0), 80);

  // The fixed column 0 cannot move, and 4 is past the last column; both throw.
  EXPECT_THROW(grid->MoveColumn(0, 2), Exception);
  EXPECT_THROW(grid->MoveColumn(1, 4), Exception);
}

TEST_F(GridTest, DraggingATitleMovesTheColumnAndReportsIt) {
  std::vector<std::pair<int, int>> moves;
  grid->SetOnColumnMoved([&](int from, int to) { moves.emplace_back(from, to); });
  // Unhides the key so that all three sections can be dragged.
  grid->UnHideColumn(3);

  // What the header does when a drag of the first title ends behind the third.
  grid->horizontalHeader()->moveSection(0, 2);

  ASSERT_EQ(moves.size(), 1u);
  // One report, in grid columns: header section 0 to 2 is grid column 1 to 3.
  EXPECT_EQ(moves[0], std::make_pair(1, 3));
  EXPECT_EQ(grid->Cells(3, 0), kName);
  EXPECT_EQ(grid->Cells(1, 0), kState);
  EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("11"));
  // The grid moves the data itself and puts the header's visual order back, so visual and logical
  // sections stay equal.
  for (int s = 0; s < 3; ++s)
    EXPECT_EQ(grid->horizontalHeader()->visualIndex(s), s);
}

TEST_F(GridTest, ClickOnATitleSortsDataRowsOnlyAndShowsTheGlyph) {
  std::vector<QString> events;
  grid->SetOnCanSort([&](int col, bool&) {
    // OnCanSort sees the rows before sorting, with the first filled row still at grid row 2.
    events.push_back(QStringLiteral("can %1 %2").arg(col).arg(grid->Cells(1, 2)));
  });
  grid->SetOnClickSort([&](int col) {
    // OnClickSort sees the rows after sorting.
    events.push_back(QStringLiteral("click %1 %2").arg(col).arg(grid->Cells(1, 2)));
  });
  QHeaderView* titles = grid->horizontalHeader();
  EXPECT_TRUE(titles->isSortIndicatorShown());
  // The initial sort column, grid column 1, shows as section 0.
  EXPECT_EQ(titles->sortIndicatorSection(), 0);

  // Sets a current row first, to check that the title click leaves it alone.
  grid->SetRow(3);
  clickTitle(1);

  // Asked before the rows move, told after.
  EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("can 1 Яблоневый завод"),
                                          QStringLiteral("click 1 арбузный цех")}));
  // Russian order: ё beside е, case does not split the alphabet.
  EXPECT_EQ(column(1), (QStringList{"арбузный цех", "Березовый завод", "Елецкий завод",
                                    "Ёлочный завод", "Яблоневый завод"}));
  // Whole rows moved, the hidden key with them; fixed rows stayed.
  EXPECT_EQ(column(3), (QStringList{"12", "14", "15", "13", "11"}));
  EXPECT_EQ(grid->Cells(1, 0), kName);
  // The spacer stays empty and in place.
  EXPECT_EQ(grid->Cells(1, 1), QString());
  // A title click selects nothing.
  EXPECT_EQ(grid->Row(), 3);
  // The current index stays on grid row 3, not on the record that was there before.
  EXPECT_EQ(grid->currentIndex(), grid->gridModel()->indexOf(1, 3));

  clickTitle(1);
  EXPECT_EQ(column(1).first(), QStringLiteral("Яблоневый завод"));
  EXPECT_EQ(titles->sortIndicatorOrder(), Qt::DescendingOrder);
  // A second click on the same title reverses the order.
  EXPECT_FALSE(grid->SortAscending());

  clickTitle(2);
  EXPECT_EQ(titles->sortIndicatorSection(), 1);
  EXPECT_EQ(titles->sortIndicatorOrder(), Qt::AscendingOrder);
  // A click on another title sorts that column ascending and moves the glyph to its section.
  EXPECT_EQ(grid->SortColumn(), 2);
}

TEST_F(GridTest, RefusedSortLeavesRowsAndGlyph) {
  bool clicked = false;
  // The handler refuses through its bool out-parameter.
  grid->SetOnCanSort([](int, bool& doSort) { doSort = false; });
  grid->SetOnClickSort([&](int) { clicked = true; });
  const QStringList before = column(1);

  clickTitle(2);

  EXPECT_EQ(column(1), before);
  EXPECT_FALSE(clicked);
  EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), 0);
  // The rows, OnClickSort and the glyph are all left untouched.
  EXPECT_EQ(grid->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(GridTest, NumericCellsSortAsNumbers) {
  grid->UnHideColumn(3);
  // A comma decimal counts as a number too. 10,5 sorts between 9 and 20, whereas text order would
  // put 100 before 20.
  const char* keys[] = {"9", "100", "-3", "10,5", "20"};
  for (int i = 0; i < 5; ++i)
    grid->SetCells(3, 2 + i, QString::fromLatin1(keys[i]));
  clickTitle(3);
  EXPECT_EQ(column(3), (QStringList{"-3", "9", "10,5", "20", "100"}));
}

TEST_F(GridTest, ColourAndAlignmentCallbacksAreWhatThePainterGets) {
  // The windows' striping and centred titles.
  grid->SetOnGetCellColor([](int col, int row) -> std::optional<quint32> {
    // The fixed rows and the indicator column get no colour; nullopt leaves the default.
    if (row < 2 || col == 0)
      return std::nullopt;
    // Even grid rows get one shade and odd rows another.
    return row % 2 == 0 ? 0xFFFAF4u : 0xFFF1E1u;
  });
  grid->SetOnGetAlignment([](int, int row) -> std::optional<Qt::Alignment> {
    if (row == 0)
      return Qt::AlignHCenter;
    return std::nullopt;
  });
  const auto* model = grid->gridModel();

  const QVariant even = model->data(model->indexOf(1, 2), Qt::BackgroundRole);
  const QVariant odd = model->data(model->indexOf(2, 3), Qt::BackgroundRole);
  ASSERT_TRUE(even.canConvert<QBrush>());
  // The expected colours read the callback's value with its lowest byte as red.
  EXPECT_EQ(even.value<QBrush>().color(), QColor(0xF4, 0xFA, 0xFF));
  EXPECT_EQ(odd.value<QBrush>().color(), QColor(0xE1, 0xF1, 0xFF));
  EXPECT_EQ(grid->CellColor(2, 4), QColor(0xF4, 0xFA, 0xFF));
  // The spacer gets no background role at all.
  EXPECT_FALSE(model->data(model->indexOf(1, 1), Qt::BackgroundRole).isValid());
  // CellColor is invalid wherever the callback gave nullopt.
  EXPECT_FALSE(grid->CellColor(0, 2).isValid());

  const auto titleAlign =
      model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
  // Titles take the alignment that the callback gives for row 0.
  EXPECT_EQ(titleAlign & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  const auto cellAlign =
      model->data(model->indexOf(1, 2), Qt::TextAlignmentRole).value<Qt::Alignment>();
  // nullopt falls back to left alignment.
  EXPECT_EQ(cellAlign & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(GridTest, SelectCellEventCanRefuseMouseKeyboardAndProgram) {
  std::vector<std::pair<int, int>> asked;
  grid->SetOnSelectCell([&](int col, int row, bool& canSelect) {
    asked.emplace_back(col, row);
    // Refuses grid row 4 only, and records every request.
    canSelect = row != 4;
  });
  ASSERT_TRUE(grid->SelectCell(1, 3));

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 4));
  EXPECT_EQ(grid->Row(), 3);
  // The mouse asks and is refused, so the row stays 3.
  EXPECT_EQ(asked.back(), std::make_pair(2, 4));

  grid->setFocus();
  QTest::keyClick(grid.get(), Qt::Key_Down);
  EXPECT_EQ(grid->Row(), 3);
  // Down would go to row 4 and is refused the same way, without jumping past it.
  EXPECT_EQ(grid->currentIndex(), grid->gridModel()->indexOf(1, 3));

  grid->SetRow(4);
  // Setting the row from code goes through the same event.
  EXPECT_EQ(grid->Row(), 3);

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 5));
  EXPECT_EQ(grid->Row(), 5);
  EXPECT_EQ(grid->Col(), 2);
  QTest::keyClick(grid.get(), Qt::Key_Down);
  EXPECT_EQ(grid->Row(), 6);
  // From row 5, Down asks for row 6 and gets it.
  EXPECT_EQ(asked.back(), std::make_pair(2, 6));

  // The right button opens menus and leaves the current cell.
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellCentre(1, 2));
  EXPECT_EQ(grid->Row(), 6);
}

TEST_F(GridTest, MouseEventsGiveGridCoordinatesThatMouseToCellResolves) {
  std::vector<std::pair<int, int>> downs;
  std::vector<std::pair<int, int>> ups;
  std::vector<Qt::MouseButton> upButtons;
  // The handlers get x and y in the grid widget's own coordinates, which is what MouseToCell
  // takes.
  grid->SetOnMouseDown([&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    int c, r;
    grid->MouseToCell(x, y, c, r);
    downs.emplace_back(c, r);
  });
  grid->SetOnMouseUp([&](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    int c, r;
    grid->MouseToCell(x, y, c, r);
    ups.emplace_back(c, r);
    upButtons.push_back(button);
  });

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 5));
  QHeaderView* titles = grid->horizontalHeader();
  // A right click on header section 1, which is grid column 2.
  QTest::mouseClick(titles->viewport(), Qt::RightButton, {},
                    QPoint(titles->sectionViewportPosition(1) + 5, titles->height() / 2));

  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0], std::make_pair(2, 5));
  EXPECT_EQ(ups[0], std::make_pair(2, 5));
  // A title resolves to row 0 of its grid column.
  EXPECT_EQ(ups[1], std::make_pair(2, 0)); // the title of column 2
  EXPECT_EQ(upButtons[1], Qt::RightButton);

  int c = 0, r = 0;
  const QPoint spacer = grid->viewport()->mapTo(grid.get(), cellCentre(1, 1));
  grid->MouseToCell(spacer.x(), spacer.y(), c, r);
  // The spacer resolves to row 1 even though it cannot be selected.
  EXPECT_EQ(std::make_pair(c, r), std::make_pair(1, 1));
  const QRect indicator = grid->verticalHeader()->geometry();
  grid->MouseToCell(indicator.center().x(), spacer.y(), c, r);
  // The indicator column resolves to column 0 although it lies in the vertical header, outside the
  // viewport.
  EXPECT_EQ(std::make_pair(c, r), std::make_pair(0, 1));
  // Below the last row there is no cell.
  const QPoint below =
      grid->viewport()->mapTo(grid.get(), QPoint(5, grid->viewport()->height() - 2));
  grid->MouseToCell(below.x(), below.y(), c, r);
  // The resolved row is -1.
  EXPECT_EQ(r, -1);
}

TEST_F(GridTest, ViewLearnsOfChangesOnlyAtTheOutermostEndUpdate) {
  auto* model = grid->gridModel();
  QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
  QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

  grid->BeginUpdate();
  grid->BeginUpdate();
  // Updates nest, so two Begins need two Ends, and the widget stops painting meanwhile.
  EXPECT_FALSE(grid->updatesEnabled());
  for (int i = 0; i < 1000; ++i) {
    const int row = grid->AddRow();
    grid->SetCells(1, row, QString::number(i));
  }
  grid->SetCells(2, 2, QStringLiteral("Изменено"));
  // The grid's own data changes at once: 7 rows plus 1000 makes 1007.
  EXPECT_EQ(grid->RowCount(), 1007);
  EXPECT_EQ(grid->Cells(1, 1006), QStringLiteral("999"));
  grid->EndUpdate();
  EXPECT_EQ(model->rowCount(), 6);
  EXPECT_EQ(inserted.count(), 0);
  EXPECT_EQ(changed.count(), 0);
  // The inner End only lowers the count to 1. The model still shows the old 6 rows and has
  // signalled nothing.
  EXPECT_EQ(grid->UpdateCount(), 1);

  grid->EndUpdate();
  EXPECT_TRUE(grid->updatesEnabled());
  EXPECT_EQ(model->rowCount(), 1006);
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_GE(changed.count(), 1);
  // The outer End tells the view with one insertion of all 1000 rows and at least one data change.
  EXPECT_EQ(model->data(model->indexOf(2, 2)).toString(), QStringLiteral("Изменено"));
  grid->EndUpdate(); // unbalanced: ignored
  EXPECT_EQ(grid->UpdateCount(), 0);

  // Outside an update a single change reaches the view at once.
  grid->SetCells(1, 3, QStringLiteral("сразу"));
  EXPECT_EQ(model->data(model->indexOf(1, 3)).toString(), QStringLiteral("сразу"));
  grid->AddRow();
  // Outside a batch, AddRow reaches the model at once: 1006 plus one.
  EXPECT_EQ(model->rowCount(), 1007);
}

TEST_F(GridTest, AutoFitFillsTheViewWithTheVisibleColumnsInProportion) {
  for (int i = 0; i < 40; ++i)
    grid->SetCells(1, grid->AddRow(), QStringLiteral("строка"));
  grid->SetColWidths(1, 300);
  grid->SetColWidths(2, 100);
  grid->AutoFitColumns(false);
  QApplication::processEvents();

  const int avail = grid->viewport()->width();
  EXPECT_EQ(grid->ColWidths(1) + grid->ColWidths(2), avail);
  // The visible columns share the viewport width in their 300:100 proportion, so column 1 ends up
  // about three times column 2.
  EXPECT_NEAR(grid->ColWidths(1), 3 * grid->ColWidths(2), 3);
  EXPECT_EQ(grid->ColWidths(0), 10);
  // Nothing is left to scroll horizontally.
  EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);

  const int stateWidth = grid->ColWidths(2);
  grid->HideColumn(2);
  grid->AutoFitColumns(true);
  QApplication::processEvents();
  EXPECT_EQ(grid->ColWidths(1), grid->viewport()->width());
  // With column 2 hidden, column 1 alone fills the width.
  EXPECT_EQ(grid->ColWidths(2), stateWidth); // a hidden column keeps its width
  EXPECT_EQ(grid->ColWidths(0), 10);
}

TEST(GridFit, AGridFilledBeforeItIsShownFitsWhenShown) {
  TAdvStringGrid grid;
  grid.SetColCount(3);
  grid.SetColWidths(1, 150);
  grid.SetColWidths(2, 50);
  grid.AutoFitColumns(false);
  EXPECT_EQ(grid.ColWidths(1), 150); // no real width yet: nothing squeezed
  grid.resize(500, 300);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  QApplication::processEvents();
  // Showing the grid applies the pending fit with the real viewport width.
  EXPECT_EQ(grid.ColWidths(1) + grid.ColWidths(2), grid.viewport()->width());
  EXPECT_NEAR(grid.ColWidths(1), 3 * grid.ColWidths(2), 3);
}

TEST(GridSorterOrder, EmptyThenNumbersThenTextsAndEqualCellsKeepTheirOrder) {
  const std::vector<QString> cells = {"б", "", "10", "А", "9", "б", "2,5", "", "a"};
  // order returns positions relative to its start index; here the list is taken whole from 0.
  const auto ascending = korvel::ui::GridSorter::order(cells, 0, int(cells.size()), true);
  QStringList sorted;
  for (int i : ascending)
    sorted << cells[i];
  // Russian order puts Cyrillic before Latin.
  EXPECT_EQ(sorted, (QStringList{"", "", "2,5", "9", "10", "А", "б", "б", "a"}));
  // Equal cells keep their order: the two "б" are rows 0 and 5.
  EXPECT_EQ(ascending[6], 0);
  EXPECT_EQ(ascending[7], 5);

  const auto descending = korvel::ui::GridSorter::order(cells, 2, 7, false);
  QStringList part;
  for (int i : descending)
    part << cells[2 + i];
  // The slice from 2 up to 7, end excluded, is 10, А, 9, б and 2,5. Positions count from 2, hence
  // cells[2 + i], and descending puts the texts before the numbers.
  EXPECT_EQ(part, (QStringList{"б", "А", "10", "9", "2,5"}));
}

TEST_F(GridTest, CellsOutsideTheGridReadEmptyAndRefuseWrites) {
  EXPECT_EQ(grid->Cells(9, 2), QString());
  EXPECT_EQ(grid->Cells(1, 99), QString());
  // Writes outside the grid throw: column 4 and row 7 are each one past the end.
  EXPECT_THROW(grid->SetCells(4, 2, QStringLiteral("x")), Exception);
  EXPECT_THROW(grid->SetCells(1, 7, QStringLiteral("x")), Exception);
  // Hiding a column past the end throws too.
  EXPECT_THROW(grid->HideColumn(4), Exception);

  grid->ClearNormalCells();
  EXPECT_EQ(grid->Cells(1, 0), kName);
  EXPECT_EQ(grid->Cells(1, 2), QString());
  // ClearNormalCells empties the data rows, hidden key included, and keeps the titles.
  EXPECT_EQ(grid->Cells(3, 2), QString());
  grid->Clear();
  // Clear empties the titles as well.
  EXPECT_EQ(grid->Cells(1, 0), QString());

  grid->SetRowCount(2);
  EXPECT_EQ(grid->gridModel()->rowCount(), 1);
  EXPECT_EQ(grid->Row(), 2); // no data row: stays on the first data row index
  // With only the fixed rows, the model holds just the spacer and no data cell can be selected.
  EXPECT_FALSE(grid->SelectCell(1, 2));
}

TEST_F(GridTest, TextWidthMeasuresOneLineInTheGridFont) {
  const QFontMetrics metrics(grid->font());
  // The grid keeps kerning off in its font.
  EXPECT_FALSE(grid->font().kerning());
  const QString texts[] = {QStringLiteral("Насос топливный ДЦН-44П"),
                           QStringLiteral("Ёлка, ёж — «Щука» №12"),
                           QStringLiteral("AVAVAV To Ta fi fl ff"),
                           QStringLiteral("8421.117.36 05г. 06м."),
                           QStringLiteral("Противообледенительная система"),
                           QStringLiteral("שלום mixed עברית"),
                           QStringLiteral("e\u0301 combining"),
                           QString()};
  // TextWidth matches QFontMetrics on Cyrillic, letter pairs, right-to-left and combining text,
  // and on the empty string.
  for (const QString& t : texts)
    EXPECT_EQ(grid->TextWidth(t), metrics.horizontalAdvance(t)) << t.toStdString();
  EXPECT_EQ(grid->TextWidth(QStringLiteral("Состояние")),
            metrics.horizontalAdvance(QStringLiteral("Состояние")));
  // The title's carriage return adds nothing: the width is that of the two words joined.
  EXPECT_EQ(grid->TextWidth(kName),
            metrics.horizontalAdvance(QStringLiteral("Авиаремонтныепредприятия")));
  EXPECT_EQ(grid->GridLineWidth(), 1);
  // A font set later is measured as set, kerning off again.
  QFont big = grid->font();
  big.setPointSize(big.pointSize() + 6);
  big.setKerning(true);
  grid->setFont(big);
  // setFont turns kerning off again.
  EXPECT_FALSE(grid->font().kerning());
  EXPECT_EQ(grid->TextWidth(texts[0]), QFontMetrics(grid->font()).horizontalAdvance(texts[0]));
  // The larger font really is used, since the width grows.
  EXPECT_GT(grid->TextWidth(texts[0]), metrics.horizontalAdvance(texts[0]));
}

TEST_F(GridTest, HintIsTheCellsTooltipWhileShown) {
  const auto* model = grid->gridModel();
  const QModelIndex cell = model->indexOf(1, 2);
  grid->SetHint(QStringLiteral("Яблоневый завод"));
  EXPECT_FALSE(model->data(cell, Qt::ToolTipRole).isValid());
  grid->SetShowHint(true);
  EXPECT_EQ(model->data(cell, Qt::ToolTipRole).toString(), QStringLiteral("Яблоневый завод"));
  grid->SetShowHint(false);
  // The hint shows as a tooltip only while ShowHint is on.
  EXPECT_FALSE(model->data(cell, Qt::ToolTipRole).isValid());
}

TEST_F(GridTest, FailingHandlersAreReportedAndTheGridKeepsItsState) {
  TApplication app;
  TApplication::SetCurrent(&app);
  QStringList errors;
  app.SetExceptionHandler([&](std::exception_ptr e) { errors << ExceptionMessage(e); });

  grid->SetOnSelectCell([](int, int, bool&) { throw Exception(QStringLiteral("выбор")); });
  grid->SetOnCanSort([](int, bool&) { throw Exception(QStringLiteral("сортировка")); });
  grid->SetOnGetCellColor(
      [](int, int) -> std::optional<quint32> { throw Exception(QStringLiteral("цвет")); });
  const QStringList before = column(1);

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 5));
  clickTitle(1);
  const QColor colour = grid->CellColor(1, 2);
  grid->viewport()->repaint();
  grid->CellColor(1, 3);

  // Each reported once: the failing colour callback is dropped, not repeated
  // for every painted cell.
  errors.sort();
  EXPECT_EQ(errors, (QStringList{"выбор", "сортировка", "цвет"}));
  // The failing select handler blocks the move, so the row stays at the first data row.
  EXPECT_EQ(grid->Row(), 2);
  // The failing OnCanSort leaves the rows unsorted.
  EXPECT_EQ(column(1), before);
  // A failing colour callback gives no colour.
  EXPECT_FALSE(colour.isValid());
  // Called by the program, the event's exception reaches the caller.
  EXPECT_THROW(grid->SetRow(4), Exception);
  // Clears the current application before it is destroyed.
  TApplication::SetCurrent(nullptr);
}

} // namespace
