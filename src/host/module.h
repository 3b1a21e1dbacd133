#pragma once
// The loaded module (libkorvel.so), reached only through its exports by
// name, as any foreign host reaches it.

#include <QLibrary>
#include <QString>
#include <QStringList>

namespace host {

class TKorvelModule {
public:
  TKorvelModule() = default;
  TKorvelModule(const TKorvelModule&) = delete;
  TKorvelModule& operator=(const TKorvelModule&) = delete;

  // Loads the library; on failure returns false and keeps the loader's
  // message in ErrorString().
  bool Load(const QString& fileName);
  bool Loaded() const { return library_.isLoaded(); }
  QString FileName() const { return library_.fileName(); }
  QString ErrorString() const { return error_; }

  // The export of that name, or nullptr (also when nothing is loaded).
  QFunctionPointer Resolve(const char* name) const;
  bool Exports(const char* name) const { return Resolve(name) != nullptr; }

  // Where a host beside its build or install tree finds the module, in the
  // order tried: the install tree's module folder, then the build tree's lib
  // folder.
  static QStringList Candidates(const QString& exeDir);
  // The first candidate that exists, or empty text.
  static QString Find(const QString& exeDir);

private:
  mutable QLibrary library_;
  QString error_;
};

} // namespace host
