#pragma once
// The definition of a catalogue kept in KORAGREGAT: the airframe units
// (belonging 0) and the engine units (belonging 1) share the table, its
// columns, the editor, the checks, the report table and the push into the
// installed units (AGREGAT); what differs between the two is texts and
// whether an entry goes into other types.

#include "unitcatalogue.h"

namespace korvel {

struct KorAgregatTexts {
  const char* tag;
  int belonging;
  QString belongingLabel;  // the report's "Планер"
  QString caption;         // without a type
  QString captionWithType; // followed by the type
  QString headerText;
  QString allUnitsView;
  std::vector<UnitOfMeasure> units;
  QString quantityTitle;       // its grid title ("Кол-во\rна ВС")
  QString quantityCaption;     // the label in front of txtMaxCol
  QString hoursTitle;          // the hours columns' second line ("час/пос")
  QString hoursMenu;           // and their column menu items' ("час/пос")
  QString firstHoursLabel;     // the warnings' labels of the hours
  QString megremHoursLabel;    //
  QString naznHoursLabel;      //
  QString extensionHoursLabel; // of the between-overhaul extension hours
  QString extensionInUnit;     // rbPlaner: extended with the airframe, ...
  bool forAllTypes;            // the entry may be copied into every type
  std::optional<ModelSharing> sharedByModel;
};

UnitCatalogueDef KorAgregatDefinition(const KorAgregatTexts& texts);

} // namespace korvel
