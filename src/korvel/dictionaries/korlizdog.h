#pragma once
// The numbers of the leasing contracts under which aircraft are operated.

#include "common/dictionaryform.h"

namespace korvel {

class TfrmKorLizDog : public TDictionaryForm {
  Q_OBJECT

public:
  explicit TfrmKorLizDog(TApplication* application);
  ~TfrmKorLizDog() override;

protected:
  QString DeleteQuestion() override;
};

} // namespace korvel
