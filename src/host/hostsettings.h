#pragma once
// The host's own settings, apart from the module's: the user's access code
// (section "HOST", key "ACCESS") and the main window's place. The file is
// korvel/korvel-host.ini in the user's configuration folder (XDG).

#include <QByteArray>
#include <QString>

namespace host {

class THostSettings {
public:
  static QString DefaultFileName();
  explicit THostSettings(QString fileName = DefaultFileName());

  const QString& FileName() const { return fileName_; }

  // The access code handed to the unit catalogues. Without one in the file
  // the default "1" (no editing of names and drawing numbers) is recorded,
  // so an administrator finds the key to change.
  QString Access();

  QByteArray Geometry() const;
  void SetGeometry(const QByteArray& geometry);

private:
  QString fileName_;
};

} // namespace host
