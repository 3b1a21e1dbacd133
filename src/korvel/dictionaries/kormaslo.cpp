/*
 * Defines the oil-type dictionary over TIP_MASLA. The grid and the editor both use only column 2,
 * which is required and unique. New rows get their ID from GEN_TIP_MASLA_ID.
 */
#include "kormaslo.h"

namespace korvel {
namespace {

// Columns of TIP_MASLA by position; the name is the column FillOilTypes lists.
constexpr int kTipMasla = 2;

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def;
  def.tag = "frmKorMaslo";
  def.caption = "Масла и смазки";
  def.headerText = "Масла и смазки";
  def.gridName = "GridMaslo";
  def.editPanelName = "grpMaslo";
  def.datasetName = "ADODSMaslo";
  def.table = "TIP_MASLA";
  def.selectSql = "Select * From TIP_MASLA Order By NOMER;";
  def.columns = {
      {"Тип масла", 200, TDictionaryForm::TextAt(kTipMasla)},
  };
  def.fields = {
      TextField("txtMaslo", kTipMasla, "Наименование").Required().Caption("Наименование:"),
  };
  // Ordered by NOMER in both the select and orderField, so the grid follows the oil numbers.
  def.orderField = "NOMER";
  def.generator = "GEN_TIP_MASLA_ID";
  def.uniqueColumn = "TIP_MASLA";
  return def;
}

} // namespace

TfrmKorMaslo::TfrmKorMaslo(TApplication* application)
    : TDictionaryForm(application, definition()) {}

TfrmKorMaslo::~TfrmKorMaslo() = default;

} // namespace korvel
