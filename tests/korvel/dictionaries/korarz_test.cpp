// The repair-plant dictionary, used as a host uses it: opened through the
// module's export, typed into, clicked, then checked on screen, in the boxes
// shown and in the database.

#include "support/modulefixture.h"
#include "support/typing.h"

#include "dictionaries/korarz.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/headercontrol.h"
#include "ui/controls/popupmenu.h"
#include "ui/mainform.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>

#include <iostream>

using korvel::TfrmKorARZ;

namespace {

constexpr const char* kTitleName = "Авиаремонтные предприятия";
constexpr const char* kTitleState = "Состояние";

} // namespace

class KorARZTest : public ModuleTest {
protected:
  // Runs the exported loader, then lets pending events build and show the window before reading
  // the exported pointer. When several windows are open, that pointer names the newest one.
  TfrmKorARZ* open() {
    call("_LoadKorARZ");
    QApplication::processEvents();
    return pointer<TfrmKorARZ>("_frmKorARZ");
  }

  TAdvStringGrid* grid() const { return control<TAdvStringGrid>("GridMesto"); }
  QLineEdit* txtMesto() const { return control<QLineEdit>("txtMesto"); }
  QCheckBox* chkHide() const { return control<QCheckBox>("chkHide"); }
  // The button must exist and be enabled, so clicking a disabled button fails the test instead of
  // doing nothing. A failed ASSERT here returns only from this helper, and the test goes on with
  // the failure recorded.
  void click(const char* button) {
    QPushButton* b = control<QPushButton>(button);
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Selecting everything first makes the typed text replace the editor's contents rather than add
  // to them.
  void type(const QString& text) {
    txtMesto()->selectAll();
    korvel::test::typeText(txtMesto(), text);
  }
  // Texts of a grid column from the first data row on.
  QStringList gridColumn(int col) const {
    // Data starts at row 2. Row 0 holds the titles and row 1 is the thin 10-pixel row checked in
    // the opening test.
    QStringList values;
    for (int r = 2; r < grid()->RowCount(); ++r)
      values << grid()->Cells(col, r);
    return values;
  }
  int keyColumn() const { return grid()->ColCount() - 1; }
  // Looks for an exact match in the name column. The result is -1 when nothing matches, which is
  // why callers compare it with 2 or with 0.
  int rowOfName(const QString& name) const {
    for (int r = 2; r < grid()->RowCount(); ++r)
      if (grid()->Cells(1, r) == name)
        return r;
    return -1;
  }
  // The database's order by ID_MESTO is the order the grid is expected to list the names in.
  QStringList names() { return column("Select MESTO From RASPOLOGENIA_ARZ Order By ID_MESTO"); }
};

TEST_F(KorARZTest, OpensAsTaggedMdiChildListingThePlantsInOrder) {
  TfrmKorARZ* form = open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(activeForm(), form);
  EXPECT_EQ(form->Hint(), "frmKorARZ");
  EXPECT_EQ(form->Caption(), "Авиаремонтные предприятия");
  EXPECT_EQ(mainForm->MDIChildCount(), 1);
  EXPECT_EQ(control<THeaderControl>("HeaderGrig")->SectionText(0),
            "Сохраненные авиаремонтные предприятия");

  TAdvStringGrid* g = grid();
  // Column 0 is the narrow fixed column, 1 holds the name, 2 the state, and 3 the hidden key.
  ASSERT_EQ(g->ColCount(), 4);
  EXPECT_EQ(g->Cells(1, 0), kTitleName);
  EXPECT_EQ(g->Cells(2, 0), kTitleState);
  EXPECT_TRUE(g->IsHiddenColumn(3));
  EXPECT_EQ(g->ColWidths(0), 10);
  EXPECT_EQ(g->RowHeights(1), 10);
  EXPECT_EQ(gridColumn(1), names());
  // This plant is hidden in the demo data, so its state cell reads as inactive, while the first
  // data row is active.
  const int hidden = rowOfName("АО «150 авиационный ремонтный завод», г. Калининград");
  ASSERT_GE(hidden, 2);
  EXPECT_EQ(g->Cells(2, hidden), "Не активное");
  EXPECT_EQ(g->Cells(2, 2), "Активное");
  // The key of each row is in the hidden last column.
  EXPECT_EQ(gridColumn(3), column("Select ID From RASPOLOGENIA_ARZ Order By ID_MESTO"));

  // Striping of the data rows; titles and the fixed column stay unpainted.
  EXPECT_EQ(g->CellColor(1, 2), QColor(0xF4, 0xFA, 0xFF));
  // Consecutive data rows 2 and 3 get different colours.
  EXPECT_EQ(g->CellColor(2, 3), QColor(0xE1, 0xF1, 0xFF));
  EXPECT_EQ(g->CellAlignment(1, 0) & Qt::AlignHCenter, Qt::AlignHCenter);

  // Browse: the first row is current and shown in the (disabled) editor.
  EXPECT_EQ(form->CurrentId(), g->Cells(3, 2).toInt());
  // On a mismatch, the message also prints the collected errors and the grid's current cell, to
  // show where the selection landed.
  EXPECT_EQ(txtMesto()->text(), g->Cells(1, 2))
      << errors.join("|").toStdString() << " row " << g->Row() << " col " << g->Col();
  // In browse mode the editor group and OK are disabled.
  EXPECT_FALSE(control<QWidget>("grpMesto")->isEnabled());
  EXPECT_FALSE(control<QPushButton>("cmdOK")->isEnabled());
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(KorARZTest, AddCleansTheNameStoresItAndReselectsTheNewRow) {
  TfrmKorARZ* form = open();
  // The new row is expected to take the highest ID_MESTO plus one, so the highest value is read
  // before adding.
  const QString maxOrder = column("Select Max(ID_MESTO) From RASPOLOGENIA_ARZ").first();
  click("cmdAdd");
  EXPECT_TRUE(control<QWidget>("grpMesto")->isEnabled());
  EXPECT_FALSE(grid()->isEnabled());
  EXPECT_EQ(txtMesto()->text(), "");
  // The test expects this to be stored as "АРЗ  12 «Д Артаньян».  Север". The № sign goes but both
  // blanks around it stay, the apostrophe becomes a blank, "!" becomes ".", each double quote
  // becomes a blank and the blanks at the ends go.
  type("  АРЗ № 12 «Д'Артаньян»! \"Север\"  ");
  click("cmdOK");

  EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  const QString stored = "АРЗ  12 «Д Артаньян».  Север";
  EXPECT_EQ(column("Select MESTO From RASPOLOGENIA_ARZ Where ID_MESTO = " +
                   QString::number(maxOrder.toInt() + 1)),
            QStringList{stored});
  EXPECT_FALSE(control<QWidget>("grpMesto")->isEnabled());
  const int row = rowOfName(stored);
  ASSERT_GE(row, 2);
  // After saving, the grid moves its selection to the row just added, and the current key follows
  // that row.
  EXPECT_EQ(grid()->Row(), row);
  EXPECT_EQ(form->CurrentId(), grid()->Cells(3, row).toInt());
}

TEST_F(KorARZTest, EmptyNameWarnsAndKeepsTheEdit) {
  open();
  const QStringList before = names();
  click("cmdAdd");
  // A name made only of blanks counts as empty. The test expects a warning, the edit kept open and
  // no row stored.
  type("   ");
  click("cmdOK");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Заполните поле «Расположение».");
  EXPECT_EQ(boxes[0].Caption, "Внимание!");
  EXPECT_EQ(boxes[0].Flags, MB_ICONWARNING);
  EXPECT_TRUE(control<QWidget>("grpMesto")->isEnabled());
  EXPECT_EQ(names(), before);
}

// adding picks cmdAdd, otherwise cmdEdit on the current (first) row. duplicate says whether OK
// must be refused.
struct DuplicateCase {
  const char* name;
  bool adding; // else: change the first row
  const char* typed;
  bool duplicate;
};

// Gives gtest the case's name to print instead of the struct's raw bytes.
inline void PrintTo(const DuplicateCase& c, std::ostream* out) {
  *out << c.name;
}

class KorARZDuplicates : public KorARZTest, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(KorARZDuplicates, NamesDifferingOnlyInBlanksAreDuplicates) {
  const DuplicateCase c = GetParam();
  open();
  if (c.adding)
    click("cmdAdd");
  else
    click("cmdEdit");
  type(QString::fromUtf8(c.typed));
  // The list is read after typing but before OK, so a refused save must leave the table exactly as
  // it was.
  const QStringList before = names();
  click("cmdOK");
  if (c.duplicate) {
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    // The message repeats the editor's text, so it shows the name as the user sees it.
    EXPECT_EQ(boxes[0].Text, txtMesto()->text() + " уже есть в базе.");
    EXPECT_EQ(boxes[0].Caption, "Внимание!");
    EXPECT_EQ(names(), before);
    EXPECT_TRUE(control<QWidget>("grpMesto")->isEnabled());
  } else {
    EXPECT_TRUE(boxes.empty()) << c.name << ": " << boxTexts().join("|").toStdString();
    // The test looks for the editor's text, or for the typed text trimmed when the editor has been
    // cleared.
    EXPECT_TRUE(names().contains(txtMesto()->text().isEmpty() ? QString::fromUtf8(c.typed).trimmed()
                                                              : txtMesto()->text()));
  }
}

// The cases show that names equal apart from blanks clash, while names differing in letter case do
// not. The row being edited is not compared with itself.
INSTANTIATE_TEST_SUITE_P(
    Rules, KorARZDuplicates,
    ::testing::Values(
        DuplicateCase{"same name", true, "АО «419 авиационный ремонтный завод», г. Москва", true},
        DuplicateCase{"other blanks", true, "АО «419 авиационный ремонтный завод»,г.   Москва",
                      true},
        DuplicateCase{"other case", true, "ао «419 авиационный ремонтный завод», г. москва", false},
        DuplicateCase{"another row's name", false, "ПАО «Казанский вертолётный завод»", true},
        // Renaming a row to its own name with other blanks or case passes.
        DuplicateCase{"own name reworded", false,
                      "ао «123 авиационный ремонтный завод»,  г. старая русса", false}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in parameter names, so "same name"
      // becomes "same_name". Casting to unsigned char keeps isalnum defined for bytes above 127.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
          ch = '_';
      return n;
    });

TEST_F(KorARZTest, ChangingTheHiddenFlagShowsInTheGridAndTheDatabase) {
  open();
  const QString id = grid()->Cells(3, 2);
  click("cmdEdit");
  // Checking the box also changes its text to "Да".
  chkHide()->click();
  EXPECT_EQ(chkHide()->text(), "Да");
  click("cmdOK");
  EXPECT_EQ(column("Select SKRYT From RASPOLOGENIA_ARZ Where ID = " + id), QStringList{"1"});
  // The key is read before the edit, so the row can be found again wherever it lands after the
  // reload.
  const int row = grid()->Find(id);
  ASSERT_GE(row, 2);
  EXPECT_EQ(grid()->Cells(2, row), "Не активное");
}

TEST_F(KorARZTest, TextTheDatabaseCannotHoldIsRefusedAndNothingIsLost) {
  open();
  const QStringList before = names();
  click("cmdAdd");
  // The ✈ sign cannot be written in WIN1251. The save must fail with an error naming that encoding
  // and leave no row behind.
  type("Завод ✈ Север");
  click("cmdOK");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("WIN1251")) << errors[0].toStdString();
  EXPECT_EQ(names(), before);
  // The edit stays with what was typed; corrected, it saves once.
  EXPECT_TRUE(control<QWidget>("grpMesto")->isEnabled());
  EXPECT_EQ(txtMesto()->text(), "Завод ✈ Север");
  type("Завод Север");
  click("cmdOK");
  // Exactly one new row after the corrected save shows that the refused attempt stored nothing.
  EXPECT_EQ(names().size(), before.size() + 1);
  EXPECT_EQ(names().count("Завод Север"), 1);
}

// Expected results, case by case: a tab becomes one blank, and CR LF becomes two. NUL, ESC and BEL
// are dropped, leaving "[1m". U+0085 and U+2028 become blanks. DEL, U+009B and the final vertical
// tab leave nothing.
TEST_F(KorARZTest, ControlCharactersPastedIntoTheNameBecomeBlanksOrAreDropped) {
  struct Case {
    QString pasted;
    QString stored;
  };
  const Case cases[] = {
      {QString::fromUtf8("Север\tЮг"), QString::fromUtf8("Север Юг")},
      {QString::fromUtf8("Восток\r\nЮг"), QString::fromUtf8("Восток  Юг")},
      {QString::fromUtf8("Се") + QChar(0) + QString::fromUtf8("вер-2"),
       QString::fromUtf8("Север-2")},
      {QString::fromUtf8("Север\x1b[1m\x07"), QString::fromUtf8("Север[1m")},
      {QString::fromUtf8("Север\u0085Восток\u2028Запад"), QString::fromUtf8("Север Восток Запад")},
      {QString::fromUtf8("Север\x7f\u009b-3\v"), QString::fromUtf8("Север-3")},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    click("cmdAdd");
    // Pasting through the clipboard sends the characters through the editor's paste path rather
    // than the typing helper.
    QGuiApplication::clipboard()->setText(c.pasted);
    txtMesto()->paste();
    click("cmdOK");
    EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
    // The newest row is the one with the highest ID_MESTO.
    EXPECT_EQ(column("Select First 1 MESTO From RASPOLOGENIA_ARZ Order By ID_MESTO Desc"),
              QStringList{c.stored});
  }
}

TEST_F(KorARZTest, AnOverLongPasteIsRefusedWithAMessageAndTheTypedTextKept) {
  open();
  const QStringList before = names();
  click("cmdAdd");
  type("АРЗ ");
  // The column holds 250 characters.
  QGuiApplication::clipboard()->setText(QString(247, QChar(u'ж')));
  txtMesto()->paste();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Caption, "Внимание!");
  EXPECT_TRUE(boxes[0].Text.contains("не больше 250 знаков")) << boxes[0].Text.toStdString();
  EXPECT_EQ(txtMesto()->text(), "АРЗ ");
  EXPECT_TRUE(control<QWidget>("grpMesto")->isEnabled());

  // What fits is taken.
  QGuiApplication::clipboard()->setText(QString(246, QChar(u'ж')));
  txtMesto()->paste();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(txtMesto()->text().size(), 250);
  click("cmdOK");
  EXPECT_EQ(names().size(), before.size() + 1);
  EXPECT_EQ(names().count("АРЗ " + QString(246, QChar(u'ж'))), 1);
}

TEST_F(KorARZTest, AnOverLongTextPutThereByTheProgramIsRefusedAtOk) {
  open();
  const QStringList before = names();
  click("cmdAdd");
  // setText skips the paste check, so only OK can catch the 305 characters. The test expects a box
  // rather than a database error, with the text kept whole.
  txtMesto()->setText(QString(305, QChar(u'ж')));
  click("cmdOK");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].Text.contains("длиннее 250 знаков")) << boxes[0].Text.toStdString();
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(names(), before);
  EXPECT_TRUE(control<QWidget>("grpMesto")->isEnabled());
  EXPECT_EQ(txtMesto()->text().size(), 305);
}

TEST_F(KorARZTest, CancelReturnsToBrowseAndReselectsTheRow) {
  open();
  grid()->SelectCell(1, 4);
  const QString id = grid()->Cells(3, 4);
  click("cmdEdit");
  type("что-то другое");
  click("cmdCancel");
  EXPECT_FALSE(control<QWidget>("grpMesto")->isEnabled());
  EXPECT_EQ(grid()->Row(), 4);
  // The database still holds the old name, and the grid shows it again after Cancel.
  EXPECT_EQ(column("Select MESTO From RASPOLOGENIA_ARZ Where ID = " + id).first(),
            grid()->Cells(1, 4));
}

TEST_F(KorARZTest, RefreshKeepsAnEditInProgressAndReloadsInBrowse) {
  open();
  click("cmdEdit");
  type("Правка в процессе");
  // Inserts a row directly, behind the window's back, to see when the window reloads.
  db().Execute("Insert Into RASPOLOGENIA_ARZ (MESTO, ID_MESTO, SKRYT) Values (?, 100, 0)",
               {"Добавлен другим пользователем"});
  // While an edit or an add is open, a refresh keeps the typed text and does not reload the grid.
  // Only in browse mode does the inserted row appear.
  call("_RefreshWindow");
  EXPECT_EQ(txtMesto()->text(), "Правка в процессе");
  EXPECT_TRUE(control<QWidget>("grpMesto")->isEnabled());
  EXPECT_LT(rowOfName("Добавлен другим пользователем"), 0);

  click("cmdCancel");
  click("cmdAdd");
  type("Новый");
  call("_RefreshWindow");
  EXPECT_EQ(txtMesto()->text(), "Новый");
  click("cmdCancel");

  call("_RefreshWindow");
  EXPECT_GE(rowOfName("Добавлен другим пользователем"), 2);
}

TEST_F(KorARZTest, HiddenColumnSurvivesReopeningUntilDefaultsAreRestored) {
  TfrmKorARZ* form = open();
  // The item's click is expected to hide column 2 and store false under "r2" in the window's
  // section.
  form->findChild<TPopupMenu*>("PMColShow")->FindItem("r2")->Click();
  EXPECT_TRUE(grid()->IsHiddenColumn(2));
  EXPECT_FALSE(TIniFile(iniFile()).ReadBool("frmKorARZ", "r2", true));
  form->Close();
  // Runs the pending deletions, so the window is really destroyed and its exported pointer
  // cleared.
  processDeletes();
  EXPECT_EQ(pointer<TfrmKorARZ>("_frmKorARZ"), nullptr);

  form = open();
  EXPECT_TRUE(grid()->IsHiddenColumn(2));
  EXPECT_EQ(grid()->Cells(2, 0), kTitleState);
  // After reopening, the column is still hidden, its title is unchanged and the menu item is
  // unchecked.
  EXPECT_FALSE(form->findChild<TPopupMenu*>("PMColShow")->FindItem("r2")->Checked());
  // The key still comes from the last column.
  EXPECT_EQ(form->CurrentId(), grid()->Cells(3, 2).toInt());

  // After this item is clicked, the test expects both columns shown, their titles back and "r2"
  // stored as true and checked.
  form->findChild<TPopupMenu*>("PMColShow")->FindItem("N2")->Click();
  EXPECT_FALSE(grid()->IsHiddenColumn(1));
  EXPECT_FALSE(grid()->IsHiddenColumn(2));
  EXPECT_EQ(grid()->Cells(1, 0), kTitleName);
  EXPECT_EQ(grid()->Cells(2, 0), kTitleState);
  EXPECT_TRUE(TIniFile(iniFile()).ReadBool("frmKorARZ", "r2", false));
  EXPECT_TRUE(form->findChild<TPopupMenu*>("PMColShow")->FindItem("r2")->Checked());
}

TEST_F(KorARZTest, MovedColumnOrderIsStoredAndRestored) {
  open();
  // The user drags the state title in front of the name title.
  grid()->horizontalHeader()->moveSection(1, 0);
  // The stored values record the state column before the name column. After reopening, grid column
  // 1 holds the state and column 2 the names.
  EXPECT_EQ(TIniFile(iniFile()).ReadInteger("frmKorARZ", "i1", 0), 2);
  EXPECT_EQ(TIniFile(iniFile()).ReadInteger("frmKorARZ", "i2", 0), 1);
  activeForm()->Close();
  processDeletes();
  open();
  EXPECT_EQ(grid()->Cells(1, 0), kTitleState);
  EXPECT_EQ(grid()->Cells(2, 0), kTitleName);
  EXPECT_EQ(gridColumn(2), names());
}

TEST_F(KorARZTest, TwoInstancesAndThePointerToTheNewest) {
  TfrmKorARZ* first = open();
  TfrmKorARZ* second = open();
  EXPECT_NE(first, second);
  EXPECT_EQ(mainForm->MDIChildCount(), 2);
  // The exported pointer follows the newest window.
  EXPECT_EQ(pointer<TfrmKorARZ>("_frmKorARZ"), second);
  // Each window has its own connection; a save in one shows in the other on
  // refresh.
  click("cmdAdd");
  type("Из второго окна");
  click("cmdOK");
  second->Close();
  processDeletes();
  // Closing the newest window clears the pointer, even though the first window is still open.
  EXPECT_EQ(pointer<TfrmKorARZ>("_frmKorARZ"), nullptr);
  // The refresh reaches the first window, which now reloads and shows the row saved from the
  // second.
  call("_RefreshWindow");
  EXPECT_GE(rowOfName("Из второго окна"), 2);
}

TEST_F(KorARZTest, LeavingForAnotherApplicationMinimisesButNotForTheHostOrTheToolWindows) {
  TfrmKorARZ* first = open();
  // The foreground title decides whether opening another window minimises the first one.
  foregroundTitle = "Zuv";
  open();
  EXPECT_EQ(first->WindowState(), wsNormal);

  // Inside the host (its main window in front) the first stays too.
  foregroundTitle = mainForm->windowTitle();
  mainForm->MdiArea()->setActiveSubWindow(first->SubWindow());
  QApplication::processEvents();
  open();
  EXPECT_EQ(first->WindowState(), wsNormal);

  // Another application in front minimises it.
  foregroundTitle = "Другое приложение";
  mainForm->MdiArea()->setActiveSubWindow(first->SubWindow());
  QApplication::processEvents();
  TfrmKorARZ* third = open();
  // Only the window left behind is minimised. The newly opened one stays normal.
  EXPECT_EQ(first->WindowState(), wsMinimized);
  EXPECT_EQ(third->WindowState(), wsNormal);
  // Coming back restores it.
  mainForm->MdiArea()->setActiveSubWindow(first->SubWindow());
  QApplication::processEvents();
  EXPECT_EQ(first->WindowState(), wsNormal);
}

TEST_F(KorARZTest, AWindowClosedWhileMinimisedKeepsItsNormalSizes) {
  TfrmKorARZ* first = open();
  first->SetWidth(420);
  first->SetHeight(450);
  QApplication::processEvents();
  // The bottom panel's height is read while the window is still normal.
  const int bottom = control<QWidget>("PanBottom")->height();
  foregroundTitle = "Другое приложение";
  open(); // going to another application's window minimises the first
  ASSERT_EQ(first->WindowState(), wsMinimized);
  first->Close();
  processDeletes();
  TIniFile settings(iniFile());
  // Even though the window is closed while minimised, the stored size is its normal 420 by 450.
  // "Heidht" is the key as the module writes it.
  EXPECT_EQ(settings.ReadInteger("frmKorARZ", "Width", 0), 420);
  EXPECT_EQ(settings.ReadInteger("frmKorARZ", "Heidht", 0), 450);
  EXPECT_EQ(settings.ReadInteger("frmKorARZ", "PanBottom_Heidht", 0), bottom);
}

class KorARZEmptyTest : public KorARZTest {
protected:
  // The database starts with an empty table.
  korvel::test::Template DatabaseTemplate() const override { return korvel::test::Template::Empty; }
};

TEST_F(KorARZEmptyTest, EmptyTableShowsTitlesOnlyAndTheFirstRowGetsOrderZero) {
  TfrmKorARZ* form = open();
  // Only the title row and the thin row remain, and the current key is 0.
  EXPECT_EQ(grid()->RowCount(), 2);
  EXPECT_EQ(form->CurrentId(), 0);
  // Edit stays enabled but does not enter editing, because there is no row to change.
  click("cmdEdit"); // nothing to change
  EXPECT_FALSE(control<QWidget>("grpMesto")->isEnabled());
  click("cmdAdd");
  type("Первый");
  click("cmdOK");
  // On an empty table, numbering starts at 0. After that it goes on as highest + 1.
  EXPECT_EQ(column("Select ID_MESTO From RASPOLOGENIA_ARZ"), QStringList{"0"});
  click("cmdAdd");
  type("Второй");
  click("cmdOK");
  EXPECT_EQ(column("Select ID_MESTO From RASPOLOGENIA_ARZ Order By ID_MESTO"),
            (QStringList{"0", "1"}));
}

TEST_F(KorARZTest, ScaledDefaultSizesOnFirstOpening) {
  TIniFile(iniFile()).WriteFloat("MAIN", "SCALE", 1.5);
  TfrmKorARZ* form = open();
  // 310 × 1.5 = 465 and 398 × 1.5 = 597. The bottom panel's 93 × 1.5 = 139.5 is cut to 139.
  EXPECT_EQ(form->Width(), 465);
  EXPECT_EQ(form->Height(), 597);
  QApplication::processEvents();
  EXPECT_EQ(control<QWidget>("PanBottom")->height(), 139);
}

TEST_F(KorARZTest, AScaleOutsideTheSaneRangeCountsAsOne) {
  for (const char* scale : {"0", "-1.5", "1e10", "inf", "nan", "0.1", "4.5"}) {
    SCOPED_TRACE(scale);
    // Clears the sizes stored by the previous pass, so each scale is tested from the defaults.
    TIniFile(iniFile()).EraseSection("frmKorARZ");
    TIniFile(iniFile()).WriteString("MAIN", "SCALE", scale);
    TfrmKorARZ* form = open();
    // Each of these values counts as scale 1, giving the design sizes 310, 398 and 93.
    EXPECT_EQ(form->Width(), 310);
    EXPECT_EQ(form->Height(), 398);
    QApplication::processEvents();
    EXPECT_EQ(control<QWidget>("PanBottom")->height(), 93);
    form->close();
    processDeletes();
    // What is stored on close is the window's size, never 0.
    EXPECT_EQ(TIniFile(iniFile()).ReadInteger("frmKorARZ", "Width", -1), 310);
  }
}

TEST_F(KorARZTest, OpeningAndClosingAWindowReadsTheSettingsFileAtMostOnce) {
  // The login is in the settings (the defaults beside the module are not
  // needed), and another program left the file: it is read again, once.
  TIniFile(iniFile()).WriteString("BASE", "USER", "SYSDBA");
  TIniFile(iniFile()).WriteString("BASE", "PASSWORD", "masterkey");
  const QString copy = iniFile() + ".copy";
  // Replacing the file with a copy of itself makes it a file the module must read again.
  QFile::remove(copy);
  ASSERT_TRUE(QFile::copy(iniFile(), copy));
  QFile::remove(iniFile());
  ASSERT_TRUE(QFile::rename(copy, iniFile()));
  const long long before = TIniFile::FileReads();
  TfrmKorARZ* form = open();
  form->close();
  processDeletes();
  std::cout << "[ figures  ] settings file reads for one open and close: "
            << TIniFile::FileReads() - before << "\n";
  // One open and close may read the file at most once. The printed figure shows the actual count.
  EXPECT_LE(TIniFile::FileReads() - before, 1);
  EXPECT_TRUE(TIniFile(iniFile()).ValueExists("frmKorARZ", "Width"));
}

TEST_F(KorARZTest, SizesAreStoredOnCloseAndUsedUnscaledNextTime) {
  TIniFile(iniFile()).WriteFloat("MAIN", "SCALE", 1.25);
  TfrmKorARZ* form = open();
  QApplication::processEvents();
  // 93 × 1.25 = 116.25, cut to 116.
  EXPECT_EQ(control<QWidget>("PanBottom")->height(), 116);
  form->SetWidth(500);
  form->SetHeight(420);
  QApplication::processEvents();
  form->Close();
  processDeletes();
  TIniFile settings(iniFile());
  EXPECT_EQ(settings.ReadInteger("frmKorARZ", "Width", 0), 500);
  EXPECT_EQ(settings.ReadInteger("frmKorARZ", "Heidht", 0), 420);
  // The scaled panel height is what gets stored.
  EXPECT_EQ(settings.ReadInteger("frmKorARZ", "PanBottom_Heidht", 0), 116);
  form = open();
  EXPECT_EQ(form->Width(), 500);
  // Stored sizes are used as they are. Scaling them again would give 625 by 525.
  EXPECT_EQ(form->Height(), 420);
}
