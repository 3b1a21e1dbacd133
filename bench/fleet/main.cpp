// korvel-fleet: creates the main and report databases of a large fleet in a
// folder, to try the reference books at that scale (docs/fleet-data.md).
//   korvel-fleet DIR [--entries N] [--installed N] [--types N] [--apu-entries N]
//                    [--installed-apu N]

#include "fleet.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <exception>

// Parses the options into fleet::Size, calls fleet::Create and prints a summary; returns 1 with
// the exception's text on stderr when creation throws, 0 otherwise.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription("Creates NALET.FDB and REPORT.FDB of a large fleet in DIR.");
  parser.addHelpOption();
  parser.addPositionalArgument("DIR", "The folder for the two databases (replaced).");
  const QCommandLineOption entries("entries", "Catalogue entries in all.", "N", "100000");
  const QCommandLineOption installed("installed", "Installed units in all.", "N", "20000");
  const QCommandLineOption types("types", "Aircraft types in all.", "N", "40");
  const QCommandLineOption apuEntries("apu-entries", "APU unit entries in all.", "N", "20000");
  const QCommandLineOption installedApu("installed-apu", "Installed APU units in all.", "N",
                                        "5000");
  const QCommandLineOption source("source", "The source tree (its db/ scripts).", "DIR",
                                  QStringLiteral(KORVEL_SOURCE_DIR));
  const QCommandLineOption hubTypes("hub-types", "Main-rotor hub types in all.", "N", "400");
  const QCommandLineOption installedHubs("installed-hubs", "Installed hubs in all.", "N", "20000");
  parser.addOptions(
      {entries, installed, types, apuEntries, installedApu, hubTypes, installedHubs, source});
  // process answers --help and rejects unknown options by itself; after it exactly one DIR must
  // remain, else the help is shown and the program exits with code 1.
  parser.process(app);
  if (parser.positionalArguments().size() != 1)
    parser.showHelp(1);

  fleet::Size size;
  // toInt gives 0 for text that is not a number, so a mistyped count becomes zero rather than an
  // error.
  size.entries = parser.value(entries).toInt();
  size.installed = parser.value(installed).toInt();
  size.types = parser.value(types).toInt();
  size.apuEntries = parser.value(apuEntries).toInt();
  size.installedApu = parser.value(installedApu).toInt();
  size.hubTypes = parser.value(hubTypes).toInt();
  size.installedHubs = parser.value(installedHubs).toInt();
  // The crowded hub type may hold at most half the installed hubs, and the default in fleet::Size
  // is kept when smaller; with --installed-hubs 100 it becomes at most 50.
  size.crowdedHubType = std::min(size.crowdedHubType, size.installedHubs / 2);
  // Likewise the largest type cannot have more entries than the catalogue, and the crowded entry
  // at most half the installed units.
  size.largestType = std::min(size.largestType, size.entries);
  size.crowdedEntry = std::min(size.crowdedEntry, size.installed / 2);
  // Made absolute so the printed paths and the korvel-host hint work from any working folder.
  const QString dir = QDir(parser.positionalArguments().first()).absolutePath();
  try {
    // The timer covers only fleet::Create, not the option parsing.
    QElapsedTimer timer;
    timer.start();
    const fleet::Result r = fleet::Create(dir, parser.value(source), size);
    std::printf("%s: %d types, %d catalogue entries, %d installed units, %d APU unit entries, "
                "%d installed APU units (%.1f s)\n"
                "largest type: %s; the entry with the most installed units: %s, ID_NAME %d\n",
                qPrintable(QDir::toNativeSeparators(dir)), r.types, r.entries, r.installed,
                r.apuEntries, r.installedApu, double(timer.elapsed()) / 1000.0,
                qPrintable(r.largestType), qPrintable(r.crowdedType), r.crowdedIdName);
    std::printf("%d main-rotor hub types, %d installed hubs; the hub type with the most installed "
                "hubs: %s, ID_NAME %d\n",
                r.hubTypes, r.installedHubs, qPrintable(r.crowdedHubTipVS), r.crowdedHubIdName);
    // Prints a ready command line pointing korvel-host at the two files just made in DIR.
    std::printf("try it: korvel-host --server %s --report-server %s\n",
                qPrintable(QDir(dir).filePath("NALET.FDB")),
                qPrintable(QDir(dir).filePath("REPORT.FDB")));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvel-fleet: %s\n", e.what());
    return 1;
  }
  return 0;
}
