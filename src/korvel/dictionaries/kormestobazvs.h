#pragma once
// The places where aircraft are based, in Russia or abroad.

#include "common/dictionaryform.h"

namespace korvel {

class TfrmKorMestoBazVS : public TDictionaryForm {
  Q_OBJECT

public:
  explicit TfrmKorMestoBazVS(TApplication* application);
  ~TfrmKorMestoBazVS() override;
};

} // namespace korvel
