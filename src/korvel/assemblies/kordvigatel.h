#pragma once
// The engine types of each aircraft type with their lives to the first
// overhaul, between overhauls and assigned (hours, cycles, launches,
// calendar), the oil change interval and how far the between-overhaul life
// may be extended, and in what steps.

#include "common/typebookform.h"

namespace korvel {

class TfrmKorDvigatel : public TTypeBookForm {
  Q_OBJECT

public:
  explicit TfrmKorDvigatel(TApplication* application);
  ~TfrmKorDvigatel() override;
};

} // namespace korvel
