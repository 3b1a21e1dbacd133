#include "korarz.h"

namespace korvel {
namespace {

// Columns of RASPOLOGENIA_ARZ by position.
constexpr int kMesto = 1;
constexpr int kHidden = 3;

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def;
  def.tag = "frmKorARZ";
  def.caption = "Авиаремонтные предприятия";
  def.headerText = "Сохраненные авиаремонтные предприятия";
  def.gridName = "GridMesto";
  def.editPanelName = "grpMesto";
  def.table = "RASPOLOGENIA_ARZ";
  def.selectSql = "Select * From RASPOLOGENIA_ARZ Order By ID_MESTO;";
  def.columns = {
      {"Авиаремонтные предприятия", 200, TDictionaryForm::TextAt(kMesto)},
      // Only 1 hides a plant.
      {"Состояние", 80,
       TDictionaryForm::IndexText(kHidden, {"Активное", "Не активное"}, "Активное")},
  };
  def.fields = {
      TDictionaryForm::TextField("txtMesto", "Расположение:", kMesto, "Расположение"),
      TDictionaryForm::HideField("chkHide", "Скрыть АРЗ:", kHidden),
  };
  def.orderField = "ID_MESTO";
  def.uniqueColumn = "MESTO";
  return def;
}

} // namespace

TfrmKorARZ::TfrmKorARZ(TApplication* application) : TDictionaryForm(application, definition()) {}

TfrmKorARZ::~TfrmKorARZ() = default;

} // namespace korvel
