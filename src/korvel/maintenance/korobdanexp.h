#pragma once
// The general data of one operator that its reports need: owner, operator
// details and certificates, the engineering staff who sign, the regional
// authority, search-and-rescue data and the recipients of the forms 36-ГА
// and 37-ГА. One record, opened for one operator (its ID_NAME).

#include "common/korform.h"
#include "common/recordpanel.h"

#include <QString>

class QComboBox;
class QLineEdit;

namespace korvel {

class TfrmKorObDanExp : public TKorForm, protected TRecordPanel::Owner {
  Q_OBJECT

  // Made before the members that refer to it.
  TRecordPanel* panel_;

public:
  explicit TfrmKorObDanExp(TApplication* application);
  ~TfrmKorObDanExp() override;

  // The operator, as the loader passes its key; anything but an integer is
  // refused.
  void SetOperator(const QString& id);
  const QString& OperatorId() const { return operatorId_; }

  void RefreshForm() override;
  bool IsEditing() const { return panel_->Editor().IsEditing(); }
  QString HistoryTable() const override { return panel_->TableName(); }

  TADODataSet& ADODSObshie; // the operator's row

protected:
  void FormCreate() override;
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

  QVariantList SelectValues() const override;
  void WriteKeyColumns(TADODataSet& record, bool adding) override;
  void AfterSave() override;

private:
  void fillOwners();
  void copyRecipients(TADODataSet& record);

  QString operatorId_ = QStringLiteral("0");
  QLineEdit* txtNameExpluatant = nullptr;
};

} // namespace korvel
