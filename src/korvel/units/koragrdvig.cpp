/*
 * Defines the engine-units catalogue window. texts() fills a KorAgregatTexts for belonging 1, and
 * the constructor passes KorAgregatDefinition of it to TUnitCatalogueForm. Lives are counted in
 * hours, cycles or calendar. forAllTypes is false, so no chkAll field is made and entries are not
 * copied to all types. Entries are shared by model through the NAZVANIE_DVIGATELIA column of
 * KORDVIG.
 */
#include "koragrdvig.h"

#include "koragregatdef.h"

namespace korvel {
namespace {

// The hours title and the menu text differ here ("час/цикл" against "час/зап"). The assigned and
// extension labels name cycles, unlike the airframe's.
KorAgregatTexts texts() {
  return {.tag = "frmKorAgrDvig",
          .belonging = 1,
          .belongingLabel = "Двигатель",
          .caption = "Корвел агрегатов для двигателей",
          .captionWithType = "Корвел агрегатов для двигателей ",
          .headerText = "Корвелные данные агрегатов системы «Двигатель»",
          .allUnitsView = "Все агрегаты системы «Двигатель»",
          .units = {{"Часы", "часов"}, {"Циклы", "циклов"}, {"Календарь", "часов", true}},
          .quantityTitle = "Кол-во на\rдвигателе",
          .quantityCaption = "Кол-во на двигателе:",
          .hoursTitle = "час/цикл",
          .hoursMenu = "час/зап",
          .firstHoursLabel = "До 1-го ремонта (часов/циклов)",
          .megremHoursLabel = "Межремонтный (часов/циклов)",
          .naznHoursLabel = "Назначенный (часов/циклов)",
          .extensionHoursLabel = "Продление - Межремонтный (часов/циклов)",
          .extensionInUnit = "Продление ресурсов в составе двигателя",
          .forAllTypes = false,
          .sharedByModel = ModelSharing{"KORDVIG", "NAZVANIE_DVIGATELIA"}};
}

} // namespace

TfrmKorAgrDvig::TfrmKorAgrDvig(TApplication* application)
    : TUnitCatalogueForm(application, KorAgregatDefinition(texts())) {}

TfrmKorAgrDvig::~TfrmKorAgrDvig() = default;

} // namespace korvel
