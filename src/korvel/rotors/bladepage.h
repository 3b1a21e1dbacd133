#pragma once
// The blade page of every rotor window: the blade types of one rotor kind in
// KORLOPAST (a blade belongs to an aircraft type and a rotor kind, never to
// a rotor), and the type's number of blades of that kind, saved with the
// blade in one transaction.

#include "rotorbook.h"

namespace korvel {

struct BladeKind {
  QString rotorKind;   // TIP_VINTA: "Несущий", "Хвостовой", "Воздушный"
  QString countColumn; // of TIPOVYE_DANNYE_VS: "KOL_VO_LOPAST_NES", ...
  QString orderBy;     // of the blades: "NAZVANIE" or "NAZVANIE, ID"
  QString typeList;    // "frmKorNesVintLop"
  QString tabCaption;  // "Лопасти несущего винта"
  QString barItem;     // "Лопасти НВ"
  QString headerText; // "Корвелные данные лопастей несущих винтов"
  std::vector<cells::Text> cells;
  // The delete question: question + name + "?", in a box titled caption.
  QString question;
  QString questionCaption;
  int pageHeight = 0;
};

// The blade count's items; the stored count is the index + 1.
QStringList BladeCountItems();

std::unique_ptr<TRotorPage> MakeBladePage(TRotorBookForm& form, BladeKind kind);

} // namespace korvel
