// The airframe unit catalogue's editor as a user meets it: the window as it
// opens, the checks of OK in their order with their labels (nothing
// written when one fails), the entry without pieces on the aircraft, the
// places and oils editors, the calendar lives, the access codes.

#include "cataloguefixture.h"

#include "ui/controls/popupmenu.h"

#include <QGroupBox>

#include <functional>

namespace {

// Every test here chooses this type, and the drawing numbers looked up through idOf (НШ-39М, СТГ-3
// 2С, УБШ-4-2, 8АТ-1711-000) must already have airframe entries under it, or idOf finds no row to
// select.
const QString kType = "Ми-8МТВ-1";

} // namespace

TEST_F(CatalogueTest, OpensWithTheTypeListAndShowsAChosenTypesUnits) {
  korvel::TfrmKorAgregat* form = openCatalogue();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Hint(), "frmKorAgregat");
  EXPECT_EQ(form->Caption(), "Корвел агрегатов планера");
  // Nothing to add or print before a type is chosen.
  EXPECT_FALSE(button("cmdAdd")->isEnabled());
  EXPECT_FALSE(control<QWidget>("PanSearch")->isEnabled());
  // Two rows is the empty grid: data starts at row 2, which is why gridColumn reads from row 2 and
  // the lookups below subtract 2.
  EXPECT_EQ(units()->RowCount(), 2);
  const QStringList types = form->TypeFrame()->Types();
  EXPECT_TRUE(types.contains(kType));
  EXPECT_FALSE(types.contains("Ми-6 (hide)"));

  choose(form, kType);
  EXPECT_EQ(form->Caption(), "Корвел агрегатов для " + kType);
  // Twelve columns: column 0, which gridColumn skips, the ten named in the column menu, and column
  // 11, hidden, holding each entry's ID, which FindInColumn(11, ...) searches below.
  EXPECT_EQ(units()->ColCount(), 12);
  EXPECT_TRUE(units()->IsHiddenColumn(11));
  // The column menu names the ten columns as the settings keys r1 to r10.
  auto* menu = form->findChild<TPopupMenu*>("PMColShow");
  ASSERT_NE(menu, nullptr);
  const QStringList captions = {
      "Название агрегата", "Чертежный номер", "Система",     "Кол-во на ВС",    "До 1-го час/пос",
      "До 1-го лет",       "Межрем. час/пос", "Межрем. лет", "Назнач. час/пос", "Назнач. лет"};
  // k runs from 0 to 9 onto the keys r1 to r10, so captions[0] must be the caption of r1.
  for (int k = 0; k < captions.size(); ++k) {
    TMenuItem* item = menu->FindItem(QString("r%1").arg(k + 1));
    ASSERT_NE(item, nullptr) << k;
    EXPECT_EQ(item->Caption(), captions[k]);
  }
  // The airframe units of the type only, by name; not its engine units.
  const QStringList names = gridColumn("Название агрегата");
  // PRINADLEGNOST = 0 picks the airframe's own entries; the count must match the grid exactly, so
  // any entry of another belonging shown there fails here as well as in the НР-3ВМ check.
  EXPECT_EQ(names.size(), rows("Select Count(*) From KORAGREGAT Where TIP_VS = ? And "
                               "PRINADLEGNOST = 0",
                               {kType}));
  QStringList sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_FALSE(names.contains("Насос-регулятор НР-3ВМ"));
  EXPECT_TRUE(names.contains("Автомат перекоса"));
  // Calendar lives as the grid shows them, the quantity as stored.
  const int row = units()->FindInColumn(11, QString::number(idOf(kType, "8АТ-1711-000")));
  ASSERT_GE(row, 2);
  // Grid titles are matched with their line break: the grid says "Назнач.\rлет" where the column
  // menu says "Назнач. лет".
  EXPECT_EQ(gridColumn("Назнач.\rлет")[row - 2], "20г. 00м.");
  EXPECT_EQ(gridColumn("Кол-во\rна ВС")[row - 2], "1");
  // The first row's entry is in the editor, which stays closed.
  EXPECT_EQ(selectedKey(units()), form->CurrentId());
  EXPECT_FALSE(edit("txtName")->text().isEmpty());
  EXPECT_FALSE(button("cmdOK")->isEnabled());
  EXPECT_EQ(button("cmdCancDel")->text(), "Удалить");
  EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(CatalogueTest, AnEntryIsShownInEveryPartOfTheEditor) {
  openAt(kType);
  // НШ-39М has two pieces, two places, a calendar life and an oil, so each part of the editor has
  // something to show.
  selectRow(units(), idOf(kType, "НШ-39М"));
  EXPECT_EQ(edit("txtName")->text(), "Насос гидравлический НШ-39М");
  EXPECT_EQ(combo("cboSystem")->currentText(), "Гидросистема");
  EXPECT_EQ(combo("cboTipOborud")->currentText(), "ЛАиД");
  EXPECT_EQ(combo("cboChasPosCaledar")->currentText(), "Часы");
  EXPECT_EQ(edit("txtMaxCol")->text(), "2");
  // Stored years and months come back in the masked form, two digits each: 15 years, 6 months
  // reads "15г. 06м.".
  EXPECT_EQ(shown("txtNaznYear"), "15г. 06м.");
  EXPECT_EQ(places(), (QStringList{"Основная гидросистема", "Дублирующая гидросистема"}));
  EXPECT_TRUE(box("chkMaslo")->isChecked());
  // An oil item is its type, two spaces, hours with "час.", then "  /  " and months with "мес.",
  // the layout TOilsEditor::ItemText builds.
  EXPECT_EQ(oils(), QStringList{"АМГ-10  500 час.  /  12 мес."});
  // Readable while browsing; not editable.
  EXPECT_TRUE(control<TListBox>("lstMesto")->isEnabled());
  EXPECT_TRUE(control<TListBox>("lstMaslo")->isEnabled());
  // The place field and the remarks open only with Add or Edit; while browsing, the lists can
  // still be scrolled and read.
  EXPECT_FALSE(control<QWidget>("txtMesto")->isEnabled());
  EXPECT_TRUE(control<QPlainTextEdit>("memRemarca")->isReadOnly());
  EXPECT_TRUE(control<QRadioButton>("rbPlaner")->isChecked());
}

// ---- checks ----

struct CheckCase {
  // Used both as the gtest case name and by PrintTo.
  const char* name;
  // Breaks one field of the entry startMinimal typed, so every check before it passes and the one
  // it trips is the first to fail.
  std::function<void(CatalogueTest&)> spoil; // after the minimal entry
  // The single warning text OK must raise, compared whole.
  QString box;                               // the warning
  // For Places this is the quantity field, not the place field.
  const char* focus;                         // where the focus goes
};

// CheckCase holds a std::function, so without this gtest would print the parameter as raw bytes;
// with it, failures name the case.
void PrintTo(const CheckCase& c, std::ostream* out) {
  *out << c.name;
}

class Checks : public CatalogueTest, public ::testing::WithParamInterface<CheckCase> {};

// startMinimal gives an entry that saves with no box (see OnePieceNeedsNoPlace), so the one box
// expected here comes from the spoiled field alone.
TEST_P(Checks, TheFirstFailureWarnsFocusesAndWritesNothing) {
  const CheckCase& c = GetParam();
  openAt(kType);
  const int before = rows("Select Count(*) From KORAGREGAT");
  startMinimal();
  c.spoil(*this);
  // Drops boxes raised while the entry was typed, so only the ones from OK are compared.
  boxes.clear();
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList{c.box});
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].Caption, "Внимание!");
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
  // An unchanged row count is how the test sees that a failed check writes nothing; OK still
  // enabled shows the editor stays open for the correction.
  EXPECT_EQ(rows("Select Count(*) From KORAGREGAT"), before);
  EXPECT_TRUE(button("cmdOK")->isEnabled());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

// Eleven digits: 99,999,999,999 is far above 2,147,483,647, the largest 32-bit signed number, so a
// field that must be a number refuses it though it is all digits.
const QString kHuge = "99999999999"; // digits, but no 32-bit number

// Calendar fields take years, then months, two digits each, months 00 to 11: "0512", "0013", "1
// 12", "0199", "0112" and "0212" carry a month of 12 or more, "05" and "01" lack months, and "1"
// and "5" are short. For the extension between-overhaul years a short value gets the "(лет)"
// warning and a bad month the "до (лет)" one.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, Checks,
    ::testing::Values(
        CheckCase{"Name", [](auto& t) { t.type("txtName", "   "); },
                  "Заполните поле «Название агрегата».", "txtName"},
        CheckCase{"Drawing", [](auto& t) { t.type("txtChertNom", ""); },
                  "Заполните поле «Чертежный номер».", "txtChertNom"},
        CheckCase{"Equipment", [](auto& t) { t.combo("cboTipOborud")->setCurrentIndex(-1); },
                  "Выберите Тип оборудования в раскрывающемся списке.", "cboTipOborud"},
        CheckCase{"Quantity", [](auto& t) { t.type("txtMaxCol", ""); },
                  "Введите число в поле «Количество на ВС».", "txtMaxCol"},
        CheckCase{"Unit", [](auto& t) { t.combo("cboChasPosCaledar")->setCurrentIndex(-1); },
                  "Выберите Единицы измерения в раскрывающемся списке.", "cboChasPosCaledar"},
        CheckCase{"FirstHours", [](auto& t) { t.type("txtFirstRemHour", kHuge); },
                  "Введите число в поле «До 1-го ремонта (часов/циклов)».", "txtFirstRemHour"},
        CheckCase{"FirstYearsNoMonths", [](auto& t) { t.type("txtFirstRemYear", "05"); },
                  "Заполните поле «До 1-го ремонта (лет)» в формате ГГ г. ММ м.",
                  "txtFirstRemYear"},
        CheckCase{"FirstMonths", [](auto& t) { t.type("txtFirstRemYear", "0512"); },
                  "Заполните поле «До 1-го ремонта (лет)» в формате ГГ г. ММ м.",
                  "txtFirstRemYear"},
        CheckCase{"BetweenHours", [](auto& t) { t.type("txtMegRemHour", kHuge); },
                  "Введите число в поле «Межремонтный (часов/циклов)».", "txtMegRemHour"},
        CheckCase{"BetweenMonths", [](auto& t) { t.type("txtMegRemYear", "0013"); },
                  "Заполните поле «Межремонтный (лет)» в формате ГГ г. ММ м.", "txtMegRemYear"},
        CheckCase{"AssignedHours", [](auto& t) { t.type("txtNaznHour", kHuge); },
                  "Введите число в поле «Назначенный (часов)».", "txtNaznHour"},
        CheckCase{"CalendarNeedsAssigned",
                  [](auto& t) { t.pick("cboChasPosCaledar", "Календарь"); },
                  "Заполните поле «Назначенный (лет)» в формате ГГ г. ММ м.", "txtNaznYear"},
        CheckCase{"AssignedMonths", [](auto& t) { t.type("txtNaznYear", "1 12"); },
                  "Заполните поле «Назначенный (лет)» в формате ГГ г. ММ м.", "txtNaznYear"},
        CheckCase{"Places",
                  [](auto& t) {
                    // Three pieces with one place listed: the warning asks for 3 - 1 = 2 more, and
                    // the focus goes to the quantity.
                    t.type("txtMaxCol", "3");
                    t.addPlace("Кабина экипажа");
                  },
                  "Добавьте еще 2 место установки.", "txtMaxCol"},
        CheckCase{"ExtensionBetweenHours", [](auto& t) { t.type("txtProdlMegChas", kHuge); },
                  "Введите число в поле «Продление - Межремонтный (часов)».", "txtProdlMegChas"},
        CheckCase{"ExtensionBetweenYears", [](auto& t) { t.type("txtProdlMegLet", "1"); },
                  "Заполните поле «Продление - Межремонтный (лет)» в формате ГГ г. ММ м.",
                  "txtProdlMegLet"},
        CheckCase{"ExtensionBetweenMonths", [](auto& t) { t.type("txtProdlMegLet", "0112"); },
                  "Заполните поле «Продление - Межремонтный до (лет)» в формате ГГ г. ММ м.",
                  "txtProdlMegLet"},
        CheckCase{"StageBetweenHours", [](auto& t) { t.type("txtMegEtapResurs", kHuge); },
                  "Введите число в поле «Этапы продления (Межремонтный - ресурс)».",
                  "txtMegEtapResurs"},
        CheckCase{"StageBetweenLower", [](auto& t) { t.type("txtMegEtapSrokMin", "01"); },
                  "Заполните поле «Этапы продления (Межремонтный - срок службы)» в формате ГГ "
                  "г. ММ м.",
                  "txtMegEtapSrokMin"},
        CheckCase{"StageBetweenUpper", [](auto& t) { t.type("txtMegEtapSrokMax", "0199"); },
                  "Заполните поле «Этапы продления (Межремонтный - срок службы)» в формате ГГ "
                  "г. ММ м.",
                  "txtMegEtapSrokMax"},
        CheckCase{"ExtensionAssignedHours", [](auto& t) { t.type("txtProdlNazChas", kHuge); },
                  "Введите число в поле «Продление - Назначенный (часов)».", "txtProdlNazChas"},
        CheckCase{"ExtensionAssignedMonths", [](auto& t) { t.type("txtProdlNazLet", "0212"); },
                  "Заполните поле «Продление - Назначенный до (лет)» в формате ГГ г. ММ м.",
                  "txtProdlNazLet"},
        CheckCase{"StageAssignedHours", [](auto& t) { t.type("txtNazEtapResurs", kHuge); },
                  "Введите число в поле «Этапы продления (Назначенный - ресурс)».",
                  "txtNazEtapResurs"},
        CheckCase{"StageAssignedUpper", [](auto& t) { t.type("txtNazEtapSrokMax", "5"); },
                  "Заполните поле «Этапы продления (Назначенный - срок службы)» в формате ГГ г. "
                  "ММ м.",
                  "txtNazEtapSrokMax"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every field wrong at once: each OK names the next one in the order of the
// checks, until the entry saves.
TEST_F(CatalogueTest, ChecksRunInTheirOrder) {
  openAt(kType);
  click("cmdAdd");
  // Broken before the loop: months 12 in the first-overhaul years, no months in the
  // between-overhaul years, months 20 in the assigned years, a number too large for the extension
  // hours and a short stage limit; the empty required fields fail before any of them.
  type("txtFirstRemYear", "0512");
  type("txtMegRemYear", "05");
  type("txtNaznYear", "0520");
  type("txtProdlMegChas", kHuge);
  type("txtNazEtapSrokMax", "1");
  struct Step {
    QString label; // a piece of the warning
    std::function<void()> fix;
  };
  const std::vector<Step> steps = {
      {"«Название агрегата»", [&] { type("txtName", "Клапан КЭ-1"); }},
      {"«Чертежный номер»", [&] { type("txtChertNom", "КЭ-1"); }},
      {"Тип оборудования", [&] { pick("cboTipOborud", "ЛАиД"); }},
      {"«Количество на ВС»", [&] { type("txtMaxCol", "2"); }},
      {"Единицы измерения",
       [&] {
         // A unit chosen empties the hours: they are typed wrong again.
         pick("cboChasPosCaledar", "Посадки");
         // Without the retyped kHuge the three hours checks would pass, the next box would name a
         // later field and the loop's label match would fail.
         for (const char* hours : {"txtFirstRemHour", "txtMegRemHour", "txtNaznHour"})
           type(hours, kHuge);
       }},
      {"«До 1-го ремонта (часов/циклов)»", [&] { type("txtFirstRemHour", "100"); }},
      {"«До 1-го ремонта (лет)»", [&] { type("txtFirstRemYear", "0511"); }},
      {"«Межремонтный (часов/циклов)»", [&] { type("txtMegRemHour", "200"); }},
      {"«Межремонтный (лет)»", [&] { type("txtMegRemYear", ""); }},
      {"«Назначенный (часов)»", [&] { type("txtNaznHour", ""); }},
      {"«Назначенный (лет)»", [&] { type("txtNaznYear", "2000"); }},
      {"Добавьте еще 2 место",
       [&] {
         // Quantity 2 with no places gives the label "2 more", so both are added before the next
         // OK.
         addPlace("Кабина экипажа");
         addPlace("Грузовая кабина");
       }},
      {"«Продление - Межремонтный (часов)»", [&] { type("txtProdlMegChas", "300"); }},
      {"«Этапы продления (Назначенный - срок службы)»", [&] { type("txtNazEtapSrokMax", ""); }},
  };
  // Each turn is one OK, exactly one box naming this step's field, then the fix, so the next OK
  // reaches the check that follows.
  for (const Step& step : steps) {
    boxes.clear();
    click("cmdOK");
    ASSERT_EQ(boxes.size(), 1u) << step.label.toStdString();
    EXPECT_TRUE(boxes[0].Text.contains(step.label)) << boxes[0].Text.toStdString();
    step.fix();
  }
  boxes.clear();
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  // With every check fixed OK saves silently: Посадки is stored as 1, "0511" as 05.11, "2000" as
  // 20.00, and each place ends in ";".
  const QStringList row = entry(kType, "КЭ-1");
  ASSERT_EQ(row.size(), 34);
  EXPECT_EQ(row[4], "1"); // landings
  EXPECT_EQ(row[8], "05.11");
  EXPECT_EQ(row[12], "20.00");
  EXPECT_EQ(row[15], "Кабина экипажа;Грузовая кабина;");
}

// ---- an entry without pieces on the aircraft ----

TEST_F(CatalogueTest, WithoutPiecesNoLifeIsCheckedOrKeptButTheOilsStay) {
  openAt(kType);
  const int id = idOf(kType, "НШ-39М"); // oils tracked, lives, places, extensions
  selectRow(units(), id);
  click("cmdEdit");
  // Quantity 0 turns off every life check: the oversize hours and the 99 months typed below would
  // each fail with pieces on the aircraft.
  type("txtMaxCol", "0");
  // Nothing of what the lives hold is checked any more.
  type("txtFirstRemHour", kHuge);
  type("txtMegRemYear", "0199");
  tick("chkResUp", true);
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList()); // no question either
  const QStringList row = stored("KORAGREGAT", id);
  EXPECT_EQ(row[4], "<NULL>"); // unit of measure
  EXPECT_EQ(row[5], "<NULL>"); // oil flag
  EXPECT_EQ(row[6], "0");      // quantity
  for (int p : {7, 8, 9, 10, 11, 12, 15, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30})
    EXPECT_EQ(row[p], "<NULL>") << "position " << p;
  EXPECT_EQ(row[16], "0");
  EXPECT_EQ(row[18], "0");
  EXPECT_EQ(row[19], "0");
  // The oil flag becomes NULL yet the list is kept, unlike chkMaslo switched off, which stores 0
  // and a NULL list.
  EXPECT_EQ(row[32], "АМГ-10  500 час.  /  12 мес.;");
  EXPECT_EQ(row[14], "Насос гидравлический НШ-39М");
  EXPECT_FALSE(box("chkResUp")->isChecked());
}

// ---- places ----

TEST_F(CatalogueTest, PlacesAreAsManyAsThePiecesAndNewOnesGoIntoTheDictionary) {
  openAt(kType);
  startMinimal("Фара посадочная ФПП-7", "ФПП-7М");
  type("txtMaxCol", "3");
  // The dictionary size before any add, so each count below measures what one add put in.
  const int dictionary = rows("Select Count(*) From MESTO_USTANOVKI");

  // A dictionary place typed in other letters: not added again.
  addPlace("левый двигатель");
  EXPECT_EQ(rows("Select Count(*) From MESTO_USTANOVKI"), dictionary);
  // A new place goes into the dictionary as typed.
  addPlace("  Отсек радиооборудования  ");
  // Stored trimmed: the spaces typed around the name are not part of it.
  EXPECT_EQ(rows("Select Count(*) From MESTO_USTANOVKI Where NAME_MESTO = ?",
                 {"Отсек радиооборудования"}),
            1);
  // The same place twice is refused; a ";" can never be part of a place.
  boxes.clear();
  addPlace("Отсек радиооборудования");
  EXPECT_EQ(boxTexts(), QStringList{"Это место установки уже есть!"});
  boxes.clear();
  // Position 15 keeps the places joined by ";", so the character is refused inside one, and the
  // dictionary gets nothing either.
  addPlace("Отсек 1; Отсек 2");
  EXPECT_EQ(boxTexts(), QStringList{"Название места установки не может содержать символ «;»."});
  EXPECT_EQ(rows("Select Count(*) From MESTO_USTANOVKI Where NAME_MESTO Containing ';'"), 0);
  addPlace("Кабина экипажа");
  // As many as the pieces: a fourth is just cleared away.
  addPlace("Грузовая кабина");
  EXPECT_EQ(places(),
            (QStringList{"левый двигатель", "Отсек радиооборудования", "Кабина экипажа"}));
  EXPECT_TRUE(edit("txtMesto")->text().isEmpty());

  // A place clicked in the list is deleted with the right button.
  control<TListBox>("lstMesto")->SetItemIndex(2);
  emit control<TListBox>("lstMesto")->itemClicked(control<TListBox>("lstMesto")->item(2));
  EXPECT_EQ(edit("txtMesto")->text(), "Нажмите, чтобы удалить ->");
  control<TButtonedEdit>("txtMesto")->RightButton()->click();
  EXPECT_EQ(places(), (QStringList{"левый двигатель", "Отсек радиооборудования"}));
  addPlace("Кабина экипажа");

  boxes.clear();
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  // Stored as the dictionary spells it.
  EXPECT_EQ(entry(kType, "ФПП-7М")[15], "Левый двигатель;Отсек радиооборудования;Кабина экипажа;");
}

// Completion waits for a quantity: with none, "Лев" stays as typed; with 2, it is completed to a
// dictionary place that begins with it.
TEST_F(CatalogueTest, APlaceIsCompletedFromTheDictionaryOnceThereIsAQuantity) {
  openAt(kType);
  click("cmdAdd");
  type("txtMesto", "Лев");
  EXPECT_EQ(edit("txtMesto")->text(), "Лев"); // no quantity yet
  type("txtMaxCol", "2");
  type("txtMesto", "Лев");
  EXPECT_EQ(edit("txtMesto")->text(), "Левый двигатель");
  // The selection is what completion added after the three typed letters, so the next key typed
  // replaces it.
  EXPECT_EQ(edit("txtMesto")->selectedText(), "ый двигатель");
  // Typing on replaces the completion and completes again.
  korvel::test::typeText(edit("txtMesto"), "а");
  EXPECT_EQ(edit("txtMesto")->text(), "Левая основная стойка шасси");
  // A letter taken back is not completed again at once.
  QTest::keyClick(edit("txtMesto"), Qt::Key_Backspace);
  QTest::keyClick(edit("txtMesto"), Qt::Key_Backspace);
  EXPECT_EQ(edit("txtMesto")->text(), "Лев");
}

TEST_F(CatalogueTest, OnePieceNeedsNoPlace) {
  openAt(kType);
  startMinimal();
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  // One piece needs no place, and the empty list is stored as an empty string, not the NULL that
  // quantity 0 stores.
  EXPECT_EQ(entry(kType, "ДД-10-001")[15], "");
}

// ---- lives ----

TEST_F(CatalogueTest, CalendarLivesAreStoredAsYearsDotMonthsAndShownInTheGrid) {
  openAt(kType);
  startMinimal("Баллон кислородный", "КБ-2");
  // A space stands for a leading zero: " 5 6" is 5 years 6 months, stored 05.06; "1211" is stored
  // 12.11; an empty field stores NULL.
  type("txtFirstRemYear", " 5 6");
  type("txtMegRemYear", "");
  type("txtNaznYear", "1211");
  type("txtFirstRemHour", "1500");
  click("cmdOK");
  ASSERT_EQ(boxTexts(), QStringList());
  const QStringList row = entry(kType, "КБ-2");
  EXPECT_EQ(row[7], "1500");
  EXPECT_EQ(row[8], "05.06");
  EXPECT_EQ(row[10], "<NULL>");
  EXPECT_EQ(row[12], "12.11");
  const int r = units()->FindInColumn(11, row[0]);
  ASSERT_GE(r, 2);
  EXPECT_EQ(gridColumn("До 1-го\rлет")[r - 2], "05г. 06м.");
  // An empty calendar life is an empty cell in the grid and the bare mask "  г.   м." in the
  // editor.
  EXPECT_EQ(gridColumn("Межрем.\rлет")[r - 2], "");
  // After the save the new entry is the selected row.
  EXPECT_EQ(selectedKey(units()), row[0].toInt());
  EXPECT_EQ(shown("txtFirstRemYear"), "05г. 06м.");
  EXPECT_EQ(shown("txtMegRemYear"), "  г.   м.");
}

TEST_F(CatalogueTest, TheCalendarUnitClearsAndLocksTheHours) {
  openAt(kType);
  startMinimal("Огнетушитель ОС-2", "ОС-2");
  type("txtFirstRemHour", "100");
  type("txtNaznHour", "300");
  // Календарь empties and disables all three hours fields; another unit enables them again and
  // relabels the hours group, here to "посадок".
  pick("cboChasPosCaledar", "Календарь");
  for (const char* name : {"txtFirstRemHour", "txtMegRemHour", "txtNaznHour"}) {
    EXPECT_TRUE(edit(name)->text().isEmpty()) << name;
    EXPECT_FALSE(edit(name)->isEnabled()) << name;
  }
  pick("cboChasPosCaledar", "Посадки");
  EXPECT_TRUE(edit("txtNaznHour")->isEnabled());
  EXPECT_NE(control<QGroupBox>("grpResurs")->findChild<QLabel*>(), nullptr);
  bool relabelled = false;
  for (QLabel* label : control<QGroupBox>("grpResurs")->findChildren<QLabel*>())
    relabelled = relabelled || label->text() == "посадок";
  EXPECT_TRUE(relabelled);
  // Back to Календарь, the hours are emptied again, so the assigned hours at position 11 are NULL;
  // "1000" is stored as 10.00 and the unit as 2.
  pick("cboChasPosCaledar", "Календарь");
  type("txtNaznYear", "1000");
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  const QStringList row = entry(kType, "ОС-2");
  EXPECT_EQ(row[4], "2");
  EXPECT_EQ(row[11], "<NULL>");
  EXPECT_EQ(row[12], "10.00");
}

// ---- oils ----

TEST_F(CatalogueTest, OilsAreListedOncePerTypeComparedWholeAndStoredAsText) {
  // МС-8 is the start of МС-8П and the other name holds a ";": one tests comparison of whole
  // names, the other the separator rule.
  db().Execute("Insert Into TIP_MASLA (NOMER, TIP_MASLA) Values (20, 'МС-8')");
  db().Execute("Insert Into TIP_MASLA (NOMER, TIP_MASLA) Values (21, 'Смесь; старая')");
  openAt(kType);
  startMinimal("Редуктор привода", "РП-3");
  tick("chkMaslo", true);
  addOil("МС-8П", "100", "6");
  // A type whose name is part of a listed one is another type.
  addOil("МС-8");
  boxes.clear();
  // The same type with other hours is still refused: only the type is compared.
  addOil("МС-8П", "50");
  EXPECT_EQ(boxTexts(), QStringList{"Это тип масла уже добавлен. Сперва удалите старую запись."});
  boxes.clear();
  addOil("Смесь; старая");
  EXPECT_EQ(boxTexts(), QStringList{"Название типа масла не может содержать символ «;»."});
  EXPECT_EQ(oils(), (QStringList{"МС-8П  100 час.  /  6 мес.", "МС-8  - час.  /  - мес."}));
  boxes.clear();
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  const QStringList row = entry(kType, "РП-3");
  EXPECT_EQ(row[5], "1");
  // Each item is stored as listed and ended with ";".
  EXPECT_EQ(row[32], "МС-8П  100 час.  /  6 мес.;МС-8  - час.  /  - мес.;");

  // Switched off, the list is not kept.
  selectRow(units(), row[0].toInt());
  click("cmdEdit");
  // Unticked, the flag is stored as 0 and the list as NULL, though items were listed before.
  tick("chkMaslo", false);
  click("cmdOK");
  EXPECT_EQ(entry(kType, "РП-3")[5], "0");
  EXPECT_EQ(entry(kType, "РП-3")[32], "<NULL>");
}

TEST(OilItems, TheTypeOfAnOilIsReadBackWhole) {
  using korvel::TOilsEditor;
  // An empty hours or months value is written as "-".
  EXPECT_EQ(TOilsEditor::ItemText("Б-3В", "50", "6"), "Б-3В  50 час.  /  6 мес.");
  EXPECT_EQ(TOilsEditor::ItemText("Б-3В", "", ""), "Б-3В  - час.  /  - мес.");
  // TypeOf keeps the single spaces inside a name and cuts only at the item's own layout; text
  // without that layout comes back whole.
  EXPECT_EQ(TOilsEditor::TypeOf("Aeroshell Fluid 41  - час.  /  24 мес."), "Aeroshell Fluid 41");
  EXPECT_EQ(TOilsEditor::TypeOf("МС-8  100 час.  /  - мес."), "МС-8");
  EXPECT_EQ(TOilsEditor::TypeOf("не масло"), "не масло");
}

// ---- access codes ----

TEST_F(CatalogueTest, WithoutTheRightToNameUnitsNothingCanBeAddedButSystemsChanged) {
  // Access "1": no Add, but Edit opens with the name and drawing number locked and the focus on
  // the system field.
  openAt(kType, u"1");
  EXPECT_FALSE(button("cmdAdd")->isEnabled());
  EXPECT_TRUE(button("cmdEdit")->isEnabled());
  const int id = idOf(kType, "СТГ-3 2С");
  selectRow(units(), id);
  click("cmdEdit");
  EXPECT_FALSE(edit("txtName")->isEnabled());
  EXPECT_FALSE(edit("txtChertNom")->isEnabled());
  EXPECT_TRUE(combo("cboSystem")->hasFocus());
  typeSystem("Система электроснабжения");
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  // Position 17 holds the system.
  EXPECT_EQ(stored("KORAGREGAT", id)[17], "Система электроснабжения");
  // The save leaves the rights as they were: Add stays disabled.
  EXPECT_FALSE(button("cmdAdd")->isEnabled());
}

TEST_F(CatalogueTest, WithTheRightToNameUnitsTheNamesAreOpenInEdit) {
  // Access "3" opens the name fields in Edit and focuses the name; Cancel turns cmdCancDel back
  // into Delete and keeps the same entry selected.
  openAt(kType, u"3");
  selectRow(units(), idOf(kType, "СТГ-3 2С"));
  click("cmdEdit");
  EXPECT_TRUE(edit("txtName")->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), edit("txtName"));
  click("cmdCancDel");
  EXPECT_EQ(button("cmdCancDel")->text(), "Удалить");
  EXPECT_EQ(selectedKey(units()), idOf(kType, "СТГ-3 2С"));
}

// ---- refresh and keys ----

TEST_F(CatalogueTest, ARefreshKeepsAnEditInProgressAndOtherwiseReadsAgainKeepingTheRow) {
  korvel::TfrmKorAgregat* form = openAt(kType);
  const int id = idOf(kType, "УБШ-4-2");
  selectRow(units(), id);
  // Another user renames a unit meanwhile.
  db().Execute("Update KORAGREGAT Set NAZVANIE = 'Генератор СТГ-3М' Where TIP_VS = ? And "
               "CHERT_NOMER = 'СТГ-3 2С'",
               {kType});
  // The refresh rereads the grid: the renamed unit shows, the selection is kept by its ID, and the
  // editor still holds the selected entry.
  call("_RefreshWindow");
  EXPECT_TRUE(gridColumn("Название агрегата").contains("Генератор СТГ-3М"));
  EXPECT_EQ(selectedKey(units()), id);
  EXPECT_EQ(form->CurrentId(), id);
  EXPECT_EQ(edit("txtName")->text(), "Огнетушитель УБШ-4-2");

  click("cmdEdit");
  // During an edit the refresh leaves the editor alone: OK stays enabled, and the typed 17 years
  // survive to be stored as 17.00.
  type("txtNaznYear", "1700");
  call("_RefreshWindow");
  EXPECT_TRUE(button("cmdOK")->isEnabled());
  EXPECT_EQ(shown("txtNaznYear"), "17г. 00м.");
  click("cmdOK");
  EXPECT_EQ(stored("KORAGREGAT", id)[12], "17.00");
}

TEST_F(CatalogueTest, EnterMovesOnThroughTheEditorButMakesALineInTheRemarks) {
  openAt(kType);
  click("cmdAdd");
  ASSERT_EQ(QApplication::focusWidget(), edit("txtName"));
  // Return in a field moves the focus to the next one, as Tab would.
  QTest::keyClick(edit("txtName"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), edit("txtChertNom"));
  auto* remarks = control<QPlainTextEdit>("memRemarca");
  remarks->setFocus();
  korvel::test::typeText(remarks, "один");
  // In the remarks Return makes a new line instead, so the text is "один", a newline, "два", and
  // the focus stays there.
  QTest::keyClick(remarks, Qt::Key_Return);
  korvel::test::typeText(remarks, "два");
  EXPECT_EQ(QApplication::focusWidget(), remarks);
  EXPECT_EQ(remarks->toPlainText(), "один\nдва");
}
