/*
 * Turns the host's command line into a THostOptions, or into help or error text for main to print.
 * ParseHostOptions declares every option on one QCommandLineParser and then checks in a fixed
 * order: parse errors, --help, stray positional arguments, and finally the values of --arrange,
 * --size and --access. The first problem found returns at once with ok false and text set, so
 * later options go unchecked.
 */
#include "hostoptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace host {

TParsedOptions ParseHostOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Korvel: the reference books of aircraft and helicopter maintenance planning.");
  const QCommandLineOption help({"h", "help"}, "Show this help and leave.");
  const QCommandLineOption access("access",
                                  "Access code for this run (2 or 3 allow editing "
                                  "names and drawing numbers in the unit catalogues).",
                                  "code");
  const QCommandLineOption open("open",
                                "Open a book by its window tag (repeatable), e.g. frmKorARZ; "
                                "frmKorProgTO:DVIGATEL for the engine programme, "
                                "frmKorObDanExp:ID for an operator's general data.",
                                "tag[:argument]");
  const QCommandLineOption type("type",
                                "Choose this aircraft type in every opened window "
                                "that lists types.",
                                "type");
  const QCommandLineOption arrange("arrange", "Arrange the opened windows: tile or cascade.",
                                   "tile|cascade");
  const QCommandLineOption screenshot("screenshot", "Save the main window to a PNG file.",
                                      "file.png");
  const QCommandLineOption size("size", "Size of the main window.", "WIDTHxHEIGHT");
  const QCommandLineOption quit("quit", "Leave after the steps above; message boxes are written "
                                        "to standard error and answered with their default "
                                        "button. The exit code is 1 after an error.");
  const QCommandLineOption server("server",
                                  "Use the main database on a Firebird server "
                                  "(recorded in the settings for later runs).",
                                  "host:path");
  const QCommandLineOption reportServer(
      "report-server",
      "Use the report database on a Firebird server (recorded in the settings for later runs).",
      "host:path");
  const QCommandLineOption module("module", "Load this module instead of the one beside the host.",
                                  "libkorvel.so");
  parser.addOptions(
      {help, access, open, type, arrange, screenshot, size, quit, server, reportServer, module});

  TParsedOptions result;
  // parse, unlike process, neither prints nor exits, so main decides the output and the exit code.
  // It also treats the first element of arguments as the program name and skips it.
  if (!parser.parse(arguments)) {
    result.ok = false;
    result.text = parser.errorText();
    return result;
  }
  // --help wins over every later check, so "--help --arrange=diagonal" still prints the help.
  if (parser.isSet(help)) {
    result.help = true;
    result.text = parser.helpText();
    return result;
  }
  if (!parser.positionalArguments().isEmpty()) {
    result.ok = false;
    result.text = "Unexpected argument: " + parser.positionalArguments().first();
    return result;
  }
  THostOptions& o = result.options;
  o.access = parser.value(access);
  o.open = parser.values(open);
  o.type = parser.value(type);
  // Lowercased so that "Tile" or "CASCADE" are accepted. The session compares against the
  // lowercase words.
  o.arrange = parser.value(arrange).toLower();
  o.screenshot = parser.value(screenshot);
  // --quit takes no value; isSet only tells whether it appeared.
  o.quit = parser.isSet(quit);
  o.baseServer = parser.value(server);
  o.reportServer = parser.value(reportServer);
  o.module = parser.value(module);
  if (!o.arrange.isEmpty() && o.arrange != "tile" && o.arrange != "cascade") {
    result.ok = false;
    result.text = "--arrange takes tile or cascade";
    return result;
  }
  if (parser.isSet(size)) {
    // Static, so the pattern is compiled once. The anchors reject "1280x800px", and either x or X
    // may separate the numbers: "1024X768" gives QSize(1024, 768). Digits beyond int's range read
    // as 0, because toInt returns 0 when it fails.
    static const QRegularExpression pattern("^(\\d+)[xX](\\d+)$");
    const QRegularExpressionMatch match = pattern.match(parser.value(size));
    if (!match.hasMatch()) {
      result.ok = false;
      result.text = "--size takes WIDTHxHEIGHT, e.g. 1280x800";
      return result;
    }
    o.size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
  }
  // A missing value is already a parse error, so this catches an explicitly empty one such as
  // "--access=".
  if (parser.isSet(access) && o.access.isEmpty()) {
    result.ok = false;
    result.text = "--access takes a code";
    return result;
  }
  return result;
}

} // namespace host
