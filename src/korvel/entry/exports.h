#pragma once
// What the module exports to its host: one loader per window, the refresh of
// the active window, the two layout resets, and a pointer per window kind to
// the instance a loader opened last (cleared when that window is freed).
// Text arguments are NUL-terminated UTF-16.

#define KORVEL_EXPORT __attribute__((visibility("default")))

class TApplication;

namespace korvel {
class TfrmKorARZ;
class TfrmKorDopObor;
class TfrmKorExpluatant;
class TfrmKorLizDog;
class TfrmKorMaslo;
class TfrmKorMestoBazVS;
class TfrmKorMestoTO;
class TfrmKorPlanRabot;
class TfrmKorSkladCompVS;
class TfrmKorSobst;
class TfrmKorSOK;
class TfrmKorProgTO;
class TfrTipVS;
} // namespace korvel

extern "C" {

KORVEL_EXPORT extern korvel::TfrmKorARZ* _frmKorARZ;

KORVEL_EXPORT void _LoadKorARZ(TApplication* app);

KORVEL_EXPORT extern korvel::TfrmKorDopObor* _frmKorDopObor;
KORVEL_EXPORT extern korvel::TfrmKorExpluatant* _frmKorExpluatant;
KORVEL_EXPORT extern korvel::TfrmKorLizDog* _frmKorLizDog;
KORVEL_EXPORT extern korvel::TfrmKorMaslo* _frmKorMaslo;
KORVEL_EXPORT extern korvel::TfrmKorMestoBazVS* _frmKorMestoBazVS;
KORVEL_EXPORT extern korvel::TfrmKorMestoTO* _frmKorMestoTO;
KORVEL_EXPORT extern korvel::TfrmKorPlanRabot* _frmKorPlanRabot;
KORVEL_EXPORT extern korvel::TfrmKorSkladCompVS* _frmKorSkladCompVS;
KORVEL_EXPORT extern korvel::TfrmKorSobst* _frmKorSobst;
KORVEL_EXPORT extern korvel::TfrmKorSOK* _frmKorSOK;

KORVEL_EXPORT void _LoadKorDopObor(TApplication* app);
// The operator window is modal: its loader returns once it is closed.
KORVEL_EXPORT void _LoadKorExpluatantFrm(TApplication* app);
KORVEL_EXPORT void _LoadKorLizDog(TApplication* app);
KORVEL_EXPORT void _LoadKorMaslo(TApplication* app);
KORVEL_EXPORT void _LoadKorMestoBazVS(TApplication* app);
KORVEL_EXPORT void _LoadKorMestoTO(TApplication* app);
KORVEL_EXPORT void _LoadKorPlanRabot(TApplication* app);
KORVEL_EXPORT void _LoadKorSkladCompVS(TApplication* app);
KORVEL_EXPORT void _LoadKorSobst(TApplication* app);
KORVEL_EXPORT void _LoadKorSOK(TApplication* app);

// The type list's frame pointer exists for hosts that read it; no frame is
// ever stored there (each frame serves the window that made it).
KORVEL_EXPORT extern korvel::TfrTipVS* _frTipVS;
// kind "PLANER": the airframe programme; anything else: the engine programme.
KORVEL_EXPORT extern korvel::TfrmKorProgTO* _frmKorProgTO;
KORVEL_EXPORT void _LoadKorProgTO(TApplication* app, const char16_t* kind);

KORVEL_EXPORT void _RefreshWindow(TApplication* app);
KORVEL_EXPORT void _RestorePositionActiveWindow(TApplication* app);
KORVEL_EXPORT void _RestorePositionAllWindows(TApplication* app);
}
