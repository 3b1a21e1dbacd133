#include "kormestoto.h"

namespace korvel {
namespace {

// Columns of MESTA_PROVED_TO by position.
constexpr int kMesto = 1;
constexpr int kHidden = 3;

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def;
  def.tag = "frmKorMestoTO";
  def.caption = "Места выполнения ТО";
  def.headerText = "Сохраненные места выполнения ТО ВС";
  def.gridName = "GridMesto";
  def.editPanelName = "grpMesto";
  def.table = "MESTA_PROVED_TO";
  def.selectSql = "Select * From MESTA_PROVED_TO Order By ID_MESTO;";
  def.columns = {
      {"Места выполнения ТО", 200, TDictionaryForm::TextAt(kMesto)},
      {"Состояние", 80,
       TDictionaryForm::IndexText(kHidden, {"Активное", "Не активное"}, "Активное")},
  };
  def.fields = {
      TDictionaryForm::TextField("txtMesto", "Расположение:", kMesto, "Расположение"),
      TDictionaryForm::HideField("chkHide", "Скрыть место ТО:", kHidden),
  };
  def.orderField = "ID_MESTO";
  def.uniqueColumn = "MESTO";
  def.canDelete = true;
  return def;
}

} // namespace

TfrmKorMestoTO::TfrmKorMestoTO(TApplication* application)
    : TDictionaryForm(application, definition()) {}

TfrmKorMestoTO::~TfrmKorMestoTO() = default;

QString TfrmKorMestoTO::DeleteQuestion() {
  return "Вы уверены, что необходимо удалить это место ТО?";
}

} // namespace korvel
