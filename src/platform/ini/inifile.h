#pragma once
// A settings file in INI format. Every write goes to the file at once, and
// every read sees what is on disk: the parsed file is kept (once per process)
// and serves reads only while the file on disk is unchanged (same file, size
// and modification time), so several windows and programs sharing one file
// always see each other's values. Sections and keys are compared without
// regard to case. Reads never fail: a missing file, section or key, or a
// value that does not parse, gives the default. A write that cannot reach
// the file raises EIniFileException; a missing folder is not created. A file
// the class creates is readable by its owner only (it may hold a password);
// an existing file keeps its permissions.

#include <QString>
#include <QStringList>

class IniDocument;

class TIniFile {
public:
  explicit TIniFile(const QString& fileName);

  const QString& FileName() const { return fileName_; }

  QString ReadString(const QString& section, const QString& ident,
                     const QString& defaultValue) const;
  // Decimal, or hexadecimal with "0x" or "$".
  int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
  // 1/0 (any other integer counts as true) or true/false.
  bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
  // A decimal point (a comma is accepted too).
  double ReadFloat(const QString& section, const QString& ident, double defaultValue) const;

  void WriteString(const QString& section, const QString& ident, const QString& value);
  void WriteInteger(const QString& section, const QString& ident, int value);
  // Written as 1 or 0.
  void WriteBool(const QString& section, const QString& ident, bool value);
  // Written with a point, in the fewest digits that read back the same value.
  void WriteFloat(const QString& section, const QString& ident, double value);

  // The keys of a section in file order.
  QStringList ReadSection(const QString& section) const;
  QStringList ReadSections() const;
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& ident) const;

  void EraseSection(const QString& section);
  void DeleteKey(const QString& section, const QString& ident);

  // Nothing is held back, so there is nothing to flush.
  void UpdateFile() {}

  // How many times a settings file was read and parsed in this process.
  static long long FileReads();

private:
  IniDocument Load() const;
  void Save(const IniDocument& document) const;

  QString fileName_;
};
