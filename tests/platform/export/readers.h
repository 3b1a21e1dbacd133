#pragma once
// Independent readers of the exported files, run as other programs would
// open them: xlrd (Python) for XLS, unrtf for RTF, pdftotext for PDF.

#include "support/uifixture.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace korvel::test {

// Standard output of a program; a failure to run or a non-zero exit fails
// the current test and gives the empty text.
inline QString runTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(120000)) {
    ADD_FAILURE() << program.toStdString() << " did not finish";
    return QString();
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString()
                  << " failed: " << QString::fromUtf8(process.readAllStandardError()).toStdString();
    return QString();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

struct XlsSheet {
  QString name;
  std::vector<QStringList> cells; // rows of cell texts as xlrd reads them
  bool allBordered = false;       // thin lines on all four sides of every cell
};

inline std::vector<XlsSheet> readXls(const QString& path) {
  static const char* script = R"(
import sys, json, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheets = []
for sh in book.sheets():
    rows = []
    bordered = True
    for r in range(sh.nrows):
        row = []
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            row.append(str(cell.value))
            b = book.xf_list[cell.xf_index].border
            if (b.left_line_style, b.right_line_style, b.top_line_style, b.bottom_line_style) != (1, 1, 1, 1):
                bordered = False
        rows.append(row)
    sheets.append({"name": sh.name, "rows": rows, "bordered": bordered})
json.dump(sheets, sys.stdout)
)";
  const QByteArray json = runTool(QStringLiteral("/usr/bin/python3"),
                                  {QStringLiteral("-c"), QString::fromUtf8(script), path})
                              .toUtf8();
  std::vector<XlsSheet> sheets;
  for (const QJsonValue& s : QJsonDocument::fromJson(json).array()) {
    XlsSheet sheet;
    sheet.name = s[QStringLiteral("name")].toString();
    sheet.allBordered = s[QStringLiteral("bordered")].toBool();
    for (const QJsonValue& r : s[QStringLiteral("rows")].toArray()) {
      QStringList row;
      for (const QJsonValue& c : r.toArray())
        row << c.toString();
      sheet.cells.push_back(row);
    }
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

// The text unrtf finds in the document (its own banner comments dropped).
// unrtf's text output writes a character given as a Unicode escape as its
// low byte only; its configuration can print the number instead, which is
// decoded here. Code-page bytes are not used by unrtf's text output, so
// whatever is not ASCII arrives through the escapes. unrtf prints such a
// character before the separator (a tab) of the cell it begins, so the
// separators are dropped: cells arrive in order, not apart.
inline QString rtfText(const QString& path) {
  const QString confDir =
      QDir::tempPath() + QStringLiteral("/korvel-unrtf-%1").arg(QCoreApplication::applicationPid());
  QDir().mkpath(confDir);
  QFile::remove(confDir + QStringLiteral("/text.conf"));
  QFile::copy(QStringLiteral("/usr/share/unrtf/text.conf"), confDir + QStringLiteral("/text.conf"));
  QFile conf(confDir + QStringLiteral("/text.conf"));
  if (!conf.open(QIODevice::Append)) {
    ADD_FAILURE() << "unrtf configuration not writable";
    return QString();
  }
  conf.write("\nunisymbol_print\n\t&#%;\n");
  conf.close();
  const QString raw = runTool(QStringLiteral("unrtf"),
                              {QStringLiteral("-P"), confDir, QStringLiteral("--text"), path});
  QString text;
  static const QRegularExpression number(QStringLiteral("&#(\\d+);"));
  qsizetype at = 0;
  for (auto it = number.globalMatch(raw); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    text += raw.mid(at, m.capturedStart() - at);
    text += QChar(char16_t(m.captured(1).toUInt()));
    at = m.capturedEnd();
  }
  text += raw.mid(at);
  text.remove(QLatin1Char('\t'));
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (!line.startsWith(QStringLiteral("###")))
      lines << line;
  return lines.join(QLatin1Char('\n'));
}

// The text of the pages first..last (all when 0), laid out as on the page.
inline QString pdfText(const QString& path, int first = 0, int last = 0) {
  QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
  if (first > 0)
    args << QStringLiteral("-f") << QString::number(first);
  if (last > 0)
    args << QStringLiteral("-l") << QString::number(last);
  args << path << QStringLiteral("-");
  return runTool(QStringLiteral("pdftotext"), args);
}

inline int pdfPageCount(const QString& path) {
  const QString info = runTool(QStringLiteral("pdfinfo"), {path});
  for (const QString& line : info.split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("Pages:")))
      return line.mid(6).trimmed().toInt();
  return 0;
}

// Every text occurs in the haystack, each after the one before it.
inline ::testing::AssertionResult inOrder(const QString& haystack, const QStringList& texts) {
  qsizetype at = 0;
  for (const QString& t : texts) {
    const qsizetype found = haystack.indexOf(t, at);
    if (found < 0)
      return ::testing::AssertionFailure()
             << "\"" << t.toStdString() << "\" not found after position " << at << " in:\n"
             << haystack.left(3000).toStdString();
    at = found + t.size();
  }
  return ::testing::AssertionSuccess();
}

} // namespace korvel::test
