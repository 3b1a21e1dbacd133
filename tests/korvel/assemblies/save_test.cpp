// A full save through each reference, read back position by position from
// the database, then shown again in a newly opened window; and what the
// record-editing cycle keeps: the selected row after OK and Cancel, the
// name an edit cannot change, the columns the window does not own, a save
// the database refuses, an edit a refresh does not disturb.

#include "support/typebookfixture.h"

#include "common/typebookform.h"
#include "ui/controls/popupmenu.h"

#include <QHeaderView>

#include <map>
#include <vector>

namespace {

// One field of a full save. A mask takes the typed keys by position, and a blank becomes 0: " 506"
// fills the year mask as 05 and 06, is stored as "05.06" and is shown as "05г. 06м."; " 2 0"
// becomes "02.00".
struct Value {
  const char* field;
  const char* typed;  // keys typed (into a mask: its positions)
  int position;       // where it is stored
  const char* stored; // nullptr: NULL
  const char* shown;  // the field after reopening; nullptr: as typed
};

// One reference window: its loader and pointer, the table and grid it edits, the type chosen and
// the fields typed. columns is the stored row's width, checked before any single position.
struct FullSave {
  const char* name;
  const char* loader;
  const char* pointer;
  const char* table;
  const char* grid; // nullptr: the window keeps one row per type
  const char* type;
  std::vector<Value> values;
  int columns; // of the table
};

// Lets GoogleTest print a parameter by its name instead of its bytes.
void PrintTo(const FullSave& s, std::ostream* out) {
  *out << s.name;
}

// In the name, the blank left by the closing quote is trimmed with the outer blanks, while the
// opening quote's blank stays beside the typed one, leaving two blanks before А. Empty fields are
// stored as NULL, an empty year mask shows as "  г.   м.", and 2147483647, the largest int, is
// kept whole.
const FullSave kEngine{"Engine",
                       "_LoadKorDvigatelFrm",
                       "_frmKorDvigatel",
                       "KORDVIG",
                       "GridDvigatel",
                       "Ми-2",
                       {
                           // Quotes become blanks, blanks around the name go.
                           {"txtName", " ТВ3-117ВМ \"А\" ", 2, "ТВ3-117ВМ  А", nullptr},
                           {"txtFirstHour", "1500", 3, "1500", nullptr},
                           {"txtFirstCicl", "3000", 21, "3000", nullptr},
                           {"txtFirstZapusk", "2000", 24, "2000", nullptr},
                           {"txtFirstYear", " 506", 4, "05.06", "05г. 06м."},
                           {"txtMegRemHour", "1600", 5, "1600", nullptr},
                           {"txtMegRemCicl", "3100", 22, "3100", nullptr},
                           {"txtMegRemZapusk", "2100", 25, "2100", nullptr},
                           {"txtMegRemYear", "1211", 6, "12.11", "12г. 11м."},
                           {"txtNaznHour", "7000", 7, "7000", nullptr},
                           {"txtNaznCicl", "", 23, nullptr, nullptr},
                           {"txtNaznZapusk", "2147483647", 26, "2147483647", nullptr},
                           {"txtNaznYear", "", 8, nullptr, "  г.   м."},
                           {"txtMasloChas", "500", 14, "500", nullptr},
                           {"txtMasloLet", "0006", 15, "00.06", "00г. 06м."},
                           {"txtProdlMegremChas", "3000", 16, "3000", nullptr},
                           {"txtProdlMegremLet", "1000", 17, "10.00", "10г. 00м."},
                           {"txtEtapResurs", "250", 18, "250", nullptr},
                           {"txtEtapSrokMin", "0100", 19, "01.00", "01г. 00м."},
                           {"txtEtapSrokMax", " 2 0", 20, "02.00", "02г. 00м."},
                       },
                       27};

// The APU fields are stored at positions that do not follow their typing order, so each one is
// checked by its position alone.
const FullSave kApu{"Apu",
                    "_LoadKorVSUFrm",
                    "_frmKorVSU",
                    "KORVSU",
                    "GridVSU",
                    "Ка-32А",
                    {
                        {"txtName", "АИ-9В", 2, "АИ-9В", nullptr},
                        {"txtZapuskFirst", "1001", 22, "1001", nullptr},
                        {"txtZapuskMegrem", "1002", 4, "1002", nullptr},
                        {"txtZapuskNazn", "1003", 3, "1003", nullptr},
                        {"txtCiclFirst", "1004", 27, "1004", nullptr},
                        {"txtCiclMegrem", "1005", 21, "1005", nullptr},
                        {"txtCiclNazn", "1006", 20, "1006", nullptr},
                        {"txtOtboryFirst", "1007", 23, "1007", nullptr},
                        {"txtOtboryMegrem", "1008", 6, "1008", nullptr},
                        {"txtOtboryNazn", "1009", 5, "1009", nullptr},
                        {"txtGeneratFirst", "1010", 24, "1010", nullptr},
                        {"txtGeneratMegrem", "1011", 8, "1011", nullptr},
                        {"txtGeneratNazn", "1012", 7, "1012", nullptr},
                        {"txtObshaiaFirstChas", "1013", 25, "1013", nullptr},
                        {"txtObshaiaMegremChas", "1014", 9, "1014", nullptr},
                        {"txtObshaiaNaznChas", "1015", 16, "1015", nullptr},
                        {"txtSummaFirstChas", "1016", 28, "1016", nullptr},
                        {"txtSummaMegremChas", "1017", 29, "1017", nullptr},
                        {"txtSummaNaznChas", "1018", 30, "1018", nullptr},
                        {"txtObshaiaFirstLet", "0101", 26, "01.01", "01г. 01м."},
                        {"txtObshaiaMegLet", "0202", 10, "02.02", "02г. 02м."},
                        {"txtObshaiaNazLet", "0303", 18, "03.03", "03г. 03м."},
                        {"txtMasloChas", "1019", 19, "1019", nullptr},
                        {"txtMasloLet", "0404", 17, "04.04", "04г. 04м."},
                    },
                    31};

// No grid: the airframe holds one record per type, which is edited in place; an empty txtNazPos
// leaves position 31 NULL.
const FullSave kAirframe{"Airframe",
                         "_LoadKorPlanerFrm",
                         "_frmKorPlaner",
                         "KORPLANER",
                         nullptr,
                         "Ансат",
                         {
                             {"txtFirstChas", "2002", 2, "2002", nullptr},
                             {"txtFirstLet", "0303", 3, "03.03", "03г. 03м."},
                             {"txtMegChas", "2004", 4, "2004", nullptr},
                             {"txtMegLet", "0505", 5, "05.05", "05г. 05м."},
                             {"txtNazChas", "2006", 6, "2006", nullptr},
                             {"txtNazLet", "0707", 7, "07.07", "07г. 07м."},
                             {"txtMegRes1Ot", "2008", 8, "2008", nullptr},
                             {"txtMegRes1Do", "2009", 9, "2009", nullptr},
                             {"txtMegResEtap1Ot", "2010", 10, "2010", nullptr},
                             {"txtMegResEtap1Do", "2011", 11, "2011", nullptr},
                             {"txtMegRes2Ot", "2012", 12, "2012", nullptr},
                             {"txtMegRes2Do", "2013", 13, "2013", nullptr},
                             {"txtMegResEtap2Ot", "2014", 14, "2014", nullptr},
                             {"txtMegResEtap2Do", "2015", 15, "2015", nullptr},
                             {"txtMegSrokOt", "1601", 16, "16.01", "16г. 01м."},
                             {"txtMegSrokDo", "1702", 17, "17.02", "17г. 02м."},
                             {"txtMegSrokEtapOt", "1803", 18, "18.03", "18г. 03м."},
                             {"txtMegSrokEtapDo", "1904", 19, "19.04", "19г. 04м."},
                             {"txtNazResOt", "2020", 20, "2020", nullptr},
                             {"txtNazResDo", "2021", 21, "2021", nullptr},
                             {"txtNazResEtapKR", "2022", 22, "2022", nullptr},
                             {"txtNazSrokEtapKR", "2305", 23, "23.05", "23г. 05м."},
                             {"txtNazResEtapExp", "2024", 24, "2024", nullptr},
                             {"txtNazResMaxProdlExp", "2025", 25, "2025", nullptr},
                             {"txtNazSrokEtapExpOt", "2606", 26, "26.06", "26г. 06м."},
                             {"txtNazSrokEtapExpDo", "2707", 27, "27.07", "27г. 07м."},
                             {"txtNazSrokMaxProdlExp", "2808", 28, "28.08", "28г. 08м."},
                             {"txtFirstPos", "2029", 29, "2029", nullptr},
                             {"txtMegPos", "2030", 30, "2030", nullptr},
                             {"txtNazPos", "", 31, nullptr, nullptr},
                         },
                         32};

} // namespace

class FullSaves : public TypeBookTest, public ::testing::WithParamInterface<FullSave> {};

TEST_P(FullSaves, EveryPositionIsStoredAndShownAgain) {
  const FullSave& s = GetParam();
  korvel::TTipVSForm* form = open(s.loader, s.pointer);
  choose(form, s.type);
  // Add is used when the window has a grid, and Edit when it has a single record; the save must
  // end with no error and no box.
  click(s.grid ? "cmdAdd" : "cmdEdit");
  for (const Value& v : s.values)
    type(v.field, QString::fromUtf8(v.typed));
  click("cmdOK");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  ASSERT_EQ(boxTexts(), QStringList());

  // The newest row is read back. Position 1 must hold the type and each listed position its value,
  // while every other position from 1 up must be NULL. A value written to a column its field does
  // not own therefore shows up; position 0 is not checked.
  const int id = lastId(s.table);
  const QStringList row = stored(s.table, id);
  ASSERT_EQ(row.size(), s.columns);
  std::map<int, QString> expected{{1, QString::fromUtf8(s.type)}};
  for (const Value& v : s.values)
    expected[v.position] = v.stored ? QString::fromUtf8(v.stored) : QString("<NULL>");
  for (int p = 1; p < s.columns; ++p) {
    const auto e = expected.find(p);
    EXPECT_EQ(row[p], e == expected.end() ? QString("<NULL>") : e->second) << "position " << p;
  }

  // Saved, selected and shown; again in a window opened afresh.
  activeForm()->Close();
  processDeletes();
  // The window is opened and the type chosen again; with a grid, the saved row is selected by its
  // key.
  form = open(s.loader, s.pointer);
  choose(form, s.type);
  if (s.grid)
    selectRow(grid(s.grid), id);
  // Each field must show its shown text, else its stored text, else "". For example, txtName shows
  // the stored "ТВ3-117ВМ  А", and txtNaznCicl, typed empty and stored as NULL, shows "".
  for (const Value& v : s.values)
    EXPECT_EQ(shown(v.field), QString::fromUtf8(v.shown    ? v.shown
                                                : v.stored ? v.stored
                                                           : ""))
        << v.field;
}

// The name generator makes the instances read Engine, Apu and Airframe.
INSTANTIATE_TEST_SUITE_P(Books, FullSaves, ::testing::Values(kEngine, kApu, kAirframe),
                         [](const auto& info) { return std::string(info.param.name); });

class EngineCycle : public TypeBookTest {
protected:
  // Opens the engine window, cast to TTypeBookForm, and chooses the type.
  korvel::TTypeBookForm* openEngines(const QString& type) {
    auto* form =
        static_cast<korvel::TTypeBookForm*>(open("_LoadKorDvigatelFrm", "_frmKorDvigatel"));
    choose(form, type);
    return form;
  }
  TAdvStringGrid* engines() const { return grid("GridDvigatel"); }
  // count reads the ID of the one engine with this type and name, bound through the two
  // parameters.
  int engineId(const QString& type, const QString& name) {
    return count("Select ID From KORDVIG Where TIP_VS = ? And NAZVANIE_DVIGATELIA = ?",
                 {type, name});
  }
};

// The row is found again by its key alone: a lives cell that happens to hold
// another row's key never selects its own row instead.
TEST_F(EngineCycle, OkAndCancelReselectTheRowByItsKey) {
  const int first = engineId("Ми-171", "ТВ3-117ВМ");
  const int second = engineId("Ми-171", "ВК-2500");
  ASSERT_LT(first, second);
  db().Execute("Update KORDVIG Set DO_1_REM_CHAS = ? Where ID = ?", {second, first});
  openEngines("Ми-171");
  selectRow(engines(), second);
  click("cmdEdit");
  type("txtMegRemHour", "4100");
  // Cancel discards the typed 4100: the selection, the shown name and the stored value all stay
  // with the second engine at 4000.
  click("cmdCancel");
  EXPECT_EQ(selectedKey(engines()), second);
  EXPECT_EQ(shown("txtName"), "ВК-2500");
  EXPECT_EQ(shown("txtMegRemHour"), "4000");
  EXPECT_EQ(stored("KORDVIG", second)[5], "4000");

  click("cmdEdit");
  type("txtMegRemHour", "4100");
  // OK stores 4100 and selects the second engine again by its key.
  click("cmdOK");
  EXPECT_EQ(selectedKey(engines()), second);
  EXPECT_EQ(shown("txtMegRemHour"), "4100");

  click("cmdAdd");
  type("txtName", "ТВ3-117ВМА-СБМ1");
  type("txtMegRemHour", "3000");
  click("cmdOK");
  // lastId gives the new row's key, and that row is selected after OK. The grid count 2 + 3 counts
  // three engines: the two found above and the one added.
  const int added = lastId("KORDVIG");
  EXPECT_EQ(selectedKey(engines()), added);
  EXPECT_EQ(shown("txtName"), "ТВ3-117ВМА-СБМ1");
  EXPECT_EQ(engines()->RowCount(), 2 + 3);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

// An existing engine keeps its name; its other values change; the columns
// the window does not own keep what they hold.
TEST_F(EngineCycle, EditLocksTheNameAndKeepsTheColumnsTheWindowDoesNotOwn) {
  const int id = engineId("Ми-8Т", "ТВ2-117А");
  const QStringList before = stored("KORDVIG", id);
  // Position 9 holds a text the window has no field for. After the edit, the whole row must equal
  // the old one except position 3, the new first-hour value.
  ASSERT_EQ(before[9], "бюллетень 117-12");
  openEngines("Ми-8Т");
  selectRow(engines(), id);
  click("cmdEdit");
  // On Edit the name edit is disabled and focus starts on the first-hour field.
  EXPECT_FALSE(edit("txtName")->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), edit("txtFirstHour"));
  type("txtFirstHour", "1750");
  click("cmdOK");
  QStringList expected = before;
  expected[3] = "1750";
  EXPECT_EQ(stored("KORDVIG", id), expected);
  // Still one engine for Ми-8Т: the edit changed its row and added none.
  EXPECT_EQ(count("Select Count(*) From KORDVIG Where TIP_VS = 'Ми-8Т'"), 1);
  // Add offers the name again.
  click("cmdAdd");
  // Add enables the name edit again and clears it.
  EXPECT_TRUE(edit("txtName")->isEnabled());
  EXPECT_EQ(shown("txtName"), "");
}

// A row the database refuses (a character its code page cannot hold) is
// not left pending: the input stays to be corrected, Cancel shows what is
// stored, and the corrected save writes the row once.
TEST_F(EngineCycle, ASaveTheDatabaseRefusesLeavesNothingPending) {
  openEngines("Ми-2");
  const int before = count("Select Count(*) From KORDVIG");
  click("cmdAdd");
  // Ω is outside the database's code page, so the insert fails. One error is recorded, OK stays
  // enabled, the name still shows the input, and the row count is unchanged.
  type("txtName", "ГТД-350 Ω");
  type("txtMegRemHour", "1000");
  click("cmdOK");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(button("cmdOK")->isEnabled());
  EXPECT_EQ(shown("txtName"), "ГТД-350 Ω");
  EXPECT_EQ(count("Select Count(*) From KORDVIG"), before);

  // The corrected name saves on the next OK with no further error and adds exactly one row.
  type("txtName", "ГТД-350 сер. 2");
  click("cmdOK");
  EXPECT_EQ(errors.size(), 1);
  EXPECT_EQ(count("Select Count(*) From KORDVIG"), before + 1);
  EXPECT_EQ(count("Select Count(*) From KORDVIG Where NAZVANIE_DVIGATELIA = 'ГТД-350 сер. 2'"), 1);

  // Refused, then cancelled: the window shows the stored rows again.
  click("cmdAdd");
  // A second add is refused and then cancelled. OK becomes disabled, and the grid is back to its
  // stored rows, without the refused one.
  type("txtName", "Ω");
  type("txtMegRemHour", "1");
  click("cmdOK");
  ASSERT_EQ(errors.size(), 2);
  click("cmdCancel");
  EXPECT_FALSE(button("cmdOK")->isEnabled());
  EXPECT_EQ(engines()->RowCount(), 2 + 2);
  EXPECT_EQ(count("Select Count(*) From KORDVIG"), before + 1);
  // A later valid add writes exactly one more row, so nothing from the refused row is written with
  // it.
  click("cmdAdd");
  type("txtName", "ГТД-350 сер. 3");
  type("txtMegRemHour", "1000");
  click("cmdOK");
  EXPECT_EQ(count("Select Count(*) From KORDVIG"), before + 2);
}

TEST_F(EngineCycle, ARefreshKeepsTheEditInProgress) {
  const int id = engineId("Ми-8Т", "ТВ2-117А");
  openEngines("Ми-8Т");
  selectRow(engines(), id);
  click("cmdEdit");
  type("txtNaznHour", "6500");
  // _RefreshWindow runs while the edit is open. OK stays enabled and the typed 6500 survives, and
  // the next OK stores it at position 7.
  call("_RefreshWindow");
  EXPECT_TRUE(button("cmdOK")->isEnabled());
  EXPECT_EQ(shown("txtNaznHour"), "6500");
  click("cmdOK");
  EXPECT_EQ(stored("KORDVIG", id)[7], "6500");
}

// The columns the user hid and moved come back so on the next opening.
TEST_F(EngineCycle, TheColumnLayoutSurvivesAReopen) {
  auto* form = openEngines("Ми-171");
  engines()->horizontalHeader()->moveSection(12, 0); // the title row leaves out column 0
  // Clicking r3 in PMColShow hides a column; after the reopen, that menu item must be unchecked.
  form->findChild<TPopupMenu*>("PMColShow")->FindItem("r3")->Click();
  activeForm()->Close();
  processDeletes();
  openEngines("Ми-171");
  TAdvStringGrid* g = engines();
  // After the reopen, column 1 holds the moved heading and the name shifts to column 2; "\r"
  // splits a heading over two lines.
  EXPECT_EQ(g->Cells(1, 0), "Назнач.\rлет");
  EXPECT_EQ(g->Cells(2, 0), "Наименование");
  int hidden = -1;
  // The hidden column is found by its heading, scanning from 1 to the column before the last,
  // since the last one holds the key.
  for (int c = 1; c < g->ColCount() - 1; ++c)
    if (g->Cells(c, 0) == "До 1-го\rциклов")
      hidden = c;
  ASSERT_GE(hidden, 1);
  EXPECT_TRUE(g->IsHiddenColumn(hidden));
  EXPECT_FALSE(activeForm()->findChild<TPopupMenu*>("PMColShow")->FindItem("r3")->Checked());
  // The key stays in the last column.
  EXPECT_EQ(selectedKey(g), engineId("Ми-171", "ТВ3-117ВМ"));
}

// The airframe: the type's one record in the editor, no list; the
// assigned calendar life cannot be extended whatever is stored.
TEST_F(TypeBookTest, TheAirframeShowsItsRecordAndATypeWithoutOneGetsItOnTheFirstSave) {
  korvel::TTipVSForm* form = open("_LoadKorPlanerFrm", "_frmKorPlaner");
  // The caption is just the reference name until a type is chosen; then the type is appended.
  EXPECT_EQ(form->Caption(), "Планер");
  choose(form, "Ми-8Т");
  EXPECT_EQ(form->Caption(), "Планер Ми-8Т");
  // Ми-8Т has a stored record, shown at once without Edit. txtNazSrokDo shows "не ограничен" and,
  // like txtTipVS, stays disabled on Edit.
  EXPECT_EQ(shown("txtTipVS"), "Ми-8Т");
  EXPECT_EQ(shown("txtMegChas"), "2000");
  EXPECT_EQ(shown("txtNazLet"), "30г. 00м.");
  EXPECT_EQ(shown("txtNazSrokDo"), "не ограничен");
  click("cmdEdit");
  EXPECT_FALSE(edit("txtTipVS")->isEnabled());
  EXPECT_FALSE(edit("txtNazSrokDo")->isEnabled());
  EXPECT_TRUE(edit("txtMegChas")->isEnabled());
  type("txtMegChas", "2200");
  // Cancel brings back the stored 2000.
  click("cmdCancel");
  EXPECT_EQ(shown("txtMegChas"), "2000");

  choose(form, "Ансат");
  // Ансат has no record: every field is empty, and the table holds no row for it.
  EXPECT_EQ(shown("txtTipVS"), "");
  EXPECT_EQ(shown("txtMegChas"), "");
  EXPECT_EQ(shown("txtNazSrokDo"), "");
  ASSERT_EQ(count("Select Count(*) From KORPLANER Where TIP_VS = 'Ансат'"), 0);
  // Edit then OK on a type without a record inserts it, after which txtTipVS and the fixed "не
  // ограничен" are shown.
  click("cmdEdit");
  type("txtMegChas", "3000");
  click("cmdOK");
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(count("Select Count(*) From KORPLANER Where TIP_VS = 'Ансат'"), 1);
  EXPECT_EQ(shown("txtTipVS"), "Ансат");
  EXPECT_EQ(shown("txtNazSrokDo"), "не ограничен");
  // A second save changes the row it made.
  click("cmdEdit");
  // The second save updates that row: the count stays 1, and NAZN_CHAS, read through count, is
  // 12000.
  type("txtNazChas", "12000");
  click("cmdOK");
  EXPECT_EQ(count("Select Count(*) From KORPLANER Where TIP_VS = 'Ансат'"), 1);
  EXPECT_EQ(count("Select NAZN_CHAS From KORPLANER Where TIP_VS = 'Ансат'"), 12000);
}
