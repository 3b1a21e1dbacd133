#pragma once
// What the module exports to its host: one loader per window, the refresh of
// the active window, the two layout resets, and a pointer per window kind to
// the instance a loader opened last (cleared when that window is freed).
// Text arguments are NUL-terminated UTF-16.

#define KORVEL_EXPORT __attribute__((visibility("default")))

class TApplication;

namespace korvel {
class TfrmKorARZ;
} // namespace korvel

extern "C" {

KORVEL_EXPORT extern korvel::TfrmKorARZ* _frmKorARZ;

KORVEL_EXPORT void _LoadKorARZ(TApplication* app);

KORVEL_EXPORT void _RefreshWindow(TApplication* app);
KORVEL_EXPORT void _RestorePositionActiveWindow(TApplication* app);
KORVEL_EXPORT void _RestorePositionAllWindows(TApplication* app);
}
