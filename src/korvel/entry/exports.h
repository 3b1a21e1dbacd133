#pragma once
// What the module exports to its host: one loader per window, the refresh of
// the active window, the two layout resets, and a pointer per window kind to
// the instance a loader opened last (cleared when that window is freed).
// Text arguments are NUL-terminated UTF-16.

#define KORVEL_EXPORT __attribute__((visibility("default")))

class TApplication;

namespace korvel {
class TfrmKorARZ;
class TfrmKorProgTO;
class TfrTipVS;
} // namespace korvel

extern "C" {

KORVEL_EXPORT extern korvel::TfrmKorARZ* _frmKorARZ;

KORVEL_EXPORT void _LoadKorARZ(TApplication* app);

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
