#pragma once
// The additional equipment an aircraft may carry, with drawing numbers.

#include "common/dictionaryform.h"

namespace korvel {

class TfrmKorDopObor : public TDictionaryForm {
  Q_OBJECT

public:
  explicit TfrmKorDopObor(TApplication* application);
  ~TfrmKorDopObor() override;
};

} // namespace korvel
