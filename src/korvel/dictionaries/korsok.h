#pragma once
// Flight data recording (objective control) equipment with its numbers of
// analog and single (discrete) commands.

#include "common/dictionaryform.h"

namespace korvel {

class TfrmKorSOK : public TDictionaryForm {
  Q_OBJECT

public:
  explicit TfrmKorSOK(TApplication* application);
  ~TfrmKorSOK() override;
};

} // namespace korvel
