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
  def.selectSql = "Select * From SOK Order By ID;";
  def.columns = {
      {"Наименование СОК", 200, TDictionaryForm::TextAt(kName)},
      {"Аналоговых команд", 80, TDictionaryForm::TextAt(kAnalog)},
      {"Разовых команд", 80, TDictionaryForm::TextAt(kRazov)},
  };
  def.fields = {
      TFieldEditor::TextField("txtName", "Наименование СОК:", kName, "Наименование"),
      TFieldEditor::NumberField("txtAnalog", "Аналоговых команд:", kAnalog, "Аналоговых", 0,
                                kMaxCommands),
      TFieldEditor::NumberField("txtRazov", "Разовых команд:", kRazov, "Разовых", 0, kMaxCommands),
      TFieldEditor::TextField("txtZavodIzgot", "Изготовитель:", kZavodIzgot, "Завод-изготовитель"),
  };
  return def;
}

} // namespace

TfrmKorSOK::TfrmKorSOK(TApplication* application) : TDictionaryForm(application, definition()) {}

TfrmKorSOK::~TfrmKorSOK() = default;

} // namespace korvel
