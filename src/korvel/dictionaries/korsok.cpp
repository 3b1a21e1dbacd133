/*
 * Defines the recorder dictionary over SOK. It has a name, a maker and two counts of commands.
 * Both counts must be typed integers within 0 to kMaxCommands. The grid and the editor place
 * analog before single commands, although the table has them the other way round.
 */
#include "korsok.h"

namespace korvel {
namespace {

// Columns of SOK by position.
constexpr int kName = 1;
constexpr int kZavodIzgot = 2;
constexpr int kRazov = 3;
constexpr int kAnalog = 4;

// A recorder has at most a few thousand channels of either kind; a longer
// number is a typing slip.
constexpr int kMaxCommands = 9999;

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def;
  def.tag = "frmKorSOK";
  def.caption = "Корвел средств объективного контроля";
  def.headerText = "Список средств объективного контроля";
  def.gridName = "GridSOK";
  def.editPanelName = "grpSOK";
  def.datasetName = "ADODSSOK";
  def.table = "SOK";
  // Rows are listed by ID. No orderField, generator or uniqueColumn is set here, so names may
  // repeat.
  def.selectSql = "Select * From SOK Order By ID;";
  def.columns = {
      {"Наименование СОК", 200, TDictionaryForm::TextAt(kName)},
      {"Аналоговых команд", 80, TDictionaryForm::TextAt(kAnalog)},
      {"Разовых команд", 80, TDictionaryForm::TextAt(kRazov)},
  };
  def.fields = {
      TextField("txtName", kName, "Наименование").Required().Caption("Наименование СОК:"),
      IntegerField("txtAnalog", kAnalog, "Аналоговых", kWarnNumber)
          .Required(kWarnFill)
          .Range(0, kMaxCommands)
          .Caption("Аналоговых команд:"),
      IntegerField("txtRazov", kRazov, "Разовых", kWarnNumber)
          .Required(kWarnFill)
          .Range(0, kMaxCommands)
          .Caption("Разовых команд:"),
      TextField("txtZavodIzgot", kZavodIzgot, "Завод-изготовитель")
          .Required()
          .Caption("Изготовитель:"),
  };
  return def;
}

} // namespace

TfrmKorSOK::TfrmKorSOK(TApplication* application) : TDictionaryForm(application, definition()) {}

TfrmKorSOK::~TfrmKorSOK() = default;

} // namespace korvel
