#pragma once
// Every window of the module, once: its class, tag (also its layout
// section's key), the loader a host calls and the pointer it exports. The
// exports, the pointers and the tags the refresh recognises all come from
// these lists, so a new window is one row here (moved from the last list to
// the first when it is built).
//
// KORVEL_WINDOWS(X): X(Class, "tag", loader, pointer, options); the loader
//   takes the host's application only and opens the window as options say
//   (kShow, kModal, or kBusy: shown after building inside a busy frame).
// KORVEL_SPECIAL_WINDOWS(X): X(Class, "tag", loader, pointer); the loader
//   takes more and is written by hand in exports.cpp.
// KORVEL_PLANNED_WINDOWS(X): X("tag", loader, pointer); windows still to be
//   built: their tags are recognised already, nothing is exported yet.

#define KORVEL_WINDOWS(X)                                                                          \
  X(TfrmKorARZ, "frmKorARZ", _LoadKorARZ, _frmKorARZ, kShow)                                       \
  X(TfrmKorDopObor, "frmKorDopObor", _LoadKorDopObor, _frmKorDopObor, kShow)                       \
  X(TfrmKorSOK, "frmKorSOK", _LoadKorSOK, _frmKorSOK, kShow)                                       \
  X(TfrmKorDvigatel, "frmKorDvigatel", _LoadKorDvigatelFrm, _frmKorDvigatel, kShow)                \
  X(TfrmKorExpluatant, "frmKorExpluatant", _LoadKorExpluatantFrm, _frmKorExpluatant, kModal)       \
  X(TfrmKorMestoBazVS, "frmKorMestoBazVS", _LoadKorMestoBazVS, _frmKorMestoBazVS, kShow)           \
  X(TfrmKorPlaner, "frmKorPlaner", _LoadKorPlanerFrm, _frmKorPlaner, kShow)                        \
  X(TfrmKorReductor, "frmKorReductor", _LoadKorReductorFrm, _frmKorReductor, kShow)                \
  X(TfrmKorSkladCompVS, "frmKorSkladCompVS", _LoadKorSkladCompVS, _frmKorSkladCompVS, kShow)       \
  X(TfrmKorMestoTO, "frmKorMestoTO", _LoadKorMestoTO, _frmKorMestoTO, kShow)                       \
  X(TfrmKorPlanRabot, "frmKorPlanRabot", _LoadKorPlanRabot, _frmKorPlanRabot, kShow)               \
  X(TfrmKorSobst, "frmKorSobst", _LoadKorSobst, _frmKorSobst, kShow)                               \
  X(TfrmKorVSU, "frmKorVSU", _LoadKorVSUFrm, _frmKorVSU, kShow)                                    \
  X(TfrmKorLizDog, "frmKorLizDog", _LoadKorLizDog, _frmKorLizDog, kShow)                           \
  X(TfrmKorMaslo, "frmKorMaslo", _LoadKorMaslo, _frmKorMaslo, kShow)                               \
  X(TfrmKorFormPTOPlaner, "frmKorFormPTOPlaner", _LoadKorFormPTOPlanerFrm, _frmKorFormPTOPlaner,   \
    kShow)                                                                                         \
  X(TfrmKorFormPTODvig, "frmKorFormPTODvig", _LoadKorFormPTODvigFrm, _frmKorFormPTODvig, kShow)    \
  X(TfrmKorZCU, "frmKorZCU", _LoadKorZCUFrm, _frmKorZCU, kShow)                                    \
  X(TfrmKorLebedka, "frmKorLebedka", _LoadKorLebedkaFrm, _frmKorLebedka, kShow)                    \
  X(TfrmKorPodveska, "frmKorPodveska", _LoadKorPodveskaFrm, _frmKorPodveska, kShow)                \
  X(TfrmKorShlang, "frmKorShlang", _LoadKorShlangFrm, _frmKorShlang, kShow)                        \
  X(TfrmKorKIP, "frmKorKIP", _LoadKorKIPFrm, _frmKorKIP, kShow)                                    \
  X(TfrmKorOtslRab, "frmKorOtslRab", _LoadKorOtslRab, _frmKorOtslRab, kShow)                       \
  X(TfrmKorVozdVint, "frmKorVozdVint", _LoadKorVozdVintFrm, _frmKorVozdVint, kShow)                \
  X(TfrmKorHvostVint, "frmKorHvostVint", _LoadKorHvostVintFrm, _frmKorHvostVint, kBusy)            \
  X(TfrmKorNesVint, "frmKorNesVint", _LoadKorNesVintFrm, _frmKorNesVint, kShow)                    \
  X(TfrmSearchKorAgr, "frmSearchKorAgr", _LoadSearchKorAgr, _frmSearchKorAgr, kShow)

#define KORVEL_SPECIAL_WINDOWS(X)                                                                  \
  X(TfrmKorAgregat, "frmKorAgregat", _LoadKorAgregatFrm, _frmKorAgregat)                           \
  X(TfrmKorAgrDvig, "frmKorAgrDvig", _LoadKorAgrDvigFrm, _frmKorAgrDvig)                           \
  X(TfrmKorAgrVSU, "frmKorAgrVSU", _LoadKorAgrVSUFrm, _frmKorAgrVSU)                               \
  X(TfrmKorProgTO, "frmKorProgTO", _LoadKorProgTO, _frmKorProgTO)                                  \
  X(TfrmKorObDanExp, "frmKorObDanExp", _LoadKorObDanExplFrm, _frmKorObDanExp)

#define KORVEL_PLANNED_WINDOWS(X)

#include <QString>

#include <span>

namespace korvel {

struct WindowRow {
  const char* tag;
  const char* loader;  // the exported loader's name
  const char* pointer; // the exported pointer's name
  bool built;          // exported by this module
};

// Every window of the three lists.
std::span<const WindowRow> ModuleWindows();

// The window whose tag the window tag (Hint) hint designates: equal, or for
// the operator window, contained (its tag carries the operator key), or
// nullptr.
const WindowRow* FindWindowByHint(const QString& hint);

} // namespace korvel
