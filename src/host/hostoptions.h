#pragma once
// The host's command line. Everything it names is optional: without options
// the host opens its window on the databases recorded in the settings (or
// creates the demo databases on the first run) and waits for the user.

#include <QSize>
#include <QString>
#include <QStringList>

namespace host {

struct THostOptions {
  QString access;       // access code for this run; empty: the host settings' one
  QStringList open;     // books to open, "TAG" or "TAG:ARGUMENT", in order
  QString type;         // aircraft type to choose in each opened window with a type list
  QString arrange;      // "tile" or "cascade" after opening, empty for neither
  QString screenshot;   // PNG of the main window, saved after opening
  QSize size;           // main window size, invalid for the remembered one
  bool quit = false;    // leave after the steps above, answering boxes on stderr
  QString baseServer;   // "host:path" of the main database, recorded in the settings
  QString reportServer; // "host:path" of the report database, recorded in the settings
  QString module;       // libkorvel.so to load instead of the one beside the host
};

struct TParsedOptions {
  THostOptions options;
  bool ok = true;
  bool help = false; // --help: print text and leave
  QString text;      // the error (ok false) or the help text (help true)
};

TParsedOptions ParseHostOptions(const QStringList& arguments);

} // namespace host
