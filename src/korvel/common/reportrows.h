#pragma once
// The rows a catalogue report prints from: a scratch table of the report
// database that the window empties and fills with the display texts of its
// grid before printing. The tables are kept per connection (temporary
// tables), so two users printing at once each print their own rows; the
// rows are written in one transaction and deleted once the report is
// prepared, so nothing stays behind.

#include <QString>
#include <QStringList>

#include <vector>

class TADOConnection;
class TADODataSet;
class TfrxReport;

namespace korvel {

// Empties table (as the connection sees it) and writes rows into it, each
// row the values of positions 1, 2, ... (position 0 is the key the database
// gives), all in one transaction.
void RefillReportRows(TADOConnection& connection, const QString& table,
                      const std::vector<QStringList>& rows);

// The whole print through the host's objects: the rows into table through
// reportData's connection, reportData opened on them ("Select * From table
// Order By ID;"), the stored template (fromForm, "rep01") prepared and
// shown, then the rows deleted again, whatever happened.
void PrintReportRows(TfrxReport* report, TADODataSet* reportData, const QString& table,
                     const std::vector<QStringList>& rows, const QString& fromForm);

} // namespace korvel
