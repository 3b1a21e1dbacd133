#pragma once
// The units fitted to the airframe of each aircraft type: for each unit its
// name, drawing number, system, equipment type, quantity on the aircraft,
// the unit of measure of its lives and its lives (to the first overhaul,
// between overhauls, assigned; hours or landings and calendar), how its
// lives may be extended, its possible installation places, the oils tracked
// on it and remarks. An entry may be copied to every other type and its
// lives pushed down to the units installed on the aircraft.

#include "unitcatalogue.h"

namespace korvel {

class TfrmKorAgregat : public TUnitCatalogueForm {
  Q_OBJECT

public:
  explicit TfrmKorAgregat(TApplication* application);
  ~TfrmKorAgregat() override;
};

} // namespace korvel
