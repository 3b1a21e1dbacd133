/*
 * Defines the airframe-units catalogue window. texts() fills a KorAgregatTexts for belonging 0,
 * and the constructor passes KorAgregatDefinition of it to TUnitCatalogueForm. Lives are counted
 * in hours, landings or calendar. forAllTypes is true, which adds the chkAll field and sets
 * copyToAllTypes. Unlike the engine units, sharedByModel is empty.
 */
#include "koragregat.h"

#include "koragregatdef.h"

namespace korvel {
namespace {

// Only the first-overhaul and between-overhaul labels name cycles; the assigned and extension
// labels name hours alone.
KorAgregatTexts texts() {
  return {.tag = "frmKorAgregat",
          .belonging = 0,
          .belongingLabel = "Планер",
          .caption = "Корвел агрегатов планера",
          .captionWithType = "Корвел агрегатов для ",
          .headerText = "Корвелные данные агрегатов системы «Планер»",
          .allUnitsView = "Все агрегаты системы «Планер»",
          .units = {{"Часы", "часов"}, {"Посадки", "посадок"}, {"Календарь", "часов", true}},
          .quantityTitle = "Кол-во\rна ВС",
          .quantityCaption = "Количество на ВС",
          .hoursTitle = "час/пос",
          .hoursMenu = "час/пос",
          .firstHoursLabel = "До 1-го ремонта (часов/циклов)",
          .megremHoursLabel = "Межремонтный (часов/циклов)",
          .naznHoursLabel = "Назначенный (часов)",
          .extensionHoursLabel = "Продление - Межремонтный (часов)",
          .extensionInUnit = "Продление ресурсов в составе планера",
          .forAllTypes = true,
          .sharedByModel = std::nullopt};
}

} // namespace

TfrmKorAgregat::TfrmKorAgregat(TApplication* application)
    : TUnitCatalogueForm(application, KorAgregatDefinition(texts())) {}

TfrmKorAgregat::~TfrmKorAgregat() = default;

} // namespace korvel
