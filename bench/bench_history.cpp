// What the change history costs. An empty main database is created by the
// project's script (with its history triggers); 1,000 engine rows are
// edited in one UpdateBatch with the table's history trigger active and
// inactive, and the ratio is printed. Then the history table is filled with
// 1,000,000 changes of many tables and keys, and opening the history of one
// row is timed, as the history window opens it (read and unpacked).

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "history/historychange.h"

#include "catalogue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kRows = 1000;
constexpr int kHistoryRows = 1000000;

struct BenchDatabase {
  QTemporaryDir dir;
  TADOConnection connection;
};
BenchDatabase* g_db = nullptr;
int g_round = 0;

void createDatabases(const QString& dir) {
  QProcess p;
  p.start("bash", {QStringLiteral(KORVEL_SOURCE_DIR "/db/create-databases.sh"), dir});
  if (!p.waitForFinished(300000) || p.exitCode() != 0)
    throw std::runtime_error("cannot create the databases: " +
                             p.readAllStandardError().toStdString());
}

void setHistory(bool on) {
  g_db->connection.Execute(QStringLiteral("ALTER TRIGGER \"H$KORDVIG\" ") +
                           (on ? "ACTIVE" : "INACTIVE"));
}

void editAll(benchmark::State& state, bool history) {
  setHistory(history);
  TADODataSet ds;
  ds.SetConnection(&g_db->connection);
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
  editAll(state, false);
}
void BM_EditsHistoryOn(benchmark::State& state) {
  editAll(state, true);
}

// Repetitions interleaved at random (bench::runInterleaved), so that load
// elsewhere falls on both sides of the ratio; the best of each counts.
KORVEL_BENCH_REPEATED(BM_EditsHistoryOff, 3, 10);
KORVEL_BENCH_REPEATED(BM_EditsHistoryOn, 3, 10);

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

std::unique_ptr<BenchDatabase> g_owner;

void prepare() {
  g_owner = std::make_unique<BenchDatabase>();
  g_db = g_owner.get();
  createDatabases(g_db->dir.path());
  g_db->connection.SetConnectionString("User ID=SYSDBA;Location=" + g_db->dir.path() +
                                       "/NALET.FDB");
  g_db->connection.SetConnected(true);
  setHistory(false);
  g_db->connection.Execute(
      QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                     "INSERT INTO KORDVIG (TIP_VS, NAZVANIE_DVIGATELIA, MEGREM_CHAS, MEGREM_LET) "
                     "VALUES ('Ми-8Т', 'ТВ2-117А № ' || :I, 1500, '06.00'); I = I + 1; END END")
          .arg(kRows));
}

void report(const bench::BestTimeReporter& reporter) {
  const bench::BestTimeReporter::Best off = reporter.Of("BM_EditsHistoryOff");
  const bench::BestTimeReporter::Best on = reporter.Of("BM_EditsHistoryOn");
  std::printf("\n1,000 edits in one UpdateBatch: wall: history on %.1f ms, off %.1f ms, ratio "
              "%.2f | cpu: on %.1f ms, off %.1f ms, ratio %.2f | goal <= 1.5\n",
              on.real, off.real, on.real / off.real, on.cpu, off.cpu, on.cpu / off.cpu);

  QElapsedTimer fill;
  fill.start();
  fillHistory();
  std::printf("filled %d history rows in %.1f s\n", kHistoryRows, fill.elapsed() / 1000.0);
  TADODataSet ds;
  ds.SetConnection(&g_db->connection);
  double best = 1e9;
  size_t lines = 0;
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer t;
    t.start();
    ds.Close();
    ds.Open("Select ID, VREMIA, POLZOVATEL, DEISTVIE, KLUCH, ZNACHENIA, ZNACHENIA_DLINNYE "
            "From KOR_ISTORIA Where TABLITSA = ? And KLUCH = ? Order By ID Desc",
            {QStringLiteral("KORDVIG"), 1235 + i * 5});
    lines = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
      if (const auto change = korvel::UnpackChange(ds.Fields(5).IsNull() ? ds.Fields(6).AsString()
                                                                         : ds.Fields(5).AsString()))
        lines += change->size();
    best = std::min(best, t.nsecsElapsed() / 1e6);
  }
  std::printf("history of one row among %d: %d changes (%zu lines), opened in %.2f ms\n",
              kHistoryRows, ds.RecordCount(), lines, best);
  ds.Close();
  g_owner.reset();
}

} // namespace

int main(int argc, char** argv) {
  return bench::runInterleaved(argc, argv, prepare, report);
}
