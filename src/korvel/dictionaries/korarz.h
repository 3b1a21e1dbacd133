#pragma once
// The repair-plant dictionary: the plants that overhaul units, each shown or
// hidden in the lists of the rest of the system.

#include "common/dictionaryform.h"

namespace korvel {

class TfrmKorARZ : public TDictionaryForm {
  Q_OBJECT

public:
  explicit TfrmKorARZ(TApplication* application);
  ~TfrmKorARZ() override;
};

} // namespace korvel
