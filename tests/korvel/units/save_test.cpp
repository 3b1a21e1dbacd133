// What a save of the airframe unit catalogue does beyond the row itself:
// the lives pushed into the installed units of that entry only (a refused
// push changes nothing), the copies in every other listed type, the entry
// numbers that never repeat (two windows, two users at once), the entry
// with the largest number that is never deleted.

#include "cataloguefixture.h"

#include "common/idname.h"
#include "common/moduleapplication.h"

#include <QSemaphore>
#include <QSet>

#include <thread>

namespace {

const QString kType = "Ми-8МТВ-1";

// The six life columns of the installed units the push writes.
QStringList livesOf(const QStringList& unit) {
  return {unit[12], unit[13], unit[14], unit[15], unit[43], unit[44]};
}

} // namespace

class PushTest : public CatalogueTest {
protected:
  // Every installed unit by key, every column as text.
  std::map<int, QStringList> installed() {
    // The rows are keyed by AGREGAT ID, so a snapshot taken before a save can be compared unit by
    // unit with one taken after it. Each row comes from stored() with every column as text, and a
    // NULL shows as "<NULL>".
    std::map<int, QStringList> units;
    for (const QString& id : column("Select ID From AGREGAT Order By ID"))
      units[id.toInt()] = stored("AGREGAT", id.toInt());
    return units;
  }
  // Column 20 of a stored KORAGREGAT row is the entry number that installed units carry in
  // AGREGAT.ID_NAME.
  int idName(int id) { return stored("KORAGREGAT", id)[20].toInt(); }
};

TEST_F(PushTest, AnEditedOlderEntrysLivesGoIntoItsOwnInstalledUnitsOnly) {
  openAt(kType);
  const int id = idOf(kType, "СТГ-3 2С");
  const int number = idName(id);
  // This is a precondition: the chosen entry must not hold the table's largest number, so the test
  // edits an older entry.
  ASSERT_LT(number, rows("Select Max(ID_NAME) From KORAGREGAT"));
  // A unit of another type with the same number is not this entry's.
  db().Execute("Insert Into AGREGAT (TIP_VS, ID_NAME, BORT_NOMER, ZAV_NOMER, RESURS_NAZN) "
               "Values ('Ан-2', ?, 'RA-00001', '777', 111)",
               {number});
  const std::map<int, QStringList> before = installed();
  // Only units of this type with this number are counted, so the Ан-2 unit inserted above is left
  // out. At least two are needed to show that the push reaches every such unit.
  const int mine =
      rows("Select Count(*) From AGREGAT Where TIP_VS = ? And ID_NAME = ?", {kType, number});
  ASSERT_GE(mine, 2);

  selectRow(units(), id);
  click("cmdEdit");
  type("txtFirstRemHour", "950");
  type("txtFirstRemYear", ""); // NULL goes down as NULL
  type("txtMegRemHour", "");
  type("txtMegRemYear", "0406");
  type("txtNaznHour", "4000");
  type("txtNaznYear", "1300");
  tick("chkResUp", true);
  // The queued answers go to the message boxes in order, and the first one answers the push
  // question with Yes.
  answers = {IDYES};
  click("cmdOK");
  // Two boxes are expected: the push question, then the confirmation after saving.
  ASSERT_EQ(boxes.size(), 2u) << boxTexts().join("|").toStdString();
  EXPECT_EQ(boxes[0].Text, "Действительно обновить ресуры всем агрегатам типа\rГенератор СТГ-3 "
                           "СТГ-3 2С, предназначенным для " +
                               kType + "?");
  EXPECT_EQ(boxes[0].Flags, MB_YESNO | MB_ICONQUESTION);
  // The question says which units Yes changes.
  EXPECT_TRUE(boxes[0].Details.contains(QString::number(mine))) << boxes[0].Details.toStdString();
  EXPECT_TRUE(boxes[0].Details.contains("RA-27061"));
  EXPECT_FALSE(boxes[0].Details.contains("RA-00001"));
  EXPECT_EQ(boxes[1].Text, "Выполнено.");
  // The push box is unticked after the save, so a later save pushes nothing unless it is ticked
  // again.
  EXPECT_FALSE(box("chkResUp")->isChecked());

  const std::map<int, QStringList> after = installed();
  int changed = 0;
  for (const auto& [unit, values] : after) {
    const QStringList& old = before.at(unit);
    // In an installed row, index 1 holds the type and index 2 the entry number.
    if (values[1] == kType && values[2].toInt() == number) {
      ++changed;
      // The typed values trace through to the expected text: hours 4000, years "1300" stored as
      // "13.00", an empty overhaul hours field stored as NULL, "0406" stored as "04.06",
      // first-overhaul hours 950 and an empty first-overhaul years field stored as NULL.
      EXPECT_EQ(livesOf(values), (QStringList{"4000", "13.00", "<NULL>", "04.06", "950", "<NULL>"}))
          << "unit " << unit;
      // Only the life columns may change; the first twelve columns of a pushed unit stay as they
      // were.
      EXPECT_EQ(values.mid(0, 12), old.mid(0, 12));
    } else {
      EXPECT_EQ(values, old) << "unit " << unit;
    }
  }
  // Every unit counted before the save must have been changed, with none missed.
  EXPECT_EQ(changed, mine);
}

TEST_F(PushTest, ARefusedPushChangesNoUnitAndSaysSoWhileTheEntryIsSaved) {
  // The wider system refuses a change of one of the units.
  db().Execute("CREATE EXCEPTION E_TEST_LOCKED 'Агрегат заблокирован'");
  // The trigger refuses any update of the unit with board number RA-25531. The assertion below
  // makes sure other matching units exist, so an unchanged table shows the push is all or nothing.
  db().Execute("CREATE TRIGGER AGREGAT_TEST_BU FOR AGREGAT BEFORE UPDATE AS BEGIN "
               "IF (OLD.BORT_NOMER = 'RA-25531') THEN EXCEPTION E_TEST_LOCKED; END");
  openAt(kType);
  const int id = idOf(kType, "8АТ-1711-000");
  const int number = idName(id);
  ASSERT_GE(rows("Select Count(*) From AGREGAT Where TIP_VS = ? And ID_NAME = ? And BORT_NOMER "
                 "<> 'RA-25531'",
                 {kType, number}),
            1);
  const std::map<int, QStringList> before = installed();

  selectRow(units(), id);
  click("cmdEdit");
  type("txtNaznHour", "7777");
  tick("chkResUp", true);
  answers = {IDYES};
  click("cmdOK");
  // Three boxes are expected: the question, an error box naming the refusal, and the confirmation
  // of the entry's own save.
  ASSERT_EQ(boxes.size(), 3u) << boxTexts().join("|").toStdString();
  EXPECT_EQ(boxes[1].Caption, "Ошибка!");
  EXPECT_TRUE(boxes[1].Text.contains("не обновлены"));
  EXPECT_TRUE(boxes[1].Details.contains("Агрегат заблокирован")) << boxes[1].Details.toStdString();
  EXPECT_EQ(boxes[2].Text, "Выполнено.");
  // The refusal is reported in a box and does not reach the error list.
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ(installed(), before);
  // The entry row itself is still saved: column 11 holds the typed assigned hours.
  EXPECT_EQ(stored("KORAGREGAT", id)[11], "7777");
  // A disabled OK button means the edit was closed and not left open.
  EXPECT_FALSE(button("cmdOK")->isEnabled());
}

TEST_F(PushTest, NoKeepsTheUnitsAndNothingIsAskedWithoutTheBox) {
  openAt(kType);
  const std::map<int, QStringList> before = installed();
  const int id = idOf(kType, "НШ-39М");
  selectRow(units(), id);
  click("cmdEdit");
  type("txtNaznHour", "4100");
  tick("chkResUp", true);
  // Answering No still saves the entry, so the question is followed by the confirmation box.
  answers = {IDNO};
  click("cmdOK");
  EXPECT_EQ(boxTexts().size(), 2);
  EXPECT_EQ(boxTexts().value(1), "Выполнено.");
  selectRow(units(), id);
  click("cmdEdit");
  type("txtNaznHour", "4200");
  // The boxes are cleared so that the check below sees only the second save. That save runs
  // without the push box ticked and must ask nothing.
  boxes.clear();
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  EXPECT_EQ(installed(), before);
}

// ---- copies in every other type ----

TEST_F(CatalogueTest, AnEntryForAllTypesIsCopiedOnceIntoEachListedTypeWithItsOwnNumber) {
  // Ан-2 has the unit already, with remarks of its own.
  db().Execute("Insert Into KORAGREGAT (TIP_VS, CHERT_NOMER, PRINADLEGNOST, KOL_VO, NAZVANIE, "
               "ID_NAME, PRIMECHANIE) Values ('Ан-2', 'МСРП-12-96', 0, 1, "
               "'Бортовой регистратор МСРП-12-96', 900, 'свой')");
  openAt("Ми-2");
  startMinimal("Бортовой регистратор МСРП-12-96", "МСРП-12-96");
  type("txtNaznYear", "1000");
  tick("chkAll", true);
  // The largest number is read before saving, so every copy's number can be checked against it.
  const int largest = rows("Select Max(ID_NAME) From KORAGREGAT");
  click("cmdOK");
  ASSERT_EQ(boxTexts(), QStringList());

  // A visible type is one whose name does not contain HIDE in any letter case.
  const QStringList visible = column("Select TIP_VS From TIPOVYE_DANNYE_VS Where Not "
                                     "Upper(TIP_VS) Like '%HIDE%' Order By ID");
  auto perType = [&] {
    std::map<QString, int> counts;
    for (const QString& type :
         column("Select TIP_VS From KORAGREGAT Where CHERT_NOMER = 'МСРП-12-96'"))
      ++counts[type];
    return counts;
  };
  std::map<QString, int> counts = perType();
  // There are exactly as many holder types as visible types. Ан-2, which already had the unit, is
  // counted once, so it received no second copy.
  EXPECT_EQ(counts.size(), size_t(visible.size()));
  for (const QString& type : visible)
    EXPECT_EQ(counts[type], 1) << type.toStdString();
  EXPECT_EQ(counts.count("Ми-6 (hide)"), 0u);
  // Each copy has its own new number, and the saved entry's values.
  const QStringList numbers = column(
      "Select ID_NAME From KORAGREGAT Where CHERT_NOMER = 'МСРП-12-96' And TIP_VS <> 'Ан-2'");
  // The set drops duplicates, so equal sizes mean no two copies share a number.
  EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size());
  for (const QString& n : numbers)
    EXPECT_GT(n.toInt(), largest);
  // The "1000" typed into the years field is stored in column 12 of each copy as "10.00".
  EXPECT_EQ(entry("Ансат", "МСРП-12-96")[12], "10.00");
  EXPECT_EQ(entry("Ансат", "МСРП-12-96")[17], "Гидросистема");
  // The existing Ан-2 entry keeps its own remarks (column 33) and is not overwritten.
  EXPECT_EQ(entry("Ан-2", "МСРП-12-96")[33], "свой");

  // Saved again: no second copy anywhere.
  selectRow(units(), idOf("Ми-2", "МСРП-12-96"));
  click("cmdEdit");
  control<QPlainTextEdit>("memRemarca")->setPlainText("проверено");
  click("cmdOK");
  EXPECT_EQ(perType(), counts);
  // After the second save the Ансат copy's remarks are still NULL, so the remark typed in Ми-2 is
  // not carried into the copy.
  EXPECT_EQ(entry("Ансат", "МСРП-12-96")[33], "<NULL>");
}

// ---- entry numbers ----

TEST_F(CatalogueTest, TwoWindowsAddingAtTheSameTimeGetDifferentNumbers) {
  openAt(kType);
  // The first window is held through QPointer, so the test can check that it is active again
  // later.
  QPointer<TForm> first = activeForm();
  startMinimal("Клапан обратный КО-1", "КО-1");
  korvel::TfrmKorAgregat* second = openAt("Ан-2");
  ASSERT_NE(second, first);
  startMinimal("Клапан обратный КО-2", "КО-2");
  click("cmdOK");
  // The first MDI window is brought back to the front, so the next OK click goes to the first
  // form.
  mainForm->MdiArea()->setActiveSubWindow(mainForm->MdiArea()->subWindowList().first());
  QApplication::processEvents();
  ASSERT_EQ(activeForm(), first);
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  const int a = entry(kType, "КО-1")[20].toInt();
  const int b = entry("Ан-2", "КО-2")[20].toInt();
  EXPECT_NE(a, b);
  // The two numbers differ, and the larger one is now the table maximum.
  EXPECT_EQ(std::max(a, b), rows("Select Max(ID_NAME) From KORAGREGAT"));
}

// Another user's save holds the next number, uncommitted, while this one
// saves: the unique constraint refuses the number once the other commits,
// and the save takes the next one in a new transaction.
TEST_F(CatalogueTest, AUserAddingAtTheSameMomentMakesTheSaveTakeTheNextNumber) {
  openAt(kType);
  startMinimal("Клапан обратный КО-3", "КО-3");
  const int largest = rows("Select Max(ID_NAME) From KORAGREGAT");
  QSemaphore inserted;
  // The other thread uses its own connection. It inserts largest + 1 in an open transaction,
  // signals, then commits 700 ms later. The catch block also signals, so the main thread never
  // waits forever if the connection fails.
  std::thread other([&] {
    try {
      TADOConnection conn;
      conn.SetConnectionString("User ID=SYSDBA;Location=" + basePath);
      conn.SetConnected(true);
      conn.BeginTrans();
      conn.Execute("Insert Into KORAGREGAT (TIP_VS, CHERT_NOMER, PRINADLEGNOST, NAZVANIE, ID_NAME) "
                   "Values ('Ан-2', 'КО-4', 0, 'Клапан обратный КО-4', ?)",
                   {largest + 1});
      inserted.release();
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      conn.CommitTrans();
    } catch (...) {
      inserted.release();
    }
  });
  // The main thread waits until the uncommitted row exists, so the save below runs into it.
  inserted.acquire();
  click("cmdOK");
  other.join();
  EXPECT_EQ(boxTexts(), QStringList());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(entry("Ан-2", "КО-4")[20].toInt(), largest + 1);
  // The other user keeps largest + 1, and this save ends up with the next number.
  EXPECT_EQ(entry(kType, "КО-3")[20].toInt(), largest + 2);
  EXPECT_FALSE(button("cmdOK")->isEnabled());
}

// ---- delete ----

TEST_F(CatalogueTest, TheEntryWithTheLargestNumberOfTheWholeTableIsNeverDeleted) {
  openAt("Як-40");
  const int largest = rows("Select Max(ID_NAME) From KORAGREGAT");
  const int keep = rows("Select ID From KORAGREGAT Where ID_NAME = ?", {largest});
  // This is a precondition: the row with the table's largest number belongs to the type opened
  // here.
  ASSERT_EQ(stored("KORAGREGAT", keep)[1], "Як-40");
  selectRow(units(), keep);
  click("cmdCancDel");
  EXPECT_EQ(boxTexts(), QStringList{"Этот агрегат удалить нельзя."});
  // Refusing the delete shows only an information box, with no question.
  EXPECT_EQ(boxes[0].Flags, MB_ICONINFORMATION);
  // The stored row still has all 34 columns, so the entry was not deleted.
  EXPECT_EQ(stored("KORAGREGAT", keep).size(), 34);

  // An engine unit of another type takes a larger number: now it may go.
  db().Execute("Insert Into KORAGREGAT (TIP_VS, CHERT_NOMER, PRINADLEGNOST, NAZVANIE, ID_NAME) "
               "Values ('Ми-8Т', 'ТВ-1', 1, 'Датчик двигателя', ?)",
               {largest + 1});
  boxes.clear();
  // Answering No first shows that the question alone deletes nothing.
  answers = {IDNO};
  selectRow(units(), keep);
  click("cmdCancDel");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].Text.startsWith("Вы уверены, что необходимо удалить\r"));
  EXPECT_EQ(stored("KORAGREGAT", keep).size(), 34);
  answers = {IDYES};
  selectRow(units(), keep);
  click("cmdCancDel");
  EXPECT_TRUE(stored("KORAGREGAT", keep).isEmpty());
  // Grid column 11 holds the key, and -1 means the deleted row is gone from the grid.
  EXPECT_EQ(units()->FindInColumn(11, QString::number(keep)), -1);
  // After the delete, the grid selection is on the form's current entry.
  EXPECT_EQ(selectedKey(units()), pointer<korvel::TfrmKorAgregat>("_frmKorAgregat")->CurrentId());
}

class EmptyCatalogueTest : public CatalogueTest {
protected:
  // The test database starts from the empty template, with no types and no entries.
  korvel::test::Template DatabaseTemplate() const override { return korvel::test::Template::Empty; }
};

TEST_F(EmptyCatalogueTest, NumbersStartAtOneAndNothingIsTheLargestOfAnEmptyTable) {
  korvel::SwapApplication(app.get());
  TADOConnection conn;
  conn.SetConnectionString("User ID=SYSDBA;Location=" + basePath);
  conn.SetConnected(true);
  korvel::TIdName numbers(conn, "KORAGREGAT", "UQ_KORAGREGAT_ID_NAME");
  // In an empty table the largest number is 0, and neither 0 nor a null value counts as the
  // largest.
  EXPECT_EQ(numbers.Largest(), 0);
  EXPECT_FALSE(numbers.IsLargest(0));
  EXPECT_FALSE(numbers.IsLargest(QVariant()));
  // Next hands out 1 and then 2 without writing anything. After Forget it starts again from 1.
  EXPECT_EQ(numbers.Next(), 1);
  EXPECT_EQ(numbers.Next(), 2);
  numbers.Forget();
  EXPECT_EQ(numbers.Next(), 1);

  db().Execute("Insert Into TIPOVYE_DANNYE_VS (TIP_VS) Values ('Ми-8Т')");
  openAt("Ми-8Т");
  // Nothing to delete in an empty type.
  click("cmdCancDel");
  EXPECT_EQ(boxTexts(), QStringList());
  startMinimal();
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  // The first entry saved into the empty table gets number 1.
  EXPECT_EQ(entry("Ми-8Т", "ДД-10-001")[20], "1");
}
