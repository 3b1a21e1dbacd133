#pragma once
// The main rotor: hub types (KOR_VTULKA_NV) with their numbers, two oil
// lists, the push of their lives into the installed hubs and the copy to
// every other aircraft type; and the main-rotor blades.

#include "rotorbook.h"

namespace korvel {

class TfrmKorNesVint : public TRotorBookForm {
  Q_OBJECT

public:
  explicit TfrmKorNesVint(TApplication* application);
  ~TfrmKorNesVint() override;
};

} // namespace korvel
