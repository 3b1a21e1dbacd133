/*
 * Works out where the settings file lives, on every call: Read loads res.dat from the executable's
 * folder, Dir joins the documents folder with the program root, and FileName appends the settings
 * file name. MakeSettingsDir leaves an existing folder as it is; otherwise it creates the whole
 * path and then narrows the permissions of the last folder only.
 */
#include "programsettings.h"

#include "inifile.h"
#include "shell/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TProgramSettings TProgramSettings::Read(const QString& exeName) {
  const TIniFile res(QFileInfo(exeName).absolutePath() + "/res.dat");
  return {res.ReadString("APPLICATION", "PROGRAM_ROOT", "ZIM"),
          res.ReadString("APPLICATION", "INIFILE", "ZimValues.ini")};
}

QString TProgramSettings::Dir() const {
  return Shell::PersonalFolder() + "/" + ProgramRoot + "/";
}

QString TProgramSettings::FileName() const {
  return Dir() + IniFile;
}

bool MakeSettingsDir(const QString& dir) {
  if (QFileInfo(dir).isDir())
    return true;
  if (!QDir().mkpath(dir))
    return false;
  QFile::setPermissions(dir,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return true;
}
