/*
 * Turns a failed QtSql call into the platform's exception. throwDatabaseError takes the engine's
 * own words through engineMessage, matches them against known message pieces with
 * classifyEngineMessage and picks the user's text with faultMessage. For a fault of the link it
 * marks the connection broken and raises EConnectionError; every other fault raises
 * EDatabaseError.
 */
#include "sqlerror.h"

#include "adoconnection.h"

#include <QRegularExpression>
#include <QSqlError>

#include <array>
#include <utility>

namespace korvel::db {
namespace {

// Pieces of the engine's messages (Firebird 3 and its client library), the
// first match wins.
constexpr std::array<std::pair<const char*, DbFault>, 21> kEngineTexts{{
    {"Cannot transliterate character", DbFault::CodePage},
    {"Error writing data to the connection", DbFault::ConnectionLost},
    {"Error reading data from the connection", DbFault::ConnectionLost},
    {"connection shutdown", DbFault::ConnectionLost},
    {"Connection lost", DbFault::ConnectionLost},
    {"connection is not open", DbFault::ConnectionLost},
    {"invalid database handle", DbFault::ConnectionLost},
    {"connection rejected by remote interface", DbFault::ServerUnreachable},
    {"Unable to complete network request", DbFault::ServerUnreachable},
    {"Failed to establish a connection", DbFault::ServerUnreachable},
    {"user name and password are not defined", DbFault::LoginRefused},
    {"Install incomplete", DbFault::LoginRefused},
    {"Error while trying to open file", DbFault::DatabaseMissing},
    {"No such file or directory", DbFault::DatabaseMissing},
    {"is not a valid database", DbFault::DatabaseMissing},
    {"update conflicts with concurrent update", DbFault::UpdateConflict},
    {"lock conflict on no wait transaction", DbFault::UpdateConflict},
    {"deadlock", DbFault::UpdateConflict},
    {"string right truncation", DbFault::Truncation},
    {"violation of PRIMARY or UNIQUE KEY", DbFault::Duplicate},
    {"attempt to store duplicate value", DbFault::Duplicate},
}};

} // namespace

QString engineMessage(const QSqlError& error) {
  // Trimmed, so a message of only blanks counts as empty and the driver's text is used instead.
  const QString engine = error.databaseText().trimmed();
  return engine.isEmpty() ? error.driverText().trimmed() : engine;
}

DbFault classifyEngineMessage(const QString& message) {
  // The order of kEngineTexts settles ties: a message holding two of the pieces gets the fault of
  // the earlier one.
  for (const auto& [text, fault] : kEngineTexts) {
    // A case-insensitive substring test: a message containing "Deadlock" matches the "deadlock"
    // piece and gives UpdateConflict.
    if (message.contains(QLatin1String(text), Qt::CaseInsensitive))
      return fault;
  }
  // A message that matches none of the pieces, an empty one included, is Other.
  return DbFault::Other;
}

bool isConnectionFault(DbFault fault) {
  return fault == DbFault::ConnectionLost || fault == DbFault::ServerUnreachable;
}

QString faultMessage(DbFault fault, const QString& codePage) {
  switch (fault) {
  case DbFault::ConnectionLost:
    return QStringLiteral("Связь с сервером базы данных прервалась. Введённые данные остались "
                          "в окне; повторите действие, окно подключится к базе заново.");
  case DbFault::ServerUnreachable:
    return QStringLiteral("Сервер базы данных недоступен. Проверьте, что сервер запущен и "
                          "доступен по сети, и повторите действие.");
  case DbFault::LoginRefused:
    return QStringLiteral("Сервер базы данных отклонил имя пользователя или пароль.");
  case DbFault::DatabaseMissing:
    return QStringLiteral("Файл базы данных не найден или не является базой данных.");
  case DbFault::NotConnected:
    return QStringLiteral("Нет подключения к базе данных.");
  case DbFault::UpdateConflict:
    return QStringLiteral("Эту запись в то же время изменил другой пользователь. Изменения не "
                          "сохранены, введённые данные остались в окне: нажмите OK ещё раз.");
  case DbFault::Truncation:
    return QStringLiteral("Текст длиннее, чем допускает поле базы данных. Сократите его.");
  case DbFault::Duplicate:
    return QStringLiteral("Такая запись уже есть в базе данных.");
  case DbFault::RowMissing:
    return QStringLiteral("Запись не найдена: её изменил или удалил другой пользователь. "
                          "Обновите окно.");
  case DbFault::CodePage:
    // Only this text takes a value: the code page's name fills %1.
    return QStringLiteral("Текст содержит символ, которого нет в кодовой странице базы "
                          "данных %1, и не может быть сохранён.")
        .arg(codePage);
  case DbFault::Other:
    // Other falls through to the general text below.
    break;
  }
  return QStringLiteral("База данных не выполнила операцию.");
}

void throwDatabaseError(const QSqlError& error, const QString& statement,
                        TADOConnection& connection) {
  const QString engine = engineMessage(error);
  DbFault fault = classifyEngineMessage(engine);
  // A connection-type error whose words name no known fault is still taken as a lost link, so the
  // connection gets marked broken.
  if (fault == DbFault::Other && error.type() == QSqlError::ConnectionError)
    fault = DbFault::ConnectionLost;
  QString message = faultMessage(fault, connection.CodePage());
  // A rule of the schema (a trigger's exception) speaks Russian to the user
  // itself: its words follow.
  static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
  // The engine's text is added only to an otherwise unexplained fault, after a carriage return; a
  // trigger's exception in Cyrillic thus follows the general message.
  if (fault == DbFault::Other && engine.contains(cyrillic))
    message += u'\r' + engine;
  if (isConnectionFault(fault)) {
    // Marked before the throw, since nothing after the throw runs.
    connection.MarkBroken();
    throw EConnectionError(message, statement, engine, fault);
  }
  throw EDatabaseError(message, statement, engine, fault);
}

} // namespace korvel::db
