#include "exports.h"

#include "loader.h"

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
#include "maintenance/korprogto.h"

#include "ini/inifile.h"
#include "ui/application.h"
#include "ui/cursor.h"
#include "ui/mainform.h"

#include <array>

using namespace korvel;

namespace korvel {

BusyFrame::BusyFrame(TApplication* app) : app_(app) {
  if (TMainForm* main = app_->MainForm()) {
    main->SetCursor(crHourGlass);
    main->SetClientRedraw(false);
  }
}

void BusyFrame::End() {
  if (TMainForm* main = app_->MainForm()) {
    main->SetCursor(crDefault);
    main->SetClientRedraw(true);
    main->RedrawClient();
  }
}

namespace {

// The tags the refresh recognises, in the order it compares them. The
// operator window's tag carries the operator key behind its name, so it
// matches by containment; every other tag must be equal.
constexpr std::array kRefreshTags = {
    "frmKorAgrDvig",    "frmKorAgregat",       "frmKorAgrVSU",      "frmSearchKorAgr",
    "frmKorARZ",        "frmKorDopObor",       "frmKorSOK",         "frmKorDvigatel",
    "frmKorExpluatant", "frmKorFormPTOPlaner", "frmKorFormPTODvig", "frmKorProgTO",
    "frmKorKIP",        "frmKorMestoBazVS",    "frmKorObDanExp",    "frmKorPlaner",
    "frmKorReductor",   "frmKorShlang",        "frmKorSkladCompVS", "frmKorMestoTO",
    "frmKorPlanRabot",  "frmKorOtslRab",       "frmKorSobst",       "frmKorVSU",
    "frmKorZCU",        "frmKorLebedka",       "frmKorVozdVint",    "frmKorHvostVint",
    "frmKorNesVint",    "frmKorPodveska",      "frmKorLizDog",      "frmKorMaslo"};

constexpr const char* kOperatorTag = "frmKorObDanExp";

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
  return dynamic_cast<TKorForm*>(main->ActiveMDIChild());
}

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
} // namespace korvel

extern "C" {

korvel::TfrmKorARZ* _frmKorARZ = nullptr;

void _LoadKorARZ(TApplication* app) {
  LoadForm(app, _frmKorARZ, "frmKorARZ");
}

korvel::TfrmKorDopObor* _frmKorDopObor = nullptr;
korvel::TfrmKorExpluatant* _frmKorExpluatant = nullptr;
korvel::TfrmKorLizDog* _frmKorLizDog = nullptr;
korvel::TfrmKorMaslo* _frmKorMaslo = nullptr;
korvel::TfrmKorMestoBazVS* _frmKorMestoBazVS = nullptr;
korvel::TfrmKorMestoTO* _frmKorMestoTO = nullptr;
korvel::TfrmKorPlanRabot* _frmKorPlanRabot = nullptr;
korvel::TfrmKorSkladCompVS* _frmKorSkladCompVS = nullptr;
korvel::TfrmKorSobst* _frmKorSobst = nullptr;
korvel::TfrmKorSOK* _frmKorSOK = nullptr;

void _LoadKorDopObor(TApplication* app) {
  LoadForm(app, _frmKorDopObor, "frmKorDopObor");
}

// Shown modally: returns once the window is closed.
void _LoadKorExpluatantFrm(TApplication* app) {
  LoadForm(app, _frmKorExpluatant, "frmKorExpluatant", LoadOptions{.modal = true});
}

void _LoadKorLizDog(TApplication* app) {
  LoadForm(app, _frmKorLizDog, "frmKorLizDog");
}

void _LoadKorMaslo(TApplication* app) {
  LoadForm(app, _frmKorMaslo, "frmKorMaslo");
}

void _LoadKorMestoBazVS(TApplication* app) {
  LoadForm(app, _frmKorMestoBazVS, "frmKorMestoBazVS");
}

void _LoadKorMestoTO(TApplication* app) {
  LoadForm(app, _frmKorMestoTO, "frmKorMestoTO");
}

void _LoadKorPlanRabot(TApplication* app) {
  LoadForm(app, _frmKorPlanRabot, "frmKorPlanRabot");
}

void _LoadKorSkladCompVS(TApplication* app) {
  LoadForm(app, _frmKorSkladCompVS, "frmKorSkladCompVS");
}

void _LoadKorSobst(TApplication* app) {
  LoadForm(app, _frmKorSobst, "frmKorSobst");
}

void _LoadKorSOK(TApplication* app) {
  LoadForm(app, _frmKorSOK, "frmKorSOK");
}

korvel::TfrTipVS* _frTipVS = nullptr;
korvel::TfrmKorProgTO* _frmKorProgTO = nullptr;

void _LoadKorProgTO(TApplication* app, const char16_t* kind) {
  const QString text = kind ? QString::fromUtf16(kind) : QString();
  LoadForm<TfrmKorProgTO>(app, _frmKorProgTO, "frmKorProgTO", {},
                          [&text](TfrmKorProgTO& form) { form.SetKind(text); });
}

// The active window is refreshed itself (not the instance an exported
// pointer names), so with two windows of one kind open the one the user
// looks at is reloaded, and a freed window can never be reached.
void _RefreshWindow(TApplication* app) {
  SwapApplication(app);
  TMainForm* main = Application()->MainForm();
  if (!main || main->MDIChildCount() == 0)
    return;
  TForm* child = main->ActiveMDIChild();
  if (!child)
    return;
  for (const char* tag : kRefreshTags) {
    if (tagMatches(child->Hint(), tag)) {
      if (auto* form = dynamic_cast<TKorForm*>(child))
        form->RefreshForm();
      return;
    }
  }
}

void _RestorePositionActiveWindow(TApplication* app) {
  SwapApplication(app);
  restorePositions(false);
}

void _RestorePositionAllWindows(TApplication* app) {
  SwapApplication(app);
  restorePositions(true);
}
}

// Unloading the module puts its own application object back.
__attribute__((destructor)) static void korvelUnload() {
  korvel::RestoreApplication();
}
