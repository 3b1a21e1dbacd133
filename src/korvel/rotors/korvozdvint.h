#pragma once
// Propellers (KOR_VOZD_VINT) and their blades.

#include "rotorwindow.h"

namespace korvel {

class TfrmKorVozdVint : public TRotorBookForm {
  Q_OBJECT

public:
  explicit TfrmKorVozdVint(TApplication* application);
  ~TfrmKorVozdVint() override;
};

} // namespace korvel
