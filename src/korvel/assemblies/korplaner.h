#pragma once
// The airframe of each aircraft type: one record per type with its lives
// to the first overhaul, between overhauls and assigned (hours, landings,
// calendar) and the rules for extending the between-overhaul and the
// assigned life. No list: the record of the chosen type is shown in the
// editor, and the first save of a type without one creates it.

#include "common/typerecordform.h"

class QLineEdit;

namespace korvel {

class TfrmKorPlaner : public TTypeRecordForm {
  Q_OBJECT

public:
  explicit TfrmKorPlaner(TApplication* application);
  ~TfrmKorPlaner() override;

protected:
  void BuildClient(QWidget* client) override;
  QString CaptionFor(const QString& type) const override;
  void RecordShown(TADODataSet* record) override;
  void EnteredEdit() override;

private:
  QLineEdit* txtTipVS = nullptr;
  QLineEdit* txtNazSrokDo = nullptr;
};

} // namespace korvel
