#pragma once
// Conversions between a field's stored value and the typed accessors of
// TField, and the value comparisons of Locate and change detection. A NULL is
// a null QVariant (QVariant::isNull()).

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace korvel::db {

// Reading: NULL gives the empty text, 0, false or an invalid date-time.
// A text that is not a number raises EDatabaseError naming the field.
QString textOf(const QVariant& value);
qint64 int64Of(const QVariant& value, const QString& fieldName);
double floatOf(const QVariant& value, const QString& fieldName);
bool boolOf(const QVariant& value);
QDateTime dateTimeOf(const QVariant& value, const QString& fieldName);
QByteArray bytesOf(const QVariant& value);

// A value about to be stored in a field of the given type, converted to that
// type so that the cache holds what the database would. An empty text stored
// into a number or date field becomes NULL; a text that does not convert
// raises EDatabaseError.
QVariant coerce(const QVariant& value, QMetaType type, const QString& fieldName);

// Equal values, NULL equal only to NULL.
bool sameValue(const QVariant& a, const QVariant& b);

// Whether a field value matches the key of a Locate: whole value unless
// partial (the value starts with the key), letter case ignored when asked.
// Texts compare as texts, numbers as numbers; a NULL key finds NULL.
bool locateMatches(const QVariant& value, const QVariant& key, bool caseInsensitive, bool partial);

} // namespace korvel::db
