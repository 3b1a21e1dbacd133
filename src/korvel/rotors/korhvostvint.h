#pragma once
// Tail rotors (KOR_HVOST_VINT) and their blades.

#include "rotorwindow.h"

namespace korvel {

class TfrmKorHvostVint : public TRotorBookForm {
  Q_OBJECT

public:
  explicit TfrmKorHvostVint(TApplication* application);
  ~TfrmKorHvostVint() override;
};

} // namespace korvel
