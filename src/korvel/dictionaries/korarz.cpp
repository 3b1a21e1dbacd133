#include "korarz.h"

#include "common/func.h"

#include "ui/exceptionguard.h"

#include <QCheckBox>
#include <QLineEdit>

namespace korvel {
namespace {

// Columns of RASPOLOGENIA_ARZ by position.
constexpr int kMesto = 1;
constexpr int kHidden = 3;

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def;
  def.tag = "frmKorARZ";
  def.caption = "Авиаремонтные предприятия";
  def.headerText = "Сохраненные авиаремонтные предприятия";
  def.gridName = "GridMesto";
  def.editPanelName = "grpMesto";
  def.table = "RASPOLOGENIA_ARZ";
  def.selectSql = "Select * From RASPOLOGENIA_ARZ Order By ID_MESTO;";
  def.columns = {
      {"Авиаремонтные предприятия", 200,
       [](TADODataSet& r) { return r.Fields(kMesto).AsString(); }},
      {"Состояние", 80,
       [](TADODataSet& r) {
         return QString(!r.Fields(kHidden).IsNull() && r.Fields(kHidden).AsInteger() == 1
                            ? "Не активное"
                            : "Активное");
       }},
  };
  def.orderField = "ID_MESTO";
  def.uniqueColumn = "MESTO";
  return def;
}

} // namespace

TfrmKorARZ::TfrmKorARZ(TApplication* application) : TDictionaryForm(application, definition()) {}

TfrmKorARZ::~TfrmKorARZ() = default;

void TfrmKorARZ::BuildEditor(QWidget* panel) {
  txtMesto = new QLineEdit(panel);
  txtMesto->setObjectName("txtMesto");
  chkHide = new QCheckBox("Нет", panel);
  chkHide->setObjectName("chkHide");
  AddEditRow(panel, "Расположение:", txtMesto);
  AddEditRow(panel, "Скрыть АРЗ:", chkHide);
  connectGuarded(chkHide, &QCheckBox::clicked, this, [this] { chkHideClick(); });
}

void TfrmKorARZ::chkHideClick() {
  chkHide->setText(chkHide->isChecked() ? "Да" : "Нет");
}

void TfrmKorARZ::ShowRecord() {
  txtMesto->setText(ADODSTable.Fields(kMesto).AsString());
  chkHide->setChecked(!ADODSTable.Fields(kHidden).IsNull() &&
                      ADODSTable.Fields(kHidden).AsInteger() != 0);
  chkHideClick();
}

void TfrmKorARZ::ClearEdit() {
  txtMesto->clear();
  chkHide->setChecked(false);
}

bool TfrmKorARZ::CheckFields() {
  if (txtMesto->text().isEmpty()) {
    FunOK("Расположение", 1);
    txtMesto->setFocus();
    return false;
  }
  return true;
}

void TfrmKorARZ::WriteFields(TADODataSet& record, bool) {
  record.Fields(kMesto).SetAsString(txtMesto->text());
  record.Fields(kHidden).SetAsInteger(chkHide->isChecked() ? 1 : 0);
}

} // namespace korvel
