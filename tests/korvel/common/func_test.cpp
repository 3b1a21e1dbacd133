// The shared services: settings places, database locations and connections,
// generator keys, the warning box, list and grid utilities.

#include "support/modulefixture.h"

#include "common/func.h"
#include "common/moduleapplication.h"
#include "db/connectionstring.h"
#include "errors.h"
#include "ui/controls/advstringgrid.h"

#include <QComboBox>
#include <QDate>
#include <QListWidget>

using namespace korvel;

// Fixture for tests that use the module application: after the shared setup it passes the
// fixture's app to SwapApplication, so each test reads settings and records message boxes against
// it.
class FuncTest : public ModuleTest {
protected:
  void SetUp() override {
    ModuleTest::SetUp();
    SwapApplication(app.get());
  }
};

// Without overrides the settings folder is "ZIM" under the documents folder and the file is
// ZimValues.ini. Once res.dat records PROGRAM_ROOT and INIFILE, the very next calls must follow
// them with no reset, so neither result may be kept from the earlier calls.
TEST_F(FuncTest, SettingsFolderAndFileFollowResDat) {
  EXPECT_EQ(GetSettingsDir(), korvel::test::documentsDir() + "/ZIM/");
  EXPECT_EQ(GetIniFileName(), korvel::test::documentsDir() + "/ZIM/ZimValues.ini");
  TIniFile res(korvel::test::homeDir() + "/bin/res.dat");
  res.WriteString("APPLICATION", "PROGRAM_ROOT", "Корвел");
  res.WriteString("APPLICATION", "INIFILE", "my.ini");
  EXPECT_EQ(GetSettingsDir(), korvel::test::documentsDir() + "/Корвел/");
  EXPECT_EQ(GetIniFileName(), korvel::test::documentsDir() + "/Корвел/my.ini");
}

// With the ini file removed, the first GetBaseLocation call falls back to NALET.FDB in the
// settings folder and records it with CONNECTED set, but writes no REPORT section. A value written
// later into CONNECTION_STRING comes back unchanged. The report location, having no recorded
// value, is REPORT.FDB in the same folder.
TEST_F(FuncTest, FirstRunRecordsTheDefaultLocationAndLaterRunsReadIt) {
  QFile::remove(iniFile());
  const QString expected = korvel::test::documentsDir() + "/ZIM/NALET.FDB";
  EXPECT_EQ(GetBaseLocation(), expected);
  TIniFile settings(iniFile());
  EXPECT_TRUE(settings.ReadBool("BASE", "CONNECTED", false));
  EXPECT_EQ(settings.ReadString("BASE", "CONNECTION_STRING", ""), expected);
  EXPECT_FALSE(settings.SectionExists("REPORT"));
  settings.WriteString("BASE", "CONNECTION_STRING", "server:/data/nalet.fdb");
  EXPECT_EQ(GetBaseLocation(), "server:/data/nalet.fdb");
  EXPECT_EQ(GetReportLocation(), korvel::test::documentsDir() + "/ZIM/REPORT.FDB");
}

// With the settings the fixture recorded, the connection opens and no box of any kind is shown.
TEST_F(FuncTest, ConnectBaseOpensTheRecordedDatabase) {
  TADOConnection conn;
  ConnectBase(conn);
  EXPECT_TRUE(conn.Connected());
  EXPECT_TRUE(boxes.empty());
  // The credentials were recorded for the administrator to change.
  EXPECT_EQ(TIniFile(iniFile()).ReadString("BASE", "USER", ""), "SYSDBA");
  EXPECT_FALSE(conn.ConnectionString().isEmpty());
}

// One way to spoil the base location: a name for the test output, a change made to the settings
// before connecting, and the expected second line of the error box.
struct FailingLocation {
  const char* name;
  std::function<void(TIniFile&)> setUp;
  const char* reason; // the second line of the box
};

// Lets gtest print a case by its name instead of dumping the struct with its function object.
inline void PrintTo(const FailingLocation& c, std::ostream* out) {
  *out << c.name;
}

class ConnectFailure : public FuncTest, public ::testing::WithParamInterface<FailingLocation> {};

// Each case spoils the settings its own way. The connection must stay closed, and exactly one box
// must appear whose text is the fixed first line, a "\r" and the case's reason. The caption and
// error icon are fixed too.
TEST_P(ConnectFailure, ShowsTheErrorBoxAndLeavesTheConnectionClosed) {
  TIniFile settings(iniFile());
  GetParam().setUp(settings);
  TADOConnection conn;
  ConnectBase(conn);
  EXPECT_FALSE(conn.Connected());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text,
            "Func - отсутствует подключение к базе!\r" + QString::fromUtf8(GetParam().reason));
  EXPECT_EQ(boxes[0].Caption, "Ошибка!");
  EXPECT_EQ(boxes[0].Flags, MB_ICONERROR);
  // The engine's reason is in the details, the password nowhere.
  EXPECT_FALSE(boxes[0].Details.isEmpty());
  EXPECT_FALSE(boxes[0].Text.contains("vortanise"));
  EXPECT_FALSE(boxes[0].Details.contains("vortanise"));
}

// The missing key and the missing file share the not-found reason, while a server address nothing
// answers on gives the unreachable-server reason. The last lambda names each instantiated test
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Locations, ConnectFailure,
    ::testing::Values(
        FailingLocation{"NoConnectionString",
                        [](TIniFile& s) { s.DeleteKey("BASE", "CONNECTION_STRING"); },
                        "Файл базы данных не найден или не является базой данных."},
        FailingLocation{
            "MissingFile",
            [](TIniFile& s) { s.WriteString("BASE", "CONNECTION_STRING", "/nowhere/NALET.FDB"); },
            "Файл базы данных не найден или не является базой данных."},
        FailingLocation{
            "NoServer",
            [](TIniFile& s) { s.WriteString("BASE", "CONNECTION_STRING", "127.0.0.1/1:/x.fdb"); },
            "Сервер базы данных недоступен. Проверьте, что сервер запущен и доступен по сети, и "
            "повторите действие."}),
    [](const auto& info) { return std::string(info.param.name); });

// The report connection fails the same way, but its box opens with its own first line. The
// streamed text prints the actual message when the check fails.
TEST_F(FuncTest, ConnectReportHasItsOwnMessage) {
  TIniFile(iniFile()).DeleteKey("REPORT", "CONNECTION_STRING");
  TADOConnection conn;
  ConnectReport(conn);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].Text.startsWith("Func - отсутствует подключение к отчетам!\r"))
      << boxes[0].Text.toStdString();
}

// ProviderKindFor is checked on lists of installed provider names, where the first name it knows
// decides the kind, so a list holding both names yields 1, not 2. ConnectionStringFor then builds
// a string for each kind. Kind 9, which ProviderKindFor never returns here, still gets a string
// that names a provider.
TEST(ProviderKind, FirstMatchWinsAndTheStringNamesItsClient) {
  EXPECT_EQ(ProviderKindFor({"LCPI.IBProvider.5.Free", "LCPI.IBProvider.5"}), 1);
  EXPECT_EQ(ProviderKindFor({"LCPI.IBProvider.5.Free"}), 2);
  EXPECT_EQ(ProviderKindFor({"LCPI.IBProvider.3"}), 3);
  EXPECT_EQ(ProviderKindFor({"MSDASQL"}), 4);
  EXPECT_TRUE(ConnectionStringFor(3, "x", "u", "p")
                  .startsWith("Provider=LCPI.IBProvider.3.Free;Password=p;"));
  EXPECT_TRUE(ConnectionStringFor(3, "x", "u", "p").endsWith("dbclient_type=fb"));
  EXPECT_TRUE(ConnectionStringFor(4, "x", "u", "p").endsWith("dbclient_type=fb.client"));
  EXPECT_TRUE(ConnectionStringFor(9, "x", "u", "p").startsWith("Provider=LCPI.IBProvider.5.Free;"));
  // The full string for kind 1 fixes the key order: provider, password, persist flag, user,
  // location, then a fixed character set, auto commit, an empty client library and the client
  // type.
  EXPECT_EQ(ConnectionStringFor(1, "/db/N.FDB", "SYSDBA", "secret"),
            "Provider=LCPI.IBProvider.5;Password=secret;Persist Security Info=True;User "
            "ID=SYSDBA;Location=/db/N.FDB;ctype=WIN1251;auto_commit=True;dbclient_library=\"\";"
            "dbclient_type=fb.direct");
  // A password or a location holding ";" or quotes reaches the connection
  // as it was typed.
  const db::ConnectionString parsed = db::ConnectionString::parse(
      ConnectionStringFor(1, "srv/3051:/home/o'neil/N.FDB", "SYSDBA", "a;b\"c'd"));
  // The round trip through db::ConnectionString::parse must give back the exact password and
  // location, so ";" and both quote kinds cannot cut or shift a value.
  EXPECT_EQ(parsed.password(), "a;b\"c'd");
  EXPECT_EQ(parsed.location(), "srv/3051:/home/o'neil/N.FDB");
}

// The generator is set past the 32-bit range, so each GenId call must return the next value as a
// 64-bit number. A name carrying SQL text must throw Exception, and a generator the database lacks
// must throw EDatabaseError.
TEST_F(FuncTest, GenIdDrawsSixtyFourBitValuesAndRefusesOddNames) {
  db().Execute("SET GENERATOR GEN_TIP_MASLA_ID TO 5000000000");
  TADOConnection conn;
  ConnectBase(conn);
  EXPECT_EQ(GenId(conn, "GEN_TIP_MASLA_ID"), 5000000001LL);
  EXPECT_EQ(GenId(conn, "GEN_TIP_MASLA_ID"), 5000000002LL);
  EXPECT_THROW(GenId(conn, "GEN_TIP_MASLA_ID, 1) from rdb$database; --"), Exception);
  EXPECT_THROW(GenId(conn, "GEN_NOT_THERE"), EDatabaseError);
}

// One FunOK code, the field word passed with it, and the whole warning text expected for that
// pair.
struct FunOKCase {
  int code;
  const char* field;
  const char* text;
};

// Names each case by its code in the gtest output.
inline void PrintTo(const FunOKCase& c, std::ostream* out) {
  *out << "code " << c.code;
}

class FunOKMessages : public FuncTest, public ::testing::WithParamInterface<FunOKCase> {};

// FunOK must show exactly one warning box. The whole text is compared, so the spaces around each
// "\r" matter too.
TEST_P(FunOKMessages, ShowsTheFixedTextInAWarningBox) {
  const FunOKCase c = GetParam();
  FunOK(QString::fromUtf8(c.field), c.code);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, QString::fromUtf8(c.text));
  EXPECT_EQ(boxes[0].Caption, "Внимание!");
  EXPECT_EQ(boxes[0].Flags, MB_ICONWARNING);
}

// Codes 0, 1 and 27 quote the field in «». Codes 6, 11, 13 and 22 build the sentence around the
// given word, and for 22 that word keeps its trailing space. Codes 26 and 31 are given an empty
// field. Code 32 and -1 both fall to the not-found text.
INSTANTIATE_TEST_SUITE_P(
    Codes, FunOKMessages,
    ::testing::Values(
        FunOKCase{0, "Налёт",
                  "Заполните поле «Налёт» в формате ЧАСЫ:МИНУТЫ \r  или оставьте это поле пустым."},
        FunOKCase{1, "Расположение", "Заполните поле «Расположение»."},
        FunOKCase{6, "отношение", "Выберите отношение в раскрывающемся списке."},
        FunOKCase{11, "одно", "Добавьте еще одно место установки."},
        FunOKCase{13, "Главный",
                  "Главный редуктор на самолёт не установлен.\rДля установки воспользуйтесь окном "
                  "«Главный редуктор»."},
        FunOKCase{22, "Выберите тип ", "Выберите тип в раскрывающемся списке."},
        FunOKCase{26, "", "Добавьте хотя бы один пункт к программае КИП."},
        FunOKCase{27, "МРР",
                  "Заполните поле «МРР» в формате ГГ г. ММ м.\r или оставьте это поле пустым."},
        FunOKCase{31, "", "Межремонтный ресурс не должен быть больше назначенного."},
        FunOKCase{32, "x", "Сообщение не найдено, известите об этом разработчика."},
        FunOKCase{-1, "x", "Сообщение не найдено, известите об этом разработчика."}));

// Code 24 writes today's date as a two-digit day, month and year joined by dots, taken from the
// current date at the moment of the call.
TEST(FunOKText, TodayIsWrittenDayMonthYear) {
  EXPECT_EQ(FunOKText("", 24), "Сегодня только " + QDate::currentDate().toString("dd.MM.yy") +
                                   ". Продолжение невозможно.");
}

// An item counts only when a ";" ends it. Text after the last ";" is dropped, so "a;b;tail" gives
// two items, ";;" gives two empty ones, and text with no ";" gives none.
TEST(SplitList, ItemsEndWithSemicolons) {
  EXPECT_EQ(SplitList("a;b;c;"), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(SplitList("a;b;tail"), (QStringList{"a", "b"}));
  EXPECT_EQ(SplitList(";;"), (QStringList{"", ""}));
  EXPECT_TRUE(SplitList("").isEmpty());
  EXPECT_TRUE(SplitList("no separator").isEmpty());
}

// SavePlaceNames returns each name followed by ";" and adds a name the dictionary lacks exactly
// once. An empty list widget returns an empty string.
TEST_F(FuncTest, ListsFromAFieldAndPlaceNamesSavedIntoTheDictionary) {
  TADOConnection conn;
  ConnectBase(conn);
  TADODataSet places;
  places.SetConnection(&conn);
  places.SetLockType(ltBatchOptimistic);
  places.Open("Select * From MESTO_USTANOVKI Order By ID;");
  QListWidget list;
  list.addItems({"Левый двигатель", "Новое место", "Правый двигатель"});
  EXPECT_EQ(SavePlaceNames(places, &list), "Левый двигатель;Новое место;Правый двигатель;");
  EXPECT_EQ(column("Select Count(*) From MESTO_USTANOVKI Where NAME_MESTO = 'Новое место'"),
            QStringList{"1"});
  QListWidget empty;
  EXPECT_EQ(SavePlaceNames(places, &empty), "");
  // A place the dictionary holds in other letters is stored as the
  // dictionary spells it, and not added again.
  const int before = column("Select Count(*) From MESTO_USTANOVKI").first().toInt();
  EXPECT_EQ(SavePlaceNames(places, QStringList{"ПРАВЫЙ ДВИГАТЕЛЬ", "новое МЕСТО"}),
            "Правый двигатель;Новое место;");
  EXPECT_EQ(column("Select Count(*) From MESTO_USTANOVKI").first().toInt(), before);

  // FillListFromField splits the field's text by the same ";" rule, so a two-item string fills the
  // combo with two entries in order.
  TADODataSet text;
  text.SetConnection(&conn);
  text.Open("Select 'Левый двигатель;Новое место;' As M From RDB$DATABASE");
  QComboBox combo;
  FillListFromField(text, 0, &combo);
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(1), "Новое место");
}

// NOMER 100 puts "Б-3В" last in the NOMER order, so it must sit just before the clear item. The
// pre-filled "old" entry must be gone, so the combo is emptied before filling.
TEST_F(FuncTest, OilTypesInTheirOrderThenTheClearItem) {
  db().Execute("Update TIP_MASLA Set NOMER = 100 Where TIP_MASLA = ?", {"Б-3В"});
  TADOConnection conn;
  ConnectBase(conn);
  QComboBox combo;
  combo.addItem("old");
  FillOilTypes(conn, &combo);
  QStringList items;
  for (int i = 0; i < combo.count(); ++i)
    items << combo.itemText(i);
  QStringList expected = column("Select TIP_MASLA From TIP_MASLA Order By NOMER");
  expected << "Очистить поле";
  EXPECT_EQ(items, expected);
  EXPECT_EQ(items[items.size() - 2], "Б-3В");
}

// Each width is the text width plus the grid line plus the padding of 10. The tagged cell is
// expected 30 below its raw text width, and an empty column gets 50. The later calls show the last
// two arguments acting as a lower and an upper bound, with -1 leaving that bound off.
TEST(AutoSizeColumns, WidthRulesByContent) {
  TAdvStringGrid grid;
  grid.SetColCount(5);
  grid.SetRowCount(4);
  const QString plain = "Главный редуктор ВР-14";
  const QString tagged = "<b>Главный редуктор</b>";
  const QString lines = "Межремонтный\rресурс";
  grid.SetCells(1, 2, plain);
  grid.SetCells(2, 2, tagged);
  grid.SetCells(3, 2, lines);
  // Column 4 stays empty.
  AutoSizeColumns(grid, 1, 0, 10, -1, -1);
  const int line = grid.GridLineWidth();
  EXPECT_EQ(grid.ColWidths(1), grid.TextWidth(plain) + line + 10);
  EXPECT_EQ(grid.ColWidths(2), grid.TextWidth(tagged) - 30 + line + 10);
  // Several lines: the whole text's width counts, at least half of it + 10.
  EXPECT_EQ(grid.ColWidths(3), grid.TextWidth(lines) + line + 10);
  EXPECT_EQ(grid.ColWidths(4), 50);

  AutoSizeColumns(grid, 1, 0, 10, 60, 120);
  EXPECT_EQ(grid.ColWidths(4), 60);
  EXPECT_LE(grid.ColWidths(1), 120);
  AutoSizeColumns(grid, 4, 0, 0, -1, 40);
  EXPECT_EQ(grid.ColWidths(4), 40);
}
