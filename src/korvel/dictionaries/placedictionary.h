#pragma once
// The place dictionaries (repair plants, maintenance places, storage sites)
// share one table shape: ID, MESTO, ID_MESTO (ordering number) and a hidden
// flag, shown as "Активное" / "Не активное", with names unique apart from
// blanks. Only their texts differ.

#include "common/dictionaryform.h"

namespace korvel {

struct PlaceDictionaryTexts {
  const char* tag;
  QString caption;
  QString headerText;
  QString table;
  QString nameTitle; // title of the name column
  QString hideLabel; // label of the hide check box
};

TDictionaryForm::Def PlaceDictionaryDef(const PlaceDictionaryTexts& texts);

} // namespace korvel
