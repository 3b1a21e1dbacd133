/*
 * Defines the leasing-contract dictionary over LIZING. Its one column is the contract number,
 * which is required and unique in NOMER_DOGOVORA. Rows are listed by ID, and this is the only one
 * of these dictionaries shown here to override DeleteQuestion.
 */
#include "korlizdog.h"

namespace korvel {
namespace {

// Columns of LIZING by position.
constexpr int kNomer = 1;

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def;
  def.tag = "frmKorLizDog";
  def.caption = "Номера договоров лизинга";
  def.headerText = "Номера договоров лизинга";
  def.gridName = "GridLizDog";
  def.editPanelName = "grpLizDog";
  def.datasetName = "ADODSLizDog";
  def.table = "LIZING";
  def.selectSql = "Select * From LIZING Order By ID;";
  def.columns = {
      {"Номер договора", 200, TDictionaryForm::TextAt(kNomer)},
  };
  def.fields = {
      TextField("txtNumDog", kNomer, "Номер договора").Required().Caption("Номер договора:"),
  };
  def.uniqueColumn = "NOMER_DOGOVORA";
  def.duplicatePrefix = "Договор № ";
  // Deletion is switched on for this dictionary, so DeleteQuestion below is the text the user
  // confirms.
  def.canDelete = true;
  return def;
}

} // namespace

TfrmKorLizDog::TfrmKorLizDog(TApplication* application)
    : TDictionaryForm(application, definition()) {}

TfrmKorLizDog::~TfrmKorLizDog() = default;

// The number comes from column 1 of ADODSTable as it stands when the question is built.
QString TfrmKorLizDog::DeleteQuestion() {
  return "Вы уверены, что необходимо удалить договор №  " + ADODSTable.Fields(kNomer).AsString() +
         "?";
}

} // namespace korvel
