// The push of a main-rotor hub type's lives at fleet scale (bench/fleet: 400
// hub types, 20,000 installed hubs, 2,000 of them of one hub type): the
// window's push (its definition of which lives go where, one UPDATE in one
// transaction) versus one raw prepared UPDATE in one transaction, in one
// run. Each benchmark is repeated and the best repetition counts, as the
// machines are shared; the ratio is printed at the end.

#include "catalogue.h"
#include "fleet.h"

#include "common/livespush.h"
#include "rotors/kornesvint.h"

#include "db/adoconnection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

const char* const kPushSql = "UPDATE VTULKA_NV SET \"NAZN_CHAS\" = ?, \"NAZN_LET\" = ?, "
                             "\"MEGREM_CHAS\" = ?, \"MEGREM_LET\" = ?, \"DO_1_REM_CHAS\" = ?, "
                             "\"DO_1_REM_LET\" = ? WHERE TIP_VS = ? AND ID_NAME = ?";

struct Env {
  QTemporaryDir dir{QDir::tempPath() + "/korvel-bench-rotors-XXXXXX"};
  fleet::Result fleet;
  std::unique_ptr<TADOConnection> base;
  int round = 0; // makes every push change the values
};
Env* g_env = nullptr;

void prepare() {
  auto* env = new Env;
  g_env = env;
  QElapsedTimer timer;
  timer.start();
  // Hubs only: the unit catalogue's entries and units are not what is
  // measured here.
  fleet::Size size;
  size.entries = 0;
  size.installed = 0;
  env->fleet = fleet::Create(env->dir.path(), QStringLiteral(KORVEL_SOURCE_DIR), size);
  std::printf("fleet: %d types, %d hub types, %d installed hubs, made in %.1f s\n",
              env->fleet.types, env->fleet.hubTypes, env->fleet.installedHubs,
              double(timer.elapsed()) / 1000.0);
  env->base = std::make_unique<TADOConnection>();
  env->base->SetConnectionString(fleet::ConnectionString(env->dir.filePath("NALET.FDB")));
  env->base->SetConnected(true);
}

QVariantList pushedLives() {
  const int k = ++g_env->round;
  return {8000 + k, QStringLiteral("25.00"),
          2000 + k, QStringLiteral("08.%1").arg(k % 12, 2, 10, QChar(u'0')),
          2000 + k, QVariant()};
}

void BM_Window_Push(benchmark::State& state) {
  korvel::TLivesPush push(*g_env->base, korvel::HubLivesPush());
  int changed = 0;
  for (auto _ : state)
    changed = push.Push(g_env->fleet.crowdedHubTipVS, g_env->fleet.crowdedHubIdName, pushedLives());
  state.counters["hubs"] = changed;
}

void BM_Raw_Push(benchmark::State& state) {
  int changed = 0;
  for (auto _ : state)
    if ((changed =
             bench::rawPush(*g_env->base, kPushSql, pushedLives(), g_env->fleet.crowdedHubTipVS,
                            g_env->fleet.crowdedHubIdName, state)) < 0)
      break;
  state.counters["hubs"] = changed;
}

KORVEL_BENCH(BM_Raw_Push, 10);
KORVEL_BENCH(BM_Window_Push, 10);

} // namespace

int main(int argc, char** argv) {
  return bench::runInterleaved(argc, argv, prepare, [](const bench::BestTimeReporter& reporter) {
    std::printf("\nbest repetitions, hub type %d of %s:\n", g_env->fleet.crowdedHubIdName,
                qPrintable(g_env->fleet.crowdedHubTipVS));
    bench::printRatio(reporter, "push", "Push", 1.5);
  });
}
