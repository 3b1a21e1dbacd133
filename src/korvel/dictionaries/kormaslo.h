#pragma once
// Oil and grease types: the list every oil selector of the module offers
// (FillOilTypes), in the order of their numbers.

#include "common/dictionaryform.h"

namespace korvel {

class TfrmKorMaslo : public TDictionaryForm {
  Q_OBJECT

public:
  explicit TfrmKorMaslo(TApplication* application);
  ~TfrmKorMaslo() override;
};

} // namespace korvel
