/*
 * Builds the maintenance-place dictionary from the shared place definition over MESTA_PROVED_TO.
 * It turns on deletion, confirmed with a fixed question.
 */
#include "kormestoto.h"

#include "placedictionary.h"

namespace korvel {
namespace {

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def = PlaceDictionaryDef(
      {"frmKorMestoTO", "Места выполнения ТО", "Сохраненные места выполнения ТО ВС",
       "MESTA_PROVED_TO", "Места выполнения ТО", "Скрыть место ТО:"});
  def.canDelete = true;
  return def;
}

} // namespace

TfrmKorMestoTO::TfrmKorMestoTO(TApplication* application)
    : TDictionaryForm(application, definition()) {}

TfrmKorMestoTO::~TfrmKorMestoTO() = default;

// The question names no place, only "this" one.
QString TfrmKorMestoTO::DeleteQuestion() {
  return "Вы уверены, что необходимо удалить это место ТО?";
}

} // namespace korvel
