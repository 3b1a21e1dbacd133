#pragma once
// The engine and gearbox references differ only in data: the gearbox is the
// engine without cycles and launches, with its own table, captions and the
// hours lives all required. Both definitions come from here.

#include "common/typebookform.h"

namespace korvel {

struct MajorAssemblyTexts {
  const char* tag;
  QString table;      // "KORDVIG"
  QString selectSql;  // with the type bound
  QString generator;  // "GEN_KORDVIG_ID"
  QString caption;    // window caption (and " для " + type)
  QString headerText; // header strip (and " для " + type)
  QString gridName;   // "GridDvigatel"
  QString datasetName;
  QString nameGroupTitle; // "Двигатель"
  QString nameCaption;    // "Наименование:"
  // With cycles and launches (the engine), or hours and calendar only.
  bool counters = true;
  // The first-overhaul and assigned hours may not be left empty.
  bool allHoursRequired = false;
};

TTypeBookForm::Def MajorAssemblyDef(const MajorAssemblyTexts& texts);

} // namespace korvel
