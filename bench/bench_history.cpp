// What the change history costs. An empty main database is created by the
// project's script (with its history triggers); 1,000 engine rows are
// edited in one UpdateBatch with the table's history trigger active and
// inactive, and the ratio is printed. The same is measured twice: with the
// engine in the process (the demo's embedded database, where a statement
// costs least and the trigger weighs most) and through a Firebird server of
// our own on the loopback address (scripts/fbserver.sh), as the module runs
// when many users share a database. Then the history table is filled with
// 1,000,000 changes of many tables and keys, and the history window is
// timed opening the history of one row and of the whole engine book.

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "entry/exports.h"
#include "history/korhistory.h"
#include "ui/application.h"
#include "ui/controls/advstringgrid.h"
#include "ui/mainform.h"

#include "catalogue.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kRows = 1000;
constexpr int kHistoryRows = 1000000;

struct BenchDatabase {
  QTemporaryDir dir;
  TADOConnection connection;
};
BenchDatabase* g_db = nullptr;     // embedded
BenchDatabase* g_server = nullptr; // through the server, when it started
int g_round = 0;

void runScript(const QStringList& args, const char* what) {
  QProcess p;
  p.start("bash", args);
  if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw std::runtime_error(std::string(what) + ": " + p.readAllStandardError().toStdString());
}

void createDatabases(const QString& dir) {
  runScript({QStringLiteral(KORVEL_SOURCE_DIR "/db/create-databases.sh"), dir},
            "cannot create the databases");
}

// The server's folder (scripts/fbserver.sh), for as long as the run lasts.
struct BenchServer {
  QTemporaryDir dir;
  QString folder() const { return dir.path() + "/server"; }
  void start() {
    runScript({QStringLiteral(KORVEL_SOURCE_DIR "/scripts/fbserver.sh"), "start", folder()},
              "cannot start a Firebird server");
  }
  ~BenchServer() {
    QProcess::execute("bash",
                      {QStringLiteral(KORVEL_SOURCE_DIR "/scripts/fbserver.sh"), "stop", folder()});
  }
  // KORVEL_FB_PORT and ISC_PASSWORD, as the script wrote them.
  QString setting(const QString& name) const {
    QFile env(folder() + "/env");
    if (env.open(QIODevice::ReadOnly))
      for (const QByteArray& line : env.readAll().split('\n'))
        if (line.startsWith(name.toLatin1() + '='))
          return QString::fromLatin1(line.mid(name.size() + 1));
    return {};
  }
};

void setHistory(BenchDatabase& db, bool on) {
  db.connection.Execute(QStringLiteral("ALTER TRIGGER \"H$KORDVIG\" ") +
                        (on ? "ACTIVE" : "INACTIVE"));
}

void editAll(benchmark::State& state, BenchDatabase* db, bool history) {
  if (!db) {
    state.SkipWithError("no Firebird server");
    return;
  }
  setHistory(*db, history);
  TADODataSet ds;
  ds.SetConnection(&db->connection);
  ds.SetLockType(ltBatchOptimistic);
  ds.Open("Select * From KORDVIG Order By ID");
  for (auto _ : state) {
    ++g_round;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      ds.Edit();
      ds.Fields(5).SetAsInteger(1000 + g_round);
      ds.Fields(6).SetAsString(QStringLiteral("%1.06").arg(g_round % 30, 2, 10, QChar(u'0')));
      ds.Post();
    }
    ds.UpdateBatch();
  }
}

void BM_EditsHistoryOff(benchmark::State& state) {
  editAll(state, g_db, false);
}
void BM_EditsHistoryOn(benchmark::State& state) {
  editAll(state, g_db, true);
}
void BM_ServerEditsHistoryOff(benchmark::State& state) {
  editAll(state, g_server, false);
}
void BM_ServerEditsHistoryOn(benchmark::State& state) {
  editAll(state, g_server, true);
}

// Repetitions interleaved at random (bench::runInterleaved), so that load
// elsewhere falls on both sides of the ratio; the best of each counts.
KORVEL_BENCH_REPEATED(BM_EditsHistoryOff, 3, 20);
KORVEL_BENCH_REPEATED(BM_EditsHistoryOn, 3, 20);
KORVEL_BENCH_REPEATED(BM_ServerEditsHistoryOff, 3, 10);
KORVEL_BENCH_REPEATED(BM_ServerEditsHistoryOn, 3, 10);

void fillHistory() {
  // Many tables and keys, as years of work would leave them.
  g_db->connection.Execute(
      QStringLiteral(
          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
          "INSERT INTO KOR_ISTORIA (ID, TABLITSA, KLUCH, DEISTVIE, POLZOVATEL, VREMIA, TRANZAKCIA, "
          "ZNACHENIA) VALUES (NEXT VALUE FOR GEN_KOR_ISTORIA_ID, "
          "DECODE(MOD(:I, 5), 0, 'KORDVIG', 1, 'KORAGREGAT', 2, 'KORVSU', 3, 'RASPOLOGENIA_ARZ', "
          "'KORPLANER'), MOD(:I, 20000), 'U', 'SYSDBA', DATEADD(-:I SECOND TO CURRENT_TIMESTAMP), "
          ":I, '11:MEGREM_CHAS4:15004:160010:MEGREM_LET5:06.005:07.00'); "
          "I = I + 1; END END")
          .arg(kHistoryRows));
}

// Opens the history window of the engine book (of one row when key >= 0)
// as the module opens it; the time it took.
double openHistory(TApplication* app, qint64 key, korvel::TfrmKorHistory** form) {
  QElapsedTimer t;
  t.start();
  *form = korvel::ShowHistory(app, "KORDVIG", key, "Двигатели");
  QApplication::processEvents();
  return t.nsecsElapsed() / 1e6;
}

void closeForm(korvel::TfrmKorHistory* form) {
  form->Close();
  QApplication::processEvents();
}

// The history window among the 1,000,000 changes: of one row (the best of
// five rows), and of the whole engine book (a fifth of the changes) as the
// host's window menu opens it, then narrowed to one user.
void reportWindow() {
  std::unique_ptr<TApplication> app;
  std::unique_ptr<TMainForm> main;
  bench::startHost(g_db->dir.path(), app, main);
  _RefreshWindow(app.get());
  korvel::TfrmKorHistory* form = nullptr;
  double best = std::numeric_limits<double>::infinity();
  int lines = 0;
  for (int i = 0; i < 5; ++i) {
    best = std::min(best, openHistory(app.get(), 1235 + i * 5, &form));
    lines = form->MainGrid()->RowCount() - form->MainGrid()->FixedRows();
    closeForm(form);
  }
  std::printf("history of one row among %d: %d lines, the window opened in %.1f ms\n", kHistoryRows,
              lines, best);

  TADODataSet count;
  count.SetConnection(&g_db->connection);
  count.Open("Select Count(*) From KOR_ISTORIA Where TABLITSA = 'KORDVIG'");
  const int changes = count.Fields(0).AsInteger();
  count.Close();
  const double opened = openHistory(app.get(), -1, &form);
  lines = form->MainGrid()->RowCount() - form->MainGrid()->FixedRows();
  auto* user = form->findChild<QComboBox*>("cboUser");
  QElapsedTimer t;
  t.start();
  user->setCurrentIndex(user->count() - 1);
  emit user->activated(user->currentIndex());
  QApplication::processEvents();
  std::printf("history of the whole book (%d changes): the window opened in %.0f ms (%d "
              "lines), narrowed to one user in %.0f ms\n",
              changes, opened, lines, t.nsecsElapsed() / 1e6);
  closeForm(form);
  main.reset();
  app.reset();
}

std::unique_ptr<BenchDatabase> g_owner;
std::unique_ptr<BenchServer> g_serverOwner;
std::unique_ptr<BenchDatabase> g_serverDbOwner;

// A main database made by the project's script in the folder given
// (relative to its own), reached at location (the file's path given to the
// engine or to the server), holding kRows engines added with the history
// trigger off.
std::unique_ptr<BenchDatabase>
makeDatabase(const QString& folder, const std::function<QString(const QString&)>& location) {
  auto db = std::make_unique<BenchDatabase>();
  const QString path = db->dir.path() + folder;
  createDatabases(path);
  db->connection.SetConnectionString(location(path + "/NALET.FDB"));
  db->connection.SetConnected(true);
  setHistory(*db, false);
  db->connection.Execute(
      QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                     "INSERT INTO KORDVIG (TIP_VS, NAZVANIE_DVIGATELIA, MEGREM_CHAS, MEGREM_LET) "
                     "VALUES ('Ми-8Т', 'ТВ2-117А № ' || :I, 1500, '06.00'); I = I + 1; END END")
          .arg(kRows));
  return db;
}

void prepare() {
  // The embedded database is the one of a home of its own, in which the
  // module's windows open it.
  const auto embedded = [](const QString& path) { return "User ID=SYSDBA;Location=" + path; };
  g_owner = makeDatabase("/Documents/ZIM", embedded);
  g_db = g_owner.get();
  bench::makeHome(g_db->dir.path());
  bench::useDatabases(g_db->dir.path() + "/Documents/ZIM");
  // Without a server (its script fails), the embedded figures still count.
  try {
    g_serverOwner = std::make_unique<BenchServer>();
    g_serverOwner->start();
    const BenchServer& server = *g_serverOwner;
    g_serverDbOwner = makeDatabase(QString(), [&server](const QString& path) {
      return "User ID=SYSDBA;Password=\"" + server.setting("ISC_PASSWORD") +
             "\";Location=127.0.0.1/" + server.setting("KORVEL_FB_PORT") + ":" + path;
    });
    g_server = g_serverDbOwner.get();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "not measured through a server: %s\n", e.what());
    g_serverDbOwner.reset();
    g_serverOwner.reset();
  }
}

void report(const bench::BestTimeReporter& reporter) {
  const bench::BestTimeReporter::Best off = reporter.Of("BM_EditsHistoryOff");
  const bench::BestTimeReporter::Best on = reporter.Of("BM_EditsHistoryOn");
  std::printf("\n1,000 edits in one UpdateBatch, embedded: wall: history on %.1f ms, off %.1f ms, "
              "ratio %.2f | cpu: on %.1f ms, off %.1f ms, ratio %.2f | goal <= 1.5\n",
              on.real, off.real, on.real / off.real, on.cpu, off.cpu, on.cpu / off.cpu);
  // The server's work is done in its own process: wall clock only.
  const bench::BestTimeReporter::Best serverOff = reporter.Of("BM_ServerEditsHistoryOff");
  const bench::BestTimeReporter::Best serverOn = reporter.Of("BM_ServerEditsHistoryOn");
  if (std::isfinite(serverOn.real) && std::isfinite(serverOff.real))
    std::printf("1,000 edits in one UpdateBatch, through the server: wall: history on %.1f ms, "
                "off %.1f ms, ratio %.2f | goal <= 1.5\n",
                serverOn.real, serverOff.real, serverOn.real / serverOff.real);
  g_server = nullptr;
  g_serverDbOwner.reset();
  g_serverOwner.reset();

  QElapsedTimer fill;
  fill.start();
  fillHistory();
  std::printf("filled %d history rows in %.1f s\n", kHistoryRows, fill.elapsed() / 1000.0);
  reportWindow();
  g_owner.reset();
}

} // namespace

int main(int argc, char** argv) {
  return bench::runInterleaved(argc, argv, prepare, report);
}
