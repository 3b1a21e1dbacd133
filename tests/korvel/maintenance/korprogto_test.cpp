// The maintenance programmes window, opened through the module's export for
// either kind, used as a user uses it: pick a type in the side list, change
// the programme, save, then check what the editor shows, which boxes
// appeared and which rows the database holds.

#include "support/typebookfixture.h"

#include "common/fratipvs.h"
#include "maintenance/korprogto.h"
#include "ui/controls/framebar.h"
#include "ui/controls/maskedit.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

using korvel::TfrmKorProgTO;
using korvel::TfrTipVS;

namespace {

// The airframe caption is expected only for the exact kind "PLANER"; every other kind, including
// "" and "planer", expects the engine caption, as the instantiation below shows. The same text is
// also expected as the first frame-bar item's caption.
constexpr const char* kPlanerCaption = "Утвержденная программа ТО (планер)";
constexpr const char* kEngineCaption = "Утвержденная программа ТО (двигатель)";

// What the database holds for a type and kind, one text per column.
struct Stored {
  // Taken from RecordCount, so it counts every row that matches, even when more than one does.
  int rows = 0;
  // The tests index these values as follows: 0 is the key, 2 is the kind as stored, 3 is the
  // programme, 5 is REVIZIA and 6 is DATA_REVIZII.
  QStringList values; // ID, TIP_VS, PLANER_DVIGATEL, PROGRAMMA, IZDANIE, REVIZIA, DATA_REVIZII
};

} // namespace

class KorProgTOTest : public TypeBookTest {
protected:
  using LoadFn = void (*)(TApplication*, const char16_t*);

  // The kind is passed to the exported loader as the UTF-16 buffer of the QString reference.
  // Events are processed so the form exists and is active before it is looked up under
  // "_frmKorProgTO".
  TfrmKorProgTO* open(const QString& kind) {
    exported<LoadFn>("_LoadKorProgTO")(app.get(), reinterpret_cast<const char16_t*>(kind.utf16()));
    QApplication::processEvents();
    return pointer<TfrmKorProgTO>("_frmKorProgTO");
  }

  TMaskEdit* txtDate() const { return control<TMaskEdit>("txtDate"); }
  // The group's enabled state is how the tests tell editing from browsing.
  QWidget* editor() const { return control<QWidget>("grpProgTO"); }

  // Clears the date as a user does, then types the digits.
  void typeDate(const QString& digits) { type("txtDate", digits); }

  // The order matches the editor: programme, edition, revision, date. A blank date reads "  .  .
  // " because the mask keeps its separators.
  QStringList shown() const {
    return {edit("txtProgTO")->text(), edit("txtIzdanie")->text(), edit("tztRevizia")->text(),
            txtDate()->Text()};
  }

  // The kind is compared through Upper on both sides, so a row stored as "planer" counts for
  // "PLANER". The type must match exactly, with no pattern matching.
  Stored stored(const QString& kind, const QString& tipVS) {
    TADODataSet ds;
    ds.SetConnection(&db());
    ds.Open("Select * From KOR_PROG_TO Where Upper(PLANER_DVIGATEL) = Upper(?) And TIP_VS = ? "
            "Order By ID",
            {kind, tipVS});
    Stored s;
    s.rows = ds.RecordCount();
    // With no rows, values stays empty, so callers assert rows before they index it.
    if (s.rows > 0) {
      for (int i = 0; i < ds.FieldCount(); ++i)
        s.values << (ds.Fields(i).IsNull() ? QStringLiteral("<NULL>") : ds.Fields(i).AsString());
    }
    return s;
  }
};

struct KindCase {
  const char* kind;
  const char* caption;
};
// The kind is printed in quotes so the empty kind shows as "" in test names.
void PrintTo(const KindCase& c, std::ostream* out) {
  *out << '"' << c.kind << '"';
}

class ProgTOKinds : public KorProgTOTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ProgTOKinds, OpensWithTheCaptionsOfItsKindAndTheVisibleTypes) {
  const KindCase c = GetParam();
  TfrmKorProgTO* form = open(QString::fromUtf8(c.kind));
  ASSERT_NE(form, nullptr);
  // Opening the window makes it the active form.
  EXPECT_EQ(activeForm(), form);
  EXPECT_EQ(form->Hint(), "frmKorProgTO");
  EXPECT_EQ(form->Kind(), QString::fromUtf8(c.kind));
  EXPECT_EQ(form->Caption(), QString::fromUtf8(c.caption));
  TsFrameBar* bar = control<TsFrameBar>("BarTipVS");
  ASSERT_NE(bar, nullptr);
  // Two items are expected: the first is captioned like the form, the second is the type list, and
  // the type list starts opened.
  ASSERT_EQ(bar->Count(), 2);
  EXPECT_EQ(bar->Items(0)->Caption(), QString::fromUtf8(c.caption));
  EXPECT_EQ(bar->Items(1)->Caption(), "Типы воздушных судов");
  EXPECT_EQ(bar->OpenedIndex(), 1);

  QStringList visible;
  // The expected list is every type ordered by TIP_VS then ID, minus any type whose name contains
  // "hide" in any letter case.
  for (const QString& t : column("Select TIP_VS From TIPOVYE_DANNYE_VS Order By TIP_VS, ID"))
    if (!t.contains("hide", Qt::CaseInsensitive))
      visible << t;
  ASSERT_NE(form->TypeFrame(), nullptr);
  EXPECT_EQ(form->TypeFrame()->Types(), visible);
  // This guards against passing on an empty list.
  EXPECT_FALSE(visible.isEmpty());

  // No type chosen yet: nothing shown, nothing to change.
  EXPECT_EQ(shown(), (QStringList{"", "", "", "  .  .  "}));
  // With no type chosen, nothing can be edited.
  EXPECT_FALSE(editor()->isEnabled());
  EXPECT_FALSE(button("cmdEdit")->isEnabled());
  EXPECT_FALSE(button("cmdOK")->isEnabled());
  EXPECT_FALSE(button("cmdCancel")->isEnabled());
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

// The "" and "planer" cases show that anything but the exact word "PLANER" opens the engine
// programme.
INSTANTIATE_TEST_SUITE_P(Kinds, ProgTOKinds,
                         ::testing::Values(KindCase{"PLANER", kPlanerCaption},
                                           KindCase{"DVIGATEL", kEngineCaption},
                                           KindCase{"", kEngineCaption},
                                           // Only the exact word selects the airframe.
                                           KindCase{"planer", kEngineCaption}));

TEST_F(KorProgTOTest, ShowsTheProgrammeOfTheChosenTypeAndKindMatchedInAnyCase) {
  TfrmKorProgTO* planer = open("PLANER");
  choose(planer, "Ми-8Т");
  // The six-digit date is shown with a two-digit year.
  EXPECT_EQ(shown(), (QStringList{"ПТО-Ми-8Т-01", "3", "12", "15.03.21"}));
  EXPECT_TRUE(button("cmdEdit")->isEnabled());
  // Stored with the kind in lower case.
  choose(planer, "Ми-171");
  EXPECT_EQ(shown(), (QStringList{"ПТО-Ми-171-02", "2", "4", "01.11.19"}));
  // No programme of this kind: empty fields.
  choose(planer, "Ан-2");
  EXPECT_EQ(shown(), (QStringList{"", "", "", "  .  .  "}));
  // Edit is enabled even when the type has no programme, so a first one can be added.
  EXPECT_TRUE(button("cmdEdit")->isEnabled());

  foregroundTitle = "Zuv";
  // A second window of the other kind opens as a new active form and is driven through activeForm.
  open("DVIGATEL");
  ASSERT_NE(activeForm(), planer);
  choose(static_cast<TfrmKorProgTO*>(activeForm()), "Ми-171");
  // This engine programme has no revision and no date.
  EXPECT_EQ(shown(), (QStringList{"ПТО-ТВ3-117ВМ", "1", "", "  .  .  "}));
  choose(static_cast<TfrmKorProgTO*>(activeForm()), "Ми-8Т");
  EXPECT_EQ(shown(), (QStringList{"", "", "", "  .  .  "}));
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

class ProgTOFirstSave : public KorProgTOTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProgTOFirstSave, TheFirstSaveOfATypeInsertsItsRow) {
  const QString kind = QString::fromUtf8(GetParam());
  TfrmKorProgTO* form = open(kind);
  choose(form, "Ан-2");
  // The type starts with no row of this kind, so the save must insert one.
  ASSERT_EQ(stored(kind, "Ан-2").rows, 0);
  click("cmdEdit");
  EXPECT_TRUE(editor()->isEnabled());
  EXPECT_FALSE(button("cmdEdit")->isEnabled());
  // The double and single quotes are replaced by spaces and the trailing space is trimmed, giving
  // "ПТО  Ан-2  ред. Б".
  type("txtProgTO", "ПТО \"Ан-2\" ред.'Б'");
  type("txtIzdanie", "4");
  // A revision made only of spaces is stored as NULL.
  type("tztRevizia", "  ");
  // The digits 010223 fill the dd.MM.yy mask as 01.02.23.
  typeDate("010223");
  EXPECT_EQ(txtDate()->Text(), "01.02.23");
  click("cmdOK");

  EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  const Stored s = stored(kind, "Ан-2");
  ASSERT_EQ(s.rows, 1);
  EXPECT_GT(s.values[0].toInt(), 0);
  // The two-digit year 23 is stored as 2023.
  EXPECT_EQ(s.values.mid(1),
            (QStringList{"Ан-2", kind, "ПТО  Ан-2  ред. Б", "4", "<NULL>", "01.02.2023"}));
  // The key came from the generator.
  EXPECT_EQ(column("Select Gen_Id(GEN_KOR_PROG_TO_ID, 0) From RDB$DATABASE"),
            QStringList{s.values[0]});
  // The other kind still has none.
  EXPECT_EQ(stored(kind == "PLANER" ? "DVIGATEL" : "PLANER", "Ан-2").rows, 0);

  // Back to browsing, the saved programme shown and its type chosen again.
  EXPECT_FALSE(editor()->isEnabled());
  EXPECT_TRUE(button("cmdEdit")->isEnabled());
  EXPECT_FALSE(button("cmdOK")->isEnabled());
  // The editor shows the text as stored, after cleaning, not as typed.
  EXPECT_EQ(shown(), (QStringList{"ПТО  Ан-2  ред. Б", "4", "", "01.02.23"}));
  EXPECT_EQ(form->CurrentTipVS(), "Ан-2");
  ASSERT_NE(form->TypeFrame(), nullptr);
  EXPECT_EQ(form->TypeFrame()->SelectedType(), "Ан-2");

  // A second save changes the same row.
  click("cmdEdit");
  type("tztRevizia", "2");
  click("cmdOK");
  const Stored again = stored(kind, "Ан-2");
  ASSERT_EQ(again.rows, 1);
  // The key is unchanged, so the second save updated the row instead of inserting one.
  EXPECT_EQ(again.values[0], s.values[0]);
  // Index 5 is REVIZIA.
  EXPECT_EQ(again.values[5], "2");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProgTOFirstSave, ::testing::Values("PLANER", "DVIGATEL"));

TEST_F(KorProgTOTest, ARowWithTheKindInLowerCaseIsChangedNotDoubled) {
  TfrmKorProgTO* form = open("PLANER");
  choose(form, "Ми-171");
  const Stored before = stored("PLANER", "Ми-171");
  ASSERT_EQ(before.rows, 1);
  // Index 2 is PLANER_DVIGATEL, stored here in lower case.
  ASSERT_EQ(before.values[2], "planer");
  click("cmdEdit");
  type("tztRevizia", "5");
  click("cmdOK");
  EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
  const Stored after = stored("PLANER", "Ми-171");
  ASSERT_EQ(after.rows, 1);
  // The same key and still one row mean the lower-case row was updated, not joined by an
  // upper-case copy.
  EXPECT_EQ(after.values[0], before.values[0]);
  EXPECT_EQ(after.values[5], "5");
  // The engine programme of the type is untouched.
  EXPECT_EQ(stored("DVIGATEL", "Ми-171").values[3], "ПТО-ТВ3-117ВМ");
}

struct DateCase {
  const char* name;
  const char* typed;  // digits, or empty for a blank date
  // Each case lists the typed digits and either the text stored in DATA_REVIZII or nullptr when
  // the save is refused.
  const char* stored; // dd.MM.yyyy, "<NULL>", or nullptr when refused
};
void PrintTo(const DateCase& c, std::ostream* out) {
  *out << c.name;
}

class ProgTODates : public KorProgTOTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(ProgTODates, ADateThatDoesNotExistIsRefusedAndABlankOneStoresNull) {
  const DateCase c = GetParam();
  TfrmKorProgTO* form = open("PLANER");
  choose(form, "Ми-8Т");
  // A snapshot is taken so a refused save can be shown to leave the row untouched.
  const Stored before = stored("PLANER", "Ми-8Т");
  click("cmdEdit");
  typeDate(QString::fromUtf8(c.typed));
  click("cmdOK");
  const Stored after = stored("PLANER", "Ми-8Т");
  ASSERT_EQ(after.rows, 1);
  // A refusal shows one warning, leaves the row as it was, keeps the editor open and puts focus on
  // the date.
  if (!c.stored) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "Введите дату в поле «Дата ревизии».");
    EXPECT_EQ(boxes[0].Caption, "Внимание!");
    EXPECT_EQ(after.values, before.values);
    EXPECT_TRUE(editor()->isEnabled());
    EXPECT_TRUE(txtDate()->hasFocus());
  } else {
    EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
    EXPECT_EQ(after.values[6], QString::fromUtf8(c.stored));
    EXPECT_FALSE(editor()->isEnabled());
  }
}

// Impossible calendar dates and a half-typed date are refused. Two-digit years 24 and 99 are
// stored as 2024 and 1999, and a blank date is stored as NULL.
INSTANTIATE_TEST_SUITE_P(Dates, ProgTODates,
                         ::testing::Values(DateCase{"NoThirtyFirstOfFebruary", "310223", nullptr},
                                           DateCase{"NoLeapDayIn2023", "290223", nullptr},
                                           DateCase{"MonthThirteen", "011323", nullptr},
                                           DateCase{"DayZero", "000123", nullptr},
                                           DateCase{"HalfTyped", "1503", nullptr},
                                           DateCase{"LeapDayIn2024", "290224", "29.02.2024"},
                                           DateCase{"LastCentury", "150399", "15.03.1999"},
                                           DateCase{"Blank", "", "<NULL>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KorProgTOTest, EmptyFieldsAndABlankDateStoreNull) {
  TfrmKorProgTO* form = open("PLANER");
  choose(form, "Ми-8Т");
  click("cmdEdit");
  type("txtProgTO", "");
  type("txtIzdanie", "");
  type("tztRevizia", "");
  typeDate("");
  click("cmdOK");
  const Stored s = stored("PLANER", "Ми-8Т");
  ASSERT_EQ(s.rows, 1);
  // From index 3 on, PROGRAMMA, IZDANIE, REVIZIA and DATA_REVIZII are all NULL, so empty text is
  // never stored as an empty string.
  EXPECT_EQ(s.values.mid(3), (QStringList{"<NULL>", "<NULL>", "<NULL>", "<NULL>"}));
  EXPECT_EQ(shown(), (QStringList{"", "", "", "  .  .  "}));
}

TEST_F(KorProgTOTest, CancelPutsBackWhatIsStored) {
  TfrmKorProgTO* form = open("PLANER");
  choose(form, "Ми-8Т");
  const Stored before = stored("PLANER", "Ми-8Т");
  click("cmdEdit");
  type("txtProgTO", "Другая программа");
  typeDate("010101");
  click("cmdCancel");
  EXPECT_FALSE(editor()->isEnabled());
  // Cancel restores every field, the typed date included, to what is stored.
  EXPECT_EQ(shown(), (QStringList{"ПТО-Ми-8Т-01", "3", "12", "15.03.21"}));
  EXPECT_EQ(stored("PLANER", "Ми-8Т").values, before.values);
}

TEST_F(KorProgTOTest, RefreshKeepsAnEditAndOtherwiseShowsTheChosenTypeAnew) {
  TfrmKorProgTO* form = open("PLANER");
  choose(form, "Ми-8Т");
  click("cmdEdit");
  type("txtProgTO", "Набрано");
  // Refreshing while editing keeps the typed text.
  call("_RefreshWindow");
  EXPECT_TRUE(editor()->isEnabled());
  EXPECT_EQ(edit("txtProgTO")->text(), "Набрано");
  // The edit is cancelled first so the next refresh shows the stored row.
  click("cmdCancel");

  // A change made elsewhere shows after a refresh, with the type still chosen.
  db().Execute("Update KOR_PROG_TO Set IZDANIE = ? Where TIP_VS = ? And PLANER_DVIGATEL = ?",
               {"7", "Ми-8Т", "PLANER"});
  call("_RefreshWindow");
  // The edition changed directly in the database is shown, and the rest of the row is unchanged.
  EXPECT_EQ(shown(), (QStringList{"ПТО-Ми-8Т-01", "7", "12", "15.03.21"}));
  EXPECT_EQ(form->CurrentTipVS(), "Ми-8Т");
  EXPECT_EQ(form->TypeFrame()->SelectedType(), "Ми-8Т");
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

TEST_F(KorProgTOTest, EnterMovesThroughTheEditorWhileEditing) {
  TfrmKorProgTO* form = open("PLANER");
  choose(form, "Ми-8Т");
  click("cmdEdit");
  edit("txtProgTO")->setFocus();
  // Return moves focus to the next field instead of saving.
  QTest::keyClick(edit("txtProgTO"), Qt::Key_Return);
  EXPECT_TRUE(edit("txtIzdanie")->hasFocus());
  QTest::keyClick(edit("txtIzdanie"), Qt::Key_Return);
  EXPECT_TRUE(edit("tztRevizia")->hasFocus());
}

TEST_F(KorProgTOTest, KeepsItsSizeAndButtonPanelHeightBetweenOpenings) {
  {
    // The inner block ends this TIniFile before the window opens and reads the file.
    TIniFile settings(iniFile());
    settings.WriteInteger("frmKorProgTO", "Width", 640);
    settings.WriteInteger("frmKorProgTO", "PanEdit_Heidht", 70);
  }
  TfrmKorProgTO* form = open("PLANER");
  EXPECT_EQ(form->Width(), 640);
  form->Close();
  // Deletions are processed so the closed form is gone before the file is read again.
  processDeletes();
  const TIniFile settings(iniFile());
  EXPECT_EQ(settings.ReadInteger("frmKorProgTO", "Width", -1), 640);
  EXPECT_EQ(settings.ReadInteger("frmKorProgTO", "PanEdit_Heidht", -1), 70);
  // No height was written beforehand, so any positive value comes from the window itself.
  EXPECT_GT(settings.ReadInteger("frmKorProgTO", "Heidht", -1), 0);
}

// The type is matched as a whole value: "_" in a type's name is no pattern
// that reaches another type's programme.
TEST_F(KorProgTOTest, ATypeWhoseNameLooksLikeAPatternHasItsOwnProgramme) {
  // This type differs from "Ми-8Т" only by "_", which a pattern match would treat as any
  // character.
  db().Execute("Insert Into TIPOVYE_DANNYE_VS (TIP_VS, KOD_VS) Values ('Ми_8Т', 1)");
  const Stored before = stored("PLANER", "Ми-8Т");
  ASSERT_EQ(before.rows, 1);
  TfrmKorProgTO* form = open("PLANER");
  choose(form, "Ми_8Т");
  // Nothing is shown even though "Ми-8Т" has an airframe programme.
  EXPECT_EQ(shown(), (QStringList{"", "", "", "  .  .  "}));
  click("cmdEdit");
  type("txtProgTO", "ПТО-Ми_8Т-01");
  click("cmdOK");
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  // The save inserted a row for "Ми_8Т" and left the "Ми-8Т" row unchanged.
  EXPECT_EQ(stored("PLANER", "Ми-8Т").values, before.values);
  const Stored own = stored("PLANER", "Ми_8Т");
  ASSERT_EQ(own.rows, 1);
  EXPECT_EQ(own.values[3], "ПТО-Ми_8Т-01");
}
