/*
 * Builds the repair-plant dictionary from the shared place definition over RASPOLOGENIA_ARZ. It
 * differs from the other place dictionaries only in its texts.
 */
#include "korarz.h"

#include "placedictionary.h"

namespace korvel {
namespace {

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def = PlaceDictionaryDef(
      {"frmKorARZ", "Авиаремонтные предприятия", "Сохраненные авиаремонтные предприятия",
       "RASPOLOGENIA_ARZ", "Авиаремонтные предприятия", "Скрыть АРЗ:"});
  return def;
}

} // namespace

TfrmKorARZ::TfrmKorARZ(TApplication* application) : TDictionaryForm(application, definition()) {}

TfrmKorARZ::~TfrmKorARZ() = default;

} // namespace korvel
