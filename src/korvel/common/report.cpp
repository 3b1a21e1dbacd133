/*
 * Reads a stored report template out of the report database into a file and prints it through the
 * host's report object. ExtractReport opens its own connection and looks up the stored name and
 * the stored bytes in two separate reads keyed by (fromForm, idReport). PrintStoredReport passes
 * the resulting path to the report object to load, prepare and show, and deletes the file on the
 * way out.
 */
#include "report.h"

#include "func.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "db/adoquery.h"
#include "errors.h"
#include "export/filewrite.h"
#include "export/safefilename.h"
#include "report/frxreport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

namespace korvel {

QString ExtractReport(const QString& fromForm, const QString& idReport) {
  TADOConnection conn;
  ConnectReport(conn);

  TADODataSet names;
  names.SetConnection(&conn);
  names.Open("Select NAME_REPORT From OTCHET Where FROM_FORM=? And ID_REPORT=?",
             {fromForm, idReport});

  TADOQuery query;
  query.SetConnection(&conn);
  query.SetSQL("Select REPORT From OTCHET Where FROM_FORM=:pFROM_FORM And ID_REPORT=:pID_REPORT");
  query.Parameters().ParamByName("pFROM_FORM").SetValue(fromForm);
  query.Parameters().ParamByName("pID_REPORT").SetValue(idReport);
  query.Open();
  // If either read finds nothing, the result is the empty text and no folder or file is touched.
  if (query.IsEmpty() || names.IsEmpty())
    return QString();

  const QString folder = GetSettingsDir() + "tmp/";
  if (!QDir().mkpath(folder))
    throw Exception("Не удалось создать папку «" + QDir::toNativeSeparators(folder) + "».");
  // A stored name is a file name, never a place: whatever it says, the
  // file stays in the folder.
  const QString fallback = exporting::SafeFileName(fromForm + "_" + idReport, "report");
  QString path = folder + exporting::PlainFileName(names.Fields(0).AsString(), fallback);
  exporting::WriteWholeFile(path, query.Fields(0).AsBytes());
  return path;
}

void PrintStoredReport(TfrxReport* report, const QString& fromForm, const QString& idReport) {
  if (!report)
    throw Exception(QStringLiteral("Нет объекта отчета."));
  const QString path = ExtractReport(fromForm, idReport);
  // The guard runs on every exit, including a throw from loading, preparing or showing. An empty
  // path, meaning no stored report, has no file to remove.
  const auto removeFile = qScopeGuard([&path] {
    if (!path.isEmpty())
      QFile::remove(path);
  });
  report->LoadFromFile(path);
  report->PrepareReport();
  report->ShowPreparedReport();
}

} // namespace korvel
