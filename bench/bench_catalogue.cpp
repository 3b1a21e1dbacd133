// The airframe unit catalogue at fleet scale (bench/fleet: 40 types, 100,000
// entries, 20,000 installed units), each operation of the window against the
// floor under it, in one run:
//   choose type: choosing the type with 5,000 entries (open, fill and size
//     the grid) versus the same statement walked raw through QtSql, the
//     same cells set into a grid of the same size and fitted the same way;
//   push: the lives pushed into the 10,000 installed units of one entry
//     versus one raw prepared UPDATE in one transaction;
//   report: the report table refilled with the 5,000 grid rows versus a raw
//     DELETE and prepared INSERTs in one transaction;
//   search: three keystrokes of search as you type in that type (each a
//     query and a grid refresh) versus the same statements walked raw with
//     the same cells set.
// Each benchmark is repeated and the best repetition counts, as the machines
// are shared; the ratios are printed at the end.

#include "catalogue.h"
#include "fleet.h"

#include "common/livespush.h"
#include "common/reportrows.h"
#include "common/typedtext.h"
#include "entry/exports.h"
#include "units/koragregat.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "report/frxreport.h"
#include "ui/application.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/buttonededit.h"
#include "ui/mainform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

const char* const kChooseSql = "Select * From KORAGREGAT Where (((TIP_VS)=?) And "
                               "((PRINADLEGNOST)=?)) Order By NAZVANIE, CHERT_NOMER;";
const char* const kSearchSql =
    "SELECT * FROM KORAGREGAT WHERE (((TIP_VS)=?) And ((PRINADLEGNOST)=?) And "
    "(UPPER(NAZVANIE) CONTAINING UPPER(?))) ORDER BY NAZVANIE, ID;";
const char* const kPushSql = "UPDATE AGREGAT SET \"RESURS_NAZN\" = ?, \"SROK_NAZN\" = ?, "
                             "\"RESURS_DO_1_REM\" = ?, \"SROK_DO_1_REM\" = ?, "
                             "\"RESURS_MEGREM\" = ?, \"SROK_MEGREM\" = ? "
                             "WHERE TIP_VS = ? AND ID_NAME = ?";
const QStringList kKeystrokes = {"н", "на", "нас"};

struct Env {
  QTemporaryDir home{QDir::tempPath() + "/korvel-bench-XXXXXX"};
  fleet::Result fleet;
  std::unique_ptr<TApplication> app;
  std::unique_ptr<TMainForm> main;
  std::unique_ptr<TADOConnection> reportConnection;
  std::unique_ptr<TADODataSet> reportData;
  std::unique_ptr<TfrxReport> report;
  korvel::TfrmKorAgregat* form = nullptr;
  std::unique_ptr<TADOConnection> base; // the raw side's and the push's
  std::unique_ptr<TAdvStringGrid> grid; // the raw side's grid
  std::vector<QStringList> reportRows;
  int round = 0; // makes every push change the values
};
Env* g_env = nullptr;

std::unique_ptr<TADOConnection> connectTo(const QString& path) {
  auto c = std::make_unique<TADOConnection>();
  c->SetConnectionString(fleet::ConnectionString(path));
  c->SetConnected(true);
  return c;
}

void prepare() {
  auto* env = new Env;
  g_env = env;
  const QString home = env->home.path();
  bench::makeHome(home);
  const QString dir = home + "/Documents/ZIM";
  QElapsedTimer timer;
  timer.start();
  env->fleet = fleet::Create(dir, QStringLiteral(KORVEL_SOURCE_DIR));
  std::printf("fleet: %d types, %d entries, %d installed units, made in %.1f s\n", env->fleet.types,
              env->fleet.entries, env->fleet.installed, double(timer.elapsed()) / 1000.0);
  bench::useDatabases(dir, true);

  bench::startHost(home, env->app, env->main);

  env->reportConnection = connectTo(dir + "/REPORT.FDB");
  env->reportData = std::make_unique<TADODataSet>();
  env->reportData->SetConnection(env->reportConnection.get());
  env->report = std::make_unique<TfrxReport>();
  env->report->SetDataSet(env->reportData.get());
  _LoadKorAgregatFrm(env->app.get(), u"2", env->report.get(), env->reportData.get());
  env->form = _frmKorAgregat;
  if (!env->form)
    throw std::runtime_error("the catalogue window did not open");
  env->form->showMaximized();
  env->form->TipVSSelected(env->fleet.largestType);
  QApplication::processEvents();
  env->reportRows = env->form->ReportRows();

  env->base = connectTo(dir + "/NALET.FDB");
  env->grid = std::make_unique<TAdvStringGrid>();
  env->grid->resize(env->form->MainGrid()->size());
  env->grid->show();
  QApplication::processEvents();
}

// The raw side of a grid fill: the statement walked, the cells the window
// shows set from the columns it reads, the grid fitted as the window fits it.
int rawFill(QSqlQuery& q, benchmark::State& state) {
  TAdvStringGrid& g = *g_env->grid;
  using korvel::yearsmonths::ToGridText;
  auto text = [&](int i) { return q.value(i).toString(); };
  auto years = [&](int i) { return q.isNull(i) ? QString() : ToGridText(q.value(i).toString()); };
  g.BeginUpdate();
  g.Clear();
  g.SetColCount(12);
  g.SetFixedRows(2);
  g.SetRowCount(2);
  g.SetRowHeights(1, 10);
  g.SetColWidths(0, 10);
  g.HideColumn(11);
  int rows = 0;
  while (q.next()) {
    const int r = g.AddRow();
    g.SetCells(11, r, text(0));
    g.SetCells(1, r, text(14));
    g.SetCells(2, r, text(2));
    g.SetCells(3, r, text(17));
    g.SetCells(4, r, text(6));
    g.SetCells(5, r, text(7));
    g.SetCells(6, r, years(8));
    g.SetCells(7, r, text(9));
    g.SetCells(8, r, years(10));
    g.SetCells(9, r, text(11));
    g.SetCells(10, r, years(12));
    ++rows;
  }
  bench::check(!q.lastError().isValid(), q, state);
  korvel::AutoSizeColumns(g, 1, 0, 10, 40, -1);
  g.AutoFitColumns(false);
  g.EndUpdate();
  QApplication::processEvents();
  return rows;
}

void BM_Window_ChooseType(benchmark::State& state) {
  for (auto _ : state) {
    g_env->form->TipVSSelected(g_env->fleet.largestType);
    QApplication::processEvents();
  }
  state.counters["rows"] = g_env->form->MainGrid()->RowCount() - 2;
}

void BM_Raw_ChooseType(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state) {
    QSqlQuery q(g_env->base->Database());
    q.setForwardOnly(true);
    bench::check(q.prepare(QString::fromLatin1(kChooseSql)), q, state);
    q.bindValue(0, g_env->fleet.largestType);
    q.bindValue(1, 0);
    bench::check(q.exec(), q, state);
    rows = rawFill(q, state);
  }
  state.counters["rows"] = rows;
}

QVariantList pushedLives() {
  const int k = ++g_env->round;
  return {6000 + k, QStringLiteral("20.00"),
          1000 + k, QVariant(),
          2000 + k, QStringLiteral("06.%1").arg(k % 12, 2, 10, QChar(u'0'))};
}

void BM_Window_Push(benchmark::State& state) {
  korvel::TLivesPush push(
      *g_env->base,
      {.table = "AGREGAT", .lives = {{12, 11}, {13, 12}, {43, 7}, {44, 8}, {14, 9}, {15, 10}}});
  int changed = 0;
  for (auto _ : state)
    changed = push.Push(g_env->fleet.crowdedType, g_env->fleet.crowdedIdName, pushedLives());
  state.counters["units"] = changed;
}

void BM_Raw_Push(benchmark::State& state) {
  int changed = 0;
  for (auto _ : state)
    if ((changed = bench::rawPush(*g_env->base, kPushSql, pushedLives(), g_env->fleet.crowdedType,
                                  g_env->fleet.crowdedIdName, state)) < 0)
      break;
  state.counters["units"] = changed;
}

void BM_Window_ReportRefill(benchmark::State& state) {
  for (auto _ : state)
    korvel::RefillReportRows(*g_env->reportConnection, "REPORT_KORAGREGAT",
                             g_env->form->ReportRows());
  state.counters["rows"] = double(g_env->reportRows.size());
}

void BM_Raw_ReportRefill(benchmark::State& state) {
  TADOConnection& c = *g_env->reportConnection;
  for (auto _ : state) {
    c.BeginTrans();
    {
      QSqlQuery del(c.Database());
      bench::check(del.exec("DELETE FROM REPORT_KORAGREGAT"), del, state);
      QSqlQuery q(c.Database());
      bench::check(q.prepare("INSERT INTO REPORT_KORAGREGAT (TIP_VS, PRINADLEGNOST, NAZVANIE, "
                             "CHERT_NOMER, KOL_VO, RESURS_DO_1_REM, SROK_DO_1_REM, RESURS_MEGREM, "
                             "SROK_MEGREM, RESURS_NAZN, SROK_NAZN, ZAGOLOVOK) VALUES "
                             "(?,?,?,?,?,?,?,?,?,?,?,?)"),
                   q, state);
      for (const QStringList& row : g_env->reportRows) {
        for (int i = 0; i < row.size(); ++i)
          q.bindValue(i, row[i]);
        bench::check(q.exec(), q, state);
      }
    }
    c.CommitTrans();
  }
  state.counters["rows"] = double(g_env->reportRows.size());
}

void BM_Window_Search(benchmark::State& state) {
  auto* search = g_env->form->findChild<TButtonedEdit*>("txtSearch");
  for (auto _ : state) {
    for (const QString& text : kKeystrokes) {
      search->setText(text);
      QApplication::processEvents();
    }
    state.PauseTiming();
    search->setText(QString());
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

void BM_Raw_Search(benchmark::State& state) {
  for (auto _ : state) {
    for (const QString& text : kKeystrokes) {
      QSqlQuery q(g_env->base->Database());
      q.setForwardOnly(true);
      bench::check(q.prepare(QString::fromLatin1(kSearchSql)), q, state);
      q.bindValue(0, g_env->fleet.largestType);
      q.bindValue(1, 0);
      q.bindValue(2, text);
      bench::check(q.exec(), q, state);
      rawFill(q, state);
    }
  }
}

KORVEL_BENCH(BM_Raw_ChooseType, 5);
KORVEL_BENCH(BM_Window_ChooseType, 5);
KORVEL_BENCH(BM_Raw_Push, 5);
KORVEL_BENCH(BM_Window_Push, 5);
KORVEL_BENCH(BM_Raw_ReportRefill, 5);
KORVEL_BENCH(BM_Window_ReportRefill, 5);
KORVEL_BENCH(BM_Raw_Search, 5);
KORVEL_BENCH(BM_Window_Search, 5);

} // namespace

int main(int argc, char** argv) {
  return bench::runInterleaved(argc, argv, prepare, [](const bench::BestTimeReporter& reporter) {
    std::printf("\nbest repetitions, %s with %d airframe entries:\n",
                qPrintable(g_env->fleet.largestType), int(g_env->reportRows.size()));
    printRatio(reporter, "choose type", "ChooseType", 1.3);
    printRatio(reporter, "push", "Push", 1.5);
    printRatio(reporter, "report", "ReportRefill", 1.5);
    printRatio(reporter, "search (3 keys)", "Search", 1.3);
  });
}
