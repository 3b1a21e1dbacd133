/*
 * Exports the module's C entry points to the host. Every window has a loader and a global pointer,
 * made from the KORVEL_WINDOWS list or written by hand when the loader takes extra arguments. A
 * table of all window tags lets the refresh and layout exports find the active window by its hint.
 * Each export first switches to the host's application object, and unloading puts the module's own
 * back.
 */
#include "exports.h"

#include "loader.h"

#include "assemblies/kordvigatel.h"
#include "assemblies/korkip.h"
#include "assemblies/korlebedka.h"
#include "assemblies/korplaner.h"
#include "assemblies/korpodveska.h"
#include "assemblies/korreductor.h"
#include "assemblies/korshlang.h"
#include "assemblies/korvsu.h"
#include "assemblies/korzcu.h"
#include "common/formlayout.h"
#include "common/func.h"
#include "common/layoutdefaults.h"
#include "dictionaries/korarz.h"
#include "dictionaries/kordopobor.h"
#include "dictionaries/korexpluatant.h"
#include "dictionaries/korlizdog.h"
#include "dictionaries/kormaslo.h"
#include "dictionaries/kormestobazvs.h"
#include "dictionaries/kormestoto.h"
#include "dictionaries/korplanrabot.h"
#include "dictionaries/korskladcompvs.h"
#include "dictionaries/korsobst.h"
#include "dictionaries/korsok.h"
#include "history/korhistory.h"
#include "maintenance/korformptodvig.h"
#include "maintenance/korformptoplaner.h"
#include "maintenance/korobdanexp.h"
#include "maintenance/korotslrab.h"
#include "maintenance/korprogto.h"
#include "rotors/korhvostvint.h"
#include "rotors/kornesvint.h"
#include "rotors/korvozdvint.h"
#include "units/koragrdvig.h"
#include "units/koragregat.h"
#include "units/koragrvsu.h"
#include "units/searchkoragr.h"

#include "ini/inifile.h"
#include "ui/application.h"
#include "ui/cursor.h"
#include "ui/mainform.h"
#include "ui/messagebox.h"

using namespace korvel;

namespace korvel {

// The hourglass cursor and the suspended client redraw stay until End is called. Without a main
// form, neither method does anything.
BusyFrame::BusyFrame(TApplication* app) : app_(app) {
  if (TMainForm* main = app_->MainForm()) {
    main->SetCursor(crHourGlass);
    main->SetClientRedraw(false);
  }
}

// Redrawing once here shows every change made while redraw was off.
void BusyFrame::End() {
  if (TMainForm* main = app_->MainForm()) {
    main->SetCursor(crDefault);
    main->SetClientRedraw(true);
    main->RedrawClient();
  }
}

namespace {

// How the loaders of KORVEL_WINDOWS open their windows.
constexpr LoadOptions kShow{};
// Modal windows are opened the way the operator dictionary expects, and busy ones inside a
// BusyFrame.
constexpr LoadOptions kModal{.modal = true};
constexpr LoadOptions kBusy{.busy = true};

// The unit catalogues build inside the busy frame and keep the access code
// and the host's report objects.
template <class Form>
void loadCatalogue(TApplication* app, Form*& exported, const char* tag, const char16_t* access,
                   TfrxReport* report, TADODataSet* reportData) {
  // A null access pointer becomes an empty code. The catalogue receives the code and the report
  // objects through SetLoaderObjects.
  const QString code = access ? QString::fromUtf16(access) : QString();
  LoadForm<Form>(app, exported, tag, {.busy = true},
                 [&](Form& form) { form.SetLoaderObjects(code, report, reportData); });
}

// The X-macros turn each list entry into a row of tag, loader name and pointer name as strings.
// The last member is true for KORVEL_WINDOWS and KORVEL_SPECIAL_WINDOWS rows and false for
// KORVEL_PLANNED_WINDOWS.
constexpr WindowRow kWindows[] = {
#define KORVEL_ROW(Class, tag, loader, pointer, ...) {tag, #loader, #pointer, true},
    KORVEL_WINDOWS(KORVEL_ROW) KORVEL_SPECIAL_WINDOWS(KORVEL_ROW)
#undef KORVEL_ROW
#define KORVEL_PLANNED_ROW(tag, loader, pointer) {tag, #loader, #pointer, false},
        KORVEL_PLANNED_WINDOWS(KORVEL_PLANNED_ROW)
#undef KORVEL_PLANNED_ROW
};

// The operator window's tag carries the operator key behind its name, so it
// matches by containment; every other tag must be equal.
constexpr const char* kOperatorTag = "frmKorObDanExp";

// A hint such as "frmKorObDanExp_7" matches the operator row by containment. A hint such as
// "frmKorAgregat" must equal its tag exactly.
bool tagMatches(const QString& hint, const char* tag) {
  if (QLatin1String(tag) == QLatin1String(kOperatorTag))
    return hint.contains(QLatin1String(tag));
  return hint == QLatin1String(tag);
}

// The active MDI child when it is one of the module's windows.
TKorForm* activeModuleForm() {
  TMainForm* main = Application()->MainForm();
  if (!main || main->MDIChildCount() == 0)
    return nullptr;
  // A child from another module fails the cast and gives null.
  return dynamic_cast<TKorForm*>(main->ActiveMDIChild());
}

// The scale is read once from the settings file. The active window's own section resets the live
// window. With allWindows set, every other section also has its default layout written to the
// file. With allWindows clear, only the active window changes.
void restorePositions(bool allWindows) {
  const float scale = ReadScale(GetIniFileName());
  TKorForm* active = activeModuleForm();
  const QString hint = active ? active->Hint() : QString();
  for (const LayoutSection& section : layoutSections()) {
    if (active && tagMatches(hint, section.tag)) {
      active->ResetLayout(scale);
    } else if (allWindows) {
      TIniFile settings(GetIniFileName());
      WriteDefaultLayout(settings, section, scale);
    }
  }
}

} // namespace

// The span covers the static table, which lasts as long as the library.
std::span<const WindowRow> ModuleWindows() {
  return kWindows;
}

// The first matching row wins, so table order decides if two tags could both match. The result is
// null for any hint outside the module.
const WindowRow* FindWindowByHint(const QString& hint) {
  for (const WindowRow& row : kWindows)
    if (tagMatches(hint, row.tag))
      return &row;
  return nullptr;
}

} // namespace korvel

extern "C" {

// extern "C" keeps the loader and pointer names unmangled for the host. Each pointer starts null,
// and LoadForm receives it by reference together with the tag and options.
#define KORVEL_DEFINE_EXPORTS(Class, tag, loader, pointer, options)                                \
  korvel::Class* pointer = nullptr;                                                                \
  void loader(TApplication* app) {                                                                 \
    LoadForm(app, pointer, tag, options);                                                          \
  }
KORVEL_WINDOWS(KORVEL_DEFINE_EXPORTS)
#undef KORVEL_DEFINE_EXPORTS

korvel::TfrTipVS* _frTipVS = nullptr;
// These pointers are defined by hand, beside the loaders below that take arguments beyond the
// application.
korvel::TfrmKorProgTO* _frmKorProgTO = nullptr;
korvel::TfrmKorAgregat* _frmKorAgregat = nullptr;
korvel::TfrmKorAgrDvig* _frmKorAgrDvig = nullptr;
korvel::TfrmKorAgrVSU* _frmKorAgrVSU = nullptr;

// The three unit catalogues differ only in their pointer and tag. Each is built inside the busy
// frame.
void _LoadKorAgregatFrm(TApplication* app, const char16_t* access, TfrxReport* report,
                        TADODataSet* reportData) {
  loadCatalogue(app, _frmKorAgregat, "frmKorAgregat", access, report, reportData);
}

void _LoadKorAgrDvigFrm(TApplication* app, const char16_t* access, TfrxReport* report,
                        TADODataSet* reportData) {
  loadCatalogue(app, _frmKorAgrDvig, "frmKorAgrDvig", access, report, reportData);
}

void _LoadKorAgrVSUFrm(TApplication* app, const char16_t* access, TfrxReport* report,
                       TADODataSet* reportData) {
  loadCatalogue(app, _frmKorAgrVSU, "frmKorAgrVSU", access, report, reportData);
}

// A null kind becomes an empty text, which SetKind receives as it is.
void _LoadKorProgTO(TApplication* app, const char16_t* kind) {
  const QString text = kind ? QString::fromUtf16(kind) : QString();
  LoadForm<TfrmKorProgTO>(app, _frmKorProgTO, "frmKorProgTO", {},
                          [&text](TfrmKorProgTO& form) { form.SetKind(text); });
}

korvel::TfrmKorObDanExp* _frmKorObDanExp = nullptr;

void _LoadKorObDanExplFrm(TApplication* app, const char16_t* operatorId) {
  const QString id = operatorId ? QString::fromUtf16(operatorId) : QString();
  // Each operator id gives its own tag, for example "frmKorObDanExp_7". A null id gives
  // "frmKorObDanExp_", and tagMatches still finds it through the operator rule.
  LoadForm<TfrmKorObDanExp>(app, _frmKorObDanExp, "frmKorObDanExp_" + id, {},
                            [&id](TfrmKorObDanExp& form) { form.SetOperator(id); });
}

// The active window is refreshed itself (not the instance an exported
// pointer names), so with two windows of one kind open the one the user
// looks at is reloaded, and a freed window can never be reached.
void _RefreshWindow(TApplication* app) {
  // SwapApplication comes first because the lines after it reach the host through Application().
  SwapApplication(app);
  TMainForm* main = Application()->MainForm();
  if (!main || main->MDIChildCount() == 0)
    return;
  TForm* child = main->ActiveMDIChild();
  if (!child)
    return;
  // Only a child whose hint matches a module row is refreshed. Any other active window is left
  // alone.
  if (FindWindowByHint(child->Hint()))
    if (auto* form = dynamic_cast<TKorForm*>(child))
      form->RefreshForm();
}

void _ShowHistoryActiveWindow(TApplication* app) {
  SwapApplication(app);
  TKorForm* active = activeModuleForm();
  if (!active)
    return;
  // An empty table name means the window keeps no history, so the user is told so and no history
  // is opened.
  const QString table = active->HistoryTable();
  if (table.isEmpty()) {
    Application()->MessageBox("У этого окна нет истории изменений.", "Внимание!",
                              MB_ICONINFORMATION);
    return;
  }
  ShowHistory(Application(), table, -1, active->Caption());
}

void _RestorePositionActiveWindow(TApplication* app) {
  SwapApplication(app);
  // The same walk as for all windows, but only the active module window is reset.
  restorePositions(false);
}

void _RestorePositionAllWindows(TApplication* app) {
  SwapApplication(app);
  restorePositions(true);
}
}

// Unloading the module puts its own application object back.
__attribute__((destructor)) static void korvelUnload() {
  // The destructor attribute of GCC and Clang runs this when the library is unloaded, undoing the
  // swaps made by the exports.
  korvel::RestoreApplication();
}
