// The history window over what the database recorded: a row's changes
// newest first with their values before and after, narrowed by column and
// period, and a change undone by putting its values back (itself recorded).

#include "support/typebookfixture.h"

#include "history/korhistory.h"
#include "ui/controls/popupmenu.h"

#include <QComboBox>

using korvel::TfrmKorHistory;

class HistoryWindowTest : public TypeBookTest {
protected:
  void SetUp() override {
    TypeBookTest::SetUp();
    call("_RefreshWindow"); // the host's application becomes the module's
    engine = count("Select ID From KORDVIG Where NAZVANIE_DVIGATELIA = 'ГТД-350'");
    db().Execute("Update KORDVIG Set MEGREM_CHAS = 1100, MEGREM_LET = '06.00' Where ID = ?",
                 {engine});
    db().Execute("Update KORDVIG Set MEGREM_CHAS = 1200 Where ID = ?", {engine});
  }
  TfrmKorHistory* openHistory(qint64 key) {
    TfrmKorHistory* form = korvel::ShowHistory(app.get(), "KORDVIG", key, "Двигатели");
    QApplication::processEvents();
    return form;
  }
  QStringList rows(int from = 2) {
    TAdvStringGrid* g = grid("GridHistory");
    QStringList lines;
    for (int r = from; r < g->RowCount(); ++r)
      lines << g->Cells(5, r) + ": " + g->Cells(6, r) + " -> " + g->Cells(7, r);
    return lines;
  }
  int engine = 0;
};

TEST_F(HistoryWindowTest, ShowsARowsChangesNewestFirstNarrowedByColumn) {
  TfrmKorHistory* form = openHistory(engine);
  EXPECT_EQ(form->Caption(), "История изменений: Двигатели");
  EXPECT_EQ(rows(), (QStringList{"MEGREM_CHAS: 1100 -> 1200", "MEGREM_CHAS: 1000 -> 1100",
                                 "MEGREM_LET: 05.00 -> 06.00"}));
  EXPECT_EQ(grid("GridHistory")->Cells(2, 2), "SYSDBA");
  EXPECT_EQ(grid("GridHistory")->Cells(3, 2), "Изменение");
  QComboBox* columns = control<QComboBox>("cboColumn");
  columns->setCurrentIndex(columns->findText("MEGREM_LET"));
  emit columns->activated(columns->currentIndex());
  EXPECT_EQ(rows(), QStringList{"MEGREM_LET: 05.00 -> 06.00"});
  // A period that ended before today shows nothing.
  type("txtTo", "010120");
  EXPECT_EQ(rows(), QStringList());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

TEST_F(HistoryWindowTest, RestoringAChangePutsItsValuesBackAsANewChange) {
  openHistory(engine);
  // The older change (two columns) is the second and third row.
  grid("GridHistory")->SelectCell(1, 3);
  answers = {IDYES};
  click("cmdRestore");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(count("Select MEGREM_CHAS From KORDVIG Where ID = ?", {engine}), 1000);
  EXPECT_EQ(column("Select MEGREM_LET From KORDVIG Where ID = " + QString::number(engine)),
            QStringList{"05.00"});
  EXPECT_EQ(rows().mid(0, 2),
            (QStringList{"MEGREM_CHAS: 1200 -> 1000", "MEGREM_LET: 06.00 -> 05.00"}));

  // Answering No changes nothing.
  grid("GridHistory")->SelectCell(1, 2);
  answers = {IDNO};
  click("cmdRestore");
  EXPECT_EQ(count("Select MEGREM_CHAS From KORDVIG Where ID = ?", {engine}), 1000);
}

TEST_F(HistoryWindowTest, ADeletedRowComesBackAndAnInsertIsNotUndoneHere) {
  const QStringList before = stored("KORDVIG", engine);
  db().Execute("Delete From KORDVIG Where ID = ?", {engine});
  openHistory(engine);
  grid("GridHistory")->SelectCell(1, 2);
  answers = {IDYES};
  click("cmdRestore");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(stored("KORDVIG", engine), before);

  db().Execute("Insert Into KORDVIG (TIP_VS, NAZVANIE_DVIGATELIA, MEGREM_CHAS) "
               "Values ('Ми-2', 'ГТД-350Б', 900)");
  const int added = lastId("KORDVIG");
  activeForm()->Close();
  processDeletes();
  openHistory(added);
  grid("GridHistory")->SelectCell(1, 2);
  boxes.clear();
  click("cmdRestore");
  EXPECT_EQ(boxTexts(),
            QStringList{"Добавление записи так не отменить: удалите запись в её окне."});
  EXPECT_EQ(count("Select Count(*) From KORDVIG Where ID = ?", {added}), 1);
}

// Every grid's cell menu opens the history of the row; the host's window
// menu (through its export) that of the active book.
TEST_F(HistoryWindowTest, OpenedFromAGridsMenuForTheRowAndFromTheHostForTheBook) {
  auto* form = open("_LoadKorDvigatelFrm", "_frmKorDvigatel");
  choose(form, "Ми-2");
  selectRow(grid("GridDvigatel"), engine);
  TPopupMenu* menu = form->findChild<TPopupMenu*>("PMGridExport");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->FindItem("MnHistory"), nullptr);
  menu->FindItem("MnHistory")->Click();
  QApplication::processEvents();
  ASSERT_EQ(activeForm()->Hint(), "frmKorHistory");
  EXPECT_EQ(rows().size(), 3);

  mainForm->MdiArea()->setActiveSubWindow(form->SubWindow());
  QApplication::processEvents();
  call("_ShowHistoryActiveWindow");
  QApplication::processEvents();
  ASSERT_EQ(activeForm()->Hint(), "frmKorHistory");
  EXPECT_EQ(activeForm()->Caption(), "История изменений: " + form->Caption());
  // The whole book: these three and the row the demo changed nothing else in.
  EXPECT_EQ(rows().size(), count("Select Count(*) From KOR_ISTORIA Where TABLITSA = 'KORDVIG'"));
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}
