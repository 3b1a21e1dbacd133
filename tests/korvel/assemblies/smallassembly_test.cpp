// The books shared across types: an entry fitted to all types is copied
// once into every listed type that lacks it (a number of its own where the
// book numbers its entries), the types that have it only get the mark, a
// failure on any type leaves nothing behind; the ZCU book's quantity, its
// delete guard and its column layout reset.

#include "smallbookfixture.h"

#include "ini/inifile.h"

#include <QSet>

namespace {

constexpr const char* kZcuLoader = "_LoadKorZCUFrm";
constexpr const char* kZcuPointer = "_frmKorZCU";

} // namespace

class ZcuTest : public SmallBookTest {
protected:
  korvel::TTipVSForm* openZcu(const QString& type) {
    korvel::TTipVSForm* form = open(kZcuLoader, kZcuPointer);
    choose(form, type);
    return form;
  }
  TAdvStringGrid* units() const { return grid("GridKorZCU"); }
  void startUnit(const QString& drawing, const QString& quantity = "2") {
    click("cmdAdd");
    type("txtName", "Гидроусилитель");
    type("txtChertNum", drawing);
    type("txtMaxCol", quantity);
    type("txtNaznChas", "6000");
    type("txtNaznLet", "2000");
  }
};

TEST_F(ZcuTest, AUnitForAllTypesIsCopiedOnceIntoEachListedTypeAndMarksTheUnitsTheyHave) {
  // КАУ-30Б is on the Ми-8Т and the Ми-171 already, not fitted to all.
  const int largest = count("Select Max(ID_NAME) From KOR_ZCU");
  const QStringList mi171 = rowOf("KOR_ZCU", "CHERT_NOMER", "Ми-171", "КАУ-30Б");
  openZcu("Ка-32А");
  startUnit("КАУ-30Б", "0");
  tick("chkAll", true);
  click("cmdOK");
  ASSERT_EQ(boxTexts(), QStringList());
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();

  const QStringList visible = visibleTypes();
  std::map<QString, int> counts = perType("KOR_ZCU", "CHERT_NOMER", "КАУ-30Б");
  EXPECT_EQ(counts.size(), size_t(visible.size()));
  for (const QString& type : visible)
    EXPECT_EQ(counts[type], 1) << type.toStdString();
  EXPECT_EQ(counts.count("Ми-6 (hide)"), 0u);

  // The saved unit: no piece read as one, shown so.
  const QStringList saved = rowOf("KOR_ZCU", "CHERT_NOMER", "Ка-32А", "КАУ-30Б");
  EXPECT_EQ(saved[6], "1");
  EXPECT_EQ(saved[7].toInt(), largest + 1);
  EXPECT_EQ(shown("txtMaxCol"), "1");
  EXPECT_EQ(selectedKey(units()), saved[0].toInt());
  // The copies: the saved values, each with a number of its own.
  const QStringList numbers = columnOf(
      "Select ID_NAME From KOR_ZCU Where CHERT_NOMER = ? And ID_NAME > ?", {"КАУ-30Б", largest});
  EXPECT_EQ(numbers.size(), visible.size() - 2);
  EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size());
  const QStringList copy = rowOf("KOR_ZCU", "CHERT_NOMER", "Ан-2", "КАУ-30Б");
  EXPECT_EQ(copy.mid(2, 5), saved.mid(2, 5));
  EXPECT_EQ(copy[8], "1");
  // The units the types had keep their values and are marked.
  QStringList marked = mi171;
  marked[8] = "1";
  EXPECT_EQ(rowOf("KOR_ZCU", "CHERT_NOMER", "Ми-171", "КАУ-30Б"), marked);
  EXPECT_EQ(rowOf("KOR_ZCU", "CHERT_NOMER", "Ми-8Т", "КАУ-30Б")[8], "1");

  // Saved again with other lives: no second copy, the copies unchanged.
  click("cmdEdit");
  type("txtNaznChas", "7000");
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  EXPECT_EQ(perType("KOR_ZCU", "CHERT_NOMER", "КАУ-30Б"), counts);
  EXPECT_EQ(rowOf("KOR_ZCU", "CHERT_NOMER", "Ан-2", "КАУ-30Б"), copy);
  EXPECT_EQ(rowOf("KOR_ZCU", "CHERT_NOMER", "Ка-32А", "КАУ-30Б")[4], "7000");
}

TEST_F(ZcuTest, AUnitNotForAllTypesStaysInItsType) {
  openZcu("Ми-2");
  startUnit("КАУ-115");
  click("cmdOK");
  EXPECT_EQ(perType("KOR_ZCU", "CHERT_NOMER", "КАУ-115"), (std::map<QString, int>{{"Ми-2", 1}}));
  EXPECT_EQ(rowOf("KOR_ZCU", "CHERT_NOMER", "Ми-2", "КАУ-115")[8], "0");
}

// One type refuses its copy: the unit, every copy and every mark go back;
// the user is told and may try again.
TEST_F(ZcuTest, AFailureOnOneTypeLeavesNothingBehind) {
  db().Execute("CREATE EXCEPTION E_TEST_REFUSED 'Тип не принимает копий'");
  db().Execute("CREATE TRIGGER TEST_REFUSE FOR KOR_ZCU BEFORE INSERT AS BEGIN "
               "IF (NEW.TIP_VS = 'Як-40') THEN EXCEPTION E_TEST_REFUSED; END");
  const int rows = count("Select Count(*) From KOR_ZCU");
  const int largest = count("Select Max(ID_NAME) From KOR_ZCU");
  openZcu("Ка-32А");
  startUnit("КАУ-30Б");
  tick("chkAll", true);
  click("cmdOK");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("Тип не принимает копий")) << errors[0].toStdString();
  EXPECT_EQ(count("Select Count(*) From KOR_ZCU"), rows);
  EXPECT_EQ(count("Select Max(ID_NAME) From KOR_ZCU"), largest);
  EXPECT_EQ(count("Select Count(*) From KOR_ZCU Where CHERT_NOMER = 'КАУ-30Б' And VSE_TIPY = 1"),
            0);
  // Still editing, with what was typed.
  EXPECT_TRUE(button("cmdOK")->isEnabled());
  EXPECT_EQ(shown("txtChertNum"), "КАУ-30Б");

  // Not for all types, the unit is saved with the next number.
  tick("chkAll", false);
  click("cmdOK");
  EXPECT_EQ(errors.size(), 1);
  EXPECT_EQ(count("Select Count(*) From KOR_ZCU"), rows + 1);
  EXPECT_EQ(rowOf("KOR_ZCU", "CHERT_NOMER", "Ка-32А", "КАУ-30Б")[7].toInt(), largest + 1);
}

TEST_F(ZcuTest, TheUnitWithTheLargestNumberIsNeverDeletedAndOthersGoAfterTheQuestion) {
  korvel::TTipVSForm* form = openZcu("Ка-32А");
  const int largest = count("Select Max(ID_NAME) From KOR_ZCU");
  const int keep = count("Select ID From KOR_ZCU Where ID_NAME = ?", {largest});
  selectRow(units(), keep);
  click("cmdCancDel");
  EXPECT_EQ(boxTexts(), QStringList{"Этот агрегат удалить нельзя."});
  EXPECT_EQ(boxes[0].Flags, MB_ICONINFORMATION);
  EXPECT_EQ(stored("KOR_ZCU", keep).size(), 13);

  // On another type: asked first; No keeps the unit, Yes deletes it and
  // leaves its namesakes in other types.
  choose(form, "Ми-8Т");
  const int gone =
      count("Select ID From KOR_ZCU Where TIP_VS = 'Ми-8Т' And CHERT_NOMER = 'КАУ-30Б'");
  boxes.clear();
  answers = {IDNO};
  selectRow(units(), gone);
  click("cmdCancDel");
  EXPECT_EQ(boxTexts(), QStringList{"Вы уверены, что необходимо удалить\rКАУ-30Б Гидроусилитель?"});
  EXPECT_EQ(boxes[0].Flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(stored("KOR_ZCU", gone).size(), 13);
  answers = {IDYES};
  selectRow(units(), gone);
  click("cmdCancDel");
  EXPECT_TRUE(stored("KOR_ZCU", gone).isEmpty());
  EXPECT_EQ(units()->FindInColumn(units()->ColCount() - 1, QString::number(gone)), -1);
  EXPECT_EQ(perType("KOR_ZCU", "CHERT_NOMER", "КАУ-30Б")["Ми-171"], 1);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

TEST_F(ZcuTest, DeleteOnATypeWithoutUnitsDoesNothing) {
  openZcu("Ми-2");
  ASSERT_EQ(units()->RowCount(), 2);
  click("cmdCancDel");
  EXPECT_EQ(boxTexts(), QStringList());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

// The first opening on an installation puts the column layout back to its
// defaults once; what the user changes later stays.
TEST_F(ZcuTest, TheColumnLayoutIsResetOnceOnAFreshInstallation) {
  {
    TIniFile settings(iniFile());
    settings.WriteBool("frmKorZCU", "r2", false);
  }
  openZcu("Ми-8Т");
  EXPECT_FALSE(units()->IsHiddenColumn(2));
  EXPECT_EQ(units()->Cells(2, 0), "Чертежный\rномер");
  {
    TIniFile settings(iniFile());
    EXPECT_FALSE(settings.ReadBool("frmKorZCU", "GRID_RESET", true));
    EXPECT_TRUE(settings.ReadBool("frmKorZCU", "r2", false));
    settings.WriteBool("frmKorZCU", "r2", false);
  }
  activeForm()->Close();
  processDeletes();
  openZcu("Ми-8Т");
  TIniFile settings(iniFile());
  EXPECT_FALSE(settings.ReadBool("frmKorZCU", "r2", true));
}

class EmptyZcuTest : public ZcuTest {
protected:
  korvel::test::Template DatabaseTemplate() const override { return korvel::test::Template::Empty; }
};

TEST_F(EmptyZcuTest, TheFirstUnitOfAnEmptyTableIsNumberOne) {
  db().Execute("Insert Into TIPOVYE_DANNYE_VS (TIP_VS, KOD_VS) Values ('Ми-8Т', 1)");
  db().Execute("Insert Into TIPOVYE_DANNYE_VS (TIP_VS, KOD_VS) Values ('Ми-2', 1)");
  openZcu("Ми-8Т");
  click("cmdCancDel");
  EXPECT_EQ(boxTexts(), QStringList());
  startUnit("КАУ-30Б");
  tick("chkAll", true);
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  EXPECT_EQ(rowOf("KOR_ZCU", "CHERT_NOMER", "Ми-8Т", "КАУ-30Б")[7], "1");
  EXPECT_EQ(rowOf("KOR_ZCU", "CHERT_NOMER", "Ми-2", "КАУ-30Б")[7], "2");
}

// The winch and the sling number nothing: a copy takes only the other type,
// and a winch the other type has is only marked.
TEST_F(SmallBookTest, AWinchForAllTypesIsCopiedWithoutNumbersAndMarksTheOnesTypesHave) {
  db().Execute("Insert Into KOR_LEBEDKA (TIP_VS, CHERT_NOMER_LEBEDKA, NAZVANIE_TROSA, NAZN_CHAS, "
               "TROS_CIKL_LUDI, TROS_CIKL_GRUZY, VSE_TIPY) Values ('Ми-2', 'ЛПГ-300', 'свой "
               "трос', 1000, 1, 2, 0)");
  korvel::TTipVSForm* form = open("_LoadKorLebedkaFrm", "_frmKorLebedka");
  choose(form, "Ка-32А");
  const int id = count("Select ID From KOR_LEBEDKA Where TIP_VS = 'Ка-32А' And "
                       "CHERT_NOMER_LEBEDKA = 'ЛПГ-300'");
  selectRow(grid("GridKorLebedka"), id);
  click("cmdEdit");
  // A changed winch keeps its names editable.
  EXPECT_TRUE(edit("txtNameLebedka")->isEnabled());
  EXPECT_EQ(form->focusWidget(), edit("txtNameLebedka"));
  tick("chkAll", true);
  click("cmdOK");
  ASSERT_EQ(boxTexts(), QStringList());
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  const QStringList visible = visibleTypes();
  std::map<QString, int> counts = perType("KOR_LEBEDKA", "CHERT_NOMER_LEBEDKA", "ЛПГ-300");
  EXPECT_EQ(counts.size(), size_t(visible.size()));
  EXPECT_EQ(counts.count("Ми-6 (hide)"), 0u);
  const QStringList saved = stored("KOR_LEBEDKA", id);
  const QStringList copy = rowOf("KOR_LEBEDKA", "CHERT_NOMER_LEBEDKA", "Ан-26", "ЛПГ-300");
  EXPECT_EQ(copy.mid(2), saved.mid(2));
  const QStringList own = rowOf("KOR_LEBEDKA", "CHERT_NOMER_LEBEDKA", "Ми-2", "ЛПГ-300");
  EXPECT_EQ(own[3], "свой трос");
  EXPECT_EQ(own[12], "1");
}
