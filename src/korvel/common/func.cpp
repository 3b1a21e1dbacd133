/*
 * Finds the settings file through res.dat beside the host executable and records the database
 * locations there on first use. It builds provider connection strings, opens connections and
 * reports failures in message boxes. It also provides keys from generators, the texts of the
 * input-check warnings, list helpers and column sizing for grids. Nothing is cached: each query of
 * a location or of the settings file reads res.dat again.
 */
#include "func.h"

#include "moduleapplication.h"
#include "moduledefaults.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "db/connectionstring.h"
#include "errors.h"
#include "ini/inifile.h"
#include "ini/programsettings.h"
#include "shell/foreground.h"
#include "ui/application.h"
#include "ui/controls/advstringgrid.h"
#include "ui/messagebox.h"

#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <QRegularExpression>

#include <algorithm>

namespace korvel {
namespace {

// res.dat beside the host executable names the settings folder and file.
TProgramSettings programSettings() {
  return TProgramSettings::Read(Application()->ExeName());
}

// The first call on a machine, with CONNECTED false or absent, writes the default path and returns
// it. Later calls return the stored CONNECTION_STRING, and "ERROR!!!" when that key is missing.
QString locationOf(const char* section, const char* fileName) {
  const TProgramSettings program = programSettings();
  QString defaultLocation = program.Dir() + QLatin1String(fileName);
  TIniFile settings(program.FileName());
  if (!settings.ReadBool(section, "CONNECTED", false)) {
    // Paths are case-sensitive here, so the location is recorded as it is.
    settings.WriteBool(section, "CONNECTED", true);
    settings.WriteString(section, "CONNECTION_STRING", defaultLocation);
    return defaultLocation;
  }
  return settings.ReadString(section, "CONNECTION_STRING", "ERROR!!!");
}

void connect(TADOConnection& conn, const char* section, const QString& location,
             const QString& failureText) {
  try {
    // User and password come from the same section of the module settings file.
    const Credentials credentials = ReadCredentials(GetIniFileName(), section);
    // The connection is closed first so that the new string is used when it opens again.
    conn.SetConnected(false);
    conn.SetConnectionString(
        ConnectionStringFor(GetProviderKind(), location, credentials.user, credentials.password));
    conn.SetConnected(true);
  } catch (const Exception& e) {
    // The reason (refused login, missing file, no server) under the
    // system's own first line, the engine's words in the details.
    Application()->MessageBox(failureText + "\r" + e.Message(), "Ошибка!", MB_ICONERROR,
                              e.Details());
  } catch (...) {
    // Any other exception shows only the first line, with no reason.
    Application()->MessageBox(failureText, "Ошибка!", MB_ICONERROR);
  }
}

} // namespace

QString GetSettingsDir() {
  return programSettings().Dir();
}

QString GetIniFileName() {
  return programSettings().FileName();
}

QString GetBaseLocation() {
  return locationOf("BASE", "NALET.FDB");
}
QString GetReportLocation() {
  return locationOf("REPORT", "REPORT.FDB");
}

// The checks run in this order, so a list holding both the ".5.Free" name and the ".3" name gives
// 2.
int ProviderKindFor(const QStringList& names) {
  if (names.contains("LCPI.IBProvider.5"))
    return 1;
  if (names.contains("LCPI.IBProvider.5.Free"))
    return 2;
  if (names.contains("LCPI.IBProvider.3.Free") || names.contains("LCPI.IBProvider.3"))
    return 3;
  return 4;
}

// The database layer speaks the dialect of the newest provider directly.
QStringList GetProviderNames() {
  // With only this name in the list, GetProviderKind always returns 1.
  return {QStringLiteral("LCPI.IBProvider.5")};
}

int GetProviderKind() {
  return ProviderKindFor(GetProviderNames());
}

QString ConnectionStringFor(int kind, const QString& location, const QString& user,
                            const QString& password) {
  // These defaults stay for kind 2 and for any kind other than 1, 3 and 4. Kind 1 changes only the
  // provider.
  QString provider = "LCPI.IBProvider.5.Free";
  QString clientType = "fb.direct";
  switch (kind) {
  case 1:
    provider = "LCPI.IBProvider.5";
    break;
  case 3:
    provider = "LCPI.IBProvider.3.Free";
    clientType = "fb";
    break;
  case 4:
    provider = "LCPI.IBProvider.2";
    clientType = "fb.client";
    break;
  default:
    break;
  }
  using db::ConnectionString;
  // The parts are joined with ';' in this fixed order.
  return QStringList{ConnectionString::part("Provider", provider),
                     ConnectionString::part("Password", password),
                     ConnectionString::part("Persist Security Info", "True"),
                     ConnectionString::part("User ID", user),
                     ConnectionString::part("Location", location),
                     ConnectionString::part("ctype", "WIN1251"),
                     ConnectionString::part("auto_commit", "True"),
                     ConnectionString::part("dbclient_library", ""),
                     ConnectionString::part("dbclient_type", clientType)}
      .join(';');
}

void ConnectBase(TADOConnection& conn) {
  QString location;
  // If the location cannot be read, the same box is shown and conn is left as it was.
  try {
    location = GetBaseLocation();
  } catch (...) {
    Application()->MessageBox("Func - отсутствует подключение к базе!", "Ошибка!", MB_ICONERROR);
    return;
  }
  connect(conn, "BASE", location, "Func - отсутствует подключение к базе!");
}

void ConnectReport(TADOConnection& conn) {
  QString location;
  try {
    location = GetReportLocation();
  } catch (...) {
    Application()->MessageBox("Func - отсутствует подключение к отчетам!", "Ошибка!", MB_ICONERROR);
    return;
  }
  connect(conn, "REPORT", location, "Func - отсутствует подключение к отчетам!");
}

qint64 GenId(TADOConnection& conn, const QString& generatorName) {
  // A generator is named in the statement itself; only a plain identifier
  // may get there.
  static const QRegularExpression identifier("^[A-Za-z][A-Za-z0-9_$]*$");
  // "GEN_X" passes, while a name holding spaces, quotes or ';' throws before any statement is
  // built.
  if (!identifier.match(generatorName).hasMatch())
    throw Exception("Недопустимое имя генератора: " + generatorName);
  TADODataSet ds;
  ds.SetConnection(&conn);
  // GEN_ID with step 1 advances the generator and returns the new value, read from the single row
  // of RDB$database.
  ds.Open("select GEN_ID(" + generatorName + ", 1) as new_val from RDB$database;");
  return ds.Fields(0).AsInt64();
}

// f is put into the texts of field-bound codes and ignored by the fixed ones. Any code without a
// case gets the default text.
QString FunOKText(const QString& f, int code) {
  switch (code) {
  case 0:
    return "Заполните поле «" + f + "» в формате ЧАСЫ:МИНУТЫ \r  или оставьте это поле пустым.";
  case 1:
    return "Заполните поле «" + f + "».";
  case 2:
    return "Введите число в поле «" + f + "».";
  case 3:
    return QStringLiteral("А разве в часе не 60 минут?");
  case 4:
    return "Заполните поле «" + f + "» в формате ЧАСЫ:МИНУТЫ.";
  case 5:
    return "Введите число в поле «" + f + "»\rили оставьте это поле пустым.";
  case 6:
    return "Выберите " + f + " в раскрывающемся списке.";
  case 7:
    return "Введите дату в поле «" + f + "».";
  case 8:
    return QStringLiteral("Выберите место установки в раскрывающемся списке");
  case 9:
    return "Введите дату в поле «" + f + "»\rили оставьте это поле пустым.";
  case 10:
    return QStringLiteral("Выберите тип масла в раскрывающемся списке.");
  case 11:
    return "Добавьте еще " + f + " место установки.";
  case 12:
    return QStringLiteral(
        "В реестре нет данных по ВС.\rДля внесения данных воспользуйтесь окном «Реестр».");
  case 13:
    return f + " редуктор на самолёт не установлен.\rДля установки воспользуйтесь окном «" + f +
           " редуктор».";
  case 14:
    return f + "\rДля установки воспользуйтесь окном «Двигатели».";
  case 15:
    return f + "\rНаработка будет посчитана только для него.";
  case 16:
    return QStringLiteral(
        "ВСУ на самолёт не установлена.\rДля установки воспользуйтесь окном «ВСУ».");
  case 17:
    return "Введите время в поле «" + f + "».";
  case 18:
    return "Введите фамилию в поле «" + f + "».";
  case 19:
    return "Введите время в поле «" + f + "»\rили оставьте это поле пустым.";
  case 20:
    return QStringLiteral("Ошибка модуля FunOK(),\r сообщите об этом разработчику.");
  case 21:
    return "Заполните поле «" + f + "» в формате ГГ г. ММ м.";
  case 22:
    return f + "в раскрывающемся списке.";
  case 23:
    return QStringLiteral("Выберите событие в раскрывающемся списке, или добавьте новое.");
  case 24:
    return "Сегодня только " + QDate::currentDate().toString("dd.MM.yy") +
           ". Продолжение невозможно.";
  case 25:
    return QStringLiteral(
        "Дата исправности не может быть раньше даты отвода на ТО.\rПродолжение невозможно.");
  case 26:
    return QStringLiteral("Добавьте хотя бы один пункт к программае КИП.");
  case 27:
    return "Заполните поле «" + f + "» в формате ГГ г. ММ м.\r или оставьте это поле пустым.";
  case 28:
    return QStringLiteral("Добавьте хотя бы один период формы.");
  case 29:
    return QStringLiteral("Укажите хотя бы один тип документации.");
  case 30:
    return QStringLiteral("Укажите номер панели.");
  case 31:
    return QStringLiteral("Межремонтный ресурс не должен быть больше назначенного.");
  default:
    return QStringLiteral("Сообщение не найдено, известите об этом разработчика.");
  }
}

void FunOK(const QString& field, int code) {
  Application()->MessageBox(FunOKText(field, code), "Внимание!", MB_ICONWARNING);
}

void FillOilTypes(TADOConnection& conn, QComboBox* combo) {
  combo->clear();
  TADODataSet ds;
  ds.SetConnection(&conn);
  // Column 2 is taken by its position, so the table's column order matters.
  ds.Open("Select * From TIP_MASLA Order By NOMER;");
  for (ds.First(); !ds.Eof(); ds.Next())
    combo->addItem(ds.Fields(2).AsString());
  // The clearing item always comes last, after the oil types.
  combo->addItem(QString::fromUtf8(kClearFieldItem));
}

QStringList SplitList(const QString& text) {
  QStringList items;
  qsizetype start = 0;
  // "a;b;c" gives a and b, "a;;b;" gives a, an empty item and b, and text with no ';' gives an
  // empty list.
  for (qsizetype end = text.indexOf(';'); end >= 0; end = text.indexOf(';', start)) {
    items << text.mid(start, end - start);
    start = end + 1;
  }
  return items;
}

void FillListFromField(TADODataSet& dataset, int index, QListWidget* list) {
  list->clear();
  list->addItems(SplitList(dataset.Fields(index).AsString()));
}

void FillListFromField(TADODataSet& dataset, int index, QComboBox* list) {
  list->clear();
  list->addItems(SplitList(dataset.Fields(index).AsString()));
}

QString SavePlaceNames(TADODataSet& dataset, const QStringList& items) {
  QString result;
  for (const QString& item : items) {
    // A place the dictionary holds in other letters is that place: it is
    // stored as the dictionary spells it, and not added again.
    if (!dataset.Locate("NAME_MESTO", item, loCaseInsensitive)) {
      dataset.Insert();
      dataset.Fields(1).SetAsString(item);
      dataset.Post();
      dataset.UpdateBatch();
    }
    // Each name ends with ';' so that SplitList reads the text back whole.
    result += dataset.Fields(1).AsString() + ";";
  }
  return result;
}

QString SavePlaceNames(TADODataSet& dataset, const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i)
    items << list->item(i)->text();
  return SavePlaceNames(dataset, items);
}

void AutoSizeColumns(TAdvStringGrid& grid, int firstCol, int firstRow, int extra, int minW,
                     int maxW) {
  // A cell holding '<' counts 30 pixels narrower, and a cell holding '\r' counts at least half its
  // width plus 10. Because width only grows from row to row, best ends as the widest count: cells
  // of 80 and then 120 with '<' give 80 and then 90.
  for (int c = firstCol; c < grid.ColCount(); ++c) {
    int best = 0;
    int width = 0; // kept from row to row, as the widths have always been computed
    for (int r = firstRow; r < grid.RowCount(); ++r) {
      const QString t = grid.Cells(c, r);
      const int w = grid.TextWidth(t);
      if (t.contains('<')) {
        if (w - 30 > width)
          width = w - 30;
      } else if (w > width) {
        width = w;
      }
      if (t.contains('\r') && w / 2 + 10 > width)
        width = w / 2 + 10;
      best = std::max(best, width);
    }
    // A column with no rows, or only empty counts, gets 50; minW and maxW are applied to that as
    // well.
    int result = best == 0 ? 50 : best + grid.GridLineWidth() + extra;
    if (minW != -1 && result < minW)
      result = minW;
    if (maxW != -1 && result > maxW)
      result = maxW;
    grid.SetColWidths(c, result);
  }
}

QString GetForegroundTitle() {
  return Shell::ForegroundWindowTitle();
}

} // namespace korvel
