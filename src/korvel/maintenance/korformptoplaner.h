#pragma once
// The periodic maintenance forms of each aircraft type's airframe cycle.

#include "ptoforms.h"

namespace korvel {

class TfrmKorFormPTOPlaner : public TPtoFormsForm {
  Q_OBJECT

public:
  explicit TfrmKorFormPTOPlaner(TApplication* application);
  ~TfrmKorFormPTOPlaner() override;
};

} // namespace korvel
