// Filling and fitting the string grid with a large catalogue, against the floor
// under it: walking the same rows in memory, and walking them while measuring
// every text in the grid's font (what fitting columns to their contents costs
// by itself). Prints the times and the ratios.
#include "catalogue.h"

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
constexpr int kCols = bench::kCatalogueCols;

using bench::DataSet;
using bench::sharedGrid;

const DataSet& dataSet() {
  static const DataSet rows = bench::catalogueRows(kRows);
  return rows;
}

void BM_GridFillAndFit(benchmark::State& state) {
  const DataSet& data = dataSet();
  TAdvStringGrid& grid = sharedGrid();
  for (auto _ : state) {
    bench::fillGrid(grid, data);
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

} // namespace

int main(int argc, char** argv) {
  return bench::runWithRatios(
      argc, argv, [] { dataSet(); },
      [](const bench::RatioReporter& reporter) {
        const double grid = reporter.Time("BM_GridFillAndFit");
        const double walk = reporter.Time("BM_WalkRows");
        const double measure = reporter.Time("BM_WalkAndMeasure");
        std::printf("\n%d rows x %d columns of Cyrillic text\n", kRows, kCols);
        std::printf("grid fill + auto-size + fit: %10.1f ms\n", grid);
        std::printf("walk of the rows:            %10.1f ms\n", walk);
        std::printf("walk + text width of each:   %10.1f ms\n", measure);
        if (walk > 0)
          std::printf("ratio grid / walk:           %10.1f\n", grid / walk);
        if (measure > 0)
          std::printf("ratio grid / walk+measure:   %10.2f\n", grid / measure);
      });
}
