#pragma once
// The main rotor: hub types (KOR_VTULKA_NV) with their numbers, two oil
// lists, the push of their lives into the installed hubs and the copy to
// every other aircraft type; and the main-rotor blades.

#include "rotorbook.h"

#include "common/livespush.h"

namespace korvel {

// Which lives of a hub type go where in the installed hubs (VTULKA_NV).
LivesPushDef HubLivesPush();

class TfrmKorNesVint : public TRotorBookForm {
  Q_OBJECT

public:
  explicit TfrmKorNesVint(TApplication* application);
  ~TfrmKorNesVint() override;
};

} // namespace korvel
