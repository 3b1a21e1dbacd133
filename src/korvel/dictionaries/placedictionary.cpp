/*
 * Builds the definition that the three place dictionaries share from their texts. The table name
 * drives both the select and the write, and every other setting is fixed. Callers may change the
 * result afterwards, as the maintenance-place dictionary does with deletion.
 */
#include "placedictionary.h"

namespace korvel {
namespace {

// Columns of the place tables by position.
constexpr int kMesto = 1;
constexpr int kHidden = 3;

} // namespace

TDictionaryForm::Def PlaceDictionaryDef(const PlaceDictionaryTexts& texts) {
  TDictionaryForm::Def def;
  def.tag = texts.tag;
  def.caption = texts.caption;
  def.headerText = texts.headerText;
  def.gridName = "GridMesto";
  def.editPanelName = "grpMesto";
  def.table = texts.table;
  // For MESTA_PROVED_TO this gives "Select * From MESTA_PROVED_TO Order By ID_MESTO;".
  def.selectSql = "Select * From " + texts.table + " Order By ID_MESTO;";
  def.columns = {
      {texts.nameTitle, 200, TDictionaryForm::TextAt(kMesto)},
      // Only 1 hides a place.
      {"Состояние", 80,
       TDictionaryForm::IndexText(kHidden, {"Активное", "Не активное"}, "Активное")},
  };
  // The hide box has no text of its own, only the label the caller passes.
  def.fields = {
      TextField("txtMesto", kMesto, "Расположение").Required().Caption("Расположение:"),
      FlagField("chkHide", kHidden).Caption(texts.hideLabel),
  };
  def.orderField = "ID_MESTO";
  def.uniqueColumn = "MESTO";
  return def;
}

} // namespace korvel
