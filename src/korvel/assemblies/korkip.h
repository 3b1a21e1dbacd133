#pragma once
// The KIP programmes of each aircraft type: a programme number, its reason
// and the items checked, kept as a list in one column; the grid shows the
// first item. Programmes are added, changed and deleted one at a time.

#include "common/typebookform.h"

class QComboBox;

namespace korvel {

class TListEntryEditor;

class TfrmKorKIP : public TTypeBookForm {
  Q_OBJECT

public:
  explicit TfrmKorKIP(TApplication* application);
  ~TfrmKorKIP() override;

protected:
  void BuildClient(QWidget* client) override;
  void TableOpened() override;
  void ShowRecord() override;
  void ClearEdit() override;
  bool Validate() override;
  void WriteRecord(TADODataSet& record, bool adding) override;
  void EnteredEdit(bool adding) override;
  bool ConfirmDelete() override;
  void Reload() override;

private:
  void fillNumbers();

  QComboBox* cboNumProgr = nullptr;
  TListEntryEditor* items_ = nullptr;
  bool deleted_ = false;
};

} // namespace korvel
