#include "korskladcompvs.h"

namespace korvel {
namespace {

// Columns of RASPOLOGENIA_SKLADY by position.
constexpr int kMesto = 1;
constexpr int kHidden = 3;

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def;
  def.tag = "frmKorSkladCompVS";
  def.caption = "Места хранения компонентов ВС";
  def.headerText = "Сохраненные места хранения компонентов ВС";
  def.gridName = "GridMesto";
  def.editPanelName = "grpMesto";
  def.table = "RASPOLOGENIA_SKLADY";
  def.selectSql = "Select * From RASPOLOGENIA_SKLADY Order By ID_MESTO;";
  def.columns = {
      {"Возможные расположения складов", 200, TDictionaryForm::TextAt(kMesto)},
      {"Состояние", 80,
       TDictionaryForm::IndexText(kHidden, {"Активное", "Не активное"}, "Активное")},
  };
  def.fields = {
      TDictionaryForm::TextField("txtMesto", "Расположение:", kMesto, "Расположение"),
      TDictionaryForm::HideField("chkHide", "Скрыть склад:", kHidden),
  };
  def.orderField = "ID_MESTO";
  def.uniqueColumn = "MESTO";
  return def;
}

} // namespace

TfrmKorSkladCompVS::TfrmKorSkladCompVS(TApplication* application)
    : TDictionaryForm(application, definition()) {}

TfrmKorSkladCompVS::~TfrmKorSkladCompVS() = default;

} // namespace korvel
