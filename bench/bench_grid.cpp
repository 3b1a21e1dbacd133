// Filling and fitting the string grid with a large catalogue, against the floor
// under it: walking the same rows in memory, and walking them while measuring
// every text in the grid's font (what fitting columns to their contents costs
// by itself). Prints the times and the ratios.
#include "ui/controls/advstringgrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 12;

using DataSet = std::vector<std::vector<QString>>;

// Believable catalogue texts: names, drawing numbers, systems, lives.
const DataSet& dataSet() {
  static const DataSet rows = [] {
    const QStringList nouns = {"Насос",   "Клапан",   "Генератор", "Датчик",
                               "Агрегат", "Редуктор", "Фильтр",    "Кран",
                               "Блок",    "Стартер",  "Указатель", "Регулятор"};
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
    DataSet data(kRows);
    for (int r = 0; r < kRows; ++r) {
      auto& row = data[r];
      row.reserve(kCols);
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
      row.push_back(QString::number(r + 1));
    }
    return data;
  }();
  return rows;
}

const QStringList& titles() {
  static const QStringList t = {"Название агрегата", "Чертежный номер",  "Входит в систему",
                                "Кол-во\rна ВС",     "До 1-го\r(часов)", "До 1-го\r(лет)",
                                "Межрем.\r(часов)",  "Межрем.\r(лет)",   "Назнач.\r(часов)",
                                "Назнач.\r(лет)",    "Примечание",       "ID"};
  return t;
}

// Widths by content as the windows fit them (first column 1, from row 0,
// 10 pixels extra, at least 40): the widest text of a column, a two-line text
// counting half its width plus 10, plus the grid line.
void autoSizeColumns(TAdvStringGrid& grid) {
  for (int c = 1; c < grid.ColCount(); ++c) {
    int best = 0;
    int width = 0;
    for (int r = 0; r < grid.RowCount(); ++r) {
      const QString text = grid.Cells(c, r);
      const int w = grid.TextWidth(text);
      if (text.contains(QLatin1Char('<'))) {
        if (w - 30 > width)
          width = w - 30;
      } else if (w > width) {
        width = w;
      }
      if (text.contains(QLatin1Char('\r')) && w / 2 + 10 > width)
        width = w / 2 + 10;
      best = std::max(best, width);
    }
    int colWidth = best == 0 ? 50 : best + grid.GridLineWidth() + 10;
    grid.SetColWidths(c, std::max(colWidth, 40));
  }
}

TAdvStringGrid& sharedGrid() {
  static TAdvStringGrid* grid = [] {
    auto* g = new TAdvStringGrid;
    g->resize(1280, 800);
    g->show();
    return g;
  }();
  return *grid;
}

void BM_GridFillAndFit(benchmark::State& state) {
  const DataSet& data = dataSet();
  TAdvStringGrid& grid = sharedGrid();
  for (auto _ : state) {
    grid.BeginUpdate();
    grid.UnHideColumnsAll();
    grid.Clear();
    grid.SetFixedRows(2);
    grid.SetRowCount(2);
    grid.SetRowHeights(1, 10);
    grid.SetColCount(kCols + 1);
    grid.SetColWidths(0, 10);
    grid.HideColumn(kCols);
    grid.SetSearchColumn(kCols);
    for (int c = 0; c < kCols; ++c)
      grid.SetCells(c + 1, 0, titles()[c]);
    for (const auto& row : data) {
      const int r = grid.AddRow();
      for (int c = 0; c < kCols; ++c)
        grid.SetCells(c + 1, r, row[c]);
    }
    autoSizeColumns(grid);
    grid.AutoFitColumns(false);
    grid.EndUpdate();
    QApplication::processEvents(); // layout and paint of what the view shows
    benchmark::DoNotOptimize(grid.ColWidths(1));
  }
  state.counters["rows"] = grid.RowCount() - 2;
}

void BM_WalkRows(benchmark::State& state) {
  const DataSet& data = dataSet();
  for (auto _ : state) {
    qsizetype total = 0;
    for (const auto& row : data)
      for (const QString& cell : row)
        total += cell.size();
    benchmark::DoNotOptimize(total);
  }
}

void BM_WalkAndMeasure(benchmark::State& state) {
  const DataSet& data = dataSet();
  const QFontMetrics metrics(sharedGrid().font());
  for (auto _ : state) {
    std::vector<int> widths(kCols);
    for (const auto& row : data)
      for (int c = 0; c < kCols; ++c)
        widths[c] = std::max(widths[c], metrics.horizontalAdvance(row[c]));
    benchmark::DoNotOptimize(widths.data());
  }
}

BENCHMARK(BM_GridFillAndFit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkAndMeasure)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps each benchmark's real time per iteration to print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  dataSet(); // built before timing
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto find = [&](const char* prefix) {
    for (const auto& [name, time] : reporter.times)
      if (name.rfind(prefix, 0) == 0)
        return time;
    return 0.0;
  };
  const double grid = find("BM_GridFillAndFit");
  const double walk = find("BM_WalkRows");
  const double measure = find("BM_WalkAndMeasure");
  std::printf("\n%d rows x %d columns of Cyrillic text\n", kRows, kCols);
  std::printf("grid fill + auto-size + fit: %10.1f ms\n", grid);
  std::printf("walk of the rows:            %10.1f ms\n", walk);
  std::printf("walk + text width of each:   %10.1f ms\n", measure);
  if (walk > 0)
    std::printf("ratio grid / walk:           %10.1f\n", grid / walk);
  if (measure > 0)
    std::printf("ratio grid / walk+measure:   %10.2f\n", grid / measure);
  benchmark::Shutdown();
  return 0;
}
