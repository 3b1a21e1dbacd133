#include "inifile.h"

#include "errors.h"
#include "inidocument.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

namespace {

std::optional<int> parseInteger(QString text) {
  text = text.trimmed();
  bool ok = false;
  int value = 0;
  if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    value = text.mid(2).toInt(&ok, 16);
  else if (text.startsWith(u'$'))
    value = text.mid(1).toInt(&ok, 16);
  else
    value = text.toInt(&ok, 10);
  return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : fileName_(fileName) {}

IniDocument TIniFile::Load() const {
  QFile file(fileName_);
  if (!file.open(QIODevice::ReadOnly))
    return IniDocument::Parse(QByteArray());
  return IniDocument::Parse(file.readAll());
}

void TIniFile::Save(const IniDocument& document) const {
  QSaveFile file(fileName_);
  const QByteArray bytes = document.ToBytes();
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EIniFileException(QStringLiteral("Не удалось записать файл настроек \"%1\": %2")
                                .arg(fileName_, file.errorString()));
}

QString TIniFile::ReadString(const QString& section, const QString& ident,
                             const QString& defaultValue) const {
  return Load().Value(section, ident).value_or(defaultValue);
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
  const auto text = Load().Value(section, ident);
  return text ? parseInteger(*text).value_or(defaultValue) : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
  const auto text = Load().Value(section, ident);
  if (!text)
    return defaultValue;
  if (text->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
    return true;
  if (text->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
    return false;
  const auto number = parseInteger(*text);
  return number ? *number != 0 : defaultValue;
}

double TIniFile::ReadFloat(const QString& section, const QString& ident,
                           double defaultValue) const {
  const auto text = Load().Value(section, ident);
  if (!text)
    return defaultValue;
  bool ok = false;
  double value = text->toDouble(&ok);
  if (!ok)
    value = QString(*text).replace(u',', u'.').toDouble(&ok);
  return ok ? value : defaultValue;
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
  IniDocument document = Load();
  document.SetValue(section, ident, value);
  Save(document);
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
  WriteString(section, ident, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
  WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString& section, const QString& ident, double value) {
  WriteString(section, ident, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

QStringList TIniFile::ReadSection(const QString& section) const {
  return Load().Keys(section);
}

QStringList TIniFile::ReadSections() const {
  return Load().Sections();
}

bool TIniFile::SectionExists(const QString& section) const {
  return Load().HasSection(section);
}

bool TIniFile::ValueExists(const QString& section, const QString& ident) const {
  return Load().Value(section, ident).has_value();
}

void TIniFile::EraseSection(const QString& section) {
  IniDocument document = Load();
  if (document.RemoveSection(section))
    Save(document);
}

void TIniFile::DeleteKey(const QString& section, const QString& ident) {
  IniDocument document = Load();
  if (document.RemoveKey(section, ident))
    Save(document);
}
