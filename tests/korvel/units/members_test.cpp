// The engine and APU unit catalogues as their users meet them: their texts,
// units of measure and columns; the APU entry's checks in their order with
// its three counters to every life; the push of an APU entry's lives into
// the installed APU units, position by position; the APU report, each life
// under its own title wherever the user moved its column.

#include "cataloguefixture.h"

#include "ini/inifile.h"
#include "ui/controls/headercontrol.h"
#include "ui/controls/popupmenu.h"

#include <QGroupBox>

namespace {

// The one aircraft type every test opens its catalogue at; its name also goes into the expected
// captions, header titles and report rows.
const QString kType = "Ми-8МТВ-1";

// Collects a combo box's item texts in item order, so a whole drop-down can be compared in one
// expectation; an empty combo gives an empty list.
QStringList items(const QComboBox* c) {
  QStringList texts;
  for (int i = 0; i < c->count(); ++i)
    texts << c->itemText(i);
  return texts;
}

// Gathers the text of every QLabel under the group at any depth, since findChildren searches
// recursively; callers only test membership, so the order of the list does not matter.
QStringList labels(const QWidget* group) {
  QStringList texts;
  for (const QLabel* label : group->findChildren<QLabel*>())
    texts << label->text();
  return texts;
}

// Reads the captions of the column-show menu items r1 to r<count> in turn. A missing menu or item
// yields a placeholder such as "<нет r3>" instead of failing, so the list always has count entries
// and a mismatch shows which item is absent.
QStringList menuCaptions(const QWidget* form, int count) {
  QStringList captions;
  auto* menu = form->findChild<TPopupMenu*>("PMColShow");
  for (int k = 1; k <= count; ++k) {
    TMenuItem* item = menu ? menu->FindItem(QString("r%1").arg(k)) : nullptr;
    captions << (item ? item->Caption() : QString("<нет r%1>").arg(k));
  }
  return captions;
}

} // namespace

// ---- the engine units ----

TEST_F(CatalogueTest, TheEngineCatalogueNamesItselfAndCountsInHoursCyclesOrCalendar) {
  // Opens the engine catalogue through its loader and form name; before a type is chosen the
  // caption carries no type, which the check after choose contrasts.
  auto* form = openBook<korvel::TfrmKorAgrDvig>("_LoadKorAgrDvigFrm", "_frmKorAgrDvig");
  EXPECT_EQ(form->Hint(), "frmKorAgrDvig");
  EXPECT_EQ(form->Caption(), "Корвел агрегатов для двигателей");
  choose(form, kType);
  EXPECT_EQ(form->Caption(), "Корвел агрегатов для двигателей " + kType);
  EXPECT_EQ(control<THeaderControl>("HeaderGrig")->SectionText(0),
            "Корвелные данные агрегатов системы «Двигатель» для " + kType);
  EXPECT_EQ(combo("cboReport")->itemText(0), "Все агрегаты системы «Двигатель»");
  EXPECT_EQ(items(combo("cboChasPosCaledar")), (QStringList{"Часы", "Циклы", "Календарь"}));
  EXPECT_EQ(control<QLabel>("lblColvo")->text(), "Кол-во на двигателе:");
  // The engine form has no chkAll box at all, so the lookup yields null rather than an unchecked
  // box.
  EXPECT_EQ(box("chkAll"), nullptr);
  EXPECT_EQ(control<QRadioButton>("rbPlaner")->text(), "Продление ресурсов в составе двигателя");
  // Grid titles break their lines with \r, while the column menu further down spells the same
  // titles on one line.
  EXPECT_EQ(units()->Cells(4, 0), "Кол-во на\rдвигателе");
  EXPECT_EQ(units()->Cells(5, 0), "До 1-го\rчас/цикл");
  EXPECT_EQ(menuCaptions(form, 10),
            (QStringList{"Название агрегата", "Чертежный номер", "Система", "Кол-во на ВС",
                         "До 1-го час/зап", "До 1-го лет", "Межрем. час/зап", "Межрем. лет",
                         "Назнач. час/зап", "Назнач. лет"}));
  // The engine units of the type, not its airframe units.
  EXPECT_EQ(gridColumn("Название агрегата"),
            (QStringList{"Генератор ГТ-40ПЧ6", "Насос-регулятор НР-3ВМ"}));

  // A new entry with just a name and drawing number: an oversized assigned life and then an
  // oversized extension each stop OK with a message naming that field, and once the extension is
  // emptied the save goes through silently.
  startMinimal("Датчик ДТА-10", "ДТА-10");
  pick("cboChasPosCaledar", "Циклы");
  EXPECT_TRUE(labels(control<QGroupBox>("grpResurs")).contains("циклов"));
  type("txtNaznHour", "123456789012");
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList{"Введите число в поле «Назначенный (часов/циклов)»."});
  type("txtNaznHour", "9000");
  type("txtProdlMegChas", "123456789012");
  // boxes keeps every message shown so far, so it is emptied before each OK to read only that
  // press's messages.
  boxes.clear();
  click("cmdOK");
  EXPECT_EQ(boxTexts(),
            QStringList{"Введите число в поле «Продление - Межремонтный (часов/циклов)»."});
  type("txtProdlMegChas", "");
  boxes.clear();
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  // The entry itself, not one of its copies in the types sharing the engine.
  const QStringList row =
      stored("KORAGREGAT", rows("Select ID From KORAGREGAT Where TIP_VS = ? And CHERT_NOMER = ?",
                                {kType, "ДТА-10"}));
  // Positions 1 to 4 of the stored row hold the type, the drawing number and two ones; the lookup
  // filters on TIP_VS, so the row found belongs to kType itself.
  EXPECT_EQ(row.mid(1, 4), (QStringList{kType, "ДТА-10", "1", "1"}));
  EXPECT_EQ(row[31], "0");
}

// ---- the APU units ----

TEST_F(CatalogueTest, TheAPUCatalogueListsTypesWithAnAPUAndCountsStartsAndBleeds) {
  auto* form = openBook<korvel::TfrmKorAgrVSU>("_LoadKorAgrVSUFrm", "_frmKorAgrVSU");
  EXPECT_EQ(form->Caption(), "Корвел агрегатов ВСУ");
  // The type list must match this query exactly, order included: types with at least one APU, less
  // any whose upper-cased name contains HIDE, sorted by name and then ID.
  EXPECT_EQ(form->TypeFrame()->Types(),
            column("Select TIP_VS From TIPOVYE_DANNYE_VS Where KOL_VO_VSU > 0 And Not "
                   "Upper(TIP_VS) Like '%HIDE%' Order By TIP_VS, ID"));
  EXPECT_FALSE(form->TypeFrame()->Types().contains("Ми-2"));
  choose(form, kType);
  EXPECT_EQ(form->Caption(), "Корвел агрегатов ВСУ для " + kType);
  EXPECT_EQ(control<THeaderControl>("HeaderGrig")->SectionText(0),
            "Корвелные данные агрегатов «ВСУ» для " + kType);
  EXPECT_EQ(combo("cboReport")->itemText(0), "Все агрегаты системы «ВСУ»");
  // The APU form has no unit-of-measure combo; instead hours, starts, bleeds and years each get a
  // label of their own, checked next.
  EXPECT_EQ(combo("cboChasPosCaledar"), nullptr);
  EXPECT_EQ(box("chkAll"), nullptr);
  const QStringList heads = labels(control<QGroupBox>("grpResurs"));
  for (const char* head : {"часов", "запусков", "отборов", "лет"})
    EXPECT_TRUE(heads.contains(head)) << head;
  // Columns 1 to 16 carry the titled data and column 17 is hidden; it holds the entry ID that
  // FindInColumn searches below.
  EXPECT_EQ(units()->ColCount(), 18);
  EXPECT_TRUE(units()->IsHiddenColumn(17));
  QStringList titles;
  for (int c = 1; c <= 16; ++c)
    titles << units()->Cells(c, 0);
  EXPECT_EQ(
      titles,
      (QStringList{"Название агрегата", "Чертежный номер", "Входит в систему", "Кол-во\rна ВСУ",
                   "До 1-го\rчасов", "До 1-го\rзапусков", "До 1-го\rотборов", "До 1-го\rлет",
                   "Межрем.\rчасов", "Межрем.\rзапусков", "Межрем.\rотборов", "Межрем.\rлет",
                   "Назнач.\rчасов", "Назнач.\rзапусков", "Назнач.\rотборов", "Назнач.\rлет"}));
  EXPECT_EQ(menuCaptions(form, 16),
            (QStringList{"Название агрегата", "Чертежный номер", "Входит в систему", "Кол-во на ВС",
                         "До 1-го часов", "До 1-го запусков", "До 1-го отборов", "До 1-го лет",
                         "Межрем. часов", "Межрем. запусков", "Межрем. отборов", "Межрем. лет",
                         "Назнач. часов", "Назнач. запусков", "Назнач. отборов", "Назнач. лет"}));
  // Finds the КОВ-9 entry's grid row by its database ID in the hidden column; the assertion
  // requires that row to lie at index 2 or beyond.
  const int row = units()->FindInColumn(
      17, QString::number(rows("Select ID From KOR_AGR_VSU Where TIP_VS = ? And CHERT_NOMER = "
                               "'КОВ-9'",
                               {kType})));
  ASSERT_GE(row, 2);
  QStringList cells;
  for (int c = 1; c <= 16; ++c)
    cells << units()->Cells(c, row);
  // Calendar lives are shown as years and months, "05г. 00м.", beside the plain hour, start and
  // bleed counts.
  EXPECT_EQ(cells, (QStringList{"Клапан отбора воздуха КОВ-9", "КОВ-9", "Воздушная система", "1",
                                "1500", "3000", "6000", "05г. 00м.", "1500", "3000", "6000",
                                "05г. 00м.", "4500", "9000", "18000", "15г. 00м."}));
  // Every counter is open while editing: there is no unit of measure.
  click("cmdEdit");
  // Because no unit of measure locks fields, counters of three kinds in three different lives are
  // all enabled together.
  for (const char* name : {"txtFirstRemHour", "txtMegRemZapusk", "txtNaznOtbor"})
    EXPECT_TRUE(edit(name)->isEnabled()) << name;
}

// Every field wrong at once: each OK names the next one, the counters of
// each life in the order hours, starts, bleeds and then its calendar life.
TEST_F(CatalogueTest, TheAPUChecksRunInTheirOrderOverEveryCounter) {
  // Eleven nines fail the number check of every counter, so each counter stops OK until its own
  // step replaces or empties it.
  const QString huge = "99999999999";
  openApuAt(kType);
  click("cmdAdd");
  for (const char* name : {"txtFirstRemHour", "txtFirstRemZapusk", "txtFirstRemOtbor",
                           "txtMegRemHour", "txtMegRemZapusk", "txtMegRemOtbor", "txtNaznHour",
                           "txtNaznZapusk", "txtNaznOtbor", "txtProdlMegChas"})
    type(name, huge);
  // Every calendar life starts as "0512", which the steps show is rejected with the years-format
  // message until "0511" or another value replaces it.
  for (const char* name : {"txtFirstRemYear", "txtMegRemYear", "txtNaznYear"})
    type(name, "0512");
  // A step pairs the single message the next OK must show with the edit that clears it, so the
  // next failing check comes forward.
  struct Step {
    QString box;
    std::function<void()> fix;
  };
  auto number = [](const QString& label) { return "Введите число в поле «" + label + "»."; };
  auto years = [](const QString& label) {
    return "Заполните поле «" + label + "» в формате ГГ г. ММ м.";
  };
  // The steps follow the checks' order. Emptying a counter passes where an oversized one fails,
  // and an emptied calendar life passes too. "15" for the assigned years fails again with the same
  // message before "1500" is accepted. With quantity 2 and no places, OK asks for 2 more places,
  // then 1 more after the first is added.
  const std::vector<Step> steps = {
      {"Заполните поле «Название агрегата».",
       [&] {
         type("txtName", "Клапан КП-9");
         typeSystem("Воздушная система");
       }},
      {"Заполните поле «Чертежный номер».", [&] { type("txtChertNom", "КП-9"); }},
      {"Выберите Тип оборудования в раскрывающемся списке.", [&] { pick("cboTipOborud", "ЛАиД"); }},
      {number("Количество на ВСУ"), [&] { type("txtMaxCol", "2"); }},
      {number("До 1-го ремонта (часов)"), [&] { type("txtFirstRemHour", ""); }},
      {number("До 1-го ремонта (запусков)"), [&] { type("txtFirstRemZapusk", "3000"); }},
      {number("До 1-го ремонта (отборов)"), [&] { type("txtFirstRemOtbor", "6000"); }},
      {years("До 1-го ремонта (лет)"), [&] { type("txtFirstRemYear", "0511"); }},
      {number("Межремонтный (часов)"), [&] { type("txtMegRemHour", "1500"); }},
      {number("Межремонтный (запусков)"), [&] { type("txtMegRemZapusk", ""); }},
      {number("Межремонтный (отборов)"), [&] { type("txtMegRemOtbor", "6100"); }},
      {years("Межремонтный (лет)"), [&] { type("txtMegRemYear", ""); }},
      {number("Назначенный (часов)"), [&] { type("txtNaznHour", "4500"); }},
      {number("Назначенный (запусков)"), [&] { type("txtNaznZapusk", "9000"); }},
      {number("Назначенный (отборов)"), [&] { type("txtNaznOtbor", "18000"); }},
      {years("Назначенный (лет)"), [&] { type("txtNaznYear", "15"); }},
      {years("Назначенный (лет)"), [&] { type("txtNaznYear", "1500"); }},
      {"Добавьте еще 2 место установки.", [&] { addPlace("Отсек ВСУ"); }},
      {"Добавьте еще 1 место установки.", [&] { addPlace("Левый коллектор ВСУ"); }},
      {number("Продление - Межремонтный (часов)"), [&] { type("txtProdlMegChas", "500"); }},
  };
  // ASSERT rather than EXPECT stops at the first mismatch, since each later step relies on every
  // earlier fix.
  for (const Step& step : steps) {
    boxes.clear();
    click("cmdOK");
    ASSERT_EQ(boxTexts(), QStringList{step.box});
    step.fix();
  }
  // The largest ID_NAME before the save; the new entry must receive one more, as position 4 is
  // checked below.
  const int largest = rows("Select Max(ID_NAME) From KOR_AGR_VSU");
  boxes.clear();
  click("cmdOK");
  ASSERT_EQ(boxTexts(), QStringList());
  const QStringList row =
      stored("KOR_AGR_VSU",
             rows("Select ID From KOR_AGR_VSU Where TIP_VS = ? And CHERT_NOMER = 'КП-9'", {kType}));
  // The stored row has 38 positions, the first of them the ID.
  ASSERT_EQ(row.size(), 38);
  EXPECT_EQ(row.mid(1, 10),
            (QStringList{kType, "Клапан КП-9", "КП-9", QString::number(largest + 1), "2",
                         "Воздушная система", "ЛАиД", "0", "2", "Отсек ВСУ;Левый коллектор ВСУ;"}));
  // The starts without hours: the hours NULL, the starts as typed.
  EXPECT_EQ(row.mid(11, 12), (QStringList{"<NULL>", "3000", "6000", "05.11", "1500", "<NULL>",
                                          "6100", "<NULL>", "4500", "9000", "18000", "15.00"}));
  // Position 23 holds zero and position 26 the extension of 500 typed in the last step.
  EXPECT_EQ(row[23], "0");
  EXPECT_EQ(row[26], "500");
}

// With quantity 0, saving clears the entry's lives, places and extensions: the oversized starts
// pass without a message and are not stored.
TEST_F(CatalogueTest, AnAPUEntryWithoutPiecesKeepsNoLivesPlacesOrExtensions) {
  openApuAt(kType);
  const int id =
      rows("Select ID From KOR_AGR_VSU Where TIP_VS = ? And CHERT_NOMER = 'СТ-115Б'", {kType});
  selectRow(units(), id);
  click("cmdEdit");
  type("txtMaxCol", "0");
  type("txtNaznZapusk", "99999999999"); // no longer checked
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList());
  const QStringList row = stored("KOR_AGR_VSU", id);
  // Position 8 becomes NULL, 9 holds the quantity 0 and 10 becomes NULL; lives 11 to 22 and
  // extensions 26 to 35 go NULL, while 23 to 25 become zero.
  EXPECT_EQ(row[8], "<NULL>");
  EXPECT_EQ(row[9], "0");
  EXPECT_EQ(row[10], "<NULL>");
  for (int p = 11; p <= 22; ++p)
    EXPECT_EQ(row[p], "<NULL>") << "position " << p;
  for (int p : {23, 24, 25})
    EXPECT_EQ(row[p], "0") << "position " << p;
  for (int p = 26; p <= 35; ++p)
    EXPECT_EQ(row[p], "<NULL>") << "position " << p;
  // Position 36 keeps its text after the save.
  EXPECT_EQ(row[36], "Б-3В  - час.  /  12 мес.;");
}

// ---- the push into the installed APU units ----

TEST_F(CatalogueTest, TheAPUEntrysLivesGoIntoItsInstalledUnitsPositionByPosition) {
  openApuAt(kType);
  const int id =
      rows("Select ID From KOR_AGR_VSU Where TIP_VS = ? And CHERT_NOMER = 'КОВ-9'", {kType});
  // Position 4 of the entry is its ID_NAME, the number its installed units share.
  const int number = stored("KOR_AGR_VSU", id)[4].toInt();
  // A unit of another type with the same number is not this entry's.
  db().Execute("Insert Into AGR_VSU (TIP_VS, ID_NAME, BORT_NOMER, ZAV_NOMER, RESURS_NAZN) "
               "Values ('Ан-2', ?, 'RA-00001', '777', 111)",
               {number});
  // Snapshot of every AGR_VSU row keyed by ID, taken before and after the push so each row can be
  // compared position by position.
  auto all = [this] {
    std::map<int, QStringList> units;
    for (const QString& unit : column("Select ID From AGR_VSU Order By ID"))
      units[unit.toInt()] = stored("AGR_VSU", unit.toInt());
    return units;
  };
  const std::map<int, QStringList> before = all();

  selectRow(units(), id);
  click("cmdEdit");
  // Each life gets a distinct value so a value landing in the wrong position shows; the
  // first-overhaul bleeds are left empty.
  const std::vector<std::pair<const char*, QString>> lives = {
      {"txtFirstRemHour", "1101"}, {"txtFirstRemZapusk", "2101"}, {"txtFirstRemOtbor", ""},
      {"txtFirstRemYear", "0101"}, {"txtMegRemHour", "1202"},     {"txtMegRemZapusk", "2202"},
      {"txtMegRemOtbor", "3202"},  {"txtMegRemYear", "0202"},     {"txtNaznHour", "1303"},
      {"txtNaznZapusk", "2303"},   {"txtNaznOtbor", "3303"},      {"txtNaznYear", "0303"}};
  for (const auto& [name, text] : lives)
    type(name, text);
  // Ticking chkResUp asks for the push; the queued IDYES answers its confirmation, which lists the
  // units (one with tail RA-27061) in its details, and then "Выполнено." follows.
  tick("chkResUp", true);
  answers = {IDYES};
  click("cmdOK");
  ASSERT_EQ(boxes.size(), 2u) << boxTexts().join("|").toStdString();
  EXPECT_EQ(boxes[0].Text, "Действительно обновить ресуры всем агрегатам типа\rКлапан отбора "
                           "воздуха КОВ-9 КОВ-9, предназначенным для " +
                               kType + "?");
  EXPECT_TRUE(boxes[0].Details.contains("RA-27061")) << boxes[0].Details.toStdString();
  EXPECT_EQ(boxes[1].Text, "Выполнено.");

  // Position in AGR_VSU <- what it takes.
  const std::map<int, QString> pushed = {{19, "1303"},   {51, "1101"},  {52, "2101"},
                                         {53, "<NULL>"}, {54, "01.01"}, {23, "1202"},
                                         {24, "2202"},   {25, "3202"},  {26, "02.02"}};
  // The pushed map sends the assigned hours to 19, the first-overhaul lives to 51 to 54 and the
  // between-overhaul lives to 23 to 26; positions not in the map, including the assigned starts,
  // bleeds and years, must stay as they were. The empty bleeds become NULL and "0101" becomes
  // "01.01".
  int changed = 0;
  for (const auto& [unit, values] : all()) {
    const QStringList& old = before.at(unit);
    // Rows of another type or number, the Ан-2 unit among them, must be left wholly unchanged.
    if (values[1] != kType || values[2].toInt() != number) {
      EXPECT_EQ(values, old) << "unit " << unit;
      continue;
    }
    ++changed;
    for (int p = 0; p < values.size(); ++p) {
      const auto it = pushed.find(p);
      EXPECT_EQ(values[p], it == pushed.end() ? old[p] : it->second)
          << "unit " << unit << ", position " << p;
    }
  }
  // Every unit of this type and number was changed, and at least three exist, so the push is
  // checked across several units.
  EXPECT_EQ(changed,
            rows("Select Count(*) From AGR_VSU Where TIP_VS = ? And ID_NAME = ?", {kType, number}));
  EXPECT_GE(changed, 3);
}

// ---- the APU report ----

class ApuPrintTest : public CatalogueTest {
protected:
  // Installs a preview handler that records the report's rows instead of showing them, keeping the
  // previous handler so TearDown can restore it for other tests.
  void SetUp() override {
    CatalogueTest::SetUp();
    // The rows the report reads, as the template sees them.
    previous = TfrxReport::SetPreviewHandler([this](TfrxReport&) {
      for (reportData.First(); !reportData.Eof(); reportData.Next()) {
        QStringList row;
        // Field 0 is skipped; fields 1 onward form one printed row.
        for (int i = 1; i < reportData.FieldCount(); ++i)
          row << reportData.Fields(i).AsString();
        printed.push_back(row);
      }
    });
  }
  void TearDown() override {
    TfrxReport::SetPreviewHandler(previous);
    CatalogueTest::TearDown();
  }
  TfrxReport::PreviewHandler previous;
  std::vector<QStringList> printed;
};

TEST_F(ApuPrintTest, EachLifeIsPrintedUnderItsOwnTitleWhereverItsColumnStands) {
  {
    // The user has moved the columns about: the first-overhaul hours to
    // the end, the assigned calendar life first, the quantity hidden.
    TIniFile settings(iniFile());
    // Writes positions i1 to i16 as they stand, then rotates three: i5 to 16, i16 to 1, i1 to 5;
    // r4 false hides column 4, the quantity. The block ends the settings object before the form
    // opens.
    for (int k = 1; k <= 16; ++k)
      settings.WriteInteger("frmKorAgrVSU", QString("i%1").arg(k), k);
    settings.WriteInteger("frmKorAgrVSU", "i5", 16);
    settings.WriteInteger("frmKorAgrVSU", "i16", 1);
    settings.WriteInteger("frmKorAgrVSU", "i1", 5);
    settings.WriteBool("frmKorAgrVSU", "r4", false);
  }
  openApuAt(kType);
  // After the rotation, grid column 1 shows the assigned calendar life, confirming the saved
  // layout was read.
  ASSERT_EQ(units()->Cells(1, 0), "Назнач.\rлет");
  // Limiting the report to one system leaves only КОВ-9 to print.
  pick("cboReport", "Воздушная система");
  click("cmdPrint");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  ASSERT_EQ(printed.size(), 1u);
  // The printed row keeps the catalogue's order whatever the grid layout, keeps the hidden
  // quantity "1", and ends with the system followed by the type in brackets.
  EXPECT_EQ(printed[0],
            (QStringList{kType, "ВСУ", "Клапан отбора воздуха КОВ-9", "КОВ-9", "1", "1500", "3000",
                         "6000", "05г. 00м.", "1500", "3000", "6000", "05г. 00м.", "4500", "9000",
                         "18000", "15г. 00м.", "Воздушная система (" + kType + ")"}));
}
