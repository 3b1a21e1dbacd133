#pragma once
// What the grid benchmarks share: believable unit-catalogue rows (names,
// drawing numbers, systems, lives, a hidden key), the titles of their
// columns, the grid filled as a window fills it, and a reporter that keeps
// each benchmark's time so the program can print ratios.

#include "common/func.h"
#include "db/adoconnection.h"
#include "ini/inifile.h"
#include "ui/application.h"
#include "ui/controls/advstringgrid.h"
#include "ui/mainform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A benchmark timed by the wall clock in milliseconds, a fixed number of
// iterations a repetition; the best repetition counts.
#define KORVEL_BENCH_REPEATED(fn, iterations, repetitions)                                         \
  BENCHMARK(fn)                                                                                    \
      ->Unit(benchmark::kMillisecond)                                                              \
      ->Iterations(iterations)                                                                     \
      ->Repetitions(repetitions)                                                                   \
      ->UseRealTime()
#define KORVEL_BENCH(fn, iterations) KORVEL_BENCH_REPEATED(fn, iterations, 6)

namespace bench {

// A home of its own for a benchmark, before Qt starts: the documents folder
// (its ZIM folder holds the settings and databases), the desktop the exports
// go to, the settings folder, and the folder of the program.
inline void makeHome(const QString& home) {
  for (const char* sub : {"Documents/ZIM", "Desktop", ".config", "bin"})
    QDir(home).mkpath(sub);
  const auto setEnv = [](const char* name, const QString& value) {
    ::setenv(name, QFile::encodeName(value).constData(), 1);
  };
  setEnv("HOME", home);
  setEnv("XDG_CONFIG_HOME", home + "/.config");
  QFile dirs(home + "/.config/user-dirs.dirs");
  if (!dirs.open(QIODevice::WriteOnly | QIODevice::Text))
    throw std::runtime_error("cannot write the user folders");
  QTextStream(&dirs) << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"
                     << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n";
}

// Points the module's settings in a ZIM folder at the databases in it: the
// main one, and the report one too when asked.
inline void useDatabases(const QString& dir, bool report = false) {
  TIniFile settings(dir + "/ZimValues.ini");
  settings.WriteBool("BASE", "CONNECTED", true);
  settings.WriteString("BASE", "CONNECTION_STRING", dir + "/NALET.FDB");
  if (report) {
    settings.WriteBool("REPORT", "CONNECTED", true);
    settings.WriteString("REPORT", "CONNECTION_STRING", dir + "/REPORT.FDB");
  }
}

// Skips the benchmark with the engine's message when a raw statement
// failed; says whether it went through.
inline bool check(bool ok, const QSqlQuery& q, benchmark::State& state) {
  if (!ok)
    state.SkipWithError(q.lastError().text().toUtf8().constData());
  return ok;
}

// The floor under a push of lives: the one UPDATE (the lives, then the type
// and number bound) in a transaction of its own. The rows it changed, or -1
// when it failed (the benchmark is skipped).
inline int rawPush(TADOConnection& c, const char* sql, const QVariantList& lives,
                   const QVariant& type, const QVariant& idName, benchmark::State& state) {
  c.BeginTrans();
  int changed = -1;
  {
    QSqlQuery q(c.Database());
    if (check(q.prepare(QString::fromLatin1(sql)), q, state)) {
      for (int i = 0; i < lives.size(); ++i)
        q.bindValue(i, lives[i]);
      q.bindValue(int(lives.size()), type);
      q.bindValue(int(lives.size()) + 1, idName);
      if (check(q.exec(), q, state))
        changed = q.numRowsAffected();
    }
  }
  c.CommitTrans();
  return changed;
}

// The module's application and the host's main window, shown, as in the
// program started from home's bin folder; a message box is printed and
// answered OK.
inline void startHost(const QString& home, std::unique_ptr<TApplication>& app,
                      std::unique_ptr<TMainForm>& main) {
  app = std::make_unique<TApplication>();
  TApplication::SetCurrent(app.get());
  app->SetExeName(home + "/bin/korvel-host");
  app->SetMessageBoxHandler([](const TMessageBoxRequest& box) {
    std::fprintf(stderr, "box: %s\n", qPrintable(box.Text));
    return IDOK;
  });
  main = std::make_unique<TMainForm>();
  main->resize(1280, 900);
  app->SetMainForm(main.get());
  main->show();
}

constexpr int kCatalogueCols = 12;

using DataSet = std::vector<std::vector<QString>>;

inline DataSet catalogueRows(int count) {
  const QStringList nouns = {"Насос",  "Клапан", "Генератор", "Датчик",  "Агрегат",   "Редуктор",
                             "Фильтр", "Кран",   "Блок",      "Стартер", "Указатель", "Регулятор"};
  const QStringList adjectives = {"топливный", "гидравлический",  "масляный", "электрический",
                                  "воздушный", "противопожарный", "основной", "резервный"};
  const QStringList systems = {"Топливная система",
                               "Гидросистема",
                               "Электроснабжение",
                               "Силовая установка",
                               "Шасси",
                               "Трансмиссия",
                               "Противообледенительная система"};
  QRandomGenerator random(20240501);
  DataSet data(static_cast<size_t>(count));
  for (int r = 0; r < count; ++r) {
    auto& row = data[size_t(r)];
    row.reserve(kCatalogueCols);
    row.push_back(nouns[random.bounded(nouns.size())] + ' ' +
                  adjectives[random.bounded(adjectives.size())] + QStringLiteral(" ДЦН-") +
                  QString::number(random.bounded(100)));
    row.push_back(QStringLiteral("%1.%2.%3")
                      .arg(random.bounded(1000, 9999))
                      .arg(random.bounded(100, 999))
                      .arg(random.bounded(10, 99)));
    row.push_back(systems[random.bounded(systems.size())]);
    row.push_back(QString::number(random.bounded(1, 8)));
    for (int life = 0; life < 3; ++life) {
      row.push_back(QString::number(random.bounded(500, 20000)));
      row.push_back(QStringLiteral("%1г. %2м.")
                        .arg(random.bounded(1, 30), 2, 10, QLatin1Char('0'))
                        .arg(random.bounded(0, 12), 2, 10, QLatin1Char('0')));
    }
    row.push_back(QStringLiteral("Примечание к записи %1").arg(r));
    row.push_back(QString::number(r + 1)); // the key, hidden
  }
  return data;
}

inline const QStringList& catalogueTitles() {
  static const QStringList titles = {"Название агрегата", "Чертежный номер",  "Входит в систему",
                                     "Кол-во\rна ВС",     "До 1-го\r(часов)", "До 1-го\r(лет)",
                                     "Межрем.\r(часов)",  "Межрем.\r(лет)",   "Назнач.\r(часов)",
                                     "Назнач.\r(лет)",    "Примечание",       "ID"};
  return titles;
}

// A grid shown offscreen at a window's size, kept for the whole run.
inline TAdvStringGrid& sharedGrid() {
  static TAdvStringGrid* grid = [] {
    auto* g = new TAdvStringGrid;
    g->resize(1280, 800);
    g->show();
    return g;
  }();
  return *grid;
}

// As a window fills its grid: titles, a spacer row, the rows, the key
// column hidden, widths fitted to the texts and to the view.
inline void fillGrid(TAdvStringGrid& grid, const DataSet& data) {
  grid.BeginUpdate();
  grid.UnHideColumnsAll();
  grid.Clear();
  grid.SetFixedRows(2);
  grid.SetRowCount(2);
  grid.SetRowHeights(1, 10);
  grid.SetColCount(kCatalogueCols + 1);
  grid.SetColWidths(0, 10);
  grid.HideColumn(kCatalogueCols);
  grid.SetSearchColumn(kCatalogueCols);
  for (int c = 0; c < kCatalogueCols; ++c)
    grid.SetCells(c + 1, 0, catalogueTitles()[c]);
  for (const auto& row : data) {
    const int r = grid.AddRow();
    for (int c = 0; c < kCatalogueCols; ++c)
      grid.SetCells(c + 1, r, row[size_t(c)]);
  }
  korvel::AutoSizeColumns(grid, 1, 0, 10, 40, -1);
  grid.AutoFitColumns(false);
  grid.EndUpdate();
}

// Keeps each benchmark's real time per iteration to print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      times_[run.benchmark_name()] = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        auto [it, added] =
            bestCpu_.try_emplace(run.run_name.function_name, run.GetAdjustedCPUTime());
        if (!added)
          it->second = std::min(it->second, run.GetAdjustedCPUTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The time of the benchmark whose name starts with prefix, or 0.
  double Time(const char* prefix) const {
    for (const auto& [name, time] : times_)
      if (name.rfind(prefix, 0) == 0)
        return time;
    return 0.0;
  }

  // The least processor time per iteration of a benchmark function over its
  // repetitions (busy machines only ever add to it), or 0.
  double BestCpuTime(const std::string& function) const {
    const auto it = bestCpu_.find(function);
    return it == bestCpu_.end() ? 0.0 : it->second;
  }

private:
  std::map<std::string, double> times_;
  std::map<std::string, double> bestCpu_;
};

// Runs the registered benchmarks under an offscreen QApplication: prepare
// builds the data before any timing, report prints the figures and ratios.
inline int runWithRatios(int argc, char** argv, const std::function<void()>& prepare,
                         const std::function<void(const RatioReporter&)>& report) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prepare();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  report(reporter);
  benchmark::Shutdown();
  return 0;
}

// The console report, plus the best repetition of each benchmark: wall
// clock, and processor time (the engine runs in the process, so it counts
// the database's work too, and suffers less from a busy machine).
class BestTimeReporter : public benchmark::ConsoleReporter {
public:
  struct Best {
    double real = std::numeric_limits<double>::infinity();
    double cpu = std::numeric_limits<double>::infinity();
  };

  void ReportRuns(const std::vector<Run>& reports) override {
    for (const Run& run : reports) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred)
        continue;
      Best& best = best_[run.run_name.function_name];
      best.real = std::min(best.real, run.GetAdjustedRealTime());
      best.cpu = std::min(best.cpu, run.GetAdjustedCPUTime());
    }
    ConsoleReporter::ReportRuns(reports);
  }
  Best Of(const std::string& name) const {
    const auto it = best_.find(name);
    return it == best_.end() ? Best{} : it->second;
  }

private:
  std::map<std::string, Best> best_;
};

inline void printRatio(const BestTimeReporter& r, const char* what, const char* name, double goal) {
  const BestTimeReporter::Best raw = r.Of(std::string("BM_Raw_") + name);
  const BestTimeReporter::Best window = r.Of(std::string("BM_Window_") + name);
  std::printf("%-16s wall: raw %7.1f ms, window %7.1f ms, ratio %.2f | cpu: raw %7.1f ms, "
              "window %7.1f ms, ratio %.2f | goal <= %.1f\n",
              what, raw.real, window.real, window.real / raw.real, raw.cpu, window.cpu,
              window.cpu / raw.cpu, goal);
}

// Runs the registered benchmarks under an offscreen QApplication, their
// repetitions interleaved at random (a burst of load elsewhere then does not
// fall on one side of a ratio only): prepare builds the data before any
// timing (a failure is printed and ends the run), report prints the figures.
inline int runInterleaved(int argc, char** argv, const std::function<void()>& prepare,
                          const std::function<void(const BestTimeReporter&)>& report) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int argCount = int(args.size());
  benchmark::Initialize(&argCount, args.data());
  try {
    prepare();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  BestTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  report(reporter);
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}

} // namespace bench
