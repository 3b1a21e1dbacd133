#pragma once
// The units fitted to the engines of each aircraft type, kept with the
// airframe units in one table: the same passport, lives (hours, cycles or
// calendar), places, oils and extension possibilities. An entry is the same
// in every type whose engine is of one of this type's models: added, it is
// copied into those types; changed, its copies change with it.

#include "unitcatalogue.h"

namespace korvel {

class TfrmKorAgrDvig : public TUnitCatalogueForm {
  Q_OBJECT

public:
  explicit TfrmKorAgrDvig(TApplication* application);
  ~TfrmKorAgrDvig() override;
};

} // namespace korvel
