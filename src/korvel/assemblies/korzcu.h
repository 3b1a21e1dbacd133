#pragma once
// The ZCU units of each helicopter type: name, drawing number, quantity per
// aircraft and the lives, numbered by ID_NAME, copied into the other types
// when fitted to all of them.

#include "smallassembly.h"

namespace korvel {

class TfrmKorZCU : public TSmallAssemblyForm {
  Q_OBJECT

public:
  explicit TfrmKorZCU(TApplication* application);
  ~TfrmKorZCU() override;
};

} // namespace korvel
