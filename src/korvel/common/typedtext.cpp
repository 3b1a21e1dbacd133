/*
 * Parses texts typed into masked edits. IntegerFromText is a strict decimal reader for int. The
 * years-and-months helpers read the years from positions 0–1 and the months from 5–6, store them
 * as "YY.MM" and turn that back into edit and grid texts. ShortDateFromText reads day.month.year,
 * placing a short year in a 100-year window around the current year.
 */
#include "typedtext.h"

#include <QDate>
#include <QStringList>

#include <limits>

namespace korvel {
namespace {

// Two-digit years fall in the 50 years before and 49 after the current one.
constexpr int kCenturyWindow = 50;
constexpr int kMonthsInYear = 12;

} // namespace

std::optional<int> IntegerFromText(const QString& text) {
  qsizetype i = 0;
  // Only leading spaces are skipped; a trailing space or any other character makes the text
  // invalid.
  while (i < text.size() && text[i] == QLatin1Char(' '))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  // An empty text, or one of only spaces and a sign, gives no number.
  if (i == text.size())
    return std::nullopt;
  qint64 value = 0;
  // The magnitude may reach 2147483648 so that -2147483648 parses. Checking after each digit keeps
  // value far inside qint64.
  constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
  for (; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
      return std::nullopt;
    value = value * 10 + (ch.unicode() - '0');
    if (value > limit)
      return std::nullopt;
  }
  if (negative)
    value = -value;
  // For example, "2147483648" passes the loop at the limit but is rejected here, while
  // "-2147483648" is accepted.
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
    return std::nullopt;
  return static_cast<int>(value);
}

namespace yearsmonths {

Typed FromMaskText(const QString& text) {
  // The blank mask means no value, which is different from an invalid one.
  if (text == kBlank)
    return {};
  const QString years = text.mid(0, 2);
  const QString months = text.mid(5, 2);
  // A leading space inside a two-character part is allowed, so " 5" reads as 5, but "5 " is
  // invalid.
  const std::optional<int> y = IntegerFromText(years);
  const std::optional<int> m = IntegerFromText(months);
  if (!y || !m)
    return {Typed::Invalid, QString()};
  // Months run from 0 to 11; 12 or more gets its own result, separate from unreadable text.
  if (*m >= kMonthsInYear)
    return {Typed::TooManyMonths, QString()};
  QString stored = years + "." + months;
  // Blanks are stored as zeros: years " 5" and months "03" give "05.03".
  stored.replace(QLatin1Char(' '), QLatin1Char('0'));
  return {Typed::Valid, stored};
}

QString ToEditText(const QString& stored) {
  QString text = stored;
  // For example, "05.03" becomes "05г. 03"; the grid text adds "м.", giving "05г. 03м.".
  return text.replace(QLatin1Char('.'), QStringLiteral("г. "));
}

QString ToGridText(const QString& stored) {
  return ToEditText(stored) + QStringLiteral("м.");
}

} // namespace yearsmonths

std::optional<QDate> ShortDateFromText(const QString& text, int currentYear) {
  const QStringList parts = text.split('.');
  if (parts.size() != 3)
    return std::nullopt;
  int numbers[3] = {};
  for (int i = 0; i < 3; ++i) {
    const QString part = parts[i].trimmed();
    bool ok = false;
    numbers[i] = part.toInt(&ok);
    // Every part must be a non-empty, non-negative integer after trimming.
    if (part.isEmpty() || !ok || numbers[i] < 0)
      return std::nullopt;
  }
  int year = numbers[2];
  // Width is judged on the trimmed year text, so "0024" is year 24 as written, while "24" is
  // windowed.
  if (parts[2].trimmed().size() <= 2) {
    // With currentYear 2024, start is 1974: "24" becomes 1924, which is below start, so it becomes
    // 2024; "80" becomes 1980 and stays.
    const int start = currentYear - kCenturyWindow;
    year += start / 100 * 100;
    if (year < start)
      year += 100;
  }
  // The parts are day, month, year in that order; an impossible date such as 31.02 gives no
  // result.
  const QDate date(year, numbers[1], numbers[0]);
  if (!date.isValid())
    return std::nullopt;
  return date;
}

} // namespace korvel
