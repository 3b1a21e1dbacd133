/*
 * Sets up the tail-rotor window: TRotorBookForm does all the work from a RotorWindowDef built from
 * these texts. The texts name the rotor table and its generator, and give "Хвостовой" as the rotor
 * kind that selects the blades. They also name the type column holding the tail blade count.
 */
#include "korhvostvint.h"

namespace korvel {
namespace {

// listPrefix matches the tag, and the two delete questions end in a space so that the name can
// follow.
RotorWindowTexts texts() {
  return {.tag = "frmKorHvostVint",
          .table = "KOR_HVOST_VINT",
          .generator = "GEN_KOR_HVOST_VINT_ID",
          .rotorKind = "Хвостовой",
          .countColumn = "KOL_VO_LOPAST_HVOST",
          .listPrefix = "frmKorHvostVint",
          .caption = "Корвелные данные рулевых винтов",
          .bladesItem = "Лопасти РВ",
          .bladesHeader = "Корвелные данные лопастей рулевых винтов",
          .rotorTab = "Рулевой винт",
          .bladesTab = "Лопасти рулевого винта",
          .rotorQuestion = "Вы уверены, что необходимо удалить рулевой винт ",
          .bladeQuestion = "Вы уверены, что необходимо удалить лопасти рулевого винта "};
}

} // namespace

TfrmKorHvostVint::TfrmKorHvostVint(TApplication* application)
    : TRotorBookForm(application, RotorWindowDef(texts())) {}

TfrmKorHvostVint::~TfrmKorHvostVint() = default;

} // namespace korvel
