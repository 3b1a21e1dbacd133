/*
 * Defines the base-place dictionary over RASPOLOGENIA. It has a name, a hidden flag and a
 * Russia-or-abroad location at column 4. It does not use PlaceDictionaryDef because of that extra
 * column, but it keeps the same grid and panel names, ordering and unique MESTO.
 */
#include "kormestobazvs.h"

namespace korvel {
namespace {

// Columns of RASPOLOGENIA by position.
constexpr int kMesto = 1;
constexpr int kHidden = 3;
constexpr int kAbroad = 4; // 0 in Russia, 1 abroad

// The grid column and the choice field share this list, so stored index 0 reads "Россия" and 1
// reads "За рубежом" in both.
const QStringList kLocations = {"Россия", "За рубежом"};

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def;
  def.tag = "frmKorMestoBazVS";
  def.caption = "Места базирования ВС";
  def.headerText = "Сохраненные места базирования ВС";
  def.gridName = "GridMesto";
  def.editPanelName = "grpMesto";
  def.table = "RASPOLOGENIA";
  def.selectSql = "Select * From RASPOLOGENIA Order By ID_MESTO;";
  def.columns = {
      {"Возможные расположения ВС", 200, TDictionaryForm::TextAt(kMesto)},
      {"Состояние", 80,
       TDictionaryForm::IndexText(kHidden, {"Активное", "Не активное"}, "Активное")},
      // A place whose location was never chosen shows an empty cell.
      {"Россия / Зарубеж", 90, TDictionaryForm::IndexText(kAbroad, kLocations, QString())},
  };
  // The location must be chosen before a save, while the hide box has no requirement.
  def.fields = {
      TextField("txtMesto", kMesto, "Наименование").Required().Caption("Наименование:"),
      ChoiceField("cboRaspoloj", kAbroad, "Расположение", kLocations)
          .Required(kWarnChoose)
          .Caption("Расположение:"),
      FlagField("chkHide", kHidden).Caption("Скрыть в отчетах:"),
  };
  def.orderField = "ID_MESTO";
  def.generator = "GEN_RASPOLOGENIA_ID";
  def.uniqueColumn = "MESTO";
  return def;
}

} // namespace

TfrmKorMestoBazVS::TfrmKorMestoBazVS(TApplication* application)
    : TDictionaryForm(application, definition()) {}

TfrmKorMestoBazVS::~TfrmKorMestoBazVS() = default;

} // namespace korvel
