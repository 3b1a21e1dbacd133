// korvel-host: the MDI host of the reference-book module.
#include "hostform.h"
#include "hostoptions.h"
#include "hostsession.h"

#include "ui/application.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("korvel-host");
  QApplication::setOrganizationName("korvel");
  QApplication::setApplicationDisplayName("Корвел");
  QApplication::setDesktopFileName("korvel-host");

  // Options are parsed before TApplication is built. Exit codes are 0 after help, 2 for bad
  // options and 1 when Start fails.
  const host::TParsedOptions parsed = host::ParseHostOptions(QApplication::arguments());
  if (parsed.help) {
    std::fputs(qUtf8Printable(parsed.text), stdout);
    return 0;
  }
  if (!parsed.ok) {
    std::fprintf(stderr, "korvel-host: %s\n", qUtf8Printable(parsed.text));
    return 2;
  }

  TApplication app;
  host::THostSession session(app, parsed.options);
  if (!session.Start())
    return 1;
  // Under --quit the event loop never runs, and the exit code reflects the steps already done.
  if (parsed.options.quit)
    return session.ExitCode();
  const int code = QApplication::exec();
  // A nonzero code from the event loop wins; otherwise the code is 1 if any error was recorded.
  return code != 0 ? code : session.ExitCode();
}
