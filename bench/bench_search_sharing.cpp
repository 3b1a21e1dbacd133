// The search across the unit catalogues and the sharing of an engine unit's
// edit at fleet scale (bench/fleet: 40 types, 100,000 catalogue entries,
// 20,000 APU unit entries), each against the floor under it, in one run:
//   search: one search of a text that about 2% of the units hold (both
//     statements and the grid filled and sized) versus the same two
//     statements walked raw through QtSql with the same cells set into a
//     grid of the same size and fitted the same way;
//   typing: a ten-letter text typed into the search letter by letter at a
//     typist's pace, the time each keystroke takes and the time from the
//     last letter to its hits, against the same search raw; and typed a
//     letter at a time with a rest after each (every letter searched), the
//     time from each letter's search to its hits;
//   sharing: an engine unit's edit saved as the window saves it (the row,
//     the types whose engine is of its model, its copies there overwritten)
//     in one transaction versus the same statements raw in one transaction.
// Each benchmark is repeated (interleaved) and the best repetition counts.

#include "catalogue.h"
#include "fleet.h"

#include "common/entrycopies.h"
#include "entry/exports.h"
#include "units/searchkoragr.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "db/transactionguard.h"
#include "ui/application.h"
#include "ui/controls/advstringgrid.h"
#include "ui/mainform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The window's statements: the columns a hit shows, of the visible types.
QString searchSql(const char* table, const char* shown) {
  return QStringLiteral("SELECT ") + QLatin1String(shown) + " FROM " + QLatin1String(table) +
         " a JOIN (SELECT DISTINCT TIP_VS FROM TIPOVYE_DANNYE_VS WHERE NOT UPPER(TIP_VS) LIKE "
         "UPPER('%Hide%')) t ON t.TIP_VS = a.TIP_VS WHERE (UPPER(a.NAZVANIE) CONTAINING "
         "UPPER(?)) ORDER BY a.NAZVANIE, a.CHERT_NOMER, a.SYSTEMA, a.TIP_VS, a.ID;";
}
const char* const kTypesSql =
    "Select Distinct m.TIP_VS From KORDVIG m Where m.TIP_VS <> ? And Not Upper(m.TIP_VS) Like "
    "Upper('%Hide%') And m.NAZVANIE_DVIGATELIA In (Select o.NAZVANIE_DVIGATELIA From KORDVIG o "
    "Where o.TIP_VS = ?)";
// Candidates for the search of about 2% of the units; the closest is used.
// The window searches for the trimmed text, so none starts or ends with a
// blank (the names end in an adjective, a blank and a number).
const QStringList kCandidates = {"й 12", "й 39", "й 7", "ный 39", "ий 4", "Реле", "Кран"};
// What the typing benchmark types, letter by letter, and the time between
// two letters of a typist (shorter than the window's pause).
const QString kTyped = QStringLiteral("Гидроцилин");
constexpr int kKeyGapMs = 150;

struct Env {
  QTemporaryDir home{QDir::tempPath() + "/korvel-bench-XXXXXX"};
  fleet::Result fleet;
  std::unique_ptr<TApplication> app;
  std::unique_ptr<TMainForm> main;
  korvel::TfrmSearchKorAgr* form = nullptr;
  QLineEdit* search = nullptr;
  std::unique_ptr<TADOConnection> base;
  std::unique_ptr<TAdvStringGrid> grid;
  QString text; // the search of about 2%
  int hits = 0;
  int units = 0;
  // The edited engine unit.
  QString type;
  int entryId = 0;
  int copies = 0;
  int round = 0;
  QTimer* pause = nullptr;                         // the window's typing pause
  std::vector<double> keystrokes;                  // milliseconds, every typed letter
  std::vector<double> resultsAfterTyping;          // milliseconds, last letter to hits
  std::vector<std::pair<int, double>> slowLetters; // letters typed, milliseconds to hits
};
Env* g_env = nullptr;

int scalar(const QString& sql, const QVariantList& values = {}) {
  TADODataSet ds;
  ds.SetConnection(g_env->base.get());
  ds.Open(sql, values);
  return ds.IsEmpty() || ds.Fields(0).IsNull() ? 0 : ds.Fields(0).AsInteger();
}

int hitsOf(const QString& text) {
  return scalar("Select Count(*) From KORAGREGAT Where TIP_VS In (Select TIP_VS From "
                "TIPOVYE_DANNYE_VS Where Not Upper(TIP_VS) Like '%HIDE%') And Upper(NAZVANIE) "
                "Containing Upper(?)",
                {text}) +
         scalar("Select Count(*) From KOR_AGR_VSU Where TIP_VS In (Select TIP_VS From "
                "TIPOVYE_DANNYE_VS Where Not Upper(TIP_VS) Like '%HIDE%') And Upper(NAZVANIE) "
                "Containing Upper(?)",
                {text});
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
  std::printf("fleet: %d types, %d entries, %d APU unit entries, made in %.1f s\n",
              env->fleet.types, env->fleet.entries, env->fleet.apuEntries,
              double(timer.elapsed()) / 1000.0);
  bench::useDatabases(dir);
  env->base = std::make_unique<TADOConnection>();
  env->base->SetConnectionString(fleet::ConnectionString(dir + "/NALET.FDB"));
  env->base->SetConnected(true);

  env->units =
      scalar("Select Count(*) From KORAGREGAT") + scalar("Select Count(*) From KOR_AGR_VSU");
  double best = std::numeric_limits<double>::infinity();
  for (const QString& candidate : kCandidates) {
    const int hits = hitsOf(candidate);
    const double off = std::abs(double(hits) / env->units - 0.02);
    if (off < best) {
      best = off;
      env->text = candidate;
      env->hits = hits;
    }
  }

  // The engine unit of the largest type, whose copies the edit overwrites.
  env->type = env->fleet.largestType;
  env->entryId = scalar("Select ID From KORAGREGAT Where TIP_VS = ? And CHERT_NOMER = ? And "
                        "PRINADLEGNOST = 1",
                        {env->type, env->fleet.sharedUnitDrawing});
  env->copies = scalar("Select Count(*) From KORAGREGAT Where CHERT_NOMER = ? And PRINADLEGNOST "
                       "= 1 And TIP_VS <> ? And Not Upper(TIP_VS) Like '%HIDE%'",
                       {env->fleet.sharedUnitDrawing, env->type});
  if (env->entryId == 0)
    throw std::runtime_error("the fleet has no shared engine unit");

  bench::startHost(home, env->app, env->main);
  _LoadSearchKorAgr(env->app.get());
  env->form = _frmSearchKorAgr;
  if (!env->form)
    throw std::runtime_error("the search window did not open");
  env->form->showMaximized();
  env->search = env->form->findChild<QLineEdit*>("txtSearch");
  env->pause = env->form->findChild<QTimer*>("tmrSearch");
  if (!env->search || !env->pause)
    throw std::runtime_error("the search window has no edit or pause");
  QApplication::processEvents();

  env->grid = std::make_unique<TAdvStringGrid>();
  env->grid->resize(env->form->MainGrid()->size());
  env->grid->show();
  QApplication::processEvents();
}

// The raw side of one search: both statements walked, the five cells of
// each hit set, the grid fitted as the window fits it.
int rawSearch(const QString& text, benchmark::State& state) {
  TAdvStringGrid& g = *g_env->grid;
  g.BeginUpdate();
  g.Clear();
  g.SetColCount(7);
  g.SetFixedRows(2);
  g.SetRowCount(2);
  g.SetRowHeights(1, 10);
  g.SetColWidths(0, 10);
  g.HideColumn(6);
  int rows = 0;
  struct Part {
    const char* table;
    const char* shown;
    int name, drawing, system, type; // positions
    bool airframe;
  };
  for (const Part& part :
       {Part{"KORAGREGAT", "a.TIP_VS, a.CHERT_NOMER, a.PRINADLEGNOST, a.NAZVANIE, a.SYSTEMA", 3, 1,
             4, 0, true},
        Part{"KOR_AGR_VSU", "a.TIP_VS, a.NAZVANIE, a.CHERT_NOMER, a.SYSTEMA", 1, 2, 3, 0, false}}) {
    QSqlQuery q(g_env->base->Database());
    q.setForwardOnly(true);
    bench::check(q.prepare(searchSql(part.table, part.shown)), q, state);
    q.bindValue(0, text);
    bench::check(q.exec(), q, state);
    while (q.next()) {
      const int r = g.AddRow();
      g.SetCells(1, r, q.value(part.name).toString());
      g.SetCells(2, r, q.value(part.drawing).toString());
      g.SetCells(3, r, q.value(part.system).toString());
      g.SetCells(4, r, q.value(part.type).toString());
      const int belonging = part.airframe ? q.value(2).toInt() : 2;
      g.SetCells(5, r,
                 belonging == 0 ? QStringLiteral("Агрегаты системы «Планер»")
                 : belonging == 1 ? QStringLiteral("Агрегаты системы «Двигатель»")
                                  : QStringLiteral("Агрегаты системы «ВСУ»"));
      ++rows;
    }
  }
  korvel::AutoSizeColumns(g, 1, 0, 10, 40, -1);
  g.AutoFitColumns(false);
  g.EndUpdate();
  QApplication::processEvents();
  return rows;
}

void BM_Window_Search(benchmark::State& state) {
  int flip = 0;
  for (auto _ : state) {
    // A blank more or less: the text changes, the search is the same;
    // Enter runs it without the typing pause.
    g_env->search->setText(g_env->text + ((++flip % 2) ? " " : ""));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(g_env->search, &enter);
    QApplication::processEvents();
  }
  state.counters["hits"] = g_env->form->MainGrid()->RowCount() - 2;
}

void BM_Raw_Search(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state)
    rows = rawSearch(g_env->text, state);
  state.counters["hits"] = rows;
}

// Waits, serving events as the event loop would, until the window has run
// the search of what was typed.
void waitForSearch() {
  while (g_env->pause->isActive())
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QApplication::processEvents();
}

// Serves events for a while, as between two keystrokes.
void idle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// One keystroke: the letter put into the edit and its events served; what
// the user waits for before the next letter shows.
double keystroke(const QString& text) {
  QElapsedTimer key;
  key.start();
  g_env->search->setText(text);
  QApplication::processEvents();
  return double(key.nsecsElapsed()) / 1e6;
}

void emptySearch() {
  g_env->search->setText(QString());
  QApplication::processEvents();
}

// The text typed at a typist's pace: every keystroke timed, and the time
// from the last letter until its hits show (the pause included).
void BM_Window_Typing(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 1; i <= kTyped.size(); ++i) {
      g_env->keystrokes.push_back(keystroke(kTyped.left(i)));
      if (i < kTyped.size()) {
        state.PauseTiming();
        idle(kKeyGapMs);
        state.ResumeTiming();
      }
    }
    QElapsedTimer hits;
    hits.start();
    waitForSearch();
    g_env->resultsAfterTyping.push_back(double(hits.nsecsElapsed()) / 1e6);
    state.PauseTiming();
    emptySearch();
    state.ResumeTiming();
  }
}

// A slow typist, who rests after every letter: each letter is searched;
// the time from the letter to its hits, less the pause.
void BM_Window_SlowTyping(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 1; i <= kTyped.size(); ++i) {
      QElapsedTimer hits;
      hits.start();
      keystroke(kTyped.left(i));
      waitForSearch();
      g_env->slowLetters.push_back(
          {i, double(hits.nsecsElapsed()) / 1e6 - korvel::TfrmSearchKorAgr::kTypingPauseMs});
    }
    state.PauseTiming();
    emptySearch();
    state.ResumeTiming();
  }
}

// The floor under the hits after typing: the typed text searched once, raw.
void BM_Raw_TypedText(benchmark::State& state) {
  for (auto _ : state)
    rawSearch(kTyped, state);
}

// The values an edit changes: the assigned hours, another each time.
int nextHours() {
  return 6000 + (++g_env->round % 500);
}

void BM_Window_Sharing(benchmark::State& state) {
  TADOConnection& c = *g_env->base;
  korvel::TEntryCopies copies(c, {.table = "KORAGREGAT",
                                  .typePosition = 1,
                                  .idNamePosition = 20,
                                  .sameColumns = {"CHERT_NOMER", "NAZVANIE", "PRINADLEGNOST"}});
  TADODataSet entry;
  entry.SetConnection(&c);
  entry.SetLockType(ltBatchOptimistic);
  entry.Open("Select * From KORAGREGAT Where ID = ?", {g_env->entryId});
  int changed = 0;
  for (auto _ : state) {
    korvel::db::TransactionGuard transaction(c);
    const QVariantList before = copies.SameUnit(entry);
    entry.Edit();
    entry.Fields(11).SetAsInteger(nextHours());
    entry.Post();
    entry.UpdateBatch();
    const QStringList types =
        copies.TypesSharingModel(g_env->type, "KORDVIG", "NAZVANIE_DVIGATELIA");
    changed = copies.OverwriteCopies(entry, before, types);
    transaction.commit();
  }
  state.counters["copies"] = changed;
}

void BM_Raw_Sharing(benchmark::State& state) {
  TADOConnection& c = *g_env->base;
  QStringList columns;
  {
    QSqlQuery names(c.Database());
    bench::check(names.exec("Select Trim(RDB$FIELD_NAME) From RDB$RELATION_FIELDS Where "
                            "RDB$RELATION_NAME = 'KORAGREGAT' Order By RDB$FIELD_POSITION"),
                 names, state);
    while (names.next())
      columns << names.value(0).toString();
  }
  int changed = 0;
  for (auto _ : state) {
    c.BeginTrans();
    {
      QSqlQuery row(c.Database());
      bench::check(row.prepare("UPDATE KORAGREGAT SET RESURS_NAZN = ? WHERE ID = ?"), row, state);
      row.bindValue(0, nextHours());
      row.bindValue(1, g_env->entryId);
      bench::check(row.exec(), row, state);

      QSqlQuery entry(c.Database());
      entry.setForwardOnly(true);
      bench::check(entry.prepare("Select * From KORAGREGAT Where ID = ?"), entry, state);
      entry.bindValue(0, g_env->entryId);
      bench::check(entry.exec() && entry.next(), entry, state);

      QSqlQuery types(c.Database());
      types.setForwardOnly(true);
      bench::check(types.prepare(QString::fromLatin1(kTypesSql)), types, state);
      types.bindValue(0, g_env->type);
      types.bindValue(1, g_env->type);
      bench::check(types.exec(), types, state);
      QStringList sharing;
      while (types.next())
        sharing << types.value(0).toString();

      QStringList sets;
      QVariantList values;
      for (int i = 2; i < columns.size(); ++i) {
        if (i == 20)
          continue;
        sets << "\"" + columns[i] + "\" = ?";
        values << entry.value(i);
      }
      QStringList marks;
      for (const QString& type : sharing) {
        marks << "?";
        values << type;
      }
      values << entry.value(2) << entry.value(14) << entry.value(3);
      QSqlQuery update(c.Database());
      bench::check(update.prepare("UPDATE KORAGREGAT SET " + sets.join(", ") +
                                  " WHERE TIP_VS IN (" + marks.join(", ") +
                                  ") AND CHERT_NOMER = ? AND NAZVANIE = ? AND PRINADLEGNOST = ?"),
                   update, state);
      for (int i = 0; i < values.size(); ++i)
        update.bindValue(i, values[i]);
      bench::check(update.exec(), update, state);
      changed = update.numRowsAffected();
    }
    c.CommitTrans();
  }
  state.counters["copies"] = changed;
}

KORVEL_BENCH(BM_Raw_Search, 5);
KORVEL_BENCH(BM_Window_Search, 5);
KORVEL_BENCH(BM_Raw_TypedText, 1);
KORVEL_BENCH(BM_Window_Typing, 1);
KORVEL_BENCH(BM_Window_SlowTyping, 1);
KORVEL_BENCH(BM_Raw_Sharing, 20);
KORVEL_BENCH(BM_Window_Sharing, 20);

// The typing has no ratio of its own: what the user waits for is printed.
double median(std::vector<double> v) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void printTyping(const bench::BestTimeReporter& r) {
  std::vector<double> keys = g_env->keystrokes;
  if (keys.empty())
    return;
  std::sort(keys.begin(), keys.end());
  double sum = 0;
  for (double k : keys)
    sum += k;
  std::printf("typing \"%s\" (%d ms between letters): per keystroke mean %.2f ms, median %.2f "
              "ms, slowest %.2f ms (%zu keystrokes)\n",
              qPrintable(kTyped), kKeyGapMs, sum / double(keys.size()), keys[keys.size() / 2],
              keys.back(), keys.size());
  const double raw = r.Of("BM_Raw_TypedText").real;
  const double after = median(g_env->resultsAfterTyping);
  std::printf("hits after the last letter: median %.1f ms (a pause of %d ms, then the search: "
              "%.1f ms; the same search raw %.1f ms)\n",
              after, korvel::TfrmSearchKorAgr::kTypingPauseMs,
              after - korvel::TfrmSearchKorAgr::kTypingPauseMs, raw);
  std::printf("a letter at a time, each searched (median ms from the letter to its hits, less "
              "the pause):");
  for (int i = 1; i <= kTyped.size(); ++i) {
    std::vector<double> times;
    for (const auto& [letters, ms] : g_env->slowLetters)
      if (letters == i)
        times.push_back(ms);
    std::printf(" %s %.0f", qPrintable(kTyped.left(i)), median(times));
  }
  std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
  return bench::runInterleaved(argc, argv, prepare, [](const bench::BestTimeReporter& reporter) {
    std::printf("\nbest repetitions; search \"%s\": %d hits of %d units (%.1f%%); the edit shared "
                "with %d types:\n",
                qPrintable(g_env->text), g_env->hits, g_env->units,
                100.0 * g_env->hits / std::max(1, g_env->units), g_env->copies);
    bench::printRatio(reporter, "search", "Search", 1.3);
    printTyping(reporter);
    bench::printRatio(reporter, "sharing an edit", "Sharing", 1.5);
  });
}
