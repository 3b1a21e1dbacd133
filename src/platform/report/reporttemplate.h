#pragma once
// The report template format of our own (a small JSON text; described for
// template authors in docs/report-templates.md): page setup, title, column
// titles and the data band whose cells are texts with fields of the report
// dataset in brackets ("[NAZVANIE]"), page numbers in the footer.

#include "export/tablepages.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace korvel::report {

struct BandColumn {
  QString header;
  double width = 10; // share of the printable width
  QString text;      // e.g. "[CHERT_NOMER!0]"
  Qt::Alignment align = Qt::AlignLeft;
};

struct ReportTemplate {
  printing::PageSetup page;
  QString fontFamily;
  double fontSize = 8;
  QString title;
  double titleSize = 12;
  bool titleOnEveryPage = false;
  QString orderBy; // field name; empty: the dataset's order
  bool descending = false;
  std::vector<BandColumn> columns;
  QString summary;
  QString footer;
  Qt::Alignment footerAlign = Qt::AlignRight;
};

// Parses a template; raises Exception naming source and the problem.
ReportTemplate ParseReportTemplate(const QByteArray& text, const QString& source);

// Names a text refers to in brackets ("[NAME]" or "[NAME!n]"), in order of
// first appearance.
QStringList ReferencedNames(const QString& text);

// The text with every "[NAME]" replaced by value(NAME, -1) and every
// "[NAME!n]" by value(NAME, n); where value gives nothing the reference
// stays as it stands.
using ValueOf = std::function<std::optional<QString>(const QString& name, int part)>;
QString ExpandText(const QString& text, const ValueOf& value);

// Part n (from 0) of a value whose parts are separated by "!"; the empty
// text where there is no such part.
QString ValuePart(const QString& value, int part);

} // namespace korvel::report
