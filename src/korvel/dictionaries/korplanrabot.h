#pragma once
// The works available for planning, each with how often it recurs: at the
// airframe's overhaul interval, on a given date, or a period (in hours) after
// the unit is installed.

#include "common/dictionaryform.h"

class QComboBox;

namespace korvel {

class TfrmKorPlanRabot : public TDictionaryForm {
  Q_OBJECT

public:
  explicit TfrmKorPlanRabot(TApplication* application);
  ~TfrmKorPlanRabot() override;

protected:
  void BuildEditor(QWidget* panel) override;
  void ShowRecord() override;
  void ClearEdit() override;
  bool CheckFields() override;
  void WriteFields(TADODataSet& record, bool adding) override;

private:
  void cboPeriodChange();

  QComboBox* cboPeriod = nullptr;
  QComboBox* cboHour = nullptr;
};

} // namespace korvel
