#include "programsettings.h"

#include "inifile.h"
#include "shell/folders.h"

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
