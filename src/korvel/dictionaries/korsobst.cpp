/*
 * Defines the owners-and-lessors dictionary over SOBSTVENNIKI as data only. The grid shows the
 * name, the relation and the state. The editor takes the name, a required relation choice and the
 * hide box.
 */
#include "korsobst.h"

namespace korvel {
namespace {

// Columns of SOBSTVENNIKI by position.
constexpr int kName = 1;
constexpr int kRelation = 3; // 0 owner, 1 lessee or lessor
constexpr int kHidden = 4;

// Both the relation column and the cboTip choice use this list, so stored index 0 reads
// "Собственник" and 1 reads "Арендатор (Арендодатель)" in both.
const QStringList kRelations = {"Собственник", "Арендатор (Арендодатель)"};

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def;
  def.tag = "frmKorSobst";
  def.caption = "Собственники и арендаторы";
  def.headerText = "Собственники и арендаторы";
  def.gridName = "GridSobst";
  def.editPanelName = "grpSobst";
  def.datasetName = "ADODSSobst";
  def.table = "SOBSTVENNIKI";
  def.selectSql = "Select * From SOBSTVENNIKI Order By ID_NAME;";
  def.columns = {
      {"Наименование", 250, TDictionaryForm::TextAt(kName)},
      {"Отношение", 150, TDictionaryForm::IndexText(kRelation, kRelations, "Не определено")},
      {"Состояние", 80, TDictionaryForm::IndexText(kHidden, {"Активен", "Скрыт"}, "Не определено")},
  };
  def.fields = {
      TextField("txtSobst", kName, "Наименование").Required().Caption("Наименование:"),
      ChoiceField("cboTip", kRelation, "отношение", kRelations)
          .Required(kWarnChoose)
          .Caption("Отношение:"),
      FlagField("chkHide", kHidden,
                "Скрыть собственника в окнах движения в эксплуатации и планировании"),
  };
  def.orderField = "ID_NAME";
  // New rows take their ID from GEN_SOBSTVENNIKI_ID. NAME is kept unique, with "Собственник " as
  // this dictionary's word for an entry.
  def.generator = "GEN_SOBSTVENNIKI_ID";
  def.uniqueColumn = "NAME";
  def.duplicatePrefix = "Собственник ";
  return def;
}

} // namespace

TfrmKorSobst::TfrmKorSobst(TApplication* application)
    : TDictionaryForm(application, definition()) {}

TfrmKorSobst::~TfrmKorSobst() = default;

} // namespace korvel
