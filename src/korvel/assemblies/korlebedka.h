#pragma once
// The electric winches of each helicopter type with their cables: the
// winch's lives and the cable's cycles with people and with cargo, copied
// into the other types when fitted to all of them.

#include "smallassembly.h"

namespace korvel {

class TfrmKorLebedka : public TSmallAssemblyForm {
  Q_OBJECT

public:
  explicit TfrmKorLebedka(TApplication* application);
  ~TfrmKorLebedka() override;
};

} // namespace korvel
