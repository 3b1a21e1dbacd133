/*
 * Converts stored values into the typed results TField hands out and converts values being written
 * to a column's type. It also compares values for change detection and Locate. textOf is the
 * common fallback: the number, boolean and date readers parse its output when the stored type is
 * not already numeric or a date, and error messages quote it. storedInteger reads Int, LongLong
 * and Short directly without QVariant's general conversion; other types fall through to Qt's
 * conversions.
 */
#include "fieldvalue.h"

#include "errors.h"

#include <cmath>

namespace korvel::db {
namespace {

// Bool is not listed here; int64Of, floatOf and coerce test for it on their own.
bool isIntegral(int type) {
  switch (type) {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Long:
  case QMetaType::ULong:
  case QMetaType::Char:
  case QMetaType::SChar:
  case QMetaType::UChar:
    return true;
  default:
    return false;
  }
}

bool isFloating(int type) {
  return type == QMetaType::Double || type == QMetaType::Float;
}
bool isNumeric(int type) {
  return isIntegral(type) || isFloating(type);
}
bool isText(int type) {
  return type == QMetaType::QString || type == QMetaType::QByteArray;
}

// The integer the engine's integer types arrive as, read without Qt's
// general conversion (the grid reads every key and flag of every row).
bool storedInteger(const QVariant& value, qint64* out) {
  // Only these three types are read directly; any other type returns false, and the caller
  // converts it the slower way.
  switch (value.typeId()) {
  case QMetaType::Int:
    *out = *static_cast<const int*>(value.constData());
    return true;
  case QMetaType::LongLong:
    *out = *static_cast<const qlonglong*>(value.constData());
    return true;
  case QMetaType::Short:
    *out = *static_cast<const short*>(value.constData());
    return true;
  default:
    return false;
  }
}

[[noreturn]] void notConvertible(const QVariant& value, const char* kind, const QString& field) {
  throw EDatabaseError(QStringLiteral("'%1' is not a valid %2 value for field '%3'.")
                           .arg(textOf(value), QLatin1String(kind), field));
}

// Numbers typed by users may use a decimal comma.
bool parseFloat(const QString& text, double* out) {
  bool ok = false;
  QString t = text.trimmed();
  // "3,5" becomes "3.5" and parses as 3.5, while "1,234.5" becomes "1.234.5" and fails.
  t.replace(u',', u'.');
  *out = t.toDouble(&ok);
  return ok;
}

} // namespace

QString textOf(const QVariant& value) {
  if (value.isNull())
    return QString();
  qint64 n = 0;
  if (storedInteger(value, &n))
    return QString::number(n);
  switch (value.typeId()) {
  case QMetaType::QString:
    return *static_cast<const QString*>(value.constData());
  case QMetaType::QByteArray:
    return QString::fromUtf8(value.toByteArray());
  case QMetaType::Double:
  case QMetaType::Float:
    // Fifteen significant digits, so 0.1 prints as "0.1" instead of exposing binary rounding
    // digits.
    return QString::number(value.toDouble(), 'g', 15);
  case QMetaType::Bool:
    return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  case QMetaType::QDate:
    return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
  case QMetaType::QDateTime: {
    const QDateTime dt = value.toDateTime();
    // A value at exactly midnight prints as dd.MM.yyyy alone; any other time adds hh:mm:ss.
    return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd.MM.yyyy"))
                                    : dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
  }
  default:
    return value.toString();
  }
}

qint64 int64Of(const QVariant& value, const QString& fieldName) {
  if (value.isNull())
    return 0;
  qint64 n = 0;
  if (storedInteger(value, &n))
    return n;
  const int type = value.typeId();
  if (isIntegral(type) || type == QMetaType::Bool)
    return value.toLongLong();
  if (isFloating(type))
    return qRound64(value.toDouble());
  bool ok = false;
  // Texts and other types go through their text: "12" gives 12, while "12.0" or an empty text
  // fails the parse and throws.
  const qint64 result = textOf(value).trimmed().toLongLong(&ok);
  if (!ok)
    notConvertible(value, "integer", fieldName);
  return result;
}

double floatOf(const QVariant& value, const QString& fieldName) {
  if (value.isNull())
    return 0.0;
  const int type = value.typeId();
  // Bool is accepted as a number here, so true reads as 1.0.
  if (isNumeric(type) || type == QMetaType::Bool)
    return value.toDouble();
  double result = 0.0;
  if (!parseFloat(textOf(value), &result))
    notConvertible(value, "floating-point", fieldName);
  return result;
}

bool boolOf(const QVariant& value) {
  if (value.isNull())
    return false;
  if (isText(value.typeId())) {
    const QString t = textOf(value).trimmed();
    // "TRUE" or "7" gives true; "yes" or "1.5" gives false, because toLongLong fails on them and
    // returns 0.
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (t.toLongLong() != 0);
  }
  return value.toBool();
}

QDateTime dateTimeOf(const QVariant& value, const QString& fieldName) {
  if (value.isNull())
    return QDateTime();
  switch (value.typeId()) {
  case QMetaType::QDateTime:
    return value.toDateTime();
  case QMetaType::QDate:
    return value.toDate().startOfDay();
  default: {
    const QString t = textOf(value).trimmed();
    // The first format that parses wins; Qt's ISO parsing is the last attempt before throwing.
    for (const QString& format : {QStringLiteral("dd.MM.yyyy hh:mm:ss"),
                                  QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
      const QDateTime dt = QDateTime::fromString(t, format);
      if (dt.isValid())
        return dt;
    }
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    if (!iso.isValid())
      notConvertible(value, "date", fieldName);
    return iso;
  }
  }
}

QByteArray bytesOf(const QVariant& value) {
  if (value.isNull())
    return QByteArray();
  // A QString becomes its UTF-8 bytes; other types use QVariant's own byte conversion.
  return value.typeId() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray();
}

QVariant coerce(const QVariant& value, QMetaType type, const QString& fieldName) {
  if (value.isNull())
    return QVariant();
  const int target = type.id();
  // A value of the target type passes through untouched, so an empty QString stored into a QString
  // column stays an empty text, not NULL.
  if (value.typeId() == target)
    return value;
  // Blank text, including spaces only, becomes NULL for number, boolean and date targets instead
  // of failing; text and byte targets keep it.
  const bool emptyText = isText(value.typeId()) && textOf(value).trimmed().isEmpty();
  if (isIntegral(target)) {
    if (emptyText)
      return QVariant();
    const qint64 n = int64Of(value, fieldName);
    // Only a LongLong target keeps 64 bits; every other integral target is stored as an int.
    return target == QMetaType::LongLong ? QVariant(n) : QVariant(int(n));
  }
  if (isFloating(target))
    return emptyText ? QVariant() : QVariant(floatOf(value, fieldName));
  switch (target) {
  case QMetaType::QString:
    return QVariant(textOf(value));
  case QMetaType::QByteArray:
    return QVariant(bytesOf(value));
  case QMetaType::Bool:
    return emptyText ? QVariant() : QVariant(boolOf(value));
  case QMetaType::QDate:
    // A QDate column keeps only the date part of what dateTimeOf parsed.
    return emptyText ? QVariant() : QVariant(dateTimeOf(value, fieldName).date());
  case QMetaType::QDateTime:
    return emptyText ? QVariant() : QVariant(dateTimeOf(value, fieldName));
  // Any other target type stores the value as given, without conversion.
  default:
    return value;
  }
}

bool sameValue(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull())
    return a.isNull() == b.isNull();
  // Texts and integers, the most of any row, compare without Qt's general
  // comparison.
  const int type = a.typeId();
  if (type == b.typeId()) {
    if (type == QMetaType::QString)
      return *static_cast<const QString*>(a.constData()) ==
             *static_cast<const QString*>(b.constData());
    qint64 x = 0;
    qint64 y = 0;
    if (storedInteger(a, &x) && storedInteger(b, &y))
      return x == y;
  }
  return a == b;
}

bool locateMatches(const QVariant& value, const QVariant& key, bool caseInsensitive, bool partial) {
  if (key.isNull())
    return value.isNull();
  if (value.isNull())
    return false;
  const int vt = value.typeId();
  const int kt = key.typeId();
  if (!partial && isNumeric(vt) && isNumeric(kt)) {
    if (isIntegral(vt) && isIntegral(kt))
      return value.toLongLong() == key.toLongLong();
    return value.toDouble() == key.toDouble();
  }
  // Partial matching, case folding or a text on either side compares by textOf. The integer 12
  // therefore matches the key "12", and with partial, 123 matches the key "12".
  if (partial || caseInsensitive || isText(vt) || isText(kt)) {
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString v = textOf(value);
    const QString k = textOf(key);
    return partial ? v.startsWith(k, cs) : v.compare(k, cs) == 0;
  }
  // What remains, such as two dates, uses QVariant's own equality.
  return value == key;
}

} // namespace korvel::db
