// The tracked works through their export: the object lists of a type from
// its six sources, the units an object offers, the texts of the term and
// warning columns, the checks in order, an object kept by its own entry
// number (two hub types with one drawing number), and an object that
// vanished before the save.

#include "support/typebookfixture.h"

#include "maintenance/korotslrab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

using korvel::TfrmKorOtslRab;

class KorOtslRabTest : public TypeBookTest {
protected:
  TfrmKorOtslRab* open() {
    // The base fixture's open() returns a generic form pointer; the cast assumes the exported
    // loader named here always creates a TfrmKorOtslRab under that name.
    return static_cast<TfrmKorOtslRab*>(TypeBookTest::open("_LoadKorOtslRab", "_frmKorOtslRab"));
  }
  // Collects every entry of a combo in list order; an empty combo gives an empty list, so
  // comparisons also catch a list that failed to load.
  QStringList items(const char* name) const {
    QStringList texts;
    for (int i = 0; i < combo(name)->count(); ++i)
      texts << combo(name)->itemText(i);
    return texts;
  }
  QPlainTextEdit* operation() const { return control<QPlainTextEdit>("memOperacia"); }
  TAdvStringGrid* works() const { return grid("GridKorOtslRab"); }
  // The grid's texts of the current row, "|" between the columns.
  QString shownRow() const {
    QStringList cells;
    // Skips the first and the last grid columns: with nine columns, columns 1 to 7 are joined,
    // which is the seven-part text checked after the APU save.
    for (int c = 1; c < works()->ColCount() - 1; ++c)
      cells << works()->Cells(c, works()->Row());
    return cells.join('|');
  }

  // Fills every field but the object.
  void fillWork(const QString& unit = "часов") {
    type("txtPunktRTO", "072.00.00");
    type("txtNarabotka", "500");
    combo("cboPriNarEdIzm")->setCurrentText(unit);
    combo("cboPriNarTipNar")->setCurrentIndex(1);
    type("txtPredupr", "50");
    operation()->setPlainText("Осмотр");
  }
  void chooseObject(const QString& name, const QString& chert) {
    // cboName and cboChertNom are parallel lists, so a name and a drawing number match only at the
    // same index. A failure here returns from this helper only, and the test then runs on.
    for (int i = 0; i < combo("cboName")->count(); ++i)
      if (combo("cboName")->itemText(i) == name && combo("cboChertNom")->itemText(i) == chert) {
        combo("cboName")->setCurrentIndex(i);
        return;
      }
    FAIL() << name.toStdString() << " " << chert.toStdString();
  }
  // The last stored work: kind, both object lines, ID_NAME, unit, basis.
  QStringList lastWork() {
    const QStringList row = stored("KOR_OTSL_RABOTY", lastId("KOR_OTSL_RABOTY"));
    // An empty row is returned as is, so a missing work fails the comparison instead of indexing
    // past the end.
    return row.isEmpty() ? row : QStringList{row[2], row[3], row[4], row[9], row[10], row[11]};
  }
  int idName(const QString& table, const QString& where) {
    // count() yields the first selected value, so here it returns an ID_NAME rather than a number
    // of rows.
    return count("Select ID_NAME From " + table + " Where " + where);
  }
};

TEST_F(KorOtslRabTest, TheObjectListsOfATypeComeFromItsSixSourcesInOrder) {
  TfrmKorOtslRab* form = open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Caption(), "Перечень работ доступных для отслеживания");
  choose(form, "Ми-171");
  EXPECT_EQ(form->Caption(), "Перечень работ доступных для отслеживания на ВС типа Ми-171");
  // Two engines are one entry; the APUs one each; no tail rotor here.
  const QStringList units = column("Select NAZVANIE From KORAGREGAT Where TIP_VS = 'Ми-171' And "
                                   "TIP_OBORUDOVANIA = 'ЛАиД' And PRINADLEGNOST = 0 "
                                   "Order By NAZVANIE, CHERT_NOMER, ID");
  // The fixed entries come first (engine, APUs, main gearbox, hub), then the tracked units of the
  // type sorted by name, drawing number and ID.
  EXPECT_EQ(items("cboName"),
            QStringList({"Двигатель", "ВСУ", "ВСУ", "Главный редуктор", "Втулка НВ"}) + units);
  // The single engine entry joins the drawing numbers of both engines with ", ".
  EXPECT_EQ(items("cboChertNom").mid(0, 5),
            QStringList({"ВК-2500, ТВ3-117ВМ", "Safir 5K/G MI", "АИ-9В", "ВР-14", "8-1930-000"}));

  // A type without engines has no engine entry; Mi-8T has a tail rotor.
  db().Execute("Delete From KORDVIG Where TIP_VS = 'Ми-8Т'");
  choose(form, "Ми-8Т");
  EXPECT_EQ(items("cboName").mid(0, 4),
            QStringList({"ВСУ", "Главный редуктор", "Втулка НВ", "Рулевой винт"}));
  // The tail rotor entry puts its name in front of its drawing number in the second list.
  EXPECT_EQ(items("cboChertNom")[3], "Рулевой винт 246-3904-000");
}

TEST_F(KorOtslRabTest, AnApuOffersStartsAndEveryOtherObjectHoursOnly) {
  TfrmKorOtslRab* form = open();
  choose(form, "Ми-171");
  click("cmdAdd");
  chooseObject("ВСУ", "АИ-9В");
  EXPECT_EQ(items("cboPriNarEdIzm"), QStringList({"часов", "запусков"}));
  EXPECT_EQ(items("cboPreduprEdIzm"), QStringList({"часов", "запусков"}));
  // The two unit lists follow each other; the object lists too.
  combo("cboPreduprEdIzm")->setCurrentIndex(1);
  // Choosing the warning unit also moves the term unit to the same index.
  EXPECT_EQ(combo("cboPriNarEdIzm")->currentIndex(), 1);
  combo("cboChertNom")->setCurrentIndex(4);
  EXPECT_EQ(combo("cboName")->currentText(), "Втулка НВ");
  EXPECT_EQ(items("cboPriNarEdIzm"), QStringList({"часов"}));
  // The hub offers hours only, and the earlier "запусков" choice is not carried over, so nothing
  // is selected.
  EXPECT_EQ(combo("cboPriNarEdIzm")->currentIndex(), -1);

  chooseObject("ВСУ", "АИ-9В");
  fillWork("запусков");
  // fillWork set basis index 1; index 0 gives the stored basis "0" and the text "после установки
  // на ВС".
  combo("cboPriNarTipNar")->setCurrentIndex(0);
  EXPECT_EQ(control<QCheckBox>("chkOtsled")->text(), "нет");
  control<QCheckBox>("chkOtsled")->click();
  EXPECT_EQ(control<QCheckBox>("chkOtsled")->text(), "да");
  click("cmdOK");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  ASSERT_EQ(boxTexts(), QStringList());
  // The fixed APU entry is stored with a trailing newline and ID_NAME 0; unit 1 means starts. The
  // grid shows the name without the newline.
  EXPECT_EQ(lastWork(), QStringList({"VSU", "ВСУ\n", "АИ-9В", "0", "1", "0"}));
  EXPECT_EQ(shownRow(), "ВСУ|АИ-9В|072.00.00|через 500 запусков после установки на ВС|50 "
                        "запусков|✓|Осмотр");
  EXPECT_EQ(combo("cboPriNarEdIzm")->currentText(), "запусков");
  EXPECT_EQ(combo("cboPreduprEdIzm")->currentText(), "запусков");
  EXPECT_EQ(control<QCheckBox>("chkOtsled")->text(), "да");
}

TEST_F(KorOtslRabTest, TermAndWarningTextsSayWhatTheStoredCodesMean) {
  struct Case {
    int unit, basis;
    const char* term;
    const char* warning;
  };
  const Case cases[] = {
      {0, 0, "через 500 часов после установки на ВС", "50 часов"},
      {1, 1, "через 500 запусков СНЭ (ППР при наличии ремонтов)", "50 запусков"},
      {7, 9, "через 500 ??? ???", "50 ???"},
  };
  for (const Case& c : cases)
    db().Execute("Insert Into KOR_OTSL_RABOTY (TIP_VS, VID_OBJEKTA, NAZVANIE_OBJEKTA, "
                 "CHERT_NOMER_OBJEKTA, PUNKT_RTO, NARABOTKA, OTSLEZHIVAT, NAZVANIE_OPERACII, "
                 "ID_NAME_OBJEKTA, ED_IZM, TIP_NARABOTKI, PREDUPREZHDAT) Values ('Ан-2', "
                 "'DVIGATEL', 'Двигатель\n', 'АШ-62ИР', '1', 500, 0, 'Работа', 0, ?, ?, 50)",
                 {c.unit, c.basis});
  TfrmKorOtslRab* form = open();
  choose(form, "Ан-2");
  // Ан-2 shows the three inserted works, and the grid holds two rows more than works, so the data
  // starts at row 2.
  ASSERT_EQ(works()->RowCount(), 5);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].term);
    EXPECT_EQ(works()->Cells(4, 2 + i), cases[i].term);
    EXPECT_EQ(works()->Cells(5, 2 + i), cases[i].warning);
    EXPECT_EQ(works()->Cells(1, 2 + i), "Двигатель");
  }
}

TEST_F(KorOtslRabTest, ASaveStopsAtTheFirstFailedCheck) {
  struct Case {
    const char* spoil; // what is left wrong
    const char* message;
    const char* focused;
  };
  // Each case spoils one field and keeps every earlier one valid, so a case's message appears only
  // if the checks run in this order.
  const Case cases[] = {
      {"object", "Выберите агрегат в раскрывающемся списке.", "cboName"},
      {"txtPunktRTO", "Заполните поле «Пункт РТО».", "txtPunktRTO"},
      {"txtNarabotka", "Введите число в поле «Выполнить при наработке».", "txtNarabotka"},
      {"unit", "Выберите единицы измерения в раскрывающемся списке.", "cboPriNarEdIzm"},
      {"basis", "Выберите тип наработки в раскрывающемся списке.", "cboPriNarTipNar"},
      {"txtPredupr", "Введите число в поле «Начать предупреждать за:».", "txtPredupr"},
      {"operation", "Заполните поле «Наименование операции».", "memOperacia"},
  };
  TfrmKorOtslRab* form = open();
  choose(form, "Ми-8Т");
  const int before = count("Select Count(*) From KOR_OTSL_RABOTY");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Without clearing, boxTexts() would also hold the messages of the earlier cases.
    boxes.clear();
    click("cmdAdd");
    fillWork();
    chooseObject("Главный редуктор", "ВР-8А");
    const QString spoil = c.spoil;
    if (spoil == "object")
      combo("cboName")->setCurrentIndex(-1);
    else if (spoil == "unit")
      combo("cboPriNarEdIzm")->setCurrentIndex(-1);
    else if (spoil == "basis")
      combo("cboPriNarTipNar")->setCurrentIndex(-1);
    else if (spoil == "operation")
      operation()->setPlainText("  \n ");
    else
      type(c.spoil, "");
    click("cmdOK");
    EXPECT_EQ(boxTexts(), QStringList({c.message}));
    // A failed check moves focus to the offending control and keeps the form in edit mode.
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(c.focused));
    EXPECT_TRUE(form->IsEditing());
    // Cancels the unsaved entry, so the next case starts from a fresh Add.
    click("cmdCancDel");
  }
  EXPECT_EQ(count("Select Count(*) From KOR_OTSL_RABOTY"), before);
}

TEST_F(KorOtslRabTest, AHubTypeIsKeptByItsOwnEntryNumberWhenTwoShareADrawingNumber) {
  const int first = idName("KOR_VTULKA_NV", "TIP_VS = 'Ми-8Т' And CHERT_NOMER = '8-1930-000'");
  // The second hub gets a fresh ID_NAME, one above the highest, while sharing the first one's
  // drawing number.
  const int second = count("Select Max(ID_NAME) + 1 From KOR_VTULKA_NV");
  db().Execute("Insert Into KOR_VTULKA_NV (TIP_VS, CHERT_NOMER, ID_NAME) Values ('Ми-8Т', "
               "'8-1930-000', ?)",
               {second});
  TfrmKorOtslRab* form = open();
  choose(form, "Ми-8Т");
  QList<int> hubs;
  for (int i = 0; i < combo("cboName")->count(); ++i)
    if (combo("cboName")->itemText(i) == "Втулка НВ")
      hubs << i;
  ASSERT_EQ(hubs.size(), 2);
  click("cmdAdd");
  fillWork();
  // The second of the two: the one added last.
  const int index = form->Objects()[size_t(hubs[0])].idName == second ? hubs[0] : hubs[1];
  combo("cboName")->setCurrentIndex(index);
  click("cmdOK");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  // Unit "0" (hours) and basis "1" are the values set by fillWork's defaults.
  EXPECT_EQ(lastWork(), QStringList({"VTULKA_NV", "Втулка НВ\n", "8-1930-000",
                                     QString::number(second), "0", "1"}));
  // Shown again, the row selects that hub type and not its namesake.
  selectRow(works(), lastId("KOR_OTSL_RABOTY"));
  // Reselecting the saved row must land on the same index, so the form matches the object by
  // ID_NAME and not by drawing number.
  EXPECT_EQ(combo("cboName")->currentIndex(), index);
  EXPECT_NE(first, second);
}

TEST_F(KorOtslRabTest, AnObjectRemovedBeforeTheSaveIsRefusedAndTheListsReloaded) {
  TfrmKorOtslRab* form = open();
  choose(form, "Ми-8Т");
  const int before = count("Select Count(*) From KOR_OTSL_RABOTY");
  click("cmdAdd");
  fillWork();
  chooseObject("Автомат перекоса", "8АТ-1711-000");
  const int units = combo("cboName")->count();
  // Deleting the unit after it has been chosen makes the form's list stale before the save.
  db().Execute("Delete From KORAGREGAT Where TIP_VS = 'Ми-8Т' And CHERT_NOMER = '8АТ-1711-000'");
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList({"Выбранного агрегата больше нет в корвеле этого типа: его "
                                     "удалили или изменили. Списки обновлены, выберите агрегат "
                                     "снова."}));
  EXPECT_EQ(count("Select Count(*) From KOR_OTSL_RABOTY"), before);
  EXPECT_TRUE(form->IsEditing());
  // The lists are reloaded from the database: one entry fewer, nothing selected, while the other
  // typed fields keep their values.
  EXPECT_EQ(combo("cboName")->count(), units - 1);
  EXPECT_EQ(combo("cboName")->currentIndex(), -1);
  EXPECT_EQ(control<QLineEdit>("txtPunktRTO")->text(), "072.00.00");

  // A unit renamed meanwhile is stored as it is named now.
  boxes.clear();
  chooseObject("Гидроусилитель КАУ-30Б", "КАУ-30Б");
  // The rename happens after the choice, so the save must read the name from the table rather than
  // from the combo text.
  db().Execute("Update KORAGREGAT Set NAZVANIE = 'Гидроусилитель КАУ-30Б-1' Where TIP_VS = "
               "'Ми-8Т' And CHERT_NOMER = 'КАУ-30Б'");
  click("cmdOK");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(boxTexts(), QStringList());
  // A tracked unit's name is stored without the trailing newline that the fixed entries carry.
  EXPECT_EQ(lastWork().mid(0, 4),
            QStringList({"AGREGAT", "Гидроусилитель КАУ-30Б-1", "КАУ-30Б",
                         QString::number(idName("KORAGREGAT", "CHERT_NOMER = 'КАУ-30Б' And "
                                                              "TIP_VS = 'Ми-8Т'"))}));
}

TEST_F(KorOtslRabTest, DeleteAsksAndAWorkIsShownAsStored) {
  TfrmKorOtslRab* form = open();
  choose(form, "Ми-8Т");
  const int works0 = count("Select Count(*) From KOR_OTSL_RABOTY Where TIP_VS = 'Ми-8Т'");
  // The demo data holds three works for Ми-8Т; the lowest ID is the engine work.
  ASSERT_EQ(works0, 3);
  // The demo's engine work: the engine entry with its texts.
  selectRow(works(), count("Select Min(ID) From KOR_OTSL_RABOTY Where TIP_VS = 'Ми-8Т'"));
  EXPECT_EQ(combo("cboName")->currentText(), "Двигатель");
  EXPECT_EQ(combo("cboChertNom")->currentText(), "ТВ2-117А");
  EXPECT_EQ(operation()->toPlainText(), "Осмотр лопаток компрессора эндоскопом");
  EXPECT_EQ(shown("txtNarabotka"), "500");

  // The first answer declines the question, so the row count must stay at three.
  answers = {IDNO};
  click("cmdCancDel");
  EXPECT_EQ(boxTexts(), QStringList({"Вы уверены, что необходимо удалить эту операцию?"}));
  EXPECT_EQ(count("Select Count(*) From KOR_OTSL_RABOTY Where TIP_VS = 'Ми-8Т'"), 3);
  answers = {IDYES};
  click("cmdCancDel");
  EXPECT_EQ(count("Select Count(*) From KOR_OTSL_RABOTY Where TIP_VS = 'Ми-8Т'"), 2);
  // Two works remain, and with the two extra grid rows that makes four.
  EXPECT_EQ(works()->RowCount(), 4);
}
