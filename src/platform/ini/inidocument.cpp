/*
 * Parses INI bytes into sections of lines, each keeping its original text, and writes them back by
 * joining those texts. Parse records the byte order mark, the line break and the code page so that
 * ToBytes can reproduce them. Lines before the first header go into a leading section without a
 * header, which no lookup by name matches. Lookups go through find, which returns the first
 * section of that name; a changed key has its line rebuilt, and every other line stays as read.
 */
#include "inidocument.h"

#include "cp1251.h"

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

bool sameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquoted(const QString& value) {
  if (value.size() >= 2) {
    const QChar first = value.front();
    if ((first == u'"' || first == u'\'') && value.back() == first)
      return value.mid(1, value.size() - 2);
  }
  return value;
}

} // namespace

IniDocument IniDocument::Parse(const QByteArray& bytes) {
  IniDocument document;
  QByteArray data = bytes;
  if (data.startsWith(kByteOrderMark)) {
    document.byteOrderMark_ = true;
    data.remove(0, kByteOrderMark.size());
  }
  // A single CR LF anywhere makes every line be written back with CR LF.
  if (data.contains("\r\n"))
    document.lineBreak_ = QStringLiteral("\r\n");
  QString text;
  if (korvel::ini::IsUtf8(data)) {
    text = QString::fromUtf8(data);
  } else {
    text = korvel::ini::FromCp1251(data);
    document.cp1251_ = true;
  }
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QStringList lines = text.split(u'\n');
  // Text ending in a break splits into one trailing empty string, which would otherwise come back
  // as an extra blank line.
  if (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast(); // the break after the last line

  document.sections_.append(Section{QString(), false, {}});
  for (const QString& line : lines) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u'[')) {
      const qsizetype close = trimmed.indexOf(u']');
      // The name runs up to the first ']', or to the end of the line when there is none: "[ Base ]
      // ; x" gives "Base".
      const QString name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
      document.sections_.append(Section{name, true, {Line{line, {}, {}}}});
      continue;
    }
    Line entry{line, {}, {}};
    const qsizetype equals = line.indexOf(u'=');
    // The '=' is searched in the untrimmed line and must not be its first character; "a = b" gives
    // key "a" and value "b", while "=b" stays a line without a key.
    if (!trimmed.startsWith(u';') && !trimmed.startsWith(u'#') && equals > 0) {
      entry.key = line.left(equals).trimmed();
      entry.value = line.mid(equals + 1).trimmed();
    }
    document.sections_.back().lines.append(entry);
  }
  return document;
}

QByteArray IniDocument::ToBytes() const {
  // Every line, the last one included, is followed by the recorded break.
  QString text;
  for (const Section& section : sections_)
    for (const Line& line : section.lines)
      text += line.text + lineBreak_;
  // A character the code page lacks makes the whole file fall through to UTF-8, written without a
  // mark.
  if (cp1251_ && !byteOrderMark_) {
    if (const std::optional<QByteArray> bytes = korvel::ini::ToCp1251(text))
      return *bytes;
  }
  QByteArray bytes = text.toUtf8();
  if (byteOrderMark_)
    bytes.prepend(kByteOrderMark);
  return bytes;
}

IniDocument::Section* IniDocument::find(const QString& section) {
  for (Section& candidate : sections_)
    if (candidate.hasHeader && sameName(candidate.name, section))
      return &candidate;
  return nullptr;
}

const IniDocument::Section* IniDocument::find(const QString& section) const {
  return const_cast<IniDocument*>(this)->find(section);
}

// Only the first matching key in the first matching section counts.
std::optional<QString> IniDocument::Value(const QString& section, const QString& key) const {
  if (const Section* found = find(section))
    for (const Line& line : found->lines)
      if (!line.key.isEmpty() && sameName(line.key, key))
        return unquoted(line.value);
  return std::nullopt;
}

void IniDocument::SetValue(const QString& section, const QString& key, const QString& value) {
  Section* target = find(section);
  if (!target) {
    sections_.append(Section{section, true, {Line{'[' + section + ']', {}, {}}}});
    target = &sections_.back();
  }
  // Example: for lines "[S]", "a=1", "", "; c", "" the position ends at 4, so the new key goes
  // after the comment and before the final blank line.
  qsizetype insertAt = 1; // after the header
  for (qsizetype i = 0; i < target->lines.size(); ++i) {
    Line& line = target->lines[i];
    if (line.key.isEmpty()) {
      if (!line.text.trimmed().isEmpty())
        insertAt = i + 1; // comments stay above a new key, blank lines below it
      continue;
    }
    if (sameName(line.key, key)) {
      line.value = value;
      // The line is rebuilt from the key as spelled in the file, so blanks around '=' and quotes
      // around the old value are dropped.
      line.text = line.key + '=' + value;
      return;
    }
    insertAt = i + 1;
  }
  target->lines.insert(insertAt, Line{key + '=' + value, key, value});
}

bool IniDocument::HasSection(const QString& section) const {
  return find(section) != nullptr;
}

QStringList IniDocument::Sections() const {
  QStringList names;
  for (const Section& section : sections_)
    if (section.hasHeader)
      names << section.name;
  return names;
}

QStringList IniDocument::Keys(const QString& section) const {
  QStringList keys;
  if (const Section* found = find(section))
    for (const Line& line : found->lines)
      if (!line.key.isEmpty())
        keys << line.key;
  return keys;
}

bool IniDocument::RemoveSection(const QString& section) {
  // Every section of that name is removed, duplicates included.
  const auto removed = sections_.removeIf([&](const Section& candidate) {
    return candidate.hasHeader && sameName(candidate.name, section);
  });
  return removed > 0;
}

bool IniDocument::RemoveKey(const QString& section, const QString& key) {
  Section* found = find(section);
  if (!found)
    return false;
  const auto removed = found->lines.removeIf(
      [&](const Line& line) { return !line.key.isEmpty() && sameName(line.key, key); });
  return removed > 0;
}
