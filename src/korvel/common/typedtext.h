#pragma once
// How the texts typed into the edits read as values: integers as the
// platform's string-to-integer conversion reads them, calendar periods
// typed in the years-months mask, and short dates.

#include <QString>

#include <optional>

class QDate;

namespace korvel {

// An integer as typed: leading blanks, an optional sign, decimal digits and
// nothing after them; nullopt for anything else or for a value outside the
// 32-bit range (a typing slip, never a database error).
std::optional<int> IntegerFromText(const QString& text);

// A calendar period ("years-months"): typed in a masked edit, two digits of
// years at characters 1-2 and two of months at 6-7; stored as "YY.MM" with
// every blank of the two parts a "0"; shown as "YYг. MMм.".
namespace yearsmonths {

// The edit mask and the text of the untouched mask.
inline const QString kMask = QStringLiteral("!99г. 99м.;1;_");
inline const QString kBlank = QStringLiteral("  г.   м.");

struct Typed {
  enum State {
    Empty,         // the untouched mask: stored as NULL
    Valid,         // stored as `stored`
    Invalid,       // a part is no number
    TooManyMonths, // the months are 12 or more
  };
  State state = Empty;
  QString stored;
};

// Reads the text of the masked edit. Each part is read as an integer is
// (leading blanks pass, a trailing blank does not), and the months must be
// below 12.
Typed FromMaskText(const QString& text);
// The stored text as the edit takes it: every "." becomes "г. " ("05г. 06").
QString ToEditText(const QString& stored);
// The stored text as the grid shows it: "05г. 06м.".
QString ToGridText(const QString& stored);

} // namespace yearsmonths

// A date typed as dd.mm.yy (blanks allowed around the numbers), read the way
// the platform reads a short date: a two-digit year falls within the 50
// years before and the 49 after currentYear. nullopt for a date that does
// not exist.
std::optional<QDate> ShortDateFromText(const QString& text, int currentYear);

} // namespace korvel
