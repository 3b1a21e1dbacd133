/*
 * Builds the descriptions of input fields: each factory fills a FieldSpec with its kind, name,
 * position, label and warning code, and the chained setters return the same spec, so options are
 * added in one expression. Required() sets the code shown when the field is left empty.
 */
#include "fieldspec.h"

#include "func.h"

namespace korvel {

// A code of 0 takes the field's own badCode, and kWarnFill when that is 0 too: IntegerField(...,
// kWarnNumber).Required() gives emptyCode 2, while TextField(...).Required() gives emptyCode 1.
FieldSpec& FieldSpec::Required(int code) {
  if (code == 0)
    code = badCode != 0 ? badCode : kWarnFill;
  emptyCode = code;
  return *this;
}

FieldSpec& FieldSpec::Untrimmed() {
  trimmed = false;
  return *this;
}

FieldSpec& FieldSpec::Range(int lowest, int highest) {
  min = lowest;
  max = highest;
  return *this;
}

FieldSpec& FieldSpec::MonthsLabel(QString text) {
  monthsLabel = std::move(text);
  return *this;
}

FieldSpec& FieldSpec::StoredAsText() {
  dateAsText = true;
  return *this;
}

FieldSpec& FieldSpec::In(const char* panelName, int atRow, int atCol) {
  panel = panelName;
  row = atRow;
  col = atCol;
  return *this;
}

FieldSpec& FieldSpec::FlagTexts(QString on, QString off) {
  flagOn = std::move(on);
  flagOff = std::move(off);
  return *this;
}

FieldSpec& FieldSpec::Caption(QString text) {
  caption = std::move(text);
  return *this;
}

FieldSpec& FieldSpec::Suffix(QString text) {
  suffix = std::move(text);
  return *this;
}

namespace {

// Shared by every factory. Text, choice, flag and list fields pass badCode 0, so Required()
// without a code falls back to kWarnFill for them.
FieldSpec field(FieldKind kind, const char* name, int position, QString label, int badCode) {
  FieldSpec f;
  f.kind = kind;
  f.name = name;
  f.position = position;
  f.label = std::move(label);
  f.badCode = badCode;
  return f;
}

} // namespace

FieldSpec TextField(const char* name, int position, QString label) {
  return field(FieldKind::Text, name, position, std::move(label), 0);
}

FieldSpec IntegerField(const char* name, int position, QString label, int code) {
  return field(FieldKind::Integer, name, position, std::move(label), code);
}

FieldSpec YearsMonthsField(const char* name, int position, QString label, int code) {
  return field(FieldKind::YearsMonths, name, position, std::move(label), code);
}

FieldSpec ChoiceField(const char* name, int position, QString label, QStringList items) {
  FieldSpec f = field(FieldKind::Choice, name, position, std::move(label), 0);
  f.items = std::move(items);
  return f;
}

FieldSpec FlagField(const char* name, int position, QString caption) {
  // A flag field has no label; its text is held in flagCaption.
  FieldSpec f = field(FieldKind::Flag, name, position, QString(), 0);
  f.flagCaption = std::move(caption);
  return f;
}

FieldSpec DateField(const char* name, int position, QString label, int code) {
  return field(FieldKind::Date, name, position, std::move(label), code);
}

FieldSpec ListField(const char* name, int position, QString label) {
  return field(FieldKind::List, name, position, std::move(label), 0);
}

} // namespace korvel
