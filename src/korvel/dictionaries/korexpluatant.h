#pragma once
// The operators. The host opens this window modally; the rest of the system
// refers to an operator by its entry number ID_NAME.

#include "common/dictionaryform.h"

namespace korvel {

class TfrmKorExpluatant : public TDictionaryForm {
  Q_OBJECT

public:
  explicit TfrmKorExpluatant(TApplication* application);
  ~TfrmKorExpluatant() override;
};

} // namespace korvel
