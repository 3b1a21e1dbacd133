#pragma once
// Services every window shares: where the settings and databases are, how a
// window's connection is opened, keys from generators, the warning box of
// input checks, and small list and grid utilities.

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class TADOConnection;
class TADODataSet;
class TAdvStringGrid;

namespace korvel {

// "<documents>/<PROGRAM_ROOT>/", PROGRAM_ROOT from res.dat beside the host.
QString GetSettingsDir();
// The module settings file: GetSettingsDir() + INIFILE from res.dat.
QString GetIniFileName();

// Database locations from the settings file ("BASE" / "REPORT"). On the
// first use on a machine the default (a plain path in the settings folder,
// opened by the embedded engine) is recorded and used.
QString GetBaseLocation();
QString GetReportLocation();

// Kind of database provider, decided from the providers installed (first
// match wins); anything unknown counts as kind 2.
int ProviderKindFor(const QStringList& providerNames);
QStringList GetProviderNames();
int GetProviderKind();
// The connection string of a provider kind. Credentials come from settings.
QString ConnectionStringFor(int kind, const QString& location, const QString& user,
                            const QString& password);

// Connect conn to the main (report) database; on failure an error box is
// shown and conn stays closed.
void ConnectBase(TADOConnection& conn);
void ConnectReport(TADOConnection& conn);

// Next value of a generator; every call consumes one value.
qint64 GenId(TADOConnection& conn, const QString& generatorName);

// The warnings of input checks by their numbers (the numbers are what the
// windows pass, so they keep them).
enum WarnCode : int {
  kWarnFill = 1,          // "Заполните поле «F»."
  kWarnNumber = 2,        // "Введите число в поле «F»."
  kWarnNumberOrEmpty = 5, // ... "или оставьте это поле пустым."
  kWarnChoose = 6,        // "Выберите F в раскрывающемся списке."
  kWarnDate = 7,          // "Введите дату в поле «F»."
  kWarnChoosePlace = 8,   // "Выберите место установки ..."
  kWarnDateOrEmpty = 9, // "Введите дату ... или оставьте это поле пустым."
  kWarnChooseOil = 10,   // "Выберите тип масла ..."
  kWarnAddPlaces = 11,   // "Добавьте еще F место установки."
  kWarnYearsMonths = 21, // "Заполните поле «F» в формате ГГ г. ММ м."
  kWarnKipItems = 26, // "Добавьте хотя бы один пункт к программае КИП."
  kWarnYearsMonthsOrEmpty = 27, // ... "или оставьте это поле пустым."
  kWarnFormPeriods = 28,    // "Добавьте хотя бы один период формы."
  kWarnMegremOverNazn = 31, // "Межремонтный ресурс не должен быть больше назначенного."
};

// The warning box of input checks, and its text.
QString FunOKText(const QString& field, int code);
void FunOK(const QString& field, int code);

// The item a user picks in an oil combo to empty the field.
inline constexpr const char* kClearFieldItem = "Очистить поле";
void FillOilTypes(TADOConnection& conn, QComboBox* combo);

// "a;b;c;" gives a, b and c; text after the last ";" is ignored.
QStringList SplitList(const QString& text);
void FillListFromField(TADODataSet& dataset, int index, QListWidget* list);
void FillListFromField(TADODataSet& dataset, int index, QComboBox* list);

// Adds the places missing from the place dictionary (dataset) and returns the
// list as stored text ("a;b;"). Places are compared without regard to letter
// case; a place the dictionary holds is stored as the dictionary spells it.
QString SavePlaceNames(TADODataSet& dataset, const QStringList& items);
QString SavePlaceNames(TADODataSet& dataset, const QListWidget* list);

// Widths by content, from firstCol on (minW/maxW of -1: no limit).
void AutoSizeColumns(TAdvStringGrid& grid, int firstCol, int firstRow, int extra, int minW,
                     int maxW);

QString GetForegroundTitle();

} // namespace korvel
