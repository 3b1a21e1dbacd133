#pragma once
// The units fitted to the APU of each aircraft type that has one: their
// passport, their lives each counted in hours, starts and air bleeds beside
// the calendar, places, oils and extension possibilities. An entry is the
// same in every type whose APU is of one of this type's models, and its
// lives may be pushed down to the installed APU units.

#include "unitcatalogue.h"

namespace korvel {

class TfrmKorAgrVSU : public TUnitCatalogueForm {
  Q_OBJECT

public:
  explicit TfrmKorAgrVSU(TApplication* application);
  ~TfrmKorAgrVSU() override;
};

} // namespace korvel
