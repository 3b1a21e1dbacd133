#pragma once
// The text of an INI file as sections of lines. Sections and keys are found
// without regard to case; lines nobody changes (comments, blank lines,
// other keys) are written back as they were read, in their order.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class IniDocument {
public:
  // The file's bytes, UTF-8 with or without a byte order mark; the mark
  // and the line breaks (CR LF or LF) found are kept when writing back.
  // Bytes that are not UTF-8 are a file of an older installation in
  // Windows-1251: it is read as such and written back in it, byte for byte
  // what was not changed (in UTF-8 only once a value needs a character
  // Windows-1251 lacks).
  static IniDocument Parse(const QByteArray& bytes);
  QByteArray ToBytes() const;
  bool IsCp1251() const { return cp1251_; }

  // The value of key in section: blanks around it and one pair of enclosing
  // quotes removed. Nothing when the key is missing.
  std::optional<QString> Value(const QString& section, const QString& key) const;
  // Changes the first occurrence of the key, or adds the key at the end of
  // the section (and the section at the end of the file).
  void SetValue(const QString& section, const QString& key, const QString& value);

  bool HasSection(const QString& section) const;
  QStringList Sections() const;
  // The keys of section in file order, spelled as in the file.
  QStringList Keys(const QString& section) const;

  // Return whether anything was removed.
  bool RemoveSection(const QString& section);
  bool RemoveKey(const QString& section, const QString& key);

private:
  struct Line {
    QString text;
    QString key; // empty for a line that holds no key
    QString value;
  };
  struct Section {
    QString name;
    bool hasHeader = true;
    QList<Line> lines;
  };

  Section* find(const QString& section);
  const Section* find(const QString& section) const;

  QList<Section> sections_;
  QString lineBreak_ = QStringLiteral("\n");
  bool byteOrderMark_ = false;
  bool cp1251_ = false;
};
