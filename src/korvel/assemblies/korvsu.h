#pragma once
// The APU types of each aircraft type that has one, with their lives in
// launches, cycles, air bleeds, generator-mode operation, total and summed
// operating hours and calendar, and the oil change interval.

#include "common/typebookform.h"

namespace korvel {

class TfrmKorVSU : public TTypeBookForm {
  Q_OBJECT

public:
  explicit TfrmKorVSU(TApplication* application);
  ~TfrmKorVSU() override;
};

} // namespace korvel
