#include "sqlerror.h"

#include "errors.h"

#include <QSqlError>

namespace korvel::db {

QString engineMessage(const QSqlError& error) {
  const QString engine = error.databaseText().trimmed();
  return engine.isEmpty() ? error.driverText().trimmed() : engine;
}

void throwDatabaseError(const QSqlError& error, const QString& statement, const QString& codePage) {
  QString message = engineMessage(error);
  if (message.contains(QLatin1String("Cannot transliterate character"), Qt::CaseInsensitive))
    message = QStringLiteral("Текст содержит символ, которого нет в кодовой странице базы "
                             "данных %1, и не может быть сохранён. %2")
                  .arg(codePage, message);
  if (error.type() == QSqlError::ConnectionError)
    throw EConnectionError(message, statement);
  throw EDatabaseError(message, statement);
}

} // namespace korvel::db
