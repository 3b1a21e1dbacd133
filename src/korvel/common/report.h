#pragma once
// Stored reports: the templates kept in the report database (table OTCHET,
// one per window tag and report key) and the steps of a window that prints
// one through the host's report object.

#include <QString>

class TfrxReport;

namespace korvel {

// Writes the template of (fromForm, idReport) into GetSettingsDir() + "tmp/"
// with exactly the stored bytes, replacing any earlier file, and returns the
// file's path; the empty text when the report database holds no such
// report. The stored file name is reduced to a plain name inside that
// folder. A report database that cannot be reached shows its error box;
// the reading then fails with the database's error.
QString ExtractReport(const QString& fromForm, const QString& idReport);

// The stored template loaded into the host's report object, prepared from
// the report's dataset (which the window has filled) and shown; the
// template file is deleted afterwards, also when a step fails. Without a
// stored template the loading fails with its message.
void PrintStoredReport(TfrxReport* report, const QString& fromForm, const QString& idReport);

} // namespace korvel
