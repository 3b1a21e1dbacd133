#include "safefilename.h"

#include <algorithm>

namespace korvel::exporting {
namespace {

// Names are stored as UTF-8 on the file systems we write to; 255 bytes is
// the common limit. Some room is left for a suffix a caller adds.
constexpr qsizetype kMaxNameBytes = 240;

bool refused(QChar c) {
  if (c.unicode() < 0x20 || c.unicode() == 0x7F)
    return true;
  switch (c.unicode()) {
  case '/':
  case '\\':
  case ':':
  case '*':
  case '?':
  case '"':
  case '<':
  case '>':
  case '|':
    return true;
  default:
    return false;
  }
}

bool trimmedAway(QChar c) {
  return c.isSpace() || c == QLatin1Char('.');
}

// Cuts text to at most maxBytes of UTF-8 without splitting a character.
QString cutToBytes(const QString& text, qsizetype maxBytes) {
  QString result;
  qsizetype bytes = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A high surrogate at the very end has no partner and is measured alone.
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
    const QString piece = text.mid(i, pair ? 2 : 1);
    const qsizetype size = piece.toUtf8().size();
    if (bytes + size > maxBytes)
      break;
    result += piece;
    bytes += size;
    if (pair)
      ++i;
  }
  return result;
}

} // namespace

QString SafeFileName(const QString& name, const QString& fallback) {
  QString result;
  result.reserve(name.size());
  for (QChar c : name)
    result += refused(c) ? QChar(QLatin1Char('_')) : c;
  qsizetype begin = 0;
  qsizetype end = result.size();
  // Trimming dots at both ends turns "." and ".." into an empty name, which then takes the
  // fallback.
  while (begin < end && trimmedAway(result[begin]))
    ++begin;
  while (end > begin && trimmedAway(result[end - 1]))
    --end;
  result = result.mid(begin, end - begin);
  if (result.toUtf8().size() > kMaxNameBytes) {
    const qsizetype dot = result.lastIndexOf(QLatin1Char('.'));
    // Only a dot after the first character, with at most 10 characters from the dot to the end,
    // counts: "report.xlsx" keeps ".xlsx", and the rest is cut to fit the bytes left.
    const QString extension = dot > 0 && result.size() - dot <= 10 ? result.mid(dot) : QString();
    result = cutToBytes(result.left(result.size() - extension.size()),
                        kMaxNameBytes - extension.toUtf8().size()) +
             extension;
  }
  if (result.isEmpty())
    return fallback.isEmpty() ? QString() : SafeFileName(fallback, QString());
  return result;
}

QString PlainFileName(const QString& storedName, const QString& fallback) {
  const qsizetype slash =
      std::max(storedName.lastIndexOf(QLatin1Char('/')), storedName.lastIndexOf(QLatin1Char('\\')));
  return SafeFileName(storedName.mid(slash + 1), fallback);
}

} // namespace korvel::exporting
