#pragma once
// The hoses of each aircraft type: drawing number (unique within the type),
// the system they belong to, quantity per aircraft, how their life is
// counted (calendar, hours or both: only those lives are kept and required)
// and the places they may be installed in; numbered and copied into the
// other types like the small assemblies.

#include "smallassembly.h"

#include "db/adodataset.h"

class QComboBox;

namespace korvel {

class TPlacesEditor;

class TfrmKorShlang : public TSmallAssemblyForm {
  Q_OBJECT

public:
  explicit TfrmKorShlang(TApplication* application);
  ~TfrmKorShlang() override;

  TADODataSet ADODSMesto; // the place dictionary

protected:
  void BuildClient(QWidget* client) override;
  void TableOpened() override;
  void ShowRecord() override;
  void ClearEdit() override;
  bool Validate() override;
  void WriteRecord(TADODataSet& record, bool adding) override;
  void SaveUndone() override;
  void EnteredEdit(bool adding) override;
  void EditStateChanged(bool editing) override;

private:
  bool drawingNumberIsFree();
  void fillSystems();
  int kind() const;

  QComboBox* cboSystem = nullptr;
  TPlacesEditor* places_ = nullptr;
};

} // namespace korvel
