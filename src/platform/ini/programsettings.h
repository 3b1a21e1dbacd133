#pragma once
// Where the program's settings live. res.dat beside the host executable
// (section "APPLICATION") names the folder under the user's documents folder
// ("PROGRAM_ROOT", default "ZIM") and the settings file in it ("INIFILE",
// default "ZimValues.ini"). The host and the windows it loads find the same
// file this way; neither needs the other to know it.

#include <QString>

struct TProgramSettings {
  QString ProgramRoot;
  QString IniFile;

  // Reads res.dat from the folder of exeName; missing file or keys give the
  // defaults.
  static TProgramSettings Read(const QString& exeName);

  // "<documents>/<PROGRAM_ROOT>/", with the trailing separator.
  QString Dir() const;
  // Dir() + IniFile.
  QString FileName() const;
};

// Creates the settings folder dir (and the folders missing above it) readable
// by its owner only: the settings file holds the database password. A folder
// that exists keeps its permissions. Returns whether dir exists afterwards.
bool MakeSettingsDir(const QString& dir);
