#pragma once
// Runs one statement on a connection with its values bound by position.

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class TADOConnection;

namespace korvel::db {

// The active, forward-only query; raises EDatabaseError with the engine's
// message. sql must use "?" placeholders only, one value per "?"; without
// values the text is run unprepared, as it stands.
QSqlQuery runStatement(TADOConnection& connection, const QString& sql,
                       const QVariantList& values = {});

// Binds values to a prepared query and runs it; raises like runStatement.
void execPrepared(TADOConnection& connection, QSqlQuery& query, const QVariantList& values);

// A value as the driver should bind it: a null variant binds NULL, while an
// empty text that happens to be a null QString binds '' (the driver would
// otherwise take it for NULL).
QVariant bindable(const QVariant& value);

} // namespace korvel::db
