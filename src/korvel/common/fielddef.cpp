/*
 * Builds FieldDef values: each kind's factory fills kind, name, column, label and malformed-value
 * code through one helper. The chainable setters return the same object, so a definition reads as
 * one expression, e.g. IntegerField(...).Required().Range(1, 24).
 */
#include "fielddef.h"

#include "func.h"

namespace korvel {

// A code of 0 reuses the field's badCode, so an integer or period field gives the same warning for
// empty and malformed input; a text field, whose badCode is 0, falls back to kWarnFill. Call it
// after the factory, since it reads badCode at that moment.
FieldDef& FieldDef::Required(int code) {
  if (code == 0)
    code = badCode != 0 ? badCode : kWarnFill;
  emptyCode = code;
  return *this;
}

FieldDef& FieldDef::Untrimmed() {
  trimmed = false;
  return *this;
}

FieldDef& FieldDef::Range(int lowest, int highest) {
  min = lowest;
  max = highest;
  return *this;
}

FieldDef& FieldDef::MonthsLabel(QString text) {
  monthsLabel = std::move(text);
  return *this;
}

FieldDef& FieldDef::StoredAsText() {
  dateAsText = true;
  return *this;
}

FieldDef& FieldDef::In(const char* panelName, int atRow, int atCol) {
  panel = panelName;
  row = atRow;
  col = atCol;
  return *this;
}

FieldDef& FieldDef::FlagTexts(QString on, QString off) {
  flagOn = std::move(on);
  flagOff = std::move(off);
  return *this;
}

FieldDef& FieldDef::Caption(QString text) {
  caption = std::move(text);
  return *this;
}

FieldDef& FieldDef::Suffix(QString text) {
  suffix = std::move(text);
  return *this;
}

namespace {

// Sets only the members every kind shares; all others keep the struct's defaults: trimmed, the
// full int range, the default flag texts and no panel.
FieldDef field(FieldKind kind, const char* name, int position, QString label, int badCode) {
  FieldDef f;
  f.kind = kind;
  f.name = name;
  f.position = position;
  f.label = std::move(label);
  f.badCode = badCode;
  return f;
}

} // namespace

FieldDef TextField(const char* name, int position, QString label) {
  return field(FieldKind::Text, name, position, std::move(label), 0);
}

FieldDef IntegerField(const char* name, int position, QString label, int code) {
  return field(FieldKind::Integer, name, position, std::move(label), code);
}

FieldDef YearsMonthsField(const char* name, int position, QString label, int code) {
  return field(FieldKind::YearsMonths, name, position, std::move(label), code);
}

FieldDef ChoiceField(const char* name, int position, QString label, QStringList items) {
  FieldDef f = field(FieldKind::Choice, name, position, std::move(label), 0);
  f.items = std::move(items);
  return f;
}

// A flag gets an empty label; its binding never reports empty or malformed, so that label never
// appears in a warning.
FieldDef FlagField(const char* name, int position, QString caption) {
  FieldDef f = field(FieldKind::Flag, name, position, QString(), 0);
  f.flagCaption = std::move(caption);
  return f;
}

FieldDef DateField(const char* name, int position, QString label, int code) {
  return field(FieldKind::Date, name, position, std::move(label), code);
}

FieldDef ListField(const char* name, int position, QString label) {
  return field(FieldKind::List, name, position, std::move(label), 0);
}

} // namespace korvel
