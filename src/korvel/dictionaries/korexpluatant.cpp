/*
 * Defines the operator dictionary over EXPLUATANTY as data only, for TDictionaryForm to run. The
 * grid shows the name and the state read from the hidden flag. The editor takes the name
 * (required) and the hide check box.
 */
#include "korexpluatant.h"

namespace korvel {
namespace {

// Columns of EXPLUATANTY by position.
constexpr int kName = 1;
constexpr int kHidden = 3;

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def;
  def.tag = "frmKorExpluatant";
  def.caption = "Эксплуатанты";
  def.headerText = "Список эксплуатантов";
  def.gridName = "GridExpl";
  def.editPanelName = "grpExpl";
  def.datasetName = "ADODSExpl";
  def.table = "EXPLUATANTY";
  def.selectSql = "Select * From EXPLUATANTY Order By ID_NAME;";
  def.columns = {
      {"Наименование", 250, TDictionaryForm::TextAt(kName)},
      // A flag nobody set (NULL) or an unknown value is shown as such.
      {"Состояние", 80, TDictionaryForm::IndexText(kHidden, {"Активен", "Скрыт"}, "Не определено")},
  };
  def.fields = {
      TextField("txtExpl", kName, "Наименование").Required().Caption("Наименование:"),
      FlagField("chkHide", kHidden, "Скрыть эксплуатанта"),
  };
  def.orderField = "ID_NAME";
  // New rows take their ID from GEN_EXPLUATANTY_ID. NAME is the column kept unique, and
  // duplicatePrefix ("Эксплуатант ") is this dictionary's word for an entry.
  def.generator = "GEN_EXPLUATANTY_ID";
  def.uniqueColumn = "NAME";
  def.duplicatePrefix = "Эксплуатант ";
  // This matches the modal opening that the host uses for this window.
  def.modal = true;
  return def;
}

} // namespace

TfrmKorExpluatant::TfrmKorExpluatant(TApplication* application)
    : TDictionaryForm(application, definition()) {}

TfrmKorExpluatant::~TfrmKorExpluatant() = default;

} // namespace korvel
