// The engine and APU unit catalogues keep an entry alike in every aircraft
// type whose engine (APU) is of one of the type's models: added, it goes as
// a copy with its own number into each such type that lacks it; changed,
// its copies change with it, found as it was before the change. Hidden
// types get nothing; the entry and its copies are saved together or not at
// all.

#include "cataloguefixture.h"

#include <QSet>

namespace {

const QString kType = "Ми-8МТВ-1"; // engine ТВ3-117ВМ, APU АИ-9В

// Every column of a row but the key, the type and the entry number.
QStringList sharedPart(QStringList row, int type, int idName) {
  if (row.isEmpty())
    return row;
  row.removeAt(idName);
  row.removeAt(type);
  row.removeAt(0);
  return row;
}

} // namespace

class SharingTest : public CatalogueTest {
protected:
  // The types holding an entry of this drawing number and belonging, each
  // with how many it holds.
  std::map<QString, int> holders(const QString& table, const QString& drawing, int belonging) {
    std::map<QString, int> counts;
    TADODataSet ds;
    ds.SetConnection(&db());
    ds.Open("Select TIP_VS From " + table + " Where CHERT_NOMER = ? And PRINADLEGNOST = ?",
            {drawing, belonging});
    for (ds.First(); !ds.Eof(); ds.Next())
      ++counts[ds.Fields(0).AsString()];
    return counts;
  }
  int entryId(const QString& table, const QString& type, const QString& drawing, int belonging) {
    return rows("Select Max(ID) From " + table +
                    " Where TIP_VS = ? And CHERT_NOMER = ? And PRINADLEGNOST = ?",
                {type, drawing, belonging});
  }
  void engine(const QString& type, const QString& model) {
    db().Execute("Insert Into KORDVIG (TIP_VS, NAZVANIE_DVIGATELIA, MEGREM_CHAS) Values (?, ?, 1)",
                 {type, model});
  }
  void engineUnit(const QString& type, const QString& name, const QString& drawing, int belonging,
                  const QString& remarks) {
    const int number = rows("Select Max(ID_NAME) From KORAGREGAT") + 1;
    db().Execute("Insert Into KORAGREGAT (TIP_VS, CHERT_NOMER, PRINADLEGNOST, KOL_VO, NAZVANIE, "
                 "RESURS_NAZN, ID_NAME, PRIMECHANIE) Values (?, ?, ?, 1, ?, 100, ?, ?)",
                 {type, drawing, belonging, name, number, remarks});
  }
};

TEST_F(SharingTest, AnEngineUnitAddedGoesOnceIntoEachTypeWithAnEngineOfTheSameModel) {
  // Ка-32А is given the model twice, the window's own type a second engine
  // of it too; the hidden types have the model but get nothing.
  engine("Ка-32А", "ТВ3-117ВМ");
  engine("Ка-32А", "ТВ3-117ВМ");
  engine(kType, "ТВ3-117ВМ");
  engine("Ми-6 (hide)", "ТВ3-117ВМ");
  engine("Ми-8 HIDE", "ТВ3-117ВМ");
  // Ми-171 holds the unit already; an airframe unit of the same name in
  // Ка-32А is another unit.
  engineUnit("Ми-171", "Датчик вибрации ИВ-500Е", "ИВ-500Е", 1, "свой");
  engineUnit("Ка-32А", "Датчик вибрации ИВ-500Е", "ИВ-500Е", 0, "планер");
  const QStringList ownBefore = stored("KORAGREGAT", entryId("KORAGREGAT", "Ми-171", "ИВ-500Е", 1));
  const int largest = rows("Select Max(ID_NAME) From KORAGREGAT");

  openEnginesAt(kType);
  startMinimal("Датчик вибрации ИВ-500Е", "ИВ-500Е");
  pick("cboChasPosCaledar", "Циклы");
  type("txtNaznHour", "9000");
  type("txtNaznYear", "1500");
  click("cmdOK");
  ASSERT_EQ(boxTexts(), QStringList());
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();

  EXPECT_EQ(holders("KORAGREGAT", "ИВ-500Е", 1),
            (std::map<QString, int>{{kType, 1}, {"Ми-171", 1}, {"Ка-32А", 1}}));
  EXPECT_EQ(stored("KORAGREGAT", entryId("KORAGREGAT", "Ми-171", "ИВ-500Е", 1)), ownBefore);
  EXPECT_EQ(holders("KORAGREGAT", "ИВ-500Е", 0), (std::map<QString, int>{{"Ка-32А", 1}}));

  const QStringList saved = stored("KORAGREGAT", entryId("KORAGREGAT", kType, "ИВ-500Е", 1));
  const QStringList copy = stored("KORAGREGAT", entryId("KORAGREGAT", "Ка-32А", "ИВ-500Е", 1));
  ASSERT_EQ(saved.size(), 34);
  EXPECT_EQ(saved[4], "1"); // cycles
  EXPECT_EQ(saved[11], "9000");
  EXPECT_EQ(saved[31], "0");
  EXPECT_EQ(sharedPart(copy, 1, 20), sharedPart(saved, 1, 20));
  EXPECT_EQ(saved[20].toInt(), largest + 1);
  EXPECT_EQ(copy[20].toInt(), largest + 2);
}

TEST_F(SharingTest, AnAPUUnitAddedGoesIntoTheTypesWithAnAPUOfTheSameModelWithNumbersOfItsTable) {
  db().Execute("Insert Into KORVSU (TIP_VS, NAZVANIE, NAZN_ZAPUSK, MEGREM_ZAPUSK) "
               "Values ('Ми-6 (hide)', 'АИ-9В', 1, 1)");
  const int largest = rows("Select Max(ID_NAME) From KOR_AGR_VSU");
  openApuAt("Ми-8Т");
  click("cmdAdd");
  type("txtName", "Датчик оборотов ДТЭ-5Т");
  type("txtChertNom", "ДТЭ-5Т");
  pick("cboTipOborud", "АиРЭО");
  type("txtMaxCol", "1");
  type("txtNaznZapusk", "9000");
  click("cmdOK");
  ASSERT_EQ(boxTexts(), QStringList());
  // АИ-9В: not the Як-40's АИ-9, not the hidden Ми-6.
  EXPECT_EQ(holders("KOR_AGR_VSU", "ДТЭ-5Т", 2),
            (std::map<QString, int>{{"Ми-8Т", 1}, {kType, 1}, {"Ми-171", 1}, {"Ка-32А", 1}}));
  QSet<int> numbers;
  for (const QString& n : column("Select ID_NAME From KOR_AGR_VSU Where CHERT_NOMER = 'ДТЭ-5Т'"))
    numbers.insert(n.toInt());
  EXPECT_EQ(numbers, (QSet<int>{largest + 1, largest + 2, largest + 3, largest + 4}));
  const QStringList saved = stored("KOR_AGR_VSU", entryId("KOR_AGR_VSU", "Ми-8Т", "ДТЭ-5Т", 2));
  EXPECT_EQ(saved[20], "9000");
  EXPECT_EQ(sharedPart(stored("KOR_AGR_VSU", entryId("KOR_AGR_VSU", "Ка-32А", "ДТЭ-5Т", 2)), 1, 4),
            sharedPart(saved, 1, 4));
}

// The copies are found by the name and drawing number the entry had: a
// rename takes them along and leaves alone a unit that already had the new
// name; types that do not share the model, hidden types and the airframe
// units are not touched.
TEST_F(SharingTest, AnEditChangesTheCopiesItHadBeforeAndNothingElse) {
  engine("Ми-6 (hide)", "ТВ3-117ВМ");
  engine("Ми-171", "ТВ3-117ВМ"); // twice now
  engineUnit("Ми-6 (hide)", "Насос-регулятор НР-3ВМ", "НР-3ВМ", 1, "скрытый");
  engineUnit("Ми-171", "Насос-регулятор НР-3ВМ-Д", "НР-3ВМ-Д", 1, "другой");
  engineUnit(kType, "Насос-регулятор НР-3ВМ", "НР-3ВМ", 0, "планер");
  const int copy = entryId("KORAGREGAT", "Ми-171", "НР-3ВМ", 1);
  const QStringList copyBefore = stored("KORAGREGAT", copy);
  std::map<int, QStringList> untouched;
  for (const int id :
       {entryId("KORAGREGAT", "Ми-8Т", "НР-3ВМ", 1),
        entryId("KORAGREGAT", "Ми-6 (hide)", "НР-3ВМ", 1),
        entryId("KORAGREGAT", "Ми-171", "НР-3ВМ-Д", 1), entryId("KORAGREGAT", kType, "НР-3ВМ", 0),
        entryId("KORAGREGAT", "Ми-171", "ГТ-40ПЧ6", 1)})
    untouched[id] = stored("KORAGREGAT", id);
  ASSERT_EQ(untouched.size(), 5u);

  openEnginesAt(kType);
  const int id = entryId("KORAGREGAT", kType, "НР-3ВМ", 1);
  selectRow(units(), id);
  click("cmdEdit");
  type("txtName", "Насос-регулятор НР-3ВМ-Д");
  type("txtChertNom", "НР-3ВМ-Д");
  type("txtNaznHour", "7000");
  type("txtMegRemYear", "0406");
  control<QPlainTextEdit>("memRemarca")->setPlainText("после доработки");
  click("cmdOK");
  ASSERT_EQ(boxTexts(), QStringList());
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();

  const QStringList saved = stored("KORAGREGAT", id);
  EXPECT_EQ(saved[14], "Насос-регулятор НР-3ВМ-Д");
  const QStringList after = stored("KORAGREGAT", copy);
  EXPECT_EQ(sharedPart(after, 1, 20), sharedPart(saved, 1, 20));
  EXPECT_EQ(after[1], "Ми-171");
  EXPECT_EQ(after[20], copyBefore[20]);
  for (const auto& [other, values] : untouched)
    EXPECT_EQ(stored("KORAGREGAT", other), values) << "entry " << other;

  // Changed again: the copy is found under the new name now, and no longer
  // under the old one.
  engineUnit("Ми-171", "Насос-регулятор НР-3ВМ", "НР-3ВМ", 1, "новый");
  const int newcomer = rows("Select Max(ID) From KORAGREGAT");
  const QStringList newcomerBefore = stored("KORAGREGAT", newcomer);
  selectRow(units(), id);
  click("cmdEdit");
  type("txtNaznHour", "7500");
  click("cmdOK");
  EXPECT_EQ(stored("KORAGREGAT", copy)[11], "7500");
  EXPECT_EQ(stored("KORAGREGAT", newcomer), newcomerBefore);
}

// A copy the database refuses takes the entry with it: nothing is saved,
// the number is not used up, the edit stays on screen.
TEST_F(SharingTest, ACopyRefusedLeavesNothingSaved) {
  db().Execute("CREATE EXCEPTION E_TEST_COPY 'Копия запрещена'");
  db().Execute("CREATE TRIGGER KORAGREGAT_TEST_BI FOR KORAGREGAT BEFORE INSERT AS BEGIN "
               "IF (NEW.TIP_VS = 'Ми-171' AND NEW.CHERT_NOMER = 'ИД-8') THEN "
               "EXCEPTION E_TEST_COPY; END");
  const int entries = rows("Select Count(*) From KORAGREGAT");
  const int largest = rows("Select Max(ID_NAME) From KORAGREGAT");
  openEnginesAt(kType);
  startMinimal("Датчик давления масла ИД-8", "ИД-8");
  click("cmdOK");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("Копия запрещена")) << errors[0].toStdString();
  EXPECT_EQ(rows("Select Count(*) From KORAGREGAT"), entries);
  EXPECT_TRUE(button("cmdOK")->isEnabled());
  EXPECT_EQ(edit("txtName")->text(), "Датчик давления масла ИД-8");

  errors.clear();
  type("txtChertNom", "ИД-8М");
  click("cmdOK");
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(holders("KORAGREGAT", "ИД-8М", 1), (std::map<QString, int>{{kType, 1}, {"Ми-171", 1}}));
  EXPECT_EQ(stored("KORAGREGAT", entryId("KORAGREGAT", kType, "ИД-8М", 1))[20].toInt(),
            largest + 1);
}
