/*
 * Builds the propeller window, a rotor book form whose differences from the other rotor windows
 * are only the texts below. The constructor hands them to RotorWindowDef, which turns them into
 * the window's definition.
 */
#include "korvozdvint.h"

namespace korvel {
namespace {

// Everything the propeller window differs by is text: its tables, generator, rotor kind,
// blade-count column, list prefix, captions, tab titles and delete questions.
RotorWindowTexts texts() {
  return {.tag = "frmKorVozdVint",
          .table = "KOR_VOZD_VINT",
          .generator = "GEN_KOR_VOZD_VINT_ID",
          .rotorKind = "Воздушный",
          .countColumn = "KOL_VO_LOPAST_VOZD",
          .listPrefix = "frmKorVozdVint",
          .caption = "Корвелные данные воздушных винтов",
          .bladesItem = "Лопасти ВВ",
          .bladesHeader = "Корвелные данные лопастей воздушных винтов",
          .rotorTab = "Воздушный винт",
          .bladesTab = "Лопасти воздушного винта",
          .rotorQuestion = "Вы уверены, что необходимо удалить воздушный винт ",
          .bladeQuestion = "Вы уверены, что необходимо удалить лопасти воздушного винта "};
}

} // namespace

TfrmKorVozdVint::TfrmKorVozdVint(TApplication* application)
    : TRotorBookForm(application, RotorWindowDef(texts())) {}

TfrmKorVozdVint::~TfrmKorVozdVint() = default;

} // namespace korvel
