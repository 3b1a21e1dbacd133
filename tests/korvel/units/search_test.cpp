// The search across the unit catalogues as a user meets it: hits when the
// typing pauses, the airframe and engine units first and the APU units
// after them, each with its type and catalogue; hidden types never found;
// the text bound, so a pasted apostrophe finds its unit and a type named
// with one is searched like any other.

#include "support/typebookfixture.h"

#include "units/searchkoragr.h"

#include "ui/controls/popupmenu.h"

#include <QComboBox>
#include <QTimer>

namespace {

constexpr int kColumns = 5;

} // namespace

class SearchTest : public TypeBookTest {
protected:
  korvel::TfrmSearchKorAgr* openSearch() {
    call("_LoadSearchKorAgr");
    QApplication::processEvents();
    return pointer<korvel::TfrmSearchKorAgr>("_frmSearchKorAgr");
  }
  TAdvStringGrid* hits() const { return grid("GridSearch"); }
  // The rows the grid shows, each its five cells in their default order.
  QList<QStringList> shownRows() const {
    QList<QStringList> rows;
    TAdvStringGrid* g = hits();
    for (int r = 2; r < g->RowCount(); ++r) {
      QStringList cells;
      for (int c = 1; c <= kColumns; ++c)
        cells << g->Cells(c, r);
      rows << cells;
    }
    return rows;
  }
  QTimer* pause() const { return control<QTimer>("tmrSearch"); }
  // Waits until the typed text has been searched.
  void searched() {
    ASSERT_NE(pause(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !pause()->isActive(); }, 5000));
  }
  void typeSearch(const QString& text) {
    type("txtSearch", text);
    searched();
  }
  void unit(const char* table, const QString& type, const QString& name, const QString& drawing,
            int belonging, const QString& system = "Проверка") {
    const int number = count(QString("Select Coalesce(Max(ID_NAME), 0) From ") + table) + 1;
    db().Execute(QString("Insert Into ") + table +
                     " (TIP_VS, NAZVANIE, CHERT_NOMER, PRINADLEGNOST, SYSTEMA, KOL_VO, ID_NAME) "
                     "Values (?, ?, ?, ?, ?, 1, ?)",
                 {type, name, drawing, belonging, system, number});
  }
};

TEST_F(SearchTest, OpensEmptyWithItsColumnsAndMenus) {
  korvel::TfrmSearchKorAgr* form = openSearch();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Hint(), "frmSearchKorAgr");
  EXPECT_EQ(form->Caption(), "Поиск агрегатов в корвелах");
  EXPECT_EQ(hits()->RowCount(), 2);
  EXPECT_EQ(hits()->ColCount(), 7);
  EXPECT_TRUE(hits()->IsHiddenColumn(6));
  QStringList titles;
  for (int c = 1; c <= kColumns; ++c)
    titles << hits()->Cells(c, 0);
  EXPECT_EQ(titles, (QStringList{"Название агрегата", "Чертежный номер", "Входит в систему",
                                 "Тип ВС", "В каком корвеле"}));
  auto* menu = form->findChild<TPopupMenu*>("PMColShow");
  ASSERT_NE(menu, nullptr);
  QStringList items;
  for (int k = 1; k <= kColumns; ++k)
    items << (menu->FindItem(QString("r%1").arg(k))
                  ? menu->FindItem(QString("r%1").arg(k))->Caption()
                  : QString());
  EXPECT_EQ(items, (QStringList{"Название агрегата", "Чертежный номер", "Вхоодит в систему",
                                "Тип ВС", "В каком корвеле"}));
  auto* columnsOf = control<QComboBox>("cboSearch");
  ASSERT_NE(columnsOf, nullptr);
  EXPECT_EQ(columnsOf->currentText(), "Название агрегата");
}

TEST_F(SearchTest, HitsOfEveryCatalogueOfTheVisibleTypesAirframeAndEngineFirst) {
  unit("KORAGREGAT", "Ан-2", "Датчик уровня ДУ-1", "ДУ-1", 0);
  unit("KORAGREGAT", "Ан-2", "Датчик уровня ДУ-1", "ДУ-1", 5); // no catalogue of the module
  unit("KORAGREGAT", "Ми-171", "датчик уровня ду-2", "ДУ-2", 1);
  unit("KORAGREGAT", "Ми-6 (hide)", "Датчик уровня ДУ-1", "ДУ-1", 0);
  unit("KOR_AGR_VSU", "Ми-8Т", "Датчик уровня ВСУ ДУ-0", "ДУ-0", 2);
  unit("KOR_AGR_VSU", "Ми-6 (hide)", "Датчик уровня ВСУ ДУ-0", "ДУ-0", 2);
  unit("KOR_AGR_VSU", "Ан-26", "Датчик уровня ВСУ ДУ-0", "ДУ-0", 2);
  openSearch();
  typeSearch("ДАТЧИК УР");
  EXPECT_EQ(
      shownRows(),
      (QList<QStringList>{
          {"Датчик уровня ДУ-1", "ДУ-1", "Проверка", "Ан-2", "Агрегаты системы «Планер»"},
          {"Датчик уровня ДУ-1", "ДУ-1", "Проверка", "Ан-2", "«Не определено!»"},
          {"датчик уровня ду-2", "ДУ-2", "Проверка", "Ми-171", "Агрегаты системы «Двигатель»"},
          {"Датчик уровня ВСУ ДУ-0", "ДУ-0", "Проверка", "Ан-26", "Агрегаты системы «ВСУ»"},
          {"Датчик уровня ВСУ ДУ-0", "ДУ-0", "Проверка", "Ми-8Т", "Агрегаты системы «ВСУ»"}}));
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();

  // More letters narrow the hits.
  typeSearch("датчик уровня ду-2");
  EXPECT_EQ(shownRows().size(), 1);
  // A unit found in several types is listed once for each.
  typeSearch("Автомат перекоса");
  QStringList types;
  for (const QStringList& row : shownRows())
    types << row[3];
  EXPECT_EQ(types, column("Select TIP_VS From KORAGREGAT Where NAZVANIE = 'Автомат перекоса' And "
                          "Not Upper(TIP_VS) Like '%HIDE%' Order By TIP_VS, ID"));
  EXPECT_FALSE(types.contains("Ми-6 (hide)"));
}

TEST_F(SearchTest, TheColumnChosenCountsFromTheNextChangeOfTheText) {
  openSearch();
  typeSearch("8АТ-1711");
  EXPECT_EQ(shownRows().size(), 0); // no name holds it
  QComboBox* columnsOf = control<QComboBox>("cboSearch");
  columnsOf->setCurrentIndex(1);
  emit columnsOf->activated(1);
  EXPECT_EQ(shownRows().size(), 0);
  typeSearch("8ат-1711-0");
  const QList<QStringList> found = shownRows();
  EXPECT_EQ(found.size(), count("Select Count(*) From KORAGREGAT Where CHERT_NOMER Starting "
                                "'8АТ-1711' And Not Upper(TIP_VS) Like '%HIDE%'"));
  ASSERT_FALSE(found.isEmpty());
  for (const QStringList& row : found)
    EXPECT_EQ(row[1], "8АТ-1711-000");

  columnsOf->setCurrentIndex(2);
  emit columnsOf->activated(2);
  typeSearch("воздушная");
  const QList<QStringList> bleeds = shownRows();
  EXPECT_EQ(bleeds.size(), count("Select Count(*) From KOR_AGR_VSU Where SYSTEMA = 'Воздушная "
                                 "система' And Not Upper(TIP_VS) Like '%HIDE%'"));
  ASSERT_FALSE(bleeds.isEmpty());
  for (const QStringList& row : bleeds)
    EXPECT_EQ(row[4], "Агрегаты системы «ВСУ»");

  // Blanks alone find nothing; Clear empties the text and the list.
  typeSearch("   ");
  EXPECT_EQ(hits()->RowCount(), 2);
  typeSearch("воздушная");
  click("cmdClear");
  EXPECT_EQ(edit("txtSearch")->text(), "");
  EXPECT_EQ(hits()->RowCount(), 2);
}

TEST_F(SearchTest, APastedApostropheIsSearchedForAndATypeNamedWithOneIsSearchedToo) {
  db().Execute("Insert Into TIPOVYE_DANNYE_VS (TIP_VS, KOL_VO_VSU) Values ('Ан-2 ''Авиахим''', 0)");
  unit("KORAGREGAT", "Ан-2 'Авиахим'", "Распылитель O'Neil", "Р-1", 0);
  unit("KOR_AGR_VSU", "Ми-8Т", "Клапан O'Neil", "К-1", 2);
  openSearch();
  // Typed quotes are kept out.
  typeSearch("'\"");
  EXPECT_EQ(edit("txtSearch")->text(), "");
  edit("txtSearch")->setText("o'neil");
  searched();
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(shownRows(), (QList<QStringList>{{"Распылитель O'Neil", "Р-1", "Проверка",
                                              "Ан-2 'Авиахим'", "Агрегаты системы «Планер»"},
                                             {"Клапан O'Neil", "К-1", "Проверка", "Ми-8Т",
                                              "Агрегаты системы «ВСУ»"}}));
}

// The letters of a word typed at speed are searched once, when the typing
// pauses; Enter searches at once, and an emptied text empties the list at
// once.
TEST_F(SearchTest, TheTextIsSearchedWhenTheTypingPausesOrAtEnter) {
  unit("KORAGREGAT", "Ан-2", "Датчик уровня ДУ-1", "ДУ-1", 0);
  unit("KOR_AGR_VSU", "Ми-8Т", "Датчик уровня ВСУ ДУ-0", "ДУ-0", 2);
  openSearch();
  type("txtSearch", "датчик ур");
  EXPECT_TRUE(pause()->isActive());
  EXPECT_EQ(hits()->RowCount(), 2); // nothing searched yet
  searched();
  EXPECT_EQ(shownRows().size(), 2);

  // Typed over the selected text: the hits of the last search stay meanwhile.
  edit("txtSearch")->selectAll();
  korvel::test::typeText(edit("txtSearch"), "ду-1");
  EXPECT_EQ(edit("txtSearch")->text(), "ду-1");
  EXPECT_EQ(shownRows().size(), 2);
  QTest::keyClick(edit("txtSearch"), Qt::Key_Return);
  EXPECT_FALSE(pause()->isActive());
  EXPECT_EQ(shownRows(), (QList<QStringList>{{"Датчик уровня ДУ-1", "ДУ-1", "Проверка", "Ан-2",
                                              "Агрегаты системы «Планер»"}}));

  type("txtSearch", "датчик");
  click("cmdClear");
  EXPECT_FALSE(pause()->isActive());
  EXPECT_EQ(hits()->RowCount(), 2);
  // Nothing found and shown later from the text typed before Clear.
  QTest::qWait(2 * korvel::TfrmSearchKorAgr::kTypingPauseMs);
  EXPECT_EQ(hits()->RowCount(), 2);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

class EmptySearchTest : public SearchTest {
protected:
  korvel::test::Template DatabaseTemplate() const override { return korvel::test::Template::Empty; }
};

TEST_F(EmptySearchTest, WithoutAnyTypeNothingIsFound) {
  unit("KORAGREGAT", "Ми-8Т", "Датчик", "Д-1", 0);
  unit("KOR_AGR_VSU", "Ми-8Т", "Датчик", "Д-2", 2);
  openSearch();
  typeSearch("Датчик");
  EXPECT_EQ(hits()->RowCount(), 2);
  db().Execute("Insert Into TIPOVYE_DANNYE_VS (TIP_VS) Values ('Ми-8Т')");
  typeSearch("Датчик ");
  EXPECT_EQ(shownRows().size(), 2);
}
