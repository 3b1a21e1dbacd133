// The aircraft-type list and the per-type window it serves: which types each
// list shows, how clicks and keys hand a type to the window, and how the
// window's type bar is built anew and the type chosen again after a save.

#include "support/modulefixture.h"

#include "common/fratipvs.h"
#include "common/moduleapplication.h"
#include "common/tipvsform.h"
#include "errors.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/framebar.h"

#include <QContextMenuEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <set>

using namespace korvel;

namespace {

// A per-type window that records the types it is handed; it has a grid, as
// most such windows do, to see that the grid gets the focus afterwards.
class RecordingWindow : public TTipVSForm {
public:
  // The same tag is passed for both of the base's name arguments. openWindow() supplies a list tag
  // here, so the window's type list is that list.
  RecordingWindow(TApplication* application, const char* tag) : TTipVSForm(application, tag, tag) {}
  // Refreshing only rebuilds the type bar. This is what gives openWindow() a bar and a type list
  // without any other loading.
  void RefreshForm() override { RebuildTypeBar(); }
  // The base handler runs first, so CurrentTipVS() already holds the type when it is recorded.
  // chosen keeps every handover in order, repeats included, which is how the tests count them.
  void TipVSSelected(const QString& type) override {
    TTipVSForm::TipVSSelected(type);
    chosen << type;
  }
  // MainGrid() is null until BuildClient() has run. The tests check that this grid receives the
  // focus after a click hands over a type.
  TAdvStringGrid* MainGrid() const override { return grid; }
  // Replaces the bar's items for the next rebuild. An empty list falls back to the base items in
  // TypeBarItems().
  void SetBarItems(QList<BarItem> items) { items_ = std::move(items); }

  QStringList chosen;
  TAdvStringGrid* grid = nullptr;

protected:
  // The client holds only a grid named "GridTest", in a vertical layout.
  void BuildClient(QWidget* client) override {
    auto* layout = new QVBoxLayout(client);
    grid = new TAdvStringGrid(client);
    grid->setObjectName("GridTest");
    layout->addWidget(grid);
  }
  QList<BarItem> TypeBarItems() const override {
    return items_.isEmpty() ? TTipVSForm::TypeBarItems() : items_;
  }

private:
  QList<BarItem> items_;
};

// One row for TIPOVYE_DANNYE_VS. The three values are QVariant so that a default-constructed one
// can stand for NULL in the row.
struct TypeRow {
  const char* name;
  QVariant kodVS;
  QVariant vsu;
  QVariant separ;
};

// Types that differ in every column a list looks at, hidden ones in three
// letter cases, and NULLs where a list compares.
const std::vector<TypeRow> kTypes = {
    {"Ан-2", 0, 0, 0},
    {"Ан-24РВ", 0, 1, 1},
    {"Ми-2", 1, 0, 0},
    {"Ми-8Т", 1, 1, 0},
    {"Ми-171", 1, 2, 1},
    {"Ка-32А", QVariant(), QVariant(), QVariant()},
    {"Ми-6 (hide)", 1, 1, 1},
    {"HIDE Ил-14", 0, 1, 1},
    {"Як-40 hIdE старый", 0, 1, 1},
};

// NULL never matches. For example, Ка-32А with a NULL KOD_VS falls in neither the helicopter list
// nor the aeroplane list.
bool isTrue(const QVariant& v, int value) {
  return !v.isNull() && v.toInt() == value;
}

} // namespace

// The empty database template means only the types a test adds exist, so every list and count is
// worked out from kTypes.
class TipVSTest : public ModuleTest {
protected:
  korvel::test::Template DatabaseTemplate() const override { return korvel::test::Template::Empty; }

  void SetUp() override {
    ModuleTest::SetUp();
    SwapApplication(app.get());
  }

  // Each row is inserted with its QVariants bound as parameters. An invalid QVariant is the NULL
  // case the kTypes comment asks for.
  void addTypes(const std::vector<TypeRow>& rows) {
    for (const TypeRow& r : rows)
      db().Execute("Insert Into TIPOVYE_DANNYE_VS (TIP_VS, KOD_VS, KOL_VO_VSU, PTO_DVIG_SEPAR) "
                   "Values (?, ?, ?, ?)",
                   {QString::fromUtf8(r.name), r.kodVS, r.vsu, r.separ});
  }

  // The default tag is a list that keeps every type. RefreshForm() runs before Show() so the bar
  // exists at once. processEvents() lets the show and resize settle before item rectangles are
  // used for clicks.
  RecordingWindow* openWindow(const char* tag = "frmKorDvigatel") {
    auto* window = CreateForm<RecordingWindow>(app.get(), tag);
    window->RefreshForm();
    window->Show();
    window->resize(600, 500);
    QApplication::processEvents();
    return window;
  }

  // Searches only top-level items and returns the first exact text match, or null when the type is
  // not listed.
  static QTreeWidgetItem* node(TfrTipVS* frame, const QString& type) {
    for (int i = 0; i < frame->TreeView->topLevelItemCount(); ++i)
      if (frame->TreeView->topLevelItem(i)->text(0) == type)
        return frame->TreeView->topLevelItem(i);
    return nullptr;
  }
  // Scrolls the item into view first, so its rectangle's centre lies inside the viewport and the
  // click lands on it.
  static QPoint pointOf(TfrTipVS* frame, const QString& type) {
    QTreeWidgetItem* item = node(frame, type);
    EXPECT_NE(item, nullptr) << type.toStdString();
    frame->TreeView->scrollToItem(item);
    return frame->TreeView->visualItemRect(item).center();
  }
  static void clickType(TfrTipVS* frame, const QString& type) {
    QTest::mouseClick(frame->TreeView->viewport(), Qt::LeftButton, {}, pointOf(frame, type));
  }
  // QTest mouse press and release do not produce a context-menu event, so one is sent by hand at
  // the same point after the right button goes up.
  static void rightClickType(TfrTipVS* frame, const QString& type) {
    const QPoint at = pointOf(frame, type);
    QTest::mousePress(frame->TreeView->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(frame->TreeView->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at,
                           frame->TreeView->viewport()->mapToGlobal(at));
    QApplication::sendEvent(frame->TreeView->viewport(), &menu);
  }
};

// Every list against the same types: the expected names are worked out here
// from the rows (not from the list's condition), ordered by the database's
// own ordering of names.
using Keep = std::function<bool(const TypeRow&)>;
// A list tag paired with a predicate that says which type rows that list should show.
struct ListCase {
  const char* tag;
  Keep keep;
};

const Keep kAll = [](const TypeRow&) { return true; };
// Any positive count counts: both 1 (Ан-24РВ) and 2 (Ми-171) qualify, while 0 and NULL do not.
const Keep kWithApu = [](const TypeRow& r) { return !r.vsu.isNull() && r.vsu.toInt() > 0; };
const Keep kSeparateEngineForms = [](const TypeRow& r) { return isTrue(r.separ, 1); };
const Keep kHelicopters = [](const TypeRow& r) { return isTrue(r.kodVS, 1); };
const Keep kAeroplanes = [](const TypeRow& r) { return isTrue(r.kodVS, 0); };

// This table must name every list. The test below asserts its size equals TfrTipVS::Lists().size()
// and that each tag is found.
const std::vector<ListCase> kListCases = {
    {"frmKorAgrDvig", kAll},
    {"frmKorAgregat", kAll},
    {"frmKorAgrVSU", kWithApu},
    {"frmKorDvigatel", kAll},
    {"frmKorFormPTOPlaner", kAll},
    {"frmKorFormPTODvig", kSeparateEngineForms},
    {"frmKorProgTO", kAll},
    {"frmKorKIP", kAll},
    {"frmKorPlaner", kAll},
    {"frmKorReductor", kHelicopters},
    {"frmKorShlang", kAll},
    {"frmKorVSU", kWithApu},
    {"frmKorZCU", kHelicopters},
    {"frmKorLebedka", kHelicopters},
    {"frmKorVozdVintVt", kAeroplanes},
    {"frmKorVozdVintLop", kAeroplanes},
    {"frmKorHvostVintVt", kHelicopters},
    {"frmKorHvostVintLop", kHelicopters},
    {"frmKorNesVintVt", kHelicopters},
    {"frmKorNesVintLop", kHelicopters},
    {"frmKorPodveska", kHelicopters},
    {"frmKorOtslRab", kAll},
};

// Names come in the database's own order (TIP_VS, then ID). Each is kept if its row passes the
// predicate and contains no "hide" in any letter case. For frmKorZCU that leaves Ми-171, Ми-2,
// Ми-8Т: Ми-6 (hide) is a helicopter but hidden.
TEST_F(TipVSTest, EveryListShowsItsTypesInNameOrderAndNeverAHiddenOne) {
  addTypes(kTypes);
  const QStringList ordered = column("Select TIP_VS From TIPOVYE_DANNYE_VS Order By TIP_VS, ID");
  ASSERT_EQ(TfrTipVS::Lists().size(), kListCases.size());
  std::set<QString> tagsSeen;
  for (const ListCase& c : kListCases) {
    ASSERT_NE(TfrTipVS::FindList(c.tag), nullptr) << c.tag;
    tagsSeen.insert(c.tag);
    QStringList expected;
    for (const QString& name : ordered) {
      for (const TypeRow& r : kTypes)
        if (name == QString::fromUtf8(r.name) && c.keep(r) &&
            !name.contains("hide", Qt::CaseInsensitive))
          expected << name;
    }
    TfrTipVS frame;
    frame.Fill(c.tag, &db());
    EXPECT_EQ(frame.Types(), expected) << c.tag;
    EXPECT_EQ(frame.OwnerTag(), c.tag);
    // An empty expectation would let a wrong predicate pass unnoticed, so every list must show at
    // least one type.
    EXPECT_FALSE(expected.isEmpty()) << c.tag;
  }
  // The set size catches a tag listed twice in kListCases.
  EXPECT_EQ(tagsSeen.size(), kListCases.size());
}

// The second Fill discards the APU list: only Ан-2 and Ан-24РВ remain, the two aeroplanes without
// "hide". Tags are matched with their letter case, so "frmkorvsu" is refused like an unknown tag.
TEST_F(TipVSTest, FillingAgainReplacesTheListAndAnUnknownListIsRefused) {
  addTypes(kTypes);
  TfrTipVS frame;
  frame.Fill("frmKorVSU", &db());
  frame.Fill("frmKorVozdVintVt", &db());
  EXPECT_EQ(frame.Types(), (QStringList{"Ан-2", "Ан-24РВ"}));
  EXPECT_THROW(frame.Fill("frmKorARZ", &db()), Exception);
  EXPECT_THROW(frame.Fill("frmkorvsu", &db()), Exception);
}

// Six root nodes: nine rows minus the three hidden ones, since frmKorDvigatel keeps every type.
TEST_F(TipVSTest, TheTreeIsReadOnlyWithOneRootNodePerType) {
  addTypes(kTypes);
  RecordingWindow* window = openWindow();
  TfrTipVS* frame = window->TypeFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->TreeView, window->findChild<QTreeWidget*>("TreeView"));
  EXPECT_EQ(frame->TreeView->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(frame->TreeView->indentation(), 19);
  for (int i = 0; i < frame->TreeView->topLevelItemCount(); ++i)
    EXPECT_EQ(frame->TreeView->topLevelItem(i)->childCount(), 0);
  EXPECT_EQ(frame->TreeView->topLevelItemCount(), 6);
}

// A left click and a right click both hand over the type. The right click also moves the selection
// to it.
TEST_F(TipVSTest, ClickAndRightClickHandTheTypeToTheWindowAndFocusItsGrid) {
  addTypes(kTypes);
  RecordingWindow* window = openWindow();
  TfrTipVS* frame = window->TypeFrame();
  clickType(frame, "Ми-171");
  EXPECT_EQ(window->chosen, QStringList{"Ми-171"});
  EXPECT_EQ(window->CurrentTipVS(), "Ми-171");
  EXPECT_TRUE(window->grid->hasFocus());

  rightClickType(frame, "Ан-24РВ");
  EXPECT_EQ(window->chosen.last(), "Ан-24РВ");
  EXPECT_EQ(frame->SelectedType(), "Ан-24РВ");
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

// No database rows, so the tree is empty. A click, a context menu, Return and Down must neither
// hand over a type nor raise an error.
TEST_F(TipVSTest, ClickingAnEmptyListDoesNothing) {
  RecordingWindow* window = openWindow();
  TfrTipVS* frame = window->TypeFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->TreeView->topLevelItemCount(), 0);
  QTest::mouseClick(frame->TreeView->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10),
                         frame->TreeView->viewport()->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(frame->TreeView->viewport(), &menu);
  QTest::keyClick(frame->TreeView, Qt::Key_Return);
  QTest::keyClick(frame->TreeView, Qt::Key_Down);
  EXPECT_TRUE(window->chosen.isEmpty());
  EXPECT_TRUE(window->CurrentTipVS().isEmpty());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

// delivered is null when the key must hand nothing over and leave the selection where it was.
struct KeyCase {
  const char* name;
  int key;
  QString text;
  const char* delivered; // the type handed over, or nullptr
};
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

class TipVSKeys : public TipVSTest, public ::testing::WithParamInterface<KeyCase> {};

// Press and release are sent separately because the handover is tied to the release (see the
// held-arrow test). From Ка-32А, Up lands on Ан-24РВ and Down on Ми-171.
TEST_P(TipVSKeys, OnlyEnterAndTheArrowsHandOverTheType) {
  const KeyCase c = GetParam();
  addTypes(kTypes);
  RecordingWindow* window = openWindow();
  TfrTipVS* frame = window->TypeFrame();
  // The list: Ан-2, Ан-24РВ, Ка-32А, Ми-171, Ми-2, Ми-8Т.
  clickType(frame, "Ка-32А");
  window->chosen.clear();
  QTest::sendKeyEvent(QTest::Press, frame->TreeView, Qt::Key(c.key), c.text, Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, frame->TreeView, Qt::Key(c.key), c.text, Qt::NoModifier);
  if (c.delivered) {
    EXPECT_EQ(window->chosen, QStringList{QString::fromUtf8(c.delivered)});
    EXPECT_EQ(frame->SelectedType(), QString::fromUtf8(c.delivered));
  } else {
    EXPECT_TRUE(window->chosen.isEmpty()) << window->chosen.join("|").toStdString();
    EXPECT_EQ(window->CurrentTipVS(), "Ка-32А");
    // Nor does a letter jump to another type.
    EXPECT_EQ(frame->SelectedType(), "Ка-32А");
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, TipVSKeys,
                         ::testing::Values(KeyCase{"Enter", Qt::Key_Return, "\r", "Ка-32А"},
                                           KeyCase{"KeypadEnter", Qt::Key_Enter, "\r", "Ка-32А"},
                                           KeyCase{"Up", Qt::Key_Up, "", "Ан-24РВ"},
                                           KeyCase{"Down", Qt::Key_Down, "", "Ми-171"},
                                           KeyCase{"Tab", Qt::Key_Tab, "\t", nullptr},
                                           KeyCase{"LatinLetter", Qt::Key_A, "a", nullptr},
                                           KeyCase{"CyrillicLetter", Qt::Key_unknown, "М",
                                                   nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// From Ан-2, the first press and the autorepeat press each move one row, to Ан-24РВ and then
// Ка-32А. The autorepeat release in between hands nothing over, and only the final release
// delivers Ка-32А.
TEST_F(TipVSTest, AHeldArrowHandsOverOnlyWhereItIsReleased) {
  addTypes(kTypes);
  RecordingWindow* window = openWindow();
  TfrTipVS* frame = window->TypeFrame();
  clickType(frame, "Ан-2");
  window->chosen.clear();
  QTest::sendKeyEvent(QTest::Press, frame->TreeView, Qt::Key_Down, "", Qt::NoModifier);
  QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, "", true);
  QApplication::sendEvent(frame->TreeView, &repeatedRelease);
  QKeyEvent repeatedPress(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, "", true);
  QApplication::sendEvent(frame->TreeView, &repeatedPress);
  QTest::sendKeyEvent(QTest::Release, frame->TreeView, Qt::Key_Down, "", Qt::NoModifier);
  EXPECT_EQ(window->chosen, QStringList{"Ка-32А"});
}

// frmKorVSU keeps types with a positive APU count: Ан-24РВ, Ми-171, Ми-8Т in name order. Up from
// Ми-8Т in the first window gives Ми-171, while the second window keeps its own Ан-24РВ.
TEST_F(TipVSTest, TwoWindowsOfOneKindEachGetTheirOwnType) {
  addTypes(kTypes);
  foregroundTitle = "Zuv";
  RecordingWindow* first = openWindow("frmKorVSU");
  RecordingWindow* second = openWindow("frmKorVSU");
  clickType(first->TypeFrame(), "Ми-8Т");
  clickType(second->TypeFrame(), "Ан-24РВ");
  QTest::keyClick(first->TypeFrame()->TreeView, Qt::Key_Up);
  EXPECT_EQ(first->chosen, (QStringList{"Ми-8Т", "Ми-171"}));
  EXPECT_EQ(second->chosen, QStringList{"Ан-24РВ"});
  EXPECT_EQ(first->CurrentTipVS(), "Ми-171");
  EXPECT_EQ(second->CurrentTipVS(), "Ан-24РВ");
  // The exported frame pointer is never set.
  EXPECT_EQ(pointer<TfrTipVS>("_frTipVS"), nullptr);
}

// The frame is given the window, then the window is closed and its deletion processed. After that,
// OwnerForm() is null, and a click and Return on the orphaned frame must raise no error.
TEST_F(TipVSTest, AFrameWhoseWindowIsGoneHandsNothingOver) {
  addTypes(kTypes);
  RecordingWindow* window = openWindow();
  TfrTipVS frame(window);
  frame.Fill("frmKorDvigatel", &db());
  frame.resize(200, 300);
  frame.show();
  clickType(&frame, "Ми-2");
  EXPECT_EQ(window->chosen, QStringList{"Ми-2"});
  window->Close();
  processDeletes();
  ASSERT_EQ(frame.OwnerForm(), nullptr);
  clickType(&frame, "Ми-8Т");
  QTest::keyClick(frame.TreeView, Qt::Key_Return);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

// Show() alone builds no bar here, because RefreshForm() is not called. RebuildTypeBar() then
// makes one item per bar entry. Only the entry marked true gets the type list and is opened, at
// index 1. Its list is the helicopters: Ми-171, Ми-2, Ми-8Т.
TEST_F(TipVSTest, TheBarIsBuiltFromItsItemsWithTheListMadeWhenItsItemOpens) {
  addTypes(kTypes);
  auto* window = CreateForm<RecordingWindow>(app.get(), "frmKorNesVintVt");
  window->SetBarItems(
      {{"Корвел несущих винтов", false}, {"Типы воздушных судов", true}, {"Лопасти НВ", false}});
  window->Show();
  EXPECT_EQ(window->TypeFrame(), nullptr);
  window->RebuildTypeBar();
  TsFrameBar* bar = window->BarTipVS();
  ASSERT_EQ(bar, window->findChild<TsFrameBar*>("BarTipVS"));
  ASSERT_EQ(bar->Count(), 3);
  EXPECT_EQ(bar->Items(0)->Caption(), "Корвел несущих винтов");
  EXPECT_EQ(bar->Items(1)->Caption(), "Типы воздушных судов");
  EXPECT_EQ(bar->OpenedIndex(), 1);
  ASSERT_NE(window->TypeFrame(), nullptr);
  EXPECT_EQ(bar->Items(1)->Frame(), window->TypeFrame());
  EXPECT_EQ(window->TypeFrame()->Types(), (QStringList{"Ми-171", "Ми-2", "Ми-8Т"}));

  // A heading opens to nothing; the list is made once and kept while its item
  // closes and opens again.
  TfrTipVS* frame = window->TypeFrame();
  // An item marked false opens to no frame. Reopening the list item returns the same frame object,
  // so it was not rebuilt.
  QTest::mouseClick(bar->Items(0)->TitleButton(), Qt::LeftButton);
  EXPECT_EQ(bar->Items(0)->Frame(), nullptr);
  QTest::mouseClick(bar->Items(1)->TitleButton(), Qt::LeftButton);
  EXPECT_EQ(window->TypeFrame(), frame);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

// After a type is chosen and a new type is added, reselecting deletes the old frame, which the
// QPointer sees once deletes are processed. The new list shows Ан-26, Ми-8Т is handed over exactly
// once, the tree has focus, and the window is left visible with updates on.
TEST_F(TipVSTest, ReselectingBuildsTheListAnewAndChoosesTheTypeAgain) {
  addTypes(kTypes);
  RecordingWindow* window = openWindow();
  QPointer<TfrTipVS> before = window->TypeFrame();
  clickType(before, "Ми-8Т");
  // A type added meanwhile appears in the new list.
  addTypes({{"Ан-26", 0, 1, 1}});
  window->chosen.clear();
  window->ReselectTipVS();
  processDeletes();
  EXPECT_TRUE(before.isNull());
  TfrTipVS* after = window->TypeFrame();
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(after->Types().contains("Ан-26"));
  EXPECT_EQ(window->chosen, QStringList{"Ми-8Т"});
  EXPECT_EQ(after->SelectedType(), "Ми-8Т");
  EXPECT_TRUE(after->TreeView->hasFocus());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->updatesEnabled());
}

// With nothing chosen, reselecting still makes a new list but selects and hands over nothing.
TEST_F(TipVSTest, WithNoTypeChosenReselectingOnlyRebuildsTheBar) {
  addTypes(kTypes);
  RecordingWindow* window = openWindow();
  window->ReselectTipVS();
  EXPECT_TRUE(window->chosen.isEmpty());
  ASSERT_NE(window->TypeFrame(), nullptr);
  EXPECT_EQ(window->TypeFrame()->SelectedType(), "");
}
