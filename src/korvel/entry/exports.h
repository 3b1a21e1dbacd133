#pragma once
// What the module exports to its host: one loader per window, the refresh of
// the active window, the two layout resets, and a pointer per window kind to
// the instance a loader opened last (cleared when that window is freed).
// Text arguments are NUL-terminated UTF-16. The windows are listed once, in
// windows.h.

#include "windows.h"

#define KORVEL_EXPORT __attribute__((visibility("default")))

class TADODataSet;
class TApplication;
class TfrxReport;

namespace korvel {
#define KORVEL_DECLARE_CLASS(Class, ...) class Class;
KORVEL_WINDOWS(KORVEL_DECLARE_CLASS)
KORVEL_SPECIAL_WINDOWS(KORVEL_DECLARE_CLASS)
#undef KORVEL_DECLARE_CLASS
class TfrTipVS;
} // namespace korvel

extern "C" {

// Class names a type, which takes no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define KORVEL_DECLARE_EXPORTS(Class, tag, loader, pointer, options)                               \
  KORVEL_EXPORT extern korvel::Class* pointer;                                                     \
  KORVEL_EXPORT void loader(TApplication* app);
// NOLINTEND(bugprone-macro-parentheses)
KORVEL_WINDOWS(KORVEL_DECLARE_EXPORTS)
#undef KORVEL_DECLARE_EXPORTS

// The unit catalogues take the user's access code (editing needs "2" or
// "3") and the host's report object and its dataset, which they fill with
// the rows to print; the module never frees them.
KORVEL_EXPORT extern korvel::TfrmKorAgregat* _frmKorAgregat;
KORVEL_EXPORT void _LoadKorAgregatFrm(TApplication* app, const char16_t* access, TfrxReport* report,
                                      TADODataSet* reportData);
KORVEL_EXPORT extern korvel::TfrmKorAgrDvig* _frmKorAgrDvig;
KORVEL_EXPORT void _LoadKorAgrDvigFrm(TApplication* app, const char16_t* access, TfrxReport* report,
                                      TADODataSet* reportData);
KORVEL_EXPORT extern korvel::TfrmKorAgrVSU* _frmKorAgrVSU;
KORVEL_EXPORT void _LoadKorAgrVSUFrm(TApplication* app, const char16_t* access, TfrxReport* report,
                                     TADODataSet* reportData);

// kind "PLANER": the airframe programme; anything else: the engine programme.
KORVEL_EXPORT extern korvel::TfrmKorProgTO* _frmKorProgTO;
KORVEL_EXPORT void _LoadKorProgTO(TApplication* app, const char16_t* kind);

// The operator's general data; the window's tag carries the operator's key
// ("frmKorObDanExp_7").
KORVEL_EXPORT extern korvel::TfrmKorObDanExp* _frmKorObDanExp;
KORVEL_EXPORT void _LoadKorObDanExplFrm(TApplication* app, const char16_t* operatorId);

// The type list's frame pointer exists for hosts that read it; no frame is
// ever stored there (each frame serves the window that made it).
KORVEL_EXPORT extern korvel::TfrTipVS* _frTipVS;

KORVEL_EXPORT void _RefreshWindow(TApplication* app);
// The change history of the active window's book.
KORVEL_EXPORT void _ShowHistoryActiveWindow(TApplication* app);
KORVEL_EXPORT void _RestorePositionActiveWindow(TApplication* app);
KORVEL_EXPORT void _RestorePositionAllWindows(TApplication* app);
}
