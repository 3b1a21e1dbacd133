#pragma once
// The places where maintenance is done.

#include "common/dictionaryform.h"

namespace korvel {

class TfrmKorMestoTO : public TDictionaryForm {
  Q_OBJECT

public:
  explicit TfrmKorMestoTO(TApplication* application);
  ~TfrmKorMestoTO() override;

protected:
  QString DeleteQuestion() override;
};

} // namespace korvel
