#pragma once
// The periodic maintenance forms of each aircraft type's engine cycle, for
// the types that keep the engines' forms apart.

#include "ptoforms.h"

namespace korvel {

class TfrmKorFormPTODvig : public TPtoFormsForm {
  Q_OBJECT

public:
  explicit TfrmKorFormPTODvig(TApplication* application);
  ~TfrmKorFormPTODvig() override;
};

} // namespace korvel
