#pragma once
// The main gearbox types of each helicopter type with their lives in hours
// and calendar, the oil change interval and the extension of the
// between-overhaul life.

#include "common/typebookform.h"

namespace korvel {

class TfrmKorReductor : public TTypeBookForm {
  Q_OBJECT

public:
  explicit TfrmKorReductor(TApplication* application);
  ~TfrmKorReductor() override;
};

} // namespace korvel
