// The repair-plant dictionary on 100,000 rows, used as a user uses it, against
// the floor under each step: the statements that step needs, run raw through
// QtSql on a connection of the benchmark's own.
//   open:    the window opened through its export (connect, read, fill the
//            grid, show) | the SELECT walked raw;
//   save:    Edit, a changed name, OK (check, write, re-read, refill,
//            reselect) | the one-row duplicate check, the UPDATE and the
//            SELECT walked raw;
//   refresh: the window's refresh | the SELECT walked raw;
//   sort:    a click on the name title | the SELECT ordered by name walked raw;
//   cursor:  20 presses of the down key at the end of the grid | the same 20
//            from row 3, in turn in one window, also on 300,000 rows.
// Times are processor time of the whole process (the embedded engine works
// inside it), best of the repetitions, which run interleaved. Memory is the
// resident size: what the open window holds, and the peak of each step over
// the open window, measured once before the timings. The rows are generated
// into databases made by db/create-databases.sh, with the schema's indexes.

#include "catalogue.h"

#include "db/adoconnection.h"
#include "dictionaries/korarz.h"
#include "entry/exports.h"
#include "errors.h"
#include "ini/inifile.h"
#include "shell/foreground.h"
#include "ui/application.h"
#include "ui/controls/advstringgrid.h"
#include "ui/exceptionguard.h"
#include "ui/mainform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kLargeRows = 300000;
constexpr int kMoves = 20;
const char* const kSelect = "Select * From RASPOLOGENIA_ARZ Order By ID_MESTO;";
const char* const kSelectByName = "Select * From RASPOLOGENIA_ARZ Order By MESTO;";
const char* const kDuplicateCheck =
    "Select First 1 ID From RASPOLOGENIA_ARZ "
    "Where Replace(MESTO, ' ', '') = ? And Upper(MESTO) <> Upper(?)";

// ---- the environment: a home folder, the databases, a host ----

struct Environment {
  QTemporaryDir home{QDir::tempPath() + "/korvel-bench-XXXXXX"};
  QString settingsDir;
  QString base;      // NALET.FDB with kRows plants
  QString largeBase; // a copy with kLargeRows plants
  std::unique_ptr<TApplication> app;
  std::unique_ptr<TMainForm> mainForm;
  std::unique_ptr<TADOConnection> raw; // the benchmark's own connection to base
  QStringList failures;
};
Environment* g_env = nullptr;

// Documents, desktop and settings inside a temporary home, before Qt starts.
void makeHome(Environment& env) {
  if (!env.home.isValid())
    throw std::runtime_error("cannot create a temporary home folder");
  const QString home = env.home.path();
  bench::makeHome(home);
  env.settingsDir = home + "/Documents/ZIM";
}

QString plantName(int id) {
  static const QStringList cities = {"Москва",       "Новосибирск", "Казань",   "Ростов-на-Дону",
                                     "Старая Русса", "Калининград", "Улан-Удэ", "Хабаровск",
                                     "Самара",       "Пермь",       "Омск",     "Иркутск"};
  // Numbered to one width, so that rows at the top and at the end of the
  // grid take the same work to paint.
  return QStringLiteral("Авиаремонтный завод № %1, г. %2")
      .arg(id, 6, 10, QLatin1Char('0'))
      .arg(cities[id % cities.size()]);
}

// Appends plants first..last (ID = order number), one prepared INSERT in one
// transaction.
void addPlants(TADOConnection& conn, int first, int last) {
  conn.BeginTrans();
  {
    QSqlQuery q(conn.Database());
    if (!q.prepare("Insert Into RASPOLOGENIA_ARZ (ID, MESTO, ID_MESTO, SKRYT) Values (?, ?, ?, ?)"))
      throw std::runtime_error(q.lastError().text().toStdString());
    for (int id = first; id <= last; ++id) {
      q.bindValue(0, id);
      q.bindValue(1, plantName(id));
      q.bindValue(2, id);
      q.bindValue(3, id % 17 == 0 ? 1 : 0);
      if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    }
  }
  conn.CommitTrans();
  conn.Execute(QStringLiteral("Set Generator GEN_RASPOLOGENIA_ARZ_ID To %1").arg(last));
}

QString connectionString(const QString& path) {
  return "User ID=SYSDBA;Location=" + path + ";ctype=WIN1251;auto_commit=True";
}

void buildDatabases(Environment& env) {
  QElapsedTimer timer;
  timer.start();
  QProcess script;
  script.start("bash",
               {QStringLiteral(KORVEL_SOURCE_DIR) + "/db/create-databases.sh", env.settingsDir});
  if (!script.waitForFinished(300000) || script.exitCode() != 0)
    throw std::runtime_error("cannot create the databases: " +
                             script.readAllStandardError().toStdString());
  env.base = env.settingsDir + "/NALET.FDB";
  env.largeBase = env.settingsDir + "/NALET300.FDB";
  {
    TADOConnection conn;
    conn.SetConnectionString(connectionString(env.base));
    conn.Open();
    addPlants(conn, 1, kRows);
  }
  QFile::copy(env.base, env.largeBase);
  {
    TADOConnection conn;
    conn.SetConnectionString(connectionString(env.largeBase));
    conn.Open();
    addPlants(conn, kRows + 1, kLargeRows);
  }
  TIniFile settings(env.settingsDir + "/ZimValues.ini");
  settings.WriteBool("REPORT", "CONNECTED", true);
  settings.WriteString("REPORT", "CONNECTION_STRING", env.settingsDir + "/REPORT.FDB");
  env.raw = std::make_unique<TADOConnection>();
  env.raw->SetConnectionString(connectionString(env.base));
  env.raw->Open();
  std::printf("generated %d and %d repair plants in %.1f s\n", kRows, kLargeRows,
              double(timer.elapsed()) / 1000.0);
}

void makeHost(Environment& env) {
  QApplication::setQuitOnLastWindowClosed(false);
  env.app = std::make_unique<TApplication>();
  TApplication::SetCurrent(env.app.get());
  env.app->SetExeName(env.home.path() + "/bin/korvel-host");
  env.app->SetMessageBoxHandler([&env](const TMessageBoxRequest& request) {
    env.failures << "box: " + request.Text;
    return IDOK;
  });
  env.app->SetExceptionHandler(
      [&env](std::exception_ptr error) { env.failures << ExceptionMessage(error); });
  env.mainForm = std::make_unique<TMainForm>();
  env.mainForm->setWindowTitle("Host");
  env.mainForm->resize(1000, 800);
  env.app->SetMainForm(env.mainForm.get());
  env.mainForm->show();
  Shell::SetForegroundTitleProvider([] { return QStringLiteral("Host"); });
}

// ---- the window ----

void settle() {
  QApplication::processEvents();
}

// The repair-plant window opened through its export on one of the databases.
class Window {
public:
  explicit Window(const QString& database) {
    TIniFile(g_env->settingsDir + "/ZimValues.ini")
        .WriteString("BASE", "CONNECTION_STRING", database);
    TIniFile(g_env->settingsDir + "/ZimValues.ini").WriteBool("BASE", "CONNECTED", true);
    _LoadKorARZ(g_env->app.get());
    settle();
    form_ = _frmKorARZ;
    if (!form_)
      throw std::runtime_error("the window did not open");
    grid_ = form_->findChild<TAdvStringGrid*>("GridMesto");
  }
  ~Window() {
    if (_frmKorARZ == form_)
      form_->Close();
    settle();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  TAdvStringGrid& grid() const { return *grid_; }

  // Edit, a new name, OK.
  void save(const QString& name) {
    click("cmdEdit");
    form_->findChild<QLineEdit*>("txtMesto")->setText(name);
    click("cmdOK");
    settle();
  }
  void refresh() {
    form_->RefreshForm();
    settle();
  }
  // A click on the title of the name column.
  void sortByName() {
    QHeaderView* titles = grid_->horizontalHeader();
    const QPointF at(titles->sectionViewportPosition(0) + 20, titles->height() / 2);
    const QPointF global = titles->viewport()->mapToGlobal(at);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, global, Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
      QApplication::sendEvent(titles->viewport(), &event);
    }
    settle();
  }
  // Makes row current and shows it at the top of the view.
  void select(int row) {
    grid_->SelectCell(1, row);
    grid_->Select();
    grid_->scrollTo(grid_->gridModel()->indexOf(1, row), QAbstractItemView::PositionAtTop);
    settle();
  }
  void moveDown() {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, Qt::Key_Down, {});
      QApplication::sendEvent(grid_, &event);
    }
    settle();
  }

private:
  void click(const char* name) {
    QPushButton* button = form_->findChild<QPushButton*>(name);
    if (!button || !button->isEnabled())
      throw std::runtime_error(std::string("cannot press ") + name);
    button->click();
  }

  korvel::TfrmKorARZ* form_ = nullptr;
  TAdvStringGrid* grid_ = nullptr;
};

bool failed(benchmark::State& state) {
  if (g_env->failures.isEmpty())
    return false;
  state.SkipWithError(g_env->failures.join(" | ").toUtf8().constData());
  g_env->failures.clear();
  return true;
}

// ---- raw statements ----

int walk(const QString& sql) {
  QSqlQuery q(g_env->raw->Database());
  q.setForwardOnly(true);
  if (!q.exec(sql))
    throw std::runtime_error(q.lastError().text().toStdString());
  const int n = q.record().count();
  int rows = 0;
  while (q.next()) {
    for (int i = 0; i < n; ++i) {
      QVariant v = q.value(i);
      benchmark::DoNotOptimize(v);
    }
    ++rows;
  }
  return rows;
}

int g_round = 0; // every save writes a name not written before

void BM_RawSelect(benchmark::State& state) {
  for (auto _ : state)
    if (walk(kSelect) != kRows)
      state.SkipWithError("wrong row count");
}

void BM_RawSelectByName(benchmark::State& state) {
  for (auto _ : state)
    if (walk(kSelectByName) != kRows)
      state.SkipWithError("wrong row count");
}

// What a save needs of the database: the duplicate check (at most one row),
// the change in its transaction, and the rows read again.
void BM_RawSave(benchmark::State& state) {
  const int id = kRows - 20;
  const QString stored = plantName(id);
  for (auto _ : state) {
    const QString name = stored + QStringLiteral(" ред. %1").arg(++g_round);
    QString compact = name;
    compact.remove(' ');
    QSqlQuery check(g_env->raw->Database());
    check.setForwardOnly(true);
    check.prepare(kDuplicateCheck);
    check.addBindValue(compact);
    check.addBindValue(stored);
    if (!check.exec() || check.next()) {
      state.SkipWithError("duplicate check failed");
      break;
    }
    g_env->raw->BeginTrans();
    {
      QSqlQuery update(g_env->raw->Database());
      update.prepare("Update RASPOLOGENIA_ARZ Set MESTO = ? Where ID = ?");
      update.addBindValue(name);
      update.addBindValue(id);
      if (!update.exec())
        state.SkipWithError(update.lastError().text().toUtf8().constData());
    }
    g_env->raw->CommitTrans();
    walk(kSelect);
  }
}

// ---- the window's steps ----

void BM_WindowOpen(benchmark::State& state) {
  for (auto _ : state) {
    auto window = std::make_unique<Window>(g_env->base);
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
    if (failed(state))
      break;
  }
}

void BM_WindowSave(benchmark::State& state) {
  Window window(g_env->base);
  const int row = window.grid().RowCount() - 10;
  window.select(row);
  const QString stored = window.grid().Cells(1, row);
  for (auto _ : state) {
    window.save(stored + QStringLiteral(" ред. %1").arg(++g_round));
    if (failed(state))
      break;
  }
}

void BM_WindowRefresh(benchmark::State& state) {
  Window window(g_env->base);
  for (auto _ : state) {
    window.refresh();
    if (failed(state))
      break;
  }
}

void BM_WindowSortByName(benchmark::State& state) {
  Window window(g_env->base);
  for (auto _ : state) {
    window.sortByName();
    if (failed(state))
      break;
  }
}

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Processor time of kMoves presses of the down key near the top of the grid
// (from row 3) and at its end, summed over every iteration.
struct CursorCost {
  double top = 0;
  double end = 0;
  int runs = 0;
};
std::map<std::string, CursorCost> g_cursor;

// Each iteration moves at the top and at the end in turn, so that a change
// in the machine's load falls on both alike; the benchmark's own time is
// that of both.
void cursorMoves(benchmark::State& state, const QString& database, const std::string& name) {
  Window window(database);
  CursorCost& cost = g_cursor[name];
  const int rows = window.grid().RowCount();
  for (auto _ : state) {
    for (const int start : {3, rows - kMoves - 1}) {
      state.PauseTiming();
      window.select(start);
      state.ResumeTiming();
      const double before = processCpuMs();
      for (int i = 0; i < kMoves; ++i)
        window.moveDown();
      (start == 3 ? cost.top : cost.end) += processCpuMs() - before;
      if (window.grid().Row() != start + kMoves)
        state.SkipWithError("the cursor did not move");
    }
    ++cost.runs;
    if (failed(state))
      break;
  }
}

void BM_Cursor(benchmark::State& state) {
  cursorMoves(state, g_env->base, "100,000");
}
void BM_CursorLarge(benchmark::State& state) {
  cursorMoves(state, g_env->largeBase, "300,000");
}

#define STEP(fn, iterations)                                                                       \
  BENCHMARK(fn)                                                                                    \
      ->Unit(benchmark::kMillisecond)                                                              \
      ->Iterations(iterations)                                                                     \
      ->Repetitions(7)                                                                             \
      ->MeasureProcessCPUTime()
STEP(BM_RawSelect, 3);
STEP(BM_RawSelectByName, 3);
STEP(BM_RawSave, 3);
STEP(BM_WindowOpen, 2);
STEP(BM_WindowSave, 3);
STEP(BM_WindowRefresh, 3);
STEP(BM_WindowSortByName, 4);
STEP(BM_Cursor, 10);
STEP(BM_CursorLarge, 10);

// ---- memory ----

long statusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0)
      return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
  return 0;
}

// The resident size now, with the heap's free pages given back first.
long residentKb() {
  malloc_trim(0);
  return statusKb("VmRSS");
}

// The peak resident size while step runs, over the resident size before it.
template <class Fn> long peakGrowthKb(Fn step) {
  const long before = residentKb();
  std::ofstream("/proc/self/clear_refs") << "5"; // restarts the peak
  step();
  return statusKb("VmHWM") - before;
}

struct Memory {
  long rawKb = 0;                                          // the SELECT walked raw, peak growth
  long windowKb = 0;                                       // what the open window holds
  long refreshKb = 0, saveKb = 0, sortKb = 0, movesKb = 0; // peak growth of each step
};
Memory g_memory;

void measureMemory() {
  walk(kSelect); // the engine's caches as warm as for the timings
  g_memory.rawKb = peakGrowthKb([] { walk(kSelect); });
  const long base = residentKb();
  Window window(g_env->base);
  g_memory.windowKb = residentKb() - base;
  g_memory.refreshKb = peakGrowthKb([&] { window.refresh(); });
  const int row = window.grid().RowCount() - 10;
  window.select(row);
  const QString stored = window.grid().Cells(1, row);
  g_memory.saveKb = peakGrowthKb([&] { window.save(stored + " ред. 0"); });
  g_memory.sortKb = peakGrowthKb([&] { window.sortByName(); });
  g_memory.movesKb = peakGrowthKb([&] {
    window.select(window.grid().RowCount() - kMoves - 1);
    for (int i = 0; i < kMoves; ++i)
      window.moveDown();
  });
  if (!g_env->failures.isEmpty())
    throw std::runtime_error(g_env->failures.join(" | ").toStdString());
}

void report(const bench::RatioReporter& r) {
  const auto line = [&](const char* what, const char* step, const char* floor, double goal) {
    const double a = r.BestCpuTime(step);
    const double b = r.BestCpuTime(floor);
    std::printf("%-28s %9.1f ms  %-22s %9.1f ms  ratio %6.2f", what, a, floor, b,
                b > 0 ? a / b : 0.0);
    if (goal > 0)
      std::printf("  goal <= %.2f %s", goal, b > 0 && a / b <= goal ? "met" : "NOT MET");
    std::printf("\n");
  };
  std::printf("\nbest processor time, %d rows (cursor: %d moves)\n", kRows, kMoves);
  line("open", "BM_WindowOpen", "BM_RawSelect", 0);
  line("save one edit", "BM_WindowSave", "BM_RawSave", 1.5);
  line("refresh", "BM_WindowRefresh", "BM_RawSelect", 0);
  line("sort by a title click", "BM_WindowSortByName", "BM_RawSelectByName", 0);
  for (const auto& [rows, cost] : g_cursor) {
    if (cost.runs == 0 || cost.top <= 0)
      continue;
    std::printf("%d moves on %s rows: %6.2f ms at row 3, %6.2f ms at the end, ratio %.2f", kMoves,
                rows.c_str(), cost.top / cost.runs, cost.end / cost.runs, cost.end / cost.top);
    // Runs of this measure differ by a few per cent; more than that is cost.
    if (rows == "300,000")
      std::printf("  goal: no more at the end (within 5%%) %s",
                  cost.end <= cost.top * 1.05 ? "met" : "NOT MET");
    std::printf("\n");
  }

  const double window = double(g_memory.windowKb) / 1024.0;
  const auto peak = [&](const char* what, long growthKb, double goal) {
    const double total = window + double(growthKb) / 1024.0;
    std::printf("%-28s peak %7.1f MB  ratio to the open window %5.2f", what, total,
                window > 0 ? total / window : 0.0);
    if (goal > 0)
      std::printf("  goal <= %.2f %s", goal, total / window <= goal ? "met" : "NOT MET");
    std::printf("\n");
  };
  std::printf("\nresident memory of the window (process %.1f MB at the end)\n",
              double(statusKb("VmRSS")) / 1024.0);
  std::printf("%-28s      %7.1f MB\n", "open window", window);
  std::printf("%-28s peak %7.1f MB over the process before it (the engine's own)\n",
              "the SELECT walked raw", double(g_memory.rawKb) / 1024.0);
  peak("refresh", g_memory.refreshKb, 1.3);
  peak("save one edit", g_memory.saveKb, 0);
  peak("sort by a title click", g_memory.sortKb, 0);
  peak("cursor at the end", g_memory.movesKb, 0);
  std::fflush(stdout);
}

// Qt's objects go before the application object does.
void closeHost(Environment& env) {
  env.mainForm.reset();
  env.app.reset();
  env.raw.reset();
}

} // namespace

int main(int argc, char** argv) {
  Environment env;
  g_env = &env;
  makeHome(env);
  // Repetitions run interleaved, so that a burst of load elsewhere does not
  // fall on one side of a ratio only.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = int(args.size());
  return bench::runWithRatios(
      count, args.data(),
      [&] {
        try {
          buildDatabases(env);
          makeHost(env);
          measureMemory();
        } catch (const std::exception& e) {
          std::fprintf(stderr, "%s\n", e.what());
          closeHost(env);
          std::exit(1);
        }
      },
      [&](const bench::RatioReporter& r) {
        report(r);
        closeHost(env);
      });
}
