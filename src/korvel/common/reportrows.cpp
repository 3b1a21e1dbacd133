/*
 * Fills a scratch table of the report database with a grid's texts and prints a stored template
 * from it. RefillReportRows replaces the table's whole content inside one transaction.
 * PrintReportRows checks the host's objects, refills the table and reopens the host's dataset on
 * it ordered by ID, then prints template "rep01". A scope guard empties the table and reopens the
 * dataset afterwards, whether or not printing threw.
 */
#include "reportrows.h"

#include "preparedstatement.h"
#include "report.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "db/transactionguard.h"
#include "errors.h"

#include <QScopeGuard>

namespace korvel {

void RefillReportRows(TADOConnection& connection, const QString& table,
                      const std::vector<QStringList>& rows) {
  const QStringList columns = ColumnNames(connection, table);
  // An empty column list is taken to mean the table does not exist.
  if (columns.isEmpty())
    throw Exception("В базе отчетов нет таблицы " + table + ".");
  db::TransactionGuard transaction(connection);
  connection.Execute("DELETE FROM " + table);
  if (!rows.empty()) {
    // The first row's length sets the column list for every insert, and column 0 is left to the
    // database. For example, rows of 3 texts need at least 4 columns and fill columns 1 to 3.
    const qsizetype width = rows.front().size();
    if (width + 1 > columns.size())
      throw Exception("В таблице " + table + " меньше столбцов, чем в строке отчета.");
    QStringList names;
    QStringList marks;
    for (qsizetype i = 1; i <= width; ++i) {
      names << QuotedName(columns[i]);
      marks << "?";
    }
    TPreparedStatement insert(connection, "INSERT INTO " + table + " (" + names.join(", ") +
                                              ") VALUES (" + marks.join(", ") + ")");
    QVariantList values;
    values.reserve(width);
    // A single prepared statement is reused for every row, with each row's texts bound as strings
    // in order.
    for (const QStringList& row : rows) {
      values.clear();
      for (const QString& text : row)
        values << text;
      insert.Exec(values);
    }
  }
  // Any throw above skips this commit, so the guard ends the transaction without it.
  transaction.commit();
}

void PrintReportRows(TfrxReport* report, TADODataSet* reportData, const QString& table,
                     const std::vector<QStringList>& rows, const QString& fromForm) {
  if (!report || !reportData)
    throw Exception(QStringLiteral("Нет объекта отчета."));
  TADOConnection* connection = reportData->Connection();
  if (!connection || !connection->Connected())
    throw Exception(QStringLiteral("Нет подключения к базе отчетов."));
  RefillReportRows(*connection, table, rows);
  const auto cleanUp = qScopeGuard([&] {
    try {
      connection->Execute("DELETE FROM " + table);
      reportData->Close();
      reportData->Open("Select * From " + table + " Order By ID;");
    } catch (...) {
      // The rows go with the connection anyway; the print's own error
      // is the one worth reporting.
    }
  });
  // The dataset is reopened after the refill so the template reads the new rows, not the previous
  // ones.
  reportData->Close();
  reportData->Open("Select * From " + table + " Order By ID;");
  PrintStoredReport(report, fromForm, "rep01");
}

} // namespace korvel
