/*
 * Parses and builds OLE DB style connection strings and splits a database location into host, port
 * and path. Parser scans the text once, left to right, splitting it at "=" and ";" into a hash of
 * lower-cased keys; ConnectionString's lookups lower-case the key the same way. part is the
 * inverse for building a string. DatabaseLocation::parse matches one regular expression against
 * the location.
 */
#include "connectionstring.h"

#include "errors.h"

#include <QRegularExpression>

namespace korvel::db {
namespace {

// The user-facing message and the English detail name only the part number, never the text.
[[noreturn]] void malformed(const QString& why) {
  throw EConnectionError(
      QStringLiteral("Строка подключения к базе данных составлена неверно."), QString(),
      QStringLiteral("The connection string is malformed: %1.").arg(why), DbFault::Other);
}

class Parser {
public:
  explicit Parser(const QString& text) : s_(text) {}

  QHash<QString, QString> run() {
    QHash<QString, QString> values;
    int part = 0;
    // part counts every part, blank ones included, from 1 for messages.
    while (i_ < s_.size()) {
      ++part;
      const qsizetype eq = s_.indexOf(u'=', i_);
      const qsizetype semi = s_.indexOf(u';', i_);
      // No "=" before the next ";": the part may only be blank, e.g. "a=1;;b=2" skips part 2.
      if (eq < 0 || (semi >= 0 && semi < eq)) {
        // Blank parts (";;" or a trailing ";") are harmless.
        const qsizetype end = semi < 0 ? s_.size() : semi;
        if (!QStringView(s_).mid(i_, end - i_).trimmed().isEmpty())
          malformed(QStringLiteral("part %1 has no \"=\"").arg(part));
        i_ = end + 1;
        continue;
      }
      // A repeated key replaces the earlier value, since QHash::insert overwrites.
      const QString key = s_.mid(i_, eq - i_).trimmed().toLower();
      if (key.isEmpty())
        malformed(QStringLiteral("part %1 has no key").arg(part));
      i_ = eq + 1;
      values.insert(key, readValue(part));
    }
    return values;
  }

private:
  // Leading blanks are skipped; an unquoted value runs to the next ";" and is trimmed, so it
  // cannot hold ";".
  QString readValue(int part) {
    while (i_ < s_.size() && s_[i_].isSpace() && s_[i_] != u';')
      ++i_;
    if (i_ < s_.size() && (s_[i_] == u'"' || s_[i_] == u'\''))
      return readQuoted(part);
    const qsizetype semi = s_.indexOf(u';', i_);
    const qsizetype end = semi < 0 ? s_.size() : semi;
    const QString value = s_.mid(i_, end - i_).trimmed();
    // May step past the end when no ";" follows, which ends run's loop.
    i_ = end + 1;
    return value;
  }

  // Only the opening quote character closes the value; doubling it keeps one, e.g. "a""b" gives
  // a"b.
  QString readQuoted(int part) {
    const QChar quote = s_[i_++];
    QString value;
    for (;;) {
      if (i_ >= s_.size())
        malformed(QStringLiteral("the value of part %1 has no closing quote").arg(part));
      if (s_[i_] == quote) {
        if (i_ + 1 < s_.size() && s_[i_ + 1] == quote) {
          value += quote;
          i_ += 2;
          continue;
        }
        ++i_;
        break;
      }
      value += s_[i_++];
    }
    // After the closing quote only blanks may come before ";" or the end.
    while (i_ < s_.size() && s_[i_] != u';') {
      if (!s_[i_].isSpace())
        malformed(QStringLiteral("part %1 has text after its quoted value").arg(part));
      ++i_;
    }
    ++i_;
    return value;
  }

  // Refers to the caller's text, so a Parser lives only within parse's expression.
  const QString& s_;
  qsizetype i_ = 0;
};

} // namespace

// Values needing quotes are wrapped in double quotes, e.g. part("Password", "a;b") gives
// Password="a;b"; single quotes stay as they are.
QString ConnectionString::part(const QString& key, const QString& value) {
  const bool plain = !value.isEmpty() && !value.contains(u';') && !value.contains(u'"') &&
                     !value.contains(u'\'') && value.trimmed() == value;
  if (plain)
    return key + u'=' + value;
  QString text = value;
  text.replace(u'"', QLatin1String("\"\""));
  return key + QLatin1String("=\"") + text + u'"';
}

ConnectionString ConnectionString::parse(const QString& text) {
  ConnectionString result;
  result.values_ = Parser(text).run();
  return result;
}

QString ConnectionString::value(const QString& key, const QString& fallback) const {
  return values_.value(key.toLower(), fallback);
}

bool ConnectionString::contains(const QString& key) const {
  return values_.contains(key.toLower());
}

QString ConnectionString::user() const {
  return value(QStringLiteral("User ID"));
}
QString ConnectionString::password() const {
  return value(QStringLiteral("Password"));
}

QString ConnectionString::location() const {
  // Location wins whenever present, even when empty.
  return contains(QStringLiteral("Location")) ? value(QStringLiteral("Location"))
                                              : value(QStringLiteral("Data Source"));
}

QString ConnectionString::codePage() const {
  const QString ctype = value(QStringLiteral("ctype"));
  // A given ctype is upper-cased, e.g. "utf8" becomes "UTF8".
  return ctype.isEmpty() ? QStringLiteral("WIN1251") : ctype.toUpper();
}

DatabaseLocation DatabaseLocation::parse(const QString& location) {
  // A server name has at least two characters, so that a drive letter
  // ("C:\...") is never taken for one; the port is numeric.
  static const QRegularExpression server(QStringLiteral(R"(^([^:/\\]{2,})(?:/(\d+))?:(.+)$)"));
  DatabaseLocation result;
  const QString trimmed = location.trimmed();
  const QRegularExpressionMatch m = server.match(trimmed);
  if (m.hasMatch()) {
    result.host = m.captured(1);
    if (!m.captured(2).isEmpty())
      result.port = m.captured(2).toInt();
    result.path = m.captured(3);
  } else {
    // No match: the whole trimmed text is a path for the embedded engine, port stays -1.
    result.path = trimmed;
  }
  return result;
}

} // namespace korvel::db
