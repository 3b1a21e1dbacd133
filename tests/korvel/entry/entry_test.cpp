// The module's exports as a host calls them: the application swap, the
// refresh of the active window by its tag, the layout resets and the busy
// frame of the large windows.

#include "support/modulefixture.h"

#include "common/formlayout.h"
#include "common/korform.h"
#include "common/layoutdefaults.h"
#include "common/moduleapplication.h"
#include "dictionaries/korarz.h"
#include "entry/loader.h"
#include "entry/windows.h"
#include "ini/inifile.h"
#include "ui/cursor.h"
#include "ui/mainform.h"

#include <QProcess>

#include <algorithm>

using namespace korvel;

namespace {

// A window of the module that counts its refreshes.
class CountingForm : public TKorForm {
public:
  // The constructor tags the window frmKorARZ. RefreshForm only counts its calls.
  explicit CountingForm(TApplication* application) : TKorForm(application, "frmKorARZ") {}
  void RefreshForm() override { ++refreshes; }
  int refreshes = 0;
};

} // namespace

class EntryTest : public ModuleTest {
protected:
  // The hint is set after construction, so each case can use the tag under test.
  CountingForm* openCounting(const QString& hint) {
    auto* form = CreateForm<CountingForm>(app.get());
    form->SetHint(hint);
    form->Show();
    QApplication::processEvents();
    return form;
  }
};

// The first export call replaces the module's Application with the host's and keeps the previous
// one.
TEST_F(EntryTest, TheFirstCallMakesTheHostsApplicationTheModules) {
  call("_RefreshWindow");
  EXPECT_EQ(Application(), app.get());
  ASSERT_NE(SavedApplication(), nullptr);
  TApplication* saved = SavedApplication();
  EXPECT_NE(saved, app.get());
  TApplication other;
  // A later call with another application changes neither the application nor the saved one, so
  // the swap happens only once.
  exported<AppFn>("_RefreshWindow")(&other);
  EXPECT_EQ(Application(), app.get());
  EXPECT_EQ(SavedApplication(), saved);
}

struct RefreshCase {
  const char* hint;
  bool refreshed;
};

inline void PrintTo(const RefreshCase& c, std::ostream* out) {
  *out << c.hint;
}

class RefreshTags : public EntryTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshTags, OnlyTheModulesTagsAreRefreshed) {
  CountingForm* form = openCounting(QString::fromUtf8(GetParam().hint));
  call("_RefreshWindow");
  EXPECT_EQ(form->refreshes, GetParam().refreshed ? 1 : 0);
}

// Tags listed in the module are refreshed, including "frmKorObDanExp_7", which has a suffix after
// the underscore. A different case, a trailing blank or a foreign hint is not.
INSTANTIATE_TEST_SUITE_P(
    Hints, RefreshTags,
    ::testing::Values(RefreshCase{"frmKorARZ", true}, RefreshCase{"frmKorObDanExp_7", true},
                      RefreshCase{"frmKorMaslo", true}, RefreshCase{"frmkorarz", false},
                      RefreshCase{"frmKorARZ ", false}, RefreshCase{"HostWindow", false}));

TEST_F(EntryTest, RefreshWithoutWindowsDoesNothingAndReachesOnlyTheActiveOne) {
  // With no window open, the refresh simply returns.
  call("_RefreshWindow");
  CountingForm* first = openCounting("frmKorARZ");
  CountingForm* second = openCounting("frmKorARZ");
  // Only the active window, the one shown last, is refreshed.
  call("_RefreshWindow");
  EXPECT_EQ(first->refreshes, 0);
  EXPECT_EQ(second->refreshes, 1);
  second->Close();
  processDeletes();
  // Once the second window is gone, the first becomes active and is refreshed.
  call("_RefreshWindow");
  EXPECT_EQ(first->refreshes, 1);
}

TEST_F(EntryTest, ResetAllWritesEveryOtherSectionAndResetsTheActiveOnScreen) {
  TIniFile(iniFile()).WriteFloat("MAIN", "SCALE", 1.5);
  call("_LoadKorARZ");
  TForm* form = activeForm();
  form->SetWidth(700);
  form->SetHeight(650);
  call("_RestorePositionAllWindows");
  // With scale 1.5, the active window goes back to 465 by 597 on screen.
  EXPECT_EQ(form->Width(), 465);
  EXPECT_EQ(form->Height(), 597);
  TIniFile settings(iniFile());
  // The active window's own section is removed rather than rewritten.
  EXPECT_FALSE(settings.SectionExists("frmKorARZ"));
  // 940 × 1.5 = 1410 for the engine window's width.
  EXPECT_EQ(settings.ReadInteger("frmKorDvigatel", "Width", 0), 1410);
  EXPECT_EQ(settings.ReadInteger("frmKorDvigatel", "PanLeft_Width", 0), 549);
  EXPECT_EQ(settings.ReadInteger("frmKorVSU.v2", "PanEdit_Width", 0), 450);
  EXPECT_EQ(settings.ReadInteger("frmKorOtslRab", "PanEit_Heidht", 0), 70);
  // frmKorVSU's values are written under "frmKorVSU.v2". No section with the plain name is left.
  EXPECT_FALSE(settings.SectionExists("frmKorVSU"));
}

// Without "SCALE" the defaults are scaled for the desktop's font.
TEST_F(EntryTest, WithoutWindowsResetAllRewritesEverySectionAndResetActiveNothing) {
  call("_RestorePositionActiveWindow");
  // Without windows, resetting the active window writes nothing.
  EXPECT_FALSE(TIniFile(iniFile()).SectionExists("frmKorARZ"));
  call("_RestorePositionAllWindows");
  TIniFile settings(iniFile());
  // Every key of every section gets its default scaled by the desktop's scale.
  for (const LayoutSection& section : layoutSections())
    for (const LayoutKey& key : section.keys)
      EXPECT_EQ(settings.ReadInteger(section.section, key.key, -1),
                scaledDefault(key.defaultPixels, DesktopScale()))
          << section.section << "/" << key.key;
}

TEST_F(EntryTest, ResetActiveChangesTheScreenButNotTheSettings) {
  call("_LoadKorARZ");
  TForm* form = activeForm();
  TIniFile(iniFile()).WriteInteger("frmKorARZ", "Width", 333);
  form->SetWidth(700);
  call("_RestorePositionActiveWindow");
  // The screen takes the scaled default, while the stored 333 stays.
  EXPECT_EQ(form->Width(), scaledDefault(310, DesktopScale()));
  EXPECT_EQ(TIniFile(iniFile()).ReadInteger("frmKorARZ", "Width", 0), 333);
}

TEST_F(EntryTest, BusyFrameHoldsTheCursorAndRepaintWhileTheWindowBuilds) {
  TfrmKorARZ* exported = nullptr;
  int cursorWhileBuilding = 0;
  bool redrawWhileBuilding = true;
  // The callback runs while the window is being built. That is when the test reads the main form's
  // cursor and redraw state.
  LoadForm<TfrmKorARZ>(app.get(), exported, "frmKorARZ", LoadOptions{.busy = true},
                       [&](TfrmKorARZ&) {
                         cursorWhileBuilding = mainForm->Cursor();
                         redrawWhileBuilding = mainForm->ClientRedraw();
                       });
  EXPECT_EQ(cursorWhileBuilding, crHourGlass);
  EXPECT_FALSE(redrawWhileBuilding);
  // Once loading ends, the cursor and redrawing are back.
  EXPECT_EQ(mainForm->Cursor(), crDefault);
  EXPECT_TRUE(mainForm->ClientRedraw());
  ASSERT_NE(exported, nullptr);
  EXPECT_EQ(exported->Hint(), "frmKorARZ");
  exported->Close();
  processDeletes();
  // The variable passed to LoadForm is set to the window and cleared when the window is destroyed.
  EXPECT_EQ(exported, nullptr);
}

TEST(LayoutDefaults, EveryWindowHasItsSectionAndScalingTruncates) {
  EXPECT_EQ(layoutSections().size(), 32u);
  ASSERT_NE(findLayoutSection("frmKorVSU"), nullptr);
  // Looking up the old tag gives the versioned section name, but that name is not a tag of its
  // own.
  EXPECT_STREQ(findLayoutSection("frmKorVSU")->section, "frmKorVSU.v2");
  EXPECT_EQ(findLayoutSection("frmKorVSU.v2"), nullptr);
  // Scaling truncates: 116.25 gives 116 and 139.5 gives 139.
  EXPECT_EQ(scaledDefault(93, 1.25f), 116);
  EXPECT_EQ(scaledDefault(93, 1.5f), 139);
  EXPECT_EQ(scaledDefault(310, 1.0f), 310);
  // The part before "_" names the component, and the suffix says width or height. A bare "Width"
  // means the window itself.
  EXPECT_EQ(layoutTarget("PanBottom_Heidht").component, "PanBottom");
  EXPECT_FALSE(layoutTarget("PanBottom_Heidht").isWidth);
  EXPECT_TRUE(layoutTarget("PanLeft_Width").isWidth);
  EXPECT_TRUE(layoutTarget("Width").component.isEmpty());
  EXPECT_FALSE(layoutTarget("PanRightTop_Height").isWidth);
}

// The table of windows is the one list the exports and the refresh come
// from: every window has its layout section, every built one its loader and
// pointer exported under the names the table gives.
TEST_F(EntryTest, EveryWindowHasItsSectionAndEveryBuiltOneItsExports) {
  QStringList tags;
  for (const WindowRow& row : ModuleWindows()) {
    SCOPED_TRACE(row.tag);
    tags << row.tag;
    EXPECT_NE(findLayoutSection(row.tag), nullptr);
    EXPECT_EQ(FindWindowByHint(row.tag), &row);
    EXPECT_TRUE(QString(row.loader).startsWith("_Load"));
    EXPECT_TRUE(QString(row.pointer).startsWith("_frm"));
    // A loader and its pointer are exported exactly when the row is marked built.
    EXPECT_EQ(dlsym(module, row.loader) != nullptr, row.built);
    EXPECT_EQ(dlsym(module, row.pointer) != nullptr, row.built);
  }
  QStringList sections;
  for (const LayoutSection& section : layoutSections())
    sections << section.tag;
  tags.sort();
  sections.sort();
  EXPECT_EQ(tags, sections);
  // The lists are already sorted, so a count of 0 removed means no tag appears twice.
  EXPECT_EQ(tags.removeDuplicates(), 0);
}

// The library a host loads exports its entry points and window pointers and
// nothing else, so nothing inside it can clash with a host's own symbols.
TEST(ModuleLibrary, ExportsOnlyItsEntryPointsAndWindowPointers) {
  QProcess nm;
  // nm lists the library's defined dynamic symbols. The name is the first field of each line.
  nm.start("nm", {"-D", "--defined-only", "--format=posix", KORVEL_MODULE_PATH});
  ASSERT_TRUE(nm.waitForFinished(30000));
  ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
  QStringList exported;
  for (const QString& line : QString::fromLatin1(nm.readAllStandardOutput()).split('\n'))
    if (!line.isEmpty())
      exported << line.section(' ', 0, 0);
  // Five fixed entry points, plus the loader and pointer of each built window.
  QStringList expected = {"_frTipVS", "_RefreshWindow", "_RestorePositionActiveWindow",
                          "_RestorePositionAllWindows", "_ShowHistoryActiveWindow"};
  for (const WindowRow& row : ModuleWindows())
    if (row.built)
      expected << row.loader << row.pointer;
  exported.sort();
  expected.sort();
  EXPECT_EQ(exported, expected);
}

// A window that cannot be filled (its database is not there) is not left
// half-built: the loader frees it, its pointer is cleared and the error
// reaches the host.
TEST_F(EntryTest, ALoaderThatFailsFreesItsWindowAndClearsItsPointer) {
  TIniFile settings(iniFile());
  settings.WriteBool("BASE", "CONNECTED", true);
  // Points the connection at a database file that does not exist, so every loader fails while
  // filling its window.
  settings.WriteString("BASE", "CONNECTION_STRING", settingsDir + "missing/NALET.FDB");
  for (const WindowRow& row : ModuleWindows()) {
    if (!row.built)
      continue;
    SCOPED_TRACE(row.tag);
    bool failed = false;
    try {
      // The loaders that take a text: the programme's kind, the operator's key.
      if (QLatin1String(row.tag) == QLatin1String("frmKorProgTO") ||
          QLatin1String(row.tag) == QLatin1String("frmKorObDanExp"))
        exported<void (*)(TApplication*, const char16_t*)>(row.loader)(app.get(), u"1");
      else if (QStringList{"frmKorAgregat", "frmKorAgrDvig", "frmKorAgrVSU"}.contains(
                   QLatin1String(row.tag)))
        exported<void (*)(TApplication*, const char16_t*, void*, void*)>(row.loader)(
            app.get(), u"2", nullptr, nullptr);
      else
        call(row.loader);
    } catch (const std::exception&) {
      failed = true;
    }
    // Runs the pending deletions before checking that no window or pointer is left.
    processDeletes();
    EXPECT_TRUE(failed);
    EXPECT_EQ(pointer<TForm>(row.pointer), nullptr);
    EXPECT_EQ(mainForm->MDIChildCount(), 0);
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(),
                             [](QWidget* w) { return qobject_cast<TForm*>(w) != nullptr; }));
  }
  // The connection box came first, once per window.
  EXPECT_FALSE(boxes.empty());
}
