#pragma once
// The external slings of each helicopter type with their locks and swivels:
// the sling's lives, the uses of the sling and of the swivel, the lock's
// assigned life, copied into the other types when fitted to all of them.

#include "smallassembly.h"

namespace korvel {

class TfrmKorPodveska : public TSmallAssemblyForm {
  Q_OBJECT

public:
  explicit TfrmKorPodveska(TApplication* application);
  ~TfrmKorPodveska() override;
};

} // namespace korvel
