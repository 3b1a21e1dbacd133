/*
 * Implements TIniFile on top of IniDocument: every read loads the document and queries it, and
 * every write loads it, changes it and saves it whole. Load uses a process-wide cache of parsed
 * documents, keyed by file name and guarded by a mutex. An entry serves only while a fresh stat of
 * the file matches the stamp it was stored under; otherwise Load reads and parses the file again
 * and counts that read. Save writes through QSaveFile and stores the saved document under the new
 * file's stamp, so the next read does not parse it again.
 */
#include "inifile.h"

#include "errors.h"
#include "inidocument.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QSaveFile>

#include <atomic>
#include <optional>

#include <sys/stat.h>

namespace {

// "0x1F" and "$1f" both give 31 and "12" gives 12; nothing after the prefix, a stray character or
// a value beyond int gives nothing.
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

// What tells one version of a file from another: a write replaces the file
// (a new inode), and an editor writing in place changes size or time.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

std::optional<FileStamp> stampOf(const QString& fileName) {
  struct stat st {};
  // A missing file, a folder or anything else that is not a regular file gives no stamp, and Load
  // then treats the file as empty.
  if (::stat(QFile::encodeName(fileName).constData(), &st) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

struct Parsed {
  FileStamp stamp;
  IniDocument document;
};

// The parsed files of this process, by file name.
class ParsedFiles {
public:
  // The document is returned by value, so a caller changing it never alters the cached entry.
  std::optional<IniDocument> find(const QString& fileName, const FileStamp& stamp) {
    const QMutexLocker lock(&mutex_);
    const auto it = files_.constFind(fileName);
    if (it == files_.cend() || !(it->stamp == stamp))
      return std::nullopt;
    return it->document;
  }
  void keep(const QString& fileName, const FileStamp& stamp, const IniDocument& document) {
    const QMutexLocker lock(&mutex_);
    files_.insert(fileName, Parsed{stamp, document});
  }
  void forget(const QString& fileName) {
    const QMutexLocker lock(&mutex_);
    files_.remove(fileName);
  }

private:
  QMutex mutex_;
  QHash<QString, Parsed> files_;
};

ParsedFiles& parsedFiles() {
  static ParsedFiles files;
  return files;
}

std::atomic<long long> fileReads{0};

} // namespace

TIniFile::TIniFile(const QString& fileName) : fileName_(fileName) {}

long long TIniFile::FileReads() {
  return fileReads.load();
}

IniDocument TIniFile::Load() const {
  const std::optional<FileStamp> stamp = stampOf(fileName_);
  if (!stamp)
    return IniDocument::Parse(QByteArray());
  if (std::optional<IniDocument> kept = parsedFiles().find(fileName_, *stamp))
    return std::move(*kept);
  QFile file(fileName_);
  // A file that exists but cannot be opened reads as empty and is not cached, so the next read
  // tries it again.
  if (!file.open(QIODevice::ReadOnly))
    return IniDocument::Parse(QByteArray());
  ++fileReads;
  IniDocument document = IniDocument::Parse(file.readAll());
  // Stamped as before the reading: a change made meanwhile is read next time.
  parsedFiles().keep(fileName_, *stamp, document);
  return document;
}

void TIniFile::Save(const IniDocument& document) const {
  // Checked before the write, so only a file this call brings into being gets owner-only
  // permissions.
  const bool created = !QFile::exists(fileName_);
  QSaveFile file(fileName_);
  const QByteArray bytes = document.ToBytes();
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    // Dropping the entry makes the next read parse the file from disk.
    parsedFiles().forget(fileName_);
    throw EIniFileException(QStringLiteral("Не удалось записать файл настроек \"%1\": %2")
                                .arg(fileName_, file.errorString()));
  }
  if (created)
    QFile::setPermissions(fileName_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // Stamped after the commit and the permission change, both of which alter the file's times, so
  // the stamp matches the file as it now stands.
  if (const std::optional<FileStamp> stamp = stampOf(fileName_))
    parsedFiles().keep(fileName_, *stamp, document);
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
  // "TRUE" gives true, "2" or "0x1" gives true, "0" gives false, and "yes" gives the default.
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
  // A missing file is created here, because Load gives an empty document and Save writes it.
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
  // Nothing is saved when nothing was removed, so erasing from a missing file does not create it.
  if (document.RemoveSection(section))
    Save(document);
}

void TIniFile::DeleteKey(const QString& section, const QString& ident) {
  IniDocument document = Load();
  if (document.RemoveKey(section, ident))
    Save(document);
}
