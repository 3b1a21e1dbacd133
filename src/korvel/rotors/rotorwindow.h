#pragma once
// The tail rotor and the propeller windows differ only in data: their rotor
// table, rotor kind of blades, blade-count column, captions and questions.
// A rotor here is simpler than a main-rotor hub: a name, the three lives,
// one prolongation limit and stage and one oil list; no number, no push,
// no copies and no guard on deleting.

#include "rotorbook.h"

namespace korvel {

struct RotorWindowTexts {
  const char* tag;     // "frmKorHvostVint"
  QString table;       // "KOR_HVOST_VINT"
  QString generator;   // "GEN_KOR_HVOST_VINT_ID"
  QString rotorKind;   // of the blades: "Хвостовой"
  QString countColumn; // "KOL_VO_LOPAST_HVOST"
  QString listPrefix;  // of the type lists: "frmKorHvostVint" + "Vt" / "Lop"
  QString caption; // "Корвелные данные рулевых винтов" (window and bar heading)
  QString bladesItem; // "Лопасти РВ"
  QString bladesHeader; // "Корвелные данные лопастей рулевых винтов"
  QString rotorTab;      // "Рулевой винт"
  QString bladesTab;     // "Лопасти рулевого винта"
  QString rotorQuestion; // + name + "?"
  QString bladeQuestion; // + name + "?"
};

TRotorBookForm::Def RotorWindowDef(const RotorWindowTexts& texts);

} // namespace korvel
