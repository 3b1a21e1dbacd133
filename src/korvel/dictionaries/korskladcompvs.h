#pragma once
// The storage sites of aircraft components.

#include "common/dictionaryform.h"

namespace korvel {

class TfrmKorSkladCompVS : public TDictionaryForm {
  Q_OBJECT

public:
  explicit TfrmKorSkladCompVS(TApplication* application);
  ~TfrmKorSkladCompVS() override;
};

} // namespace korvel
