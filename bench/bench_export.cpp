// Exporting a large grid to each format, against filling the grid with the
// same rows (what a window does before the user can export at all). Prints
// the times and, for the PDF, the ratio to filling the grid.
#include "common/func.h"
#include "export/advgridio.h"
#include "export/gridtable.h"
#include "ui/controls/advstringgrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kCols = 12;

using DataSet = std::vector<std::vector<QString>>;

// Believable catalogue rows: names, drawing numbers, systems, lives.
const DataSet& dataSet() {
  static const DataSet rows = [] {
    const QStringList nouns = {"Насос",   "Клапан",   "Генератор", "Датчик",
                               "Агрегат", "Редуктор", "Фильтр",    "Кран"};
    const QStringList adjectives = {"топливный",     "гидравлический", "масляный",
                                    "электрический", "воздушный",      "противопожарный"};
    const QStringList systems = {"Топливная система", "Гидросистема", "Электроснабжение",
                                 "Силовая установка", "Шасси",        "Трансмиссия"};
    QRandomGenerator random(20240601);
    DataSet data(kRows);
    for (int r = 0; r < kRows; ++r) {
      auto& row = data[size_t(r)];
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
      row.push_back(QStringLiteral("Примечание %1").arg(r));
      row.push_back(QString::number(r + 1)); // the key, hidden
    }
    return data;
  }();
  return rows;
}

const QStringList& titles() {
  static const QStringList t = {"Название агрегата", "Чертежный номер", "Входит в систему",
                                "Кол-во\rна ВС",     "До 1-го\rчасов",  "До 1-го\rлет",
                                "Межрем.\rчасов",    "Межрем.\rлет",    "Назнач.\rчасов",
                                "Назнач.\rлет",      "Примечание",      "ID"};
  return t;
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

// As a window fills its grid: titles, a spacer row, the rows, the key
// column hidden, widths fitted to the texts and to the view.
void fillGrid(TAdvStringGrid& grid) {
  grid.BeginUpdate();
  grid.UnHideColumnsAll();
  grid.Clear();
  grid.SetFixedRows(2);
  grid.SetRowCount(2);
  grid.SetRowHeights(1, 10);
  grid.SetColCount(kCols + 1);
  grid.SetColWidths(0, 10);
  for (int c = 0; c < kCols; ++c)
    grid.SetCells(c + 1, 0, titles()[c]);
  for (const auto& row : dataSet()) {
    const int r = grid.AddRow();
    for (int c = 0; c < kCols; ++c)
      grid.SetCells(c + 1, r, row[size_t(c)]);
  }
  grid.HideColumn(kCols);
  korvel::AutoSizeColumns(grid, 1, 0, 10, 40, -1);
  grid.AutoFitColumns(false);
  grid.EndUpdate();
}

QString outFile(const char* extension) {
  return QDir::tempPath() + QStringLiteral("/korvel-bench-export") + QLatin1String(extension);
}

void BM_FillGrid(benchmark::State& state) {
  for (auto _ : state) {
    fillGrid(sharedGrid());
    QApplication::processEvents();
  }
}

void BM_ExportRtf(benchmark::State& state) {
  fillGrid(sharedGrid());
  const TAdvGridRTFIO io(&sharedGrid());
  for (auto _ : state)
    io.ExportRTF(outFile(".rtf"));
  state.counters["bytes"] = double(QFileInfo(outFile(".rtf")).size());
}

void BM_ExportXls(benchmark::State& state) {
  fillGrid(sharedGrid());
  const TAdvGridExcelIO io(&sharedGrid());
  for (auto _ : state)
    io.XLSExport(outFile(".xls"));
  state.counters["bytes"] = double(QFileInfo(outFile(".xls")).size());
}

// The export menu's PDF step: widths fitted to the texts, the file written,
// the grid fitted back to the view.
void BM_ExportPdf(benchmark::State& state) {
  TAdvStringGrid& grid = sharedGrid();
  fillGrid(grid);
  TAdvGridPDFIO io(&grid);
  io.SetHeader(QStringLiteral("Корвелные данные агрегатов"));
  for (auto _ : state) {
    grid.BeginUpdate();
    korvel::AutoSizeColumns(grid, 1, 0, 10, 40, -1);
    io.Save(outFile(".pdf"));
    grid.AutoFitColumns(false);
    grid.EndUpdate();
  }
  state.counters["bytes"] = double(QFileInfo(outFile(".pdf")).size());
}

BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportRtf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportXls)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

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
  const double fill = find("BM_FillGrid");
  const double rtf = find("BM_ExportRtf");
  const double xls = find("BM_ExportXls");
  const double pdf = find("BM_ExportPdf");
  std::printf("\n%d rows x %d columns (11 shown) of Cyrillic text\n", kRows, kCols);
  std::printf("fill grid + fit:        %10.1f ms\n", fill);
  std::printf("export RTF:             %10.1f ms\n", rtf);
  std::printf("export XLS:             %10.1f ms\n", xls);
  std::printf("export PDF (with fit):  %10.1f ms\n", pdf);
  if (fill > 0)
    std::printf("ratio PDF / fill grid:  %10.2f\n", pdf / fill);
  for (const char* extension : {".rtf", ".xls", ".pdf"})
    QFile::remove(outFile(extension));
  benchmark::Shutdown();
  return 0;
}
