/*
 * Builds a benchmark fleet in the main database. Create runs the database script with the demo
 * data, connects, and hands the connection to Fill, which tops each table up to the counts in Size
 * inside one transaction. Fill adds aircraft types, places and oils, then catalogue entries and
 * installed units. It passes the same query object on to fillHubs, shareModels and fillApu in that
 * order, so all inserts commit or roll back together. Every random value comes from fixed-seed
 * generators drawn in a fixed order, so the same sizes give the same fleet.
 */
#include "fleet.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace fleet {
namespace {

// Names of the visible types, taken in order; Fill names any type past the end of this list by its
// position instead.
const QStringList kTypes = {
    "Ми-8АМТ", "Ми-8МТВ-5", "Ми-17-1В", "Ми-26Т",     "Ми-38",    "Ка-226Т", "Ка-62",
    "Ка-27",   "Ка-29",     "Ми-24П",   "Ми-35М",     "Ансат-У",  "Ан-3Т",   "Ан-28",
    "Ан-32",   "Ан-72",     "Ан-74",    "Ан-148",     "Ил-76ТД",  "Ил-114",  "Л-410УВП-Э20",
    "Ту-134А", "Ту-154М",   "Ту-204",   "Як-42Д",     "Бе-200ЧС", "Ан-30",   "Ан-140",
    "Ми-10К",  "Ил-62М",    "Ту-214",   "Ка-32А11ВС", "Ми-171А2", "Ан-38",   "Су-80ГП"};
// Each hidden type holds "hide" in some case, so every filter here that upper-cases TIP_VS and
// matches '%HIDE%' leaves them out.
const QStringList kHidden = {"Ми-2 Hide",     "Ан-12 (hide)", "Ил-18 HIDE",
                             "Як-18Т (Hide)", "Ан-8 hide",    "Ли-2 HIDE"};
// Nouns that start the names of catalogue, hub and APU entries; the typing benchmark types a
// prefix of one of them.
const QStringList kNouns = {"Насос",
                            "Клапан",
                            "Генератор",
                            "Датчик",
                            "Агрегат",
                            "Редуктор",
                            "Фильтр",
                            "Кран",
                            "Блок",
                            "Стартер",
                            "Указатель",
                            "Регулятор",
                            "Гидроцилиндр",
                            "Аккумулятор",
                            "Колесо",
                            "Амортизатор",
                            "Преобразователь",
                            "Радиостанция",
                            "Огнетушитель",
                            "Выключатель",
                            "Реле",
                            "Теплообменник",
                            "Компрессор",
                            "Электродвигатель"};
const QStringList kAdjectives = {"топливный",   "гидравлический",  "масляный",      "электрический",
                                 "воздушный",   "противопожарный", "основной",      "резервный",
                                 "дублирующий", "аварийный",       "подкачивающий", "перепускной"};
// Systems drawn for catalogue entries; the last name holds double and single quotes and, like the
// other drawn values, is bound as a parameter.
const QStringList kSystems = {"Топливная система",
                              "Гидросистема",
                              "Электроснабжение",
                              "Силовая установка",
                              "Шасси",
                              "Трансмиссия",
                              "Противообледенительная система",
                              "Противопожарная система",
                              "Радиооборудование",
                              "Пилотажно-навигационное оборудование",
                              "Система управления",
                              "Кондиционирование",
                              "Кислородное оборудование",
                              "Светотехническое оборудование",
                              "Несущая система",
                              "Масляная система",
                              "Бытовое оборудование",
                              "Фюзеляж",
                              "Системы контроля",
                              "Воздушная система",
                              "Грузовое оборудование",
                              "Система \"Альфа\" и 'Бета'"};
// Words from which Fill makes kPlaces places, numbering each word's repeats.
const QStringList kPlaceWords = {"Отсек",   "Ниша",    "Панель",     "Стойка", "Шпангоут",
                                 "Консоль", "Гондола", "Обтекатель", "Щиток",  "Люк"};
const QStringList kOils = {
    "Б-3В",       "ЛЗ-240",          "ИПМ-10",           "МС-8П",        "АМГ-10",
    "ЦИАТИМ-201", "ВНИИ НП-50-1-4Ф", "ОКБ-122-7",        "НГ-213",       "ЖТ-79Л",
    "СТ (НК-50)", "МС-20",           "Mobil Jet Oil II", "Aeroshell 33", "Skydrol LD-4",
    "ЭРА",        "Литол-24",        "ВНИИ НП-207",      "МН-7.5У",      "Aeroshell Fluid 31"};
constexpr int kPlaces = 60;
constexpr int kEngineShare = 10; // one entry in ten is an engine unit
// The engine and APU models every type (with an APU) has besides its own.
const char* const kSharedEngine = "ТВ3-117ВМ";
const char* const kSharedApu = "АИ-9В";
// Name and drawing of the engine unit that shareModels gives each type with the shared engine; the
// sharing benchmark finds its entry by this drawing with PRINADLEGNOST 1.
const char* const kSharedUnitName = "Насос-регулятор НР-3ВМ";
const char* const kSharedUnitDrawing = "НР-3ВМ";
// Systems drawn for the APU unit entries only.
const QStringList kApuSystems = {"Система запуска",      "Топливная система ВСУ",
                                 "Масляная система ВСУ", "Воздушная система",
                                 "Электроснабжение",     "Системы контроля"};

// Throws with the engine's message and the first 120 characters of the statement; inside Fill the
// throw reaches its catch, which rolls the whole fill back.
void check(bool ok, const QSqlQuery& q) {
  if (!ok)
    throw std::runtime_error(q.lastError().text().toStdString() + " [" +
                             q.lastQuery().left(120).toStdString() + "]");
}

// bounded's upper end is exclusive, hence the +1: with minYears 2 and maxYears 10 the years run 02
// to 10 and the months 00 to 11, giving for example "07.03".
QString period(QRandomGenerator& r, int minYears, int maxYears) {
  return QStringLiteral("%1.%2")
      .arg(r.bounded(minYears, maxYears + 1), 2, 10, QChar(u'0'))
      .arg(r.bounded(0, 12), 2, 10, QChar(u'0'));
}

// bounded(100) gives 0 to 99, so percent 30 keeps the value on 30 of the 100 possible draws,
// percent 0 never and percent 100 always; otherwise a null.
QVariant sometimes(QRandomGenerator& r, int percent, const QVariant& value) {
  return int(r.bounded(100)) < percent ? value : QVariant();
}

// The ten extension columns of a catalogue entry (between-overhaul, then
// assigned: hours, years, stage hours, stage years from and to), some empty.
QVariantList extensions(QRandomGenerator& r) {
  QVariantList values;
  // One draw after the other: the fleet is the same for the same seed.
  values << sometimes(r, 30, 500) << sometimes(r, 30, QStringLiteral("02.00"))
         << sometimes(r, 20, 250) << sometimes(r, 20, QStringLiteral("01.00"))
         << sometimes(r, 20, QStringLiteral("02.00")) << sometimes(r, 20, 1000)
         << sometimes(r, 20, QStringLiteral("05.00")) << sometimes(r, 10, 500)
         << sometimes(r, 10, QStringLiteral("01.00")) << sometimes(r, 10, QStringLiteral("03.00"));
  return values;
}

// The first column of the first row as an integer, 0 when there is no row or the value is null, so
// the Max of an empty table plus one gives 1.
int scalar(TADOConnection& c, const QString& sql) {
  TADODataSet ds;
  ds.SetConnection(&c);
  ds.Open(sql);
  return ds.IsEmpty() || ds.Fields(0).IsNull() ? 0 : ds.Fields(0).AsInteger();
}

// Fill repeats this same prefix test inline when it sets KOD_VS.
bool isHelicopter(const QString& type) {
  return type.startsWith(QStringLiteral("Ми")) || type.startsWith(QStringLiteral("Ка")) ||
         type.startsWith(QStringLiteral("Ансат"));
}

// Years and months, each padded to two digits: years(4, 7) gives "04.07".
QString years(int y, int m) {
  return QStringLiteral("%1.%2").arg(y, 2, 10, QChar('0')).arg(m, 2, 10, QChar('0'));
}

// Main-rotor hub types of the helicopter types (of all types when none is
// a helicopter), then the installed hubs: the first hub type gets its share,
// the others are spread over the rest.
void fillHubs(QSqlQuery& q, QRandomGenerator& r, const QStringList& types, const Size& size,
              int existingHubTypes, int existingHubs, int firstIdName, Result& result) {
  QStringList helicopters;
  for (const QString& type : types)
    if (isHelicopter(type))
      helicopters << type;
  // With no helicopter among the types, the hubs go round all types; Fill calls this only after
  // its check for visible types, so the list is not empty and the modulo below has a divisor.
  if (helicopters.isEmpty())
    helicopters = types;
  // The literals fill the columns that never vary for a hub entry; the thirteen placeholders take
  // the values list below in its order.
  check(q.prepare("Insert Into KOR_VTULKA_NV (TIP_VS, CHERT_NOMER, PRINADLEGNOST, POLE_04, "
                  "UCHET_MASLA, POLE_06, DO_1_REM_CHAS, DO_1_REM_LET, MEGREM_CHAS, MEGREM_LET, "
                  "NAZN_CHAS, NAZN_LET, NAZVANIE, POLE_16, VID_PRODLENIA, IND_UCHET, ID_NAME, "
                  "NA_VSE_TIPY, MASLO_OSH) Values (?,?,0,0,?,1,?,?,?,?,?,?,?,0,?,0,?,0,?)"),
        q);
  struct Hub {
    QString type;
    int idName;
    QString name;
    QString drawing;
    QVariantList lives; // assigned, between overhauls, first overhaul: hours, calendar
  };
  std::vector<Hub> hubs;
  // Only the shortfall is added: asking for 5 hub types where 3 exist adds 2, and asking for fewer
  // adds none.
  const int toAdd = std::max(0, size.hubTypes - existingHubTypes);
  for (int h = 0; h < toAdd; ++h) {
    const QString type = helicopters[h % helicopters.size()];
    // Between-overhaul hours are a multiple of 500 from 1000 to 3500, and assigned hours are four
    // times that: a draw of 3 gives 1500 and 6000.
    const int megrem = 500 * int(r.bounded(2, 8));
    const QVariantList lives = {megrem * 4, years(int(r.bounded(15, 31)), 0),
                                megrem,     years(int(r.bounded(4, 11)), int(r.bounded(0, 12))),
                                megrem,     years(int(r.bounded(4, 11)), 0)};
    // ID_NAME continues from the largest existing one; the drawing pads h to three digits, so the
    // third hub's drawing ends in "-002".
    Hub hub{type, firstIdName + h, QStringLiteral("Втулка несущего винта исп. %1").arg(h + 1),
            QStringLiteral("%1-1930-%2").arg(r.bounded(2, 40)).arg(h, 3, 10, QChar('0')), lives};
    // Every third hub, starting with the first, keeps oil and gets an oil text; the others get a
    // null there.
    const bool oils = h % 3 == 0;
    // The lives go in as first overhaul, between overhauls, then assigned (the columns' order), so
    // they are read out of lives backwards in pairs.
    const QVariantList values = {hub.type,
                                 hub.drawing,
                                 oils ? 1 : 0,
                                 lives[4],
                                 lives[5],
                                 lives[2],
                                 lives[3],
                                 lives[0],
                                 lives[1],
                                 hub.name,
                                 int(r.bounded(3)),
                                 hub.idName,
                                 oils ? QVariant(QStringLiteral("МС-20 100 час.  /  - мес.;"))
                                      : QVariant()};
    for (int i = 0; i < values.size(); ++i)
      q.bindValue(i, values[i]);
    check(q.exec(), q);
    hubs.push_back(hub);
  }
  // When no hub type was added, no installed hubs are added either, and the crowded hub in the
  // result stays unset.
  if (hubs.empty())
    return;
  // The first hub added is the crowded one that the benchmarks look up.
  result.crowdedHubTipVS = hubs.front().type;
  result.crowdedHubIdName = hubs.front().idName;
  check(q.prepare("Insert Into VTULKA_NV (TIP_VS, ID_NAME, BORT_NOMER, ZAV_NOMER, NAZVANIE, "
                  "CHERT_NOMER, DATA_USTANOVKI, NARABOTKA_SNE, NARABOTKA_PPR, SOSTOYANIE, "
                  "NAZN_CHAS, NAZN_LET, MEGREM_CHAS, MEGREM_LET, DO_1_REM_CHAS, DO_1_REM_LET) "
                  "Values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        q);
  const int installedToAdd = std::max(0, size.installedHubs - existingHubs);
  for (int u = 0; u < installedToAdd; ++u) {
    // The first crowdedHubType installed hubs, or all of them when there is one hub, belong to the
    // first hub; the rest are drawn from the others, because bounded gives 0 to size-2 and the 1
    // shifts the index past the first.
    const Hub& hub = u < size.crowdedHubType || hubs.size() == 1
                         ? hubs.front()
                         : hubs[1 + r.bounded(qsizetype(hubs.size() - 1))];
    // Time since overhaul is a quarter of time since new: 8000 gives 2000.
    const int sne = int(r.bounded(0, 9000));
    QVariantList values = {hub.type,
                           hub.idName,
                           QStringLiteral("RA-%1").arg(r.bounded(10000, 99999)),
                           QStringLiteral("%1").arg(r.bounded(1000000, 9999999)),
                           hub.name,
                           hub.drawing,
                           QDate(2005, 1, 1).addDays(r.bounded(0, 7000)),
                           sne,
                           sne / 4,
                           u % 9 == 0 ? 1 : 0}; // some were removed since
    // The hub's six lives fill the last six columns in the same order.
    values += hub.lives;
    for (int i = 0; i < values.size(); ++i)
      q.bindValue(i, values[i]);
    check(q.exec(), q);
  }
}

// Runs the statement on the shared query and collects its first column as text; a statement with
// no rows gives an empty list.
QStringList texts(QSqlQuery& q, const QString& sql) {
  check(q.exec(sql), q);
  QStringList values;
  while (q.next())
    values << q.value(0).toString();
  return values;
}

// Every type gets the shared engine model, every type with an APU the
// shared APU model, and each type with the engine model the engine unit
// kept alike in all of them (the demo's types have it already, some).
void shareModels(QSqlQuery& q, int& idName) {
  // Adds the shared engine model to each type not holding it yet, hidden types included, so a
  // second run over the demo adds no duplicate; the model name is a constant put into the text
  // rather than bound.
  check(q.exec(QStringLiteral("Insert Into KORDVIG (TIP_VS, NAZVANIE_DVIGATELIA, MEGREM_CHAS) "
                              "Select t.TIP_VS, '%1', 2000 From TIPOVYE_DANNYE_VS t Where Not "
                              "Exists (Select 1 From KORDVIG d Where d.TIP_VS = t.TIP_VS And "
                              "d.NAZVANIE_DVIGATELIA = '%1')")
                   .arg(QString::fromUtf8(kSharedEngine))),
        q);
  // Likewise adds the shared APU model, but only to types with at least one APU.
  check(q.exec(QStringLiteral("Insert Into KORVSU (TIP_VS, NAZVANIE, NAZN_ZAPUSK, MEGREM_ZAPUSK) "
                              "Select t.TIP_VS, '%1', 3000, 1000 From TIPOVYE_DANNYE_VS t Where "
                              "t.KOL_VO_VSU > 0 And Not Exists (Select 1 From KORVSU v Where "
                              "v.TIP_VS = t.TIP_VS And v.NAZVANIE = '%1')")
                   .arg(QString::fromUtf8(kSharedApu))),
        q);
  // These are the types with the shared engine whose catalogue lacks an engine unit with its
  // drawing; only those get the entry, so a type that already has one keeps its own.
  const QStringList lacking = texts(
      q, QStringLiteral("Select Distinct d.TIP_VS From KORDVIG d Where d.NAZVANIE_DVIGATELIA = "
                        "'%1' And Not Exists (Select 1 From KORAGREGAT a Where a.TIP_VS = "
                        "d.TIP_VS And a.CHERT_NOMER = '%2' And a.PRINADLEGNOST = 1)")
             .arg(QString::fromUtf8(kSharedEngine), QString::fromUtf8(kSharedUnitDrawing)));
  // Every field except the type, drawing, name and ID_NAME is a literal, so the copies are alike
  // in all types, as the sharing benchmark expects.
  check(q.prepare("Insert Into KORAGREGAT (TIP_VS, CHERT_NOMER, PRINADLEGNOST, EDINICY_IZMERENIA, "
                  "UCHET_MASLA, KOL_VO, RESURS_DO_1_REM, SROK_DO_1_REM, RESURS_MEGREM, "
                  "SROK_MEGREM, RESURS_NAZN, SROK_NAZN, TIP_OBORUDOVANIA, NAZVANIE, "
                  "MESTA_USTANOVKI, PRIZNAK, SYSTEMA, TIP_PRODLENIA, INDIVID_UCHET, ID_NAME, "
                  "NA_VSE_TIPY) Values (?, ?, 1, 0, 0, 2, 1500, '06.00', 1500, '06.00', 6000, "
                  "'18.00', 'ЛАиД', ?, 'Левый двигатель;Правый двигатель;', 0, "
                  "'Топливная система двигателя', 0, 0, ?, 0)"),
        q);
  for (const QString& type : lacking) {
    q.bindValue(0, type);
    q.bindValue(1, QString::fromUtf8(kSharedUnitDrawing));
    q.bindValue(2, QString::fromUtf8(kSharedUnitName));
    // idName is Fill's counter, passed by reference, so these entries continue its numbering
    // without clashing with the catalogue entries just added.
    q.bindValue(3, idName++);
    check(q.exec(), q);
  }
}

// The APU unit entries, spread over the visible types with an APU, and the
// installed APU units spread over the entries with pieces.
void fillApu(QSqlQuery& q, const Size& size, const QStringList& places, int existingEntries,
             int existingInstalled) {
  // A generator of its own, so the APU rows do not depend on how many draws the main fill made.
  QRandomGenerator r(20240612);
  const QStringList types =
      texts(q, "Select TIP_VS From TIPOVYE_DANNYE_VS Where KOL_VO_VSU > 0 And Not Upper(TIP_VS) "
               "Like '%HIDE%' Order By ID");
  // With no visible type having an APU, no APU entries or installed APU units are added.
  if (types.isEmpty())
    return;
  int idName = 0;
  {
    // Coalesce turns the Max of an empty table into 0, so numbering starts at 1.
    const QStringList largest = texts(q, "Select Coalesce(Max(ID_NAME), 0) From KOR_AGR_VSU");
    idName = largest.value(0).toInt() + 1;
  }
  // Thirty-six placeholders, one per listed column; the values list must match that count: ten
  // leading values, twelve lives, three flags, ten extensions and the note.
  QStringList marks;
  for (int i = 0; i < 36; ++i)
    marks << "?";
  check(q.prepare("Insert Into KOR_AGR_VSU (TIP_VS, NAZVANIE, CHERT_NOMER, ID_NAME, "
                  "PRINADLEGNOST, SYSTEMA, TIP_OBORUDOVANIA, UCHET_MASLA, KOL_VO, "
                  "MESTA_USTANOVKI, RESURS_DO_1_REM, ZAPUSKI_DO_1_REM, OTBORY_DO_1_REM, "
                  "SROK_DO_1_REM, RESURS_MEGREM, ZAPUSKI_MEGREM, OTBORY_MEGREM, SROK_MEGREM, "
                  "RESURS_NAZN, ZAPUSKI_NAZN, OTBORY_NAZN, SROK_NAZN, PRIZNAK, TIP_PRODLENIA, "
                  "INDIVID_UCHET, PRODL_MEGREM_RESURS, PRODL_MEGREM_SROK, STUPEN_MEGREM_RESURS, "
                  "STUPEN_MEGREM_SROK_MIN, STUPEN_MEGREM_SROK_MAX, PRODL_NAZN_RESURS, "
                  "PRODL_NAZN_SROK, STUPEN_NAZN_RESURS, STUPEN_NAZN_SROK_MIN, "
                  "STUPEN_NAZN_SROK_MAX, PRIMECHANIE) Values (" +
                  marks.join(",") + ")"),
        q);
  struct Entry {
    QString type;
    int idName;
    QString name;
    QString drawing;
    QVariantList lives; // the twelve, in the table's order
  };
  std::vector<Entry> withPieces;
  // Entries go round the types in order, so entry k belongs to type k modulo the type count.
  const int toAdd = std::max(0, size.apuEntries - existingEntries);
  for (int k = 0; k < toAdd; ++k) {
    const QString& type = types[k % types.size()];
    // About 8 in 100 entries have no pieces; the rest have 1 or 2.
    const int quantity = int(r.bounded(100)) < 8 ? 0 : int(r.bounded(1, 3));
    const QString name = kNouns[r.bounded(kNouns.size())] + ' ' +
                         kAdjectives[r.bounded(kAdjectives.size())] + QStringLiteral(" ВСУ ") +
                         QString::number(r.bounded(1, 400));
    const QString drawing =
        QStringLiteral("В%1-%2").arg(r.bounded(1, 99)).arg(k, 5, 10, QChar(u'0'));
    // A place drawn twice is kept once, so an entry may list fewer places than its quantity.
    QStringList entryPlaces;
    for (int p = 0; p < quantity; ++p) {
      const QString place = places[r.bounded(places.size())];
      if (!entryPlaces.contains(place))
        entryPlaces << place;
    }
    QVariantList lives;
    // Twelve lives, four each for first overhaul, between overhauls and assigned: hours, starts,
    // takeoffs, calendar. An entry without pieces gets all twelve as nulls and makes no draws for
    // them.
    for (int life = 0; life < 3; ++life) {
      if (quantity == 0) {
        lives << QVariant() << QVariant() << QVariant() << QVariant();
        continue;
      }
      // Starts and takeoffs are twice and three times the hours: 1200 hours gives 2400 and 3600,
      // each kept or nulled by its own chance.
      const int hours = int(r.bounded(500, 9000));
      lives << sometimes(r, 85, hours) << sometimes(r, 70, hours * 2) << sometimes(r, 30, hours * 3)
            << sometimes(r, 70, period(r, 2, 20));
    }
    // PRINADLEGNOST is 2 on every APU entry; oil keeping and places are null for entries without
    // pieces.
    QVariantList values = {type,
                           name,
                           drawing,
                           idName,
                           2,
                           kApuSystems[r.bounded(kApuSystems.size())],
                           r.bounded(2) ? QStringLiteral("АиРЭО") : QStringLiteral("ЛАиД"),
                           quantity > 0 ? QVariant(0) : QVariant(),
                           quantity,
                           quantity > 0 ? QVariant(entryPlaces.join(';') + ';') : QVariant()};
    values += lives;
    // PRIZNAK 0, then the extension kind and individual keeping, which are drawn only for entries
    // with pieces and are 0 otherwise.
    values +=
        QVariantList{0, quantity > 0 ? int(r.bounded(3)) : 0, quantity > 0 ? int(r.bounded(2)) : 0};
    values += extensions(r);
    values += sometimes(r, 5, QStringLiteral("Проверять при замене ВСУ"));
    for (int i = 0; i < values.size(); ++i)
      q.bindValue(i, values[i]);
    check(q.exec(), q);
    // Only entries with pieces can have installed units.
    if (quantity > 0)
      withPieces.push_back({type, idName, name, drawing, lives});
    ++idName;
  }

  check(q.prepare("Insert Into AGR_VSU (TIP_VS, ID_NAME, BORT_NOMER, ZAV_NOMER, NAZVANIE, "
                  "CHERT_NOMER, DATA_USTANOVKI, ZAV_NOMER_VSU, NARABOTKA_SNE, ZAPUSKI_SNE, "
                  "RESURS_NAZN, ZAPUSKI_NAZN, OTBORY_NAZN, SROK_NAZN, RESURS_MEGREM, "
                  "ZAPUSKI_MEGREM, OTBORY_MEGREM, SROK_MEGREM, SOSTOYANIE, RESURS_DO_1_REM, "
                  "ZAPUSKI_DO_1_REM, OTBORY_DO_1_REM, SROK_DO_1_REM) Values "
                  "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        q);
  const int unitsToAdd = std::max(0, size.installedApu - existingInstalled);
  // The loop does not run when no entry has pieces.
  for (int u = 0; u < unitsToAdd && !withPieces.empty(); ++u) {
    const Entry& e = withPieces[r.bounded(qsizetype(withPieces.size()))];
    const int sne = int(r.bounded(0, 6000));
    QVariantList values = {e.type,
                           e.idName,
                           QStringLiteral("RA-%1").arg(r.bounded(10000, 99999)),
                           QStringLiteral("%1").arg(r.bounded(100000, 999999)),
                           e.name,
                           e.drawing,
                           QDate(2005, 1, 1).addDays(r.bounded(0, 7000)),
                           QStringLiteral("%1").arg(r.bounded(10000, 99999)),
                           sne,
                           sne * 2};
    // An installed unit's columns take assigned lives first, so the entry's twelve are sliced: 8
    // to 11, then 4 to 7, then the state, then 0 to 3.
    values += e.lives.mid(8, 4); // assigned
    values += e.lives.mid(4, 4); // between overhauls
    values << (u % 7 == 0 ? 1 : 0);
    values += e.lives.mid(0, 4); // to the first overhaul
    for (int i = 0; i < values.size(); ++i)
      q.bindValue(i, values[i]);
    check(q.exec(), q);
  }
}

} // namespace

// The provider, options and character set are fixed; only the database path varies.
QString ConnectionString(const QString& path) {
  return QStringLiteral("Provider=LCPI.IBProvider.5;Persist Security Info=True;User ID=SYSDBA;"
                        "Location=") +
         path + QStringLiteral(";ctype=WIN1251;auto_commit=True");
}

// Reads the existing counts before the transaction, so each table is topped up to its size rather
// than filled anew over the demo's rows.
Result Fill(TADOConnection& c, const Size& size) {
  QRandomGenerator r(20240611);
  Result result;
  const int existingTypes = scalar(c, "Select Count(*) From TIPOVYE_DANNYE_VS");
  const int existingHidden =
      scalar(c, "Select Count(*) From TIPOVYE_DANNYE_VS Where Upper(TIP_VS) Like '%HIDE%'");
  // scalar gives 0 for the Max of an empty table, so ID_NAME numbering then starts at 1.
  const int firstIdName = scalar(c, "Select Max(ID_NAME) From KORAGREGAT") + 1;
  const int existingEntries = scalar(c, "Select Count(*) From KORAGREGAT");
  const int existingInstalled = scalar(c, "Select Count(*) From AGREGAT");
  const int existingApu = scalar(c, "Select Count(*) From KOR_AGR_VSU");
  const int existingInstalledApu = scalar(c, "Select Count(*) From AGR_VSU");
  const int firstHubIdName = scalar(c, "Select Max(ID_NAME) From KOR_VTULKA_NV") + 1;
  const int existingHubTypes = scalar(c, "Select Count(*) From KOR_VTULKA_NV");
  const int existingHubs = scalar(c, "Select Count(*) From VTULKA_NV");

  // Everything from here to the commit is one transaction; any throw rolls it back and is passed
  // on.
  c.BeginTrans();
  try {
    QSqlQuery q(c.Database());
    // Types: visible ones, then hidden ones, up to the sizes asked for.
    QStringList visible;
    QStringList hidden;
    // Hidden types count towards size.types: with 40 wanted, 5 existing and 6 hidden missing, 29
    // visible types are added.
    const int hiddenWanted = std::max(0, size.hiddenTypes - existingHidden);
    const int visibleWanted = std::max(0, size.types - existingTypes - hiddenWanted);
    // Past the named list a type is called by its position, so the 36th becomes "Тип 36".
    for (int i = 0; i < visibleWanted; ++i)
      visible << (i < kTypes.size() ? kTypes[i] : QStringLiteral("Тип %1").arg(i + 1));
    for (int i = 0; i < hiddenWanted; ++i)
      hidden << (i < kHidden.size() ? kHidden[i] : QStringLiteral("Тип %1 Hide").arg(i + 1));
    check(q.prepare("Insert Into TIPOVYE_DANNYE_VS (TIP_VS, KOD_VS, NAZVANIE_POLNOE, KOL_VO_DVIG, "
                    "KOL_VO_VSU) Values (?, ?, ?, 2, ?)"),
          q);
    for (const QString& type : visible + hidden) {
      const bool helicopter = type.startsWith(QStringLiteral("Ми")) ||
                              type.startsWith(QStringLiteral("Ка")) ||
                              type.startsWith(QStringLiteral("Ансат"));
      q.bindValue(0, type);
      q.bindValue(1, helicopter ? 1 : 0);
      q.bindValue(2,
                  (helicopter ? QStringLiteral("Вертолёт ") : QStringLiteral("Самолёт ")) + type);
      // Each type gets no APU or one, drawn at random, which decides which types get APU entries
      // later.
      q.bindValue(3, int(r.bounded(2)));
      check(q.exec(), q);
    }
    // Thrown inside the try, so the types just added are rolled back.
    if (visible.isEmpty())
      throw std::runtime_error("no types to fill");
    // The first visible type added gets the large share of entries, and the sharing benchmark
    // edits its shared engine unit.
    result.largestType = visible.first();

    // Places and oils.
    QStringList places;
    check(q.prepare("Insert Into MESTO_USTANOVKI (NAME_MESTO) Values (?)"), q);
    // Sixty places from ten words: i = 13 gives word 3 with number 2.
    for (int i = 0; i < kPlaces; ++i) {
      const QString place = kPlaceWords[i % kPlaceWords.size()] + QStringLiteral(" № ") +
                            QString::number(i / kPlaceWords.size() + 1);
      places << place;
      q.bindValue(0, place);
      check(q.exec(), q);
    }
    // The demo has some of the oils already, and an oil's name is unique.
    check(q.prepare("Insert Into TIP_MASLA (NOMER, TIP_MASLA) Select Cast(? As Integer), "
                    "Cast(? As VarChar(100)) From RDB$DATABASE Where Not Exists (Select 1 From "
                    "TIP_MASLA Where Replace(TIP_MASLA, ' ', '') = Replace(Cast(? As "
                    "VarChar(100)), ' ', ''))"),
          q);
    // An oil is inserted only when no oil of the same name, blanks removed, exists; each name is
    // bound twice, once to insert and once to compare.
    for (int i = 0; i < kOils.size(); ++i) {
      q.bindValue(0, 100 + i);
      q.bindValue(1, kOils[i]);
      q.bindValue(2, kOils[i]);
      check(q.exec(), q);
    }

    // Catalogue entries: the largest type first, the rest shared out.
    const int toAdd = std::max(0, size.entries - existingEntries);
    // Entries per visible type: the first takes size.largestType, capped by what is to be added,
    // and the rest is split evenly over the others.
    std::vector<int> perType(size_t(visible.size()), 0);
    perType[0] = std::min(toAdd, size.largestType);
    int rest = toAdd - perType[0];
    // Each type takes the remainder divided by the types left: 600 over 3 types gives 200, 200 and
    // 200, while 7 over 3 gives 2, 2 and 3, so later types get the larger shares.
    for (size_t t = 1; t < perType.size() && rest > 0; ++t) {
      const int share = rest / int(perType.size() - t);
      perType[t] = share;
      rest -= share;
    }
    // With one visible type the loop does not run, and the first type takes everything.
    perType.back() += rest;

    // Thirty-three placeholders: twenty leading values, ten extensions, then NA_VSE_TIPY, the oils
    // and the note.
    QStringList marks;
    for (int i = 0; i < 33; ++i)
      marks << "?";
    check(q.prepare("Insert Into KORAGREGAT (TIP_VS, CHERT_NOMER, PRINADLEGNOST, "
                    "EDINICY_IZMERENIA, UCHET_MASLA, KOL_VO, RESURS_DO_1_REM, SROK_DO_1_REM, "
                    "RESURS_MEGREM, SROK_MEGREM, RESURS_NAZN, SROK_NAZN, TIP_OBORUDOVANIA, "
                    "NAZVANIE, MESTA_USTANOVKI, PRIZNAK, SYSTEMA, TIP_PRODLENIA, INDIVID_UCHET, "
                    "ID_NAME, PRODL_MEGREM_RESURS, PRODL_MEGREM_SROK, STUPEN_MEGREM_RESURS, "
                    "STUPEN_MEGREM_SROK_MIN, STUPEN_MEGREM_SROK_MAX, PRODL_NAZN_RESURS, "
                    "PRODL_NAZN_SROK, STUPEN_NAZN_RESURS, STUPEN_NAZN_SROK_MIN, "
                    "STUPEN_NAZN_SROK_MAX, NA_VSE_TIPY, MASLA, PRIMECHANIE) Values (" +
                    marks.join(",") + ")"),
          q);
    struct Entry {
      QString type;
      int idName;
      QString name;
      QString drawing;
      QVariantList lives; // nazn h, nazn y, meg h, meg y, first h, first y
    };
    std::vector<Entry> airframe; // installed units are made for these
    int idName = firstIdName;
    for (size_t t = 0; t < perType.size(); ++t) {
      const QString& type = visible[qsizetype(t)];
      for (int k = 0; k < perType[t]; ++k) {
        // In the largest type every entry is an airframe unit.
        const int belonging = t == 0 || int(r.bounded(kEngineShare)) != 0 ? 0 : 1;
        // About 8 in 100 entries have no pieces; the rest have 1 to 4.
        const int quantity = int(r.bounded(100)) < 8 ? 0 : int(r.bounded(1, 5));
        QString name = kNouns[r.bounded(kNouns.size())] + ' ' +
                       kAdjectives[r.bounded(kAdjectives.size())] + ' ' +
                       QString::number(r.bounded(1, 400));
        QString drawing = QStringLiteral("%1-%2.%3")
                              .arg(r.bounded(1, 99))
                              .arg(k, 5, 10, QChar(u'0'))
                              .arg(r.bounded(100), 2, 10, QChar(u'0'));
        // The first entry of the first type becomes the main wheel; its name and drawing were
        // still drawn above, so the draws that follow are unchanged.
        if (t == 0 && k == 0) {
          name = QStringLiteral("Колесо главной опоры КТ-97/3");
          drawing = QStringLiteral("КТ-97/3-00000");
        }
        const QString& system = kSystems[r.bounded(kSystems.size())];
        QStringList entryPlaces;
        for (int p = 0; p < quantity; ++p) {
          const QString place = places[r.bounded(places.size())];
          if (!entryPlaces.contains(place))
            entryPlaces << place;
        }
        // About one entry in five with pieces keeps oil.
        const bool oils = quantity > 0 && r.bounded(5) == 0;
        // The unit kind is null for entries without pieces; kind 2 is calendar-only, so its hour
        // lives are null and their draws are skipped.
        const int unit = quantity > 0 ? int(r.bounded(3)) : -1;
        QVariantList lives;
        if (quantity > 0) {
          const bool calendar = unit == 2;
          lives = {calendar ? QVariant() : sometimes(r, 85, int(r.bounded(2000, 20000))),
                   sometimes(r, 80, period(r, 8, 30)),
                   calendar ? QVariant() : sometimes(r, 85, int(r.bounded(500, 6000))),
                   sometimes(r, 70, period(r, 2, 10)),
                   calendar ? QVariant() : sometimes(r, 60, int(r.bounded(500, 6000))),
                   sometimes(r, 50, period(r, 2, 10))};
        } else {
          lives = {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
        }
        QString oilList;
        if (oils)
          oilList = kOils[r.bounded(kOils.size())] + QStringLiteral("  %1 час.  /  %2 мес.;")
                                                         .arg(r.bounded(50, 500))
                                                         .arg(r.bounded(3, 24));
        // The values follow the column list, so the lives go in as first overhaul, between
        // overhauls, then assigned: lives 4, 5, 2, 3, 0, 1.
        QVariantList values = {
            type,
            drawing,
            belonging,
            unit >= 0 ? QVariant(unit) : QVariant(),
            quantity > 0 ? QVariant(oils ? 1 : 0) : QVariant(),
            quantity,
            lives[4],
            lives[5],
            lives[2],
            lives[3],
            lives[0],
            lives[1],
            r.bounded(2) ? QStringLiteral("АиРЭО") : QStringLiteral("ЛАиД"),
            name,
            quantity > 0 ? QVariant(entryPlaces.join(';') + (entryPlaces.isEmpty() ? "" : ";"))
                         : QVariant(),
            0,
            system,
            quantity > 0 ? int(r.bounded(3)) : 0,
            quantity > 0 ? int(r.bounded(2)) : 0,
            idName};
        // One statement at a time, so that the draws keep their order.
        values += extensions(r);
        values +=
            QVariantList{0, oils ? QVariant(oilList) : QVariant(),
                         sometimes(r, 5, QStringLiteral("Проверять при каждом периодическом ТО"))};
        for (int i = 0; i < values.size(); ++i)
          q.bindValue(i, values[i]);
        check(q.exec(), q);
        // Only airframe entries with pieces get installed units.
        if (belonging == 0 && quantity > 0)
          airframe.push_back({type, idName, name, drawing, lives});
        ++idName;
      }
    }

    // Installed units: the first entry of the largest type (its main wheel)
    // gets its share, the others are spread over the airframe entries.
    check(q.prepare("Insert Into AGREGAT (TIP_VS, ID_NAME, BORT_NOMER, ZAV_NOMER, NAZVANIE, "
                    "CHERT_NOMER, DATA_USTANOVKI, NARABOTKA_SNE, NARABOTKA_PPR, RESURS_NAZN, "
                    "SROK_NAZN, RESURS_MEGREM, SROK_MEGREM, SOSTOYANIE, RESURS_DO_1_REM, "
                    "SROK_DO_1_REM) Values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
          q);
    const int unitsToAdd = std::max(0, size.installed - existingInstalled);
    if (!airframe.empty()) {
      // The crowded entry is the first airframe entry with pieces; if the main wheel drew no
      // pieces, another entry takes its place.
      result.crowdedType = airframe.front().type;
      result.crowdedIdName = airframe.front().idName;
    }
    for (int u = 0; u < unitsToAdd && !airframe.empty(); ++u) {
      // The first size.crowdedEntry units go to the crowded entry; the rest are drawn from all
      // airframe entries, the crowded one included.
      const Entry& e = u < size.crowdedEntry ? airframe.front()
                                             : airframe[r.bounded(qsizetype(airframe.size()))];
      const int sne = int(r.bounded(0, 12000));
      const QVariantList values = {e.type,
                                   e.idName,
                                   QStringLiteral("RA-%1").arg(r.bounded(10000, 99999)),
                                   QStringLiteral("%1").arg(r.bounded(100000, 999999)),
                                   e.name,
                                   e.drawing,
                                   QDate(2005, 1, 1).addDays(r.bounded(0, 7000)),
                                   sne,
                                   sne / 3,
                                   e.lives[0],
                                   e.lives[1],
                                   e.lives[2],
                                   e.lives[3],
                                   u % 7 == 0 ? 1 : 0, // some were removed since
                                   e.lives[4],
                                   e.lives[5]};
      for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
      check(q.exec(), q);
    }
    // Hubs draw from the same generator after the entries, so they repeat too for the same sizes.
    fillHubs(q, r, visible, size, existingHubTypes, existingHubs, firstHubIdName, result);
    // The shared models and their unit, then the APU units.
    shareModels(q, idName);
    fillApu(q, size, places, existingApu, existingInstalledApu);
    // Tells the driver no more rows will be fetched, releasing the query's active statement before
    // the commit.
    q.finish();
  } catch (...) {
    // Any failure, including a throw from check, undoes the whole fill before it is rethrown.
    c.RollbackTrans();
    throw;
  }
  c.CommitTrans();
  // Counts are read after the commit, so they include the demo's rows and any that existed before,
  // not just those added.
  result.entries = scalar(c, "Select Count(*) From KORAGREGAT");
  result.installed = scalar(c, "Select Count(*) From AGREGAT");
  result.types = scalar(c, "Select Count(*) From TIPOVYE_DANNYE_VS");
  result.hubTypes = scalar(c, "Select Count(*) From KOR_VTULKA_NV");
  result.installedHubs = scalar(c, "Select Count(*) From VTULKA_NV");
  result.apuEntries = scalar(c, "Select Count(*) From KOR_AGR_VSU");
  result.installedApu = scalar(c, "Select Count(*) From AGR_VSU");
  result.sharedEngine = QString::fromUtf8(kSharedEngine);
  result.sharedUnitName = QString::fromUtf8(kSharedUnitName);
  result.sharedUnitDrawing = QString::fromUtf8(kSharedUnitDrawing);
  return result;
}

// Makes the databases with the project's script and the demo data before the fill; it waits at
// most ten minutes, and a timeout or a non-zero exit throws with the script's error output.
Result Create(const QString& dir, const QString& sourceDir, const Size& size) {
  QDir().mkpath(dir);
  QProcess p;
  p.start("bash", {sourceDir + "/db/create-databases.sh", dir, "--demo"});
  if (!p.waitForFinished(600000) || p.exitCode() != 0)
    throw std::runtime_error("cannot create the databases: " +
                             p.readAllStandardError().toStdString());
  TADOConnection c;
  c.SetConnectionString(ConnectionString(QDir(dir).filePath("NALET.FDB")));
  c.SetConnected(true);
  return Fill(c, size);
}

} // namespace fleet
