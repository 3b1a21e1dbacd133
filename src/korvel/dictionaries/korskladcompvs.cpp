/*
 * Builds the storage-site dictionary from the shared place definition over RASPOLOGENIA_SKLADY.
 * Only its texts differ from the other place dictionaries.
 */
#include "korskladcompvs.h"

#include "placedictionary.h"

namespace korvel {
namespace {

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def =
      PlaceDictionaryDef({"frmKorSkladCompVS", "Места хранения компонентов ВС",
                          "Сохраненные места хранения компонентов ВС", "RASPOLOGENIA_SKLADY",
                          "Возможные расположения складов", "Скрыть склад:"});
  return def;
}

} // namespace

TfrmKorSkladCompVS::TfrmKorSkladCompVS(TApplication* application)
    : TDictionaryForm(application, definition()) {}

TfrmKorSkladCompVS::~TfrmKorSkladCompVS() = default;

} // namespace korvel
