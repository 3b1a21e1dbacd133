/*
 * Every read goes through stored(), which fetches the dataset's value for this field's index at
 * the current record, and converts it with the fieldvalue helpers. Every write funnels through
 * SetValue, which coerces to the column's type before the dataset sees it, so a conversion error
 * is thrown before anything is stored.
 */
#include "field.h"

#include "adodataset.h"
#include "fieldvalue.h"

using namespace korvel::db;

const QVariant& TField::stored() const {
  return dataSet_->fieldValue(index_);
}

const QVariant& TField::Value() const {
  return stored();
}
bool TField::IsNull() const {
  return stored().isNull();
}
QString TField::AsString() const {
  return textOf(stored());
}
int TField::AsInteger() const {
  return int(int64Of(stored(), name_));
}
qint64 TField::AsInt64() const {
  return int64Of(stored(), name_);
}
bool TField::AsBoolean() const {
  return boolOf(stored());
}
double TField::AsFloat() const {
  return floatOf(stored(), name_);
}
QDateTime TField::AsDateTime() const {
  return dateTimeOf(stored(), name_);
}
QByteArray TField::AsBytes() const {
  return bytesOf(stored());
}

void TField::SetValue(const QVariant& value) {
  // Because coerce runs first, SetAsString("") on an integer column reaches the dataset as NULL,
  // and SetAsString("abc") throws.
  dataSet_->setFieldValue(index_, coerce(value, type_, name_));
}

void TField::SetAsString(const QString& value) {
  // A null QString is still a text: store '' rather than NULL.
  SetValue(QVariant(value.isNull() ? QStringLiteral("") : value));
}

void TField::SetAsInteger(int value) {
  SetValue(QVariant(value));
}
void TField::SetAsInt64(qint64 value) {
  SetValue(QVariant(value));
}
void TField::SetAsBoolean(bool value) {
  SetValue(QVariant(value));
}
void TField::SetAsFloat(double value) {
  SetValue(QVariant(value));
}
void TField::SetAsDateTime(const QDateTime& value) {
  // An invalid date-time is stored as NULL, which AsDateTime reads back as an invalid date-time.
  SetValue(value.isValid() ? QVariant(value) : QVariant());
}
void TField::SetAsBytes(const QByteArray& value) {
  SetValue(QVariant(value.isNull() ? QByteArray("") : value));
}
void TField::Clear() {
  SetValue(QVariant());
}
