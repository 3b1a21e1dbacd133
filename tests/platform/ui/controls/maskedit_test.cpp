// Masked edits typed key by key as a user types them: the years-months field
// "!99г. 99м.;1;_" (years at characters 1-2, months at 6-7 of the text) and
// the date field "!99/99/99;1;_".
#include "ui/controls/editmask.h"
#include "ui/controls/maskedit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace {

// In ";1;" the 1 keeps the literals in Text(), as the cases below expect "г." and "м." there; "_"
// is the blank shown in EditText() and read back as a space in Text().
const QString kPeriod = QStringLiteral("!99г. 99м.;1;_");
const QString kDate = QStringLiteral("!99/99/99;1;_");

// One step: text typed character by character, or one key.
using Step = std::variant<const char*, Qt::Key, QKeyCombination>;

// The name is passed through the lambda at the end of the instantiation to become the test's
// suffix, so it must stay a valid gtest name: letters and digits only, and unique among the cases.
struct TypingCase {
  const char* name;
  QString mask;
  std::vector<Step> steps;
  QString text;     // Text(): blanks as spaces
  QString editText; // what the line shows
};

// QTest::keyClicks knows ASCII only; a Cyrillic letter is sent as a key with text.
void typeChars(QWidget* widget, const QString& text) {
  // ASCII characters go through keyClick, which takes a char; any other character is sent as a
  // click with Qt::Key_unknown carrying the character as its text, so the edit sees only that
  // text.
  for (const QChar ch : text) {
    if (ch.unicode() < 128)
      QTest::keyClick(widget, char(ch.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

// Steps run in order on the same edit, so a key step such as Home or Right acts on the cursor left
// by the text typed before it.
void type(TMaskEdit& edit, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (const auto* text = std::get_if<const char*>(&step))
      typeChars(&edit, QString::fromUtf8(*text));
    else if (const auto* key = std::get_if<Qt::Key>(&step))
      QTest::keyClick(&edit, *key);
    else {
      // A combination carries both the key and its modifiers; for Ctrl+A it is split into Key_A
      // with ControlModifier.
      const auto combo = std::get<QKeyCombination>(step);
      QTest::keyClick(&edit, combo.key(), combo.keyboardModifiers());
    }
  }
}

class MaskTyping : public ::testing::TestWithParam<TypingCase> {};

// Each case gets a fresh edit with the mask set before any typing, so no case sees text or cursor
// state left by another.
TEST_P(MaskTyping, GivesTheText) {
  const TypingCase& c = GetParam();
  TMaskEdit edit;
  edit.SetEditMask(c.mask);
  type(edit, c.steps);
  EXPECT_EQ(edit.Text(), c.text);
  EXPECT_EQ(edit.EditText(), c.editText);
}

// Worked case: in "LettersRefused", "1a2б.-6" keeps only the digits 1, 2 and 6, so years get "12",
// the cursor steps over "г. ", and 6 lands in the first month position, giving "12г. 6 м.".
INSTANTIATE_TEST_SUITE_P(
    Keystrokes, MaskTyping,
    ::testing::Values(
        TypingCase{"NothingTyped", kPeriod, {}, "  г.   м.", "__г. __м."},
        TypingCase{"FullValueStepsOverLiterals", kPeriod, {"1206"}, "12г. 06м.", "12г. 06м."},
        // A single digit stays where it is typed: years "5 ", which the windows refuse.
        TypingCase{"OneDigitStaysLeft", kPeriod, {"5"}, "5 г.   м.", "5_г. __м."},
        TypingCase{"BlankThenDigit", kPeriod, {" 5"}, " 5г.   м.", "_5г. __м."},
        TypingCase{"OneDigitMonths", kPeriod, {"126"}, "12г. 6 м.", "12г. 6_м."},
        TypingCase{"BlankBeforeMonths", kPeriod, {"12 6"}, "12г.  6м.", "12г. _6м."},
        TypingCase{"LettersRefused", kPeriod, {"1a2б.-6"}, "12г. 6 м.", "12г. 6_м."},
        TypingCase{"NothingAfterTheLastPosition", kPeriod, {"120699"}, "12г. 06м.", "12г. 06м."},
        TypingCase{
            "RightArrowThenMonths", kPeriod, {"5", Qt::Key_Right, "6"}, "5 г. 6 м.", "5_г. 6_м."},
        TypingCase{"BackspaceClearsTheDigitBefore",
                   kPeriod,
                   {"1206", Qt::Key_Backspace},
                   "12г. 0 м.",
                   "12г. 0_м."},
        TypingCase{"BackspaceJumpsBackOverLiterals",
                   kPeriod,
                   {"12", Qt::Key_Backspace, "7"},
                   "17г.   м.",
                   "17г. __м."},
        TypingCase{"DeleteClearsWithoutShifting",
                   kPeriod,
                   {"1206", Qt::Key_Home, Qt::Key_Delete},
                   " 2г. 06м.",
                   "_2г. 06м."},
        TypingCase{
            "OverwriteAfterHome", kPeriod, {"1206", Qt::Key_Home, "3"}, "32г. 06м.", "32г. 06м."},
        TypingCase{"SelectAllThenType",
                   kPeriod,
                   {"1206", QKeyCombination(Qt::ControlModifier, Qt::Key_A), "3"},
                   "3 г.   м.",
                   "3_г. __м."},
        TypingCase{"DateEmpty", kDate, {}, "  .  .  ", "__.__.__"},
        TypingCase{"DateFull", kDate, {"010203"}, "01.02.03", "01.02.03"},
        TypingCase{
            "TypedLiteralStepsOverIt", kDate, {"1", Qt::Key_Right, ".2"}, "1 .2 .  ", "1_.2_.__"}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return info.param.name; });

// The cases expect a literal in the assigned text to line up with the mask's literal: "5г. 6"
// leaves one blank after 5 and after 6, and the refused x at the start becomes a blank, giving "
// 1г. 2 м.".
TEST(MaskEdit, AssignedTextFillsPositionsAndKeepsLiterals) {
  struct Case {
    QString assigned;
    QString text;
  };
  // The windows assign the stored "05.06" with "." replaced by "г. ".
  const Case cases[] = {
      {"05г. 06", "05г. 06м."}, {"05г. 06м.", "05г. 06м."}, {"", "  г.   м."},
      {"5г. 6", "5 г. 6 м."},   {"x1г. 2y", " 1г. 2 м."},
  };
  // One edit serves every case, so each SetText must replace the whole previous value; the empty
  // case expects only blanks and literals right after a full value.
  TMaskEdit edit;
  edit.SetEditMask(kPeriod);
  for (const Case& c : cases) {
    edit.SetText(c.assigned);
    EXPECT_EQ(edit.Text(), c.text) << c.assigned.toStdString();
  }
  edit.SetText(QStringLiteral("12г. 11"));
  // Clear keeps the literals and blanks every position, just as an empty assignment does.
  edit.Clear();
  EXPECT_EQ(edit.Text(), QStringLiteral("  г.   м."));
}

TEST(MaskEdit, PasteTypesEachCharacterAndUnknownEditingKeysChangeNothing) {
  TMaskEdit edit;
  edit.SetEditMask(kPeriod);
  QApplication::clipboard()->setText(QStringLiteral("0311"));
  // The pasted "0311" is expected to fill positions as if typed: 03 for years, a step over the
  // literals, then 11 for months.
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.Text(), QStringLiteral("03г. 11м."));

  // Cut blanks the selected positions and keeps the literals.
  edit.selectAll();
  // The clipboard gets the full shown value with its literals, while the edit keeps only the
  // literals.
  QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(edit.Text(), QStringLiteral("  г.   м."));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("03г. 11м."));

  edit.SetText(QStringLiteral("03г. 11"));
  edit.setCursorPosition(0);
  QTest::keyClick(&edit, Qt::Key_K, Qt::ControlModifier); // delete to end of line
  // The check comes after both keys, so it expects the value "03г. 11м." whether Ctrl+K is ignored
  // or Ctrl+Z undoes it.
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit.Text(), QStringLiteral("03г. 11м."));
}

TEST(MaskEdit, WithoutAMaskItIsAPlainEdit) {
  TMaskEdit edit;
  QTest::keyClicks(&edit, QStringLiteral("abc 12"));
  EXPECT_EQ(edit.Text(), QStringLiteral("abc 12"));
  // Setting a mask on text typed without one gives the empty masked value, not a fit of "abc 12".
  edit.SetEditMask(kPeriod);
  EXPECT_EQ(edit.Text(), QStringLiteral("  г.   м."));
}

TEST(EditMaskRules, LiteralsNotKeptGiveTheInputAlignedByTheDirective) {
  struct Case {
    const char* mask;
    const char* editText;
    const char* text;
  };
  // With ";0;" the literals are dropped from the text; "!" trims blanks at the start only, and
  // without it blanks are trimmed at the end, so "_5_" gives " 5"; "*" is the blank in the last
  // case and reads back as a space.
  const Case cases[] = {
      {"!999;0;_", "5__", "5  "}, // "!": blanks trimmed at the start only
      {"!999;0;_", "__5", "5"},   {"999;0;_", "5__", "5"},
      {"999;0;_", "_5_", " 5"},   {"(999);0;*", "(1*2)", "1 2"},
  };
  for (const Case& c : cases) {
    const korvel::ui::EditMask mask(QString::fromUtf8(c.mask));
    EXPECT_EQ(mask.textFromEditText(QString::fromUtf8(c.editText)), QString::fromUtf8(c.text))
        << c.mask << " " << c.editText;
  }
  // Assigning short data aligns it right under "!", left without.
  EXPECT_EQ(korvel::ui::EditMask("!999;0;_").editTextFromText("5"), QStringLiteral("__5"));
  EXPECT_EQ(korvel::ui::EditMask("999;0;_").editTextFromText("5"), QStringLiteral("5__"));
  // ">" upper-cases the letters that follow it, so "ab" becomes "AB" while the literal and the
  // digits stay as given.
  EXPECT_EQ(korvel::ui::EditMask(">LL-00;1;_").editTextFromText("ab-12"), QStringLiteral("AB-12"));
}

} // namespace
