#pragma once
// Independent readers of the exported files, run as other programs would
// open them: xlrd (Python) for XLS, openpyxl (Python) for XLSX, unrtf for
// RTF, pdftotext for PDF, and LibreOffice converting any of them.

#include "support/testenv.h"
#include "support/uifixture.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>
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
  std::vector<QStringList> cells; // rows of cell texts as the reader reads them
  bool allBordered = false;       // thin lines on all four sides of every cell
  std::vector<double> rowHeights; // points, one per row
  QString printTitles;            // rows printed on every page, as "1:1"
};

inline std::vector<XlsSheet> sheetsFromJson(const QByteArray& json) {
  std::vector<XlsSheet> sheets;
  for (const QJsonValue& s : QJsonDocument::fromJson(json).array()) {
    XlsSheet sheet;
    sheet.name = s[QStringLiteral("name")].toString();
    sheet.allBordered = s[QStringLiteral("bordered")].toBool();
    sheet.printTitles = s[QStringLiteral("titles")].toString();
    for (const QJsonValue& r : s[QStringLiteral("rows")].toArray()) {
      QStringList row;
      for (const QJsonValue& c : r.toArray())
        row << c.toString();
      sheet.cells.push_back(row);
    }
    for (const QJsonValue& h : s[QStringLiteral("heights")].toArray())
      sheet.rowHeights.push_back(h.toDouble());
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

inline std::vector<XlsSheet> readXls(const QString& path) {
  static const char* script = R"(
import sys, json, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
titles = {}
for name in book.name_obj_list:
    if name.builtin and name.name == "Print_Titles" and name.result is not None:
        for ref in name.result.value:
            titles[name.scope] = "%d:%d" % (ref.coords[2] + 1, ref.coords[3])
sheets = []
for index, sh in enumerate(book.sheets()):
    rows = []
    heights = []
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
        info = sh.rowinfo_map.get(r)
        heights.append(info.height / 20.0 if info else 12.75)
    sheets.append({"name": sh.name, "rows": rows, "bordered": bordered, "heights": heights,
                   "titles": titles.get(index, "")})
json.dump(sheets, sys.stdout)
)";
  return sheetsFromJson(runTool(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral("-c"), QString::fromUtf8(script), path})
                            .toUtf8());
}

// Page setup of a sheet as openpyxl reads it.
struct XlsxPrint {
  QString orientation;
  bool fitToPage = false;
  int fitToWidth = -1; // as stored; a missing value means 1
  int fitToHeight = -1;
  QString paperSize;
};

struct XlsxBook {
  std::vector<XlsSheet> sheets;
  std::vector<XlsxPrint> print;
  QString title; // the document's title property
};

inline XlsxBook readXlsx(const QString& path) {
  static const char* script = R"(
import sys, json, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sh in book.worksheets:
    rows = []
    heights = []
    bordered = True
    for r in range(1, sh.max_row + 1):
        row = []
        for c in range(1, sh.max_column + 1):
            cell = sh.cell(r, c)
            row.append("" if cell.value is None else str(cell.value))
            b = cell.border
            if any(side is None or side.style != "thin" for side in (b.left, b.right, b.top, b.bottom)):
                bordered = False
        rows.append(row)
        height = sh.row_dimensions[r].height
        heights.append(height if height else 15.0)
    setup = sh.page_setup
    sheets.append({"name": sh.title, "rows": rows, "bordered": bordered, "heights": heights,
                   "titles": sh.print_title_rows or "",
                   "orientation": setup.orientation or "",
                   "fitToPage": bool(sh.sheet_properties.pageSetUpPr and sh.sheet_properties.pageSetUpPr.fitToPage),
                   "fitToWidth": -1 if setup.fitToWidth is None else int(setup.fitToWidth),
                   "fitToHeight": -1 if setup.fitToHeight is None else int(setup.fitToHeight),
                   "paperSize": str(setup.paperSize or "")})
json.dump({"sheets": sheets, "title": book.properties.title or ""}, sys.stdout)
)";
  const QByteArray json = runTool(QStringLiteral("/usr/bin/python3"),
                                  {QStringLiteral("-c"), QString::fromUtf8(script), path})
                              .toUtf8();
  const QJsonObject root = QJsonDocument::fromJson(json).object();
  XlsxBook book;
  book.title = root[QStringLiteral("title")].toString();
  const QJsonArray sheets = root[QStringLiteral("sheets")].toArray();
  book.sheets = sheetsFromJson(QJsonDocument(sheets).toJson());
  for (const QJsonValue& s : sheets)
    book.print.push_back(
        {s[QStringLiteral("orientation")].toString(), s[QStringLiteral("fitToPage")].toBool(),
         s[QStringLiteral("fitToWidth")].toInt(), s[QStringLiteral("fitToHeight")].toInt(),
         s[QStringLiteral("paperSize")].toString()});
  return book;
}

// LibreOffice converting a file, headless, with a profile of the test's own
// (runs never share or wait on one), into a folder of the test's home:
// filter as for --convert-to ("pdf", "csv:...", "txt:..."). Gives the
// converted file, or the empty text and a failure. A conversion that hangs
// is ended with everything it started.
inline QString libreOfficeConvert(const QString& path, const QString& filter,
                                  const QString& extension) {
  const QString home = homeDir();
  const QString outDir = home + QStringLiteral("/libreoffice-out");
  QDir().mkpath(outDir);
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setChildProcessModifier([] { ::setpgid(0, 0); });
  process.start(QStringLiteral("soffice"),
                {"-env:UserInstallation=file://" + home + QStringLiteral("/libreoffice-profile"),
                 QStringLiteral("--headless"), QStringLiteral("--norestore"),
                 QStringLiteral("--nolockcheck"), QStringLiteral("--convert-to"), filter,
                 QStringLiteral("--outdir"), outDir, path});
  const bool finished = process.waitForFinished(240000);
  if (!finished) {
    if (process.processId() > 0)
      ::kill(-pid_t(process.processId()), SIGKILL);
    process.waitForFinished(10000);
    ADD_FAILURE() << "LibreOffice did not finish converting " << path.toStdString();
    return QString();
  }
  const QString result =
      outDir + "/" + QFileInfo(path).completeBaseName() + QStringLiteral(".") + extension;
  if (!QFileInfo::exists(result)) {
    ADD_FAILURE() << "LibreOffice wrote no " << result.toStdString() << ": "
                  << QString::fromUtf8(process.readAll()).toStdString();
    return QString();
  }
  return result;
}

// The rows of a CSV text (comma, double quotes, lines inside quotes kept).
inline std::vector<QStringList> parseCsv(const QString& text) {
  std::vector<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false;
  bool any = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
        field += c;
        ++i;
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = any = true;
    } else if (c == QLatin1Char(',')) {
      row << field;
      field.clear();
      any = true;
    } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
        ++i;
      row << field;
      rows.push_back(row);
      row.clear();
      field.clear();
      any = false;
    } else {
      field += c;
      any = true;
    }
  }
  if (any || !field.isEmpty()) {
    row << field;
    rows.push_back(row);
  }
  return rows;
}

// The first sheet of a workbook as LibreOffice reads it, through CSV.
inline std::vector<QStringList> libreOfficeCells(const QString& path) {
  const QString csv = libreOfficeConvert(
      path, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true"),
      QStringLiteral("csv"));
  QFile file(csv);
  if (csv.isEmpty() || !file.open(QIODevice::ReadOnly))
    return {};
  return parseCsv(QString::fromUtf8(file.readAll()));
}

// The text of a document as LibreOffice reads it: one line per paragraph
// (a table cell is one paragraph).
inline QStringList libreOfficeText(const QString& path) {
  const QString txt =
      libreOfficeConvert(path, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
  QFile file(txt);
  if (txt.isEmpty() || !file.open(QIODevice::ReadOnly))
    return {};
  QString text = QString::fromUtf8(file.readAll());
  text.remove(QChar(0xFEFF));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text.split(QLatin1Char('\n'));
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

// The words of a text: what stands between blanks and line breaks.
inline QStringList wordsOf(const QString& text) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  return text.split(space, Qt::SkipEmptyParts);
}

// Every word of every text is one of the haystack's words, whole: none is
// split or glued to another.
inline ::testing::AssertionResult allWordsWhole(const QString& haystack, const QStringList& texts) {
  const QStringList found = wordsOf(haystack);
  const QSet<QString> words(found.begin(), found.end());
  QStringList missing;
  for (const QString& text : texts)
    for (const QString& word : wordsOf(text))
      if (!words.contains(word) && !missing.contains(word))
        missing << word;
  if (missing.isEmpty())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "not found whole: " << missing.join(" | ").toStdString() << "\nin:\n"
         << haystack.left(4000).toStdString();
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
