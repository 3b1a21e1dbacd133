#pragma once
// An edit control of a window declared as data: its kind, the column of the
// "Select *" result it shows and writes, the warning its check gives (label
// and code of FunOK), and where it sits in the editor. A window lists its
// fields in the order they are checked; the list builds the controls, shows
// a record, checks and writes it (TFieldSet).

#include "func.h"

#include <QString>
#include <QStringList>

#include <limits>

namespace korvel {

enum class FieldKind {
  Text,        // single-line edit
  Integer,     // digit-only edit holding an integer
  YearsMonths, // masked edit holding a calendar period ("YY.MM")
  Choice,      // drop-down list: the index of the chosen item
  Flag,        // check box: 1 when checked, else 0
  Date,        // masked edit holding a short date (dd.mm.yy)
  List,        // list of names kept in one column as "a;b;c;"
};

struct FieldDef {
  FieldKind kind = FieldKind::Text;
  const char* name = ""; // the control's objectName ("txtFirstHour")
  int position = -1;     // column it shows and writes; -1: the window's own
  QString label;         // the field's name in its warnings
  int emptyCode = 0;     // warning when left empty; 0: may stay empty (NULL)
  int badCode = 0;       // warning when what is typed is no value of the kind
  bool trimmed = true;   // Text and Integer: blanks around the text dropped first
  int min = std::numeric_limits<int>::min(); // Integer: accepted range
  int max = std::numeric_limits<int>::max();
  QStringList items;   // Choice: its items
  QString flagCaption; // Flag: fixed text; empty: flagOn / flagOff as checked
  QString flagOn = QStringLiteral("Да");
  QString flagOff = QStringLiteral("Нет");
  QString monthsLabel;     // YearsMonths: the label when the months are 12 or more
  bool dateAsText = false; // Date: stored as its text, "dd.mm.yy"

  // Where it sits: a panel of the editor (its objectName), the cell there,
  // and the texts in front of and after the control.
  const char* panel = "";
  int row = 0;
  int col = 0;
  QString caption;
  QString suffix;

  // Empty is refused with this warning (by default the field's own code, or
  // "Заполните поле" for a text).
  FieldDef& Required(int code = 0);
  // Text and Integer: checked and written as typed, blanks included.
  FieldDef& Untrimmed();
  FieldDef& Range(int lowest, int highest);
  // YearsMonths: months of 12 or more are warned about under this label.
  FieldDef& MonthsLabel(QString text);
  // Date: kept in a text column as "dd.mm.yy", whatever the machine's locale.
  FieldDef& StoredAsText();
  // Flag: the texts the box reads as it is checked.
  FieldDef& FlagTexts(QString on, QString off);
  FieldDef& In(const char* panelName, int atRow = 0, int atCol = 0);
  FieldDef& Caption(QString text);
  FieldDef& Suffix(QString text);
};

FieldDef TextField(const char* name, int position, QString label);
// code: the warning for a text that is no integer (2 or 5 by the field).
FieldDef IntegerField(const char* name, int position, QString label, int code);
// code: the warning for a malformed period (21 or 27 by the field).
FieldDef YearsMonthsField(const char* name, int position, QString label, int code);
FieldDef ChoiceField(const char* name, int position, QString label, QStringList items);
// caption empty: the box reads "Да" / "Нет" as it is checked.
FieldDef FlagField(const char* name, int position, QString caption = {});
FieldDef DateField(const char* name, int position, QString label, int code);
FieldDef ListField(const char* name, int position, QString label);

} // namespace korvel
