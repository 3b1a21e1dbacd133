// The hoses: a drawing number once per type, the lives the accounting kind
// keeps, the systems of every type offered, the places kept as a list, and
// the copies into other types with numbers of their own.

#include "smallbookfixture.h"

#include <QSet>

class HoseTest : public SmallBookTest {
protected:
  korvel::TTipVSForm* openHoses(const QString& type) {
    korvel::TTipVSForm* form = open("_LoadKorShlangFrm", "_frmKorShlang");
    choose(form, type);
    return form;
  }
  TAdvStringGrid* hoses() const { return grid("GridKorShlang"); }
  // Fills a complete hose for the drawing number, with both lives typed whatever kind is chosen
  // later; tests override single fields before OK. The calendar life "0800" goes into mask
  // positions and is stored as "08.00".
  void startHose(const QString& drawing) {
    click("cmdAdd");
    type("txtName", drawing);
    enter("cboSystem", "Гидросистема");
    type("txtMaxCol", "2");
    enter("cboVidUcheta", "Учет календарной и почасовой наработки");
    type("txtSrokSl", "0800");
    type("txtResurs", "3000");
  }
  // Counts the rows of every type. A refused save therefore shows as an unchanged total, and each
  // accepted new row raises it by one.
  int rows() { return count("Select Count(*) From KORSHLANG"); }
};

TEST_F(HoseTest, ADrawingNumberIsRefusedTwiceInItsTypeAndTakenInAnother) {
  openHoses("Ми-8Т");
  const int before = rows();
  startHose("8АТ-9100-00");
  // Ми-8Т already holds 8АТ-9100-00, so OK is refused with a warning box. Focus returns to the
  // name edit, OK stays enabled so the number can be corrected, and no row is written.
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList{"Шланг, черт.номер 8АТ-9100-00 уже есть в базе."});
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].Caption, "Внимание!");
  EXPECT_EQ(boxes[0].Flags, MB_ICONWARNING);
  EXPECT_EQ(activeForm()->focusWidget(), edit("txtName"));
  EXPECT_TRUE(button("cmdOK")->isEnabled());
  EXPECT_EQ(rows(), before);
  click("cmdCancDel");

  // Another hose of the type may not take the number either; the hose
  // itself keeps it when changed.
  const int other = count("Select ID From KORSHLANG Where TIP_VS = 'Ми-8Т' And "
                          "CHERT_NOMER = '8АТ-6101-40'");
  const int same = count("Select ID From KORSHLANG Where TIP_VS = 'Ми-8Т' And "
                         "CHERT_NOMER = '8АТ-9100-00'");
  boxes.clear();
  // Renaming the other hose to the taken number meets the same warning as adding it.
  selectRow(hoses(), other);
  click("cmdEdit");
  type("txtName", "8АТ-9100-00");
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList{"Шланг, черт.номер 8АТ-9100-00 уже есть в базе."});
  click("cmdCancDel");
  boxes.clear();
  // Editing the hose that already carries the number passes, so the duplicate check leaves the
  // edited row itself out; its position 5 takes the new value 3.
  selectRow(hoses(), same);
  click("cmdEdit");
  type("txtMaxCol", "3");
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  EXPECT_EQ(stored("KORSHLANG", same)[5], "3");

  // The same number on another type.
  choose(pointer<korvel::TTipVSForm>("_frmKorShlang"), "Ан-2");
  startHose("8АТ-9100-00");
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  EXPECT_EQ(rows(), before + 1);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

// The database refuses a second row of a type with the same number too,
// whoever writes it.
TEST_F(HoseTest, TheTableRefusesADrawingNumberTwiceInAType) {
  // The insert bypasses the window and goes straight to the table; any std::exception from Execute
  // satisfies the check.
  EXPECT_THROW(db().Execute("Insert Into KORSHLANG (TIP_VS, CHERT_NOMER, ID_NAME) Values "
                            "('Ми-8Т', '8АТ-9100-00', 100)"),
               std::exception);
}

// One accounting kind with what it must store and show. The grid texts are "" where the kind keeps
// no such life.
struct KindCase {
  const char* kind;
  const char* resurs;      // stored; nullptr: NULL
  const char* srokSluzhby; // stored; nullptr: NULL
  const char* gridResurs;  // shown in the grid
  const char* gridSrok;
};

class HoseKinds : public HoseTest, public ::testing::WithParamInterface<KindCase> {};

// startHose types both the hours life 3000 and the calendar life 0800 before the kind is chosen.
// For "Учет календарной наработки", position 4 stays NULL although 3000 was typed, position 10
// gets "08.00", and the grid shows "" and "08г. 00м.".
TEST_P(HoseKinds, OnlyTheLivesTheKindKeepsAreStored) {
  const KindCase& c = GetParam();
  openHoses("Ми-171");
  startHose("8-6203-10");
  enter("cboVidUcheta", QString::fromUtf8(c.kind));
  click("cmdOK");
  ASSERT_EQ(boxTexts(), QStringList());
  const QStringList row = rowOf("KORSHLANG", "CHERT_NOMER", "Ми-171", "8-6203-10");
  EXPECT_EQ(row[4], c.resurs ? c.resurs : "<NULL>");
  EXPECT_EQ(row[10], c.srokSluzhby ? c.srokSluzhby : "<NULL>");
  EXPECT_EQ(gridColumn("GridKorShlang", "Ресурс"), QStringList{c.gridResurs});
  EXPECT_EQ(gridColumn("GridKorShlang", "Срок службы"), QStringList{c.gridSrok});
}

// Three kinds: calendar only, hours only, and both. Each case lists what positions 4 and 10 and
// the two grid columns must hold.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HoseKinds,
    ::testing::Values(KindCase{"Учет календарной наработки", nullptr, "08.00", "", "08г. 00м."},
                      KindCase{"Учет наработки в часах", "3000", nullptr, "3000", ""},
                      KindCase{"Учет календарной и почасовой наработки", "3000", "08.00", "3000",
                               "08г. 00м."}));

TEST_F(HoseTest, SystemsOfEveryTypeAreOfferedAndPlacesAreKeptAsAList) {
  openHoses("Ан-24РВ");
  click("cmdAdd");
  // For Ан-24РВ the system combo offers these three names; Cancel leaves this add before the real
  // one starts.
  QStringList systems;
  for (int i = 0; i < control<QComboBox>("cboSystem")->count(); ++i)
    systems << control<QComboBox>("cboSystem")->itemText(i);
  EXPECT_EQ(systems, (QStringList{"Гидросистема", "Масляная система", "Топливная система"}));
  click("cmdCancDel");

  startHose("24-6100-00");
  // A system not among the offered ones is typed and is still saved, as given, at position 3.
  enter("cboSystem", "Противообледенительная система");
  // Places are kept in entry order and stored at position 6 with ";" after each; the new place
  // appears once in MESTO_USTANOVKI.
  enter("+txtMesto", "Главный редуктор");
  enter("+txtMesto", "Ниша шасси");
  EXPECT_EQ(listed("lstMesto"), (QStringList{"Главный редуктор", "Ниша шасси"}));
  click("cmdOK");
  ASSERT_EQ(boxTexts(), QStringList());
  const QStringList row = rowOf("KORSHLANG", "CHERT_NOMER", "Ан-24РВ", "24-6100-00");
  EXPECT_EQ(row[3], "Противообледенительная система");
  EXPECT_EQ(row[6], "Главный редуктор;Ниша шасси;");
  EXPECT_EQ(count("Select Count(*) From MESTO_USTANOVKI Where NAME_MESTO = 'Ниша шасси'"), 1);
  // Selecting the saved row by its key refills the place list and the system combo from what was
  // stored.
  selectRow(hoses(), row[0].toInt());
  EXPECT_EQ(listed("lstMesto"), (QStringList{"Главный редуктор", "Ниша шасси"}));
  EXPECT_EQ(control<QComboBox>("cboSystem")->currentText(), "Противообледенительная система");
}

TEST_F(HoseTest, AHoseForAllTypesIsCopiedWithNumbersOfItsOwn) {
  // The largest ID_NAME before the save; every copy must get a number above it.
  const int largest = count("Select Max(ID_NAME) From KORSHLANG");
  openHoses("Ан-2");
  startHose("8АТ-9100-00");
  // MaxCol typed as 0 is stored, and shown again, as 1 for the Ан-2 row.
  type("txtMaxCol", "0");
  // With chkAll set, each visible type ends with exactly one row of this number, and the counts
  // hold no other type.
  tick("chkAll", true);
  click("cmdOK");
  ASSERT_EQ(boxTexts(), QStringList());
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  const QStringList visible = visibleTypes();
  std::map<QString, int> counts = perType("KORSHLANG", "CHERT_NOMER", "8АТ-9100-00");
  EXPECT_EQ(counts.size(), size_t(visible.size()));
  for (const QString& type : visible)
    EXPECT_EQ(counts[type], 1) << type.toStdString();
  // Ми-8Т is left out because its row existed before; the new rows must not share an ID_NAME among
  // themselves.
  const QStringList numbers = columnOf(
      "Select ID_NAME From KORSHLANG Where CHERT_NOMER = ? And TIP_VS <> 'Ми-8Т'", {"8АТ-9100-00"});
  EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size());
  for (const QString& n : numbers)
    EXPECT_GT(n.toInt(), largest);
  EXPECT_EQ(rowOf("KORSHLANG", "CHERT_NOMER", "Ан-2", "8АТ-9100-00")[5], "1");
  EXPECT_EQ(shown("txtMaxCol"), "1");
  // The Ми-8Т had it: only marked, its lives its own.
  const QStringList own = rowOf("KORSHLANG", "CHERT_NOMER", "Ми-8Т", "8АТ-9100-00");
  // Position 9 of the existing Ми-8Т row becomes "1", while position 6 keeps the two places it
  // already had.
  EXPECT_EQ(own[9], "1");
  EXPECT_EQ(own[6], "Главный редуктор;Грузовая кабина;");
}
