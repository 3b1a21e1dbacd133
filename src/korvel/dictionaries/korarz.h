#pragma once
// The repair-plant dictionary: the plants that overhaul units, each shown or
// hidden in the lists of the rest of the system.

#include "common/dictionaryform.h"

class QCheckBox;
class QLineEdit;

namespace korvel {

class TfrmKorARZ : public TDictionaryForm {
  Q_OBJECT

public:
  explicit TfrmKorARZ(TApplication* application);
  ~TfrmKorARZ() override;

protected:
  void BuildEditor(QWidget* panel) override;
  void ShowRecord() override;
  void ClearEdit() override;
  QLineEdit* NameEdit() const override { return txtMesto; }
  bool CheckFields() override;
  void WriteFields(TADODataSet& record, bool adding) override;

private:
  void chkHideClick();

  QLineEdit* txtMesto = nullptr;
  QCheckBox* chkHide = nullptr;
};

} // namespace korvel
