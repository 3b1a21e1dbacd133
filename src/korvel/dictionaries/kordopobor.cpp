/*
 * Defines the additional-equipment dictionary over KOR_DOP_OBOR as data only. It has a grid of
 * name and drawing number read by column position, and an editor where both must be filled.
 * TDictionaryForm reads, checks and writes everything from this definition, and the form adds no
 * behaviour of its own.
 */
#include "kordopobor.h"

namespace korvel {
namespace {

// Columns of KOR_DOP_OBOR by position.
constexpr int kName = 1;
constexpr int kChertNomer = 2;

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def;
  def.tag = "frmKorDopObor";
  def.caption = "Корвел дополнительного оборудования";
  def.headerText = "Список дополнительного оборудования";
  def.gridName = "GridDopObor";
  def.editPanelName = "grpDopObor";
  def.datasetName = "ADODSKorDopObor";
  def.table = "KOR_DOP_OBOR";
  // The select and orderField both use ID_NAME, so the grid lists rows by their ordering number.
  // No uniqueColumn is set, which fits repeated names.
  def.selectSql = "Select * From KOR_DOP_OBOR Order By ID_NAME;";
  def.columns = {
      {"Наименование", 200, TDictionaryForm::TextAt(kName)},
      {"Чертежный номер", 120, TDictionaryForm::TextAt(kChertNomer)},
  };
  def.fields = {
      TextField("txtName", kName, "Наименование").Required().Caption("Наименование:"),
      TextField("txtChertNom", kChertNomer, "Чертежный номер")
          .Required()
          .Caption("Чертежный номер:"),
  };
  // The same equipment may come in several designs: names may repeat.
  def.orderField = "ID_NAME";
  return def;
}

} // namespace

TfrmKorDopObor::TfrmKorDopObor(TApplication* application)
    : TDictionaryForm(application, definition()) {}

TfrmKorDopObor::~TfrmKorDopObor() = default;

} // namespace korvel
