#pragma once
// Owners and lessors of aircraft.

#include "common/dictionaryform.h"

namespace korvel {

class TfrmKorSobst : public TDictionaryForm {
  Q_OBJECT

public:
  explicit TfrmKorSobst(TApplication* application);
  ~TfrmKorSobst() override;
};

} // namespace korvel
