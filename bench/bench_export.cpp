// Exporting a large grid to each format, against filling the grid with the
// same rows (what a window does before the user can export at all). Prints
// the times, each format's ratio to filling the grid and the RTF's size per
// row. Goals: XLS and XLSX within 3 times the fill, PDF within 20 times.
#include "catalogue.h"
#include "common/func.h"
#include "export/advgridio.h"
#include "export/gridtable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// The row count also divides the RTF file's size in main, so bytes per row is per catalogue row;
// for example a 7,000,000-byte file gives 100.
constexpr int kRows = 70000;
constexpr int kCols = bench::kCatalogueCols;

using bench::DataSet;
using bench::sharedGrid;

// The rows are built once, on first call, and shared by every benchmark; main calls this before
// the runs so the build is not timed inside any of them.
const DataSet& dataSet() {
  static const DataSet rows = bench::catalogueRows(kRows);
  return rows;
}

void fillGrid(TAdvStringGrid& grid) {
  bench::fillGrid(grid, dataSet());
}

// Each call gives the same path for an extension, so every iteration overwrites the previous file,
// and the size read after the loop is that of the last export.
QString outFile(const char* extension) {
  return QDir::tempPath() + QStringLiteral("/korvel-bench-export") + QLatin1String(extension);
}

// The baseline every export is divided by: fill, then let the event loop run the view's layout and
// paint, as a window does before the user can export.
void BM_FillGrid(benchmark::State& state) {
  for (auto _ : state) {
    fillGrid(sharedGrid());
    QApplication::processEvents();
  }
}

// The grid is filled once before the loop, so only the export itself is timed.
void BM_ExportRtf(benchmark::State& state) {
  fillGrid(sharedGrid());
  const TAdvGridRTFIO io(&sharedGrid());
  for (auto _ : state)
    io.ExportRTF(outFile(".rtf"));
  state.counters["bytes"] = double(QFileInfo(outFile(".rtf")).size());
}

void BM_ExportXlsx(benchmark::State& state) {
  fillGrid(sharedGrid());
  const TAdvGridExcelIO io(&sharedGrid());
  for (auto _ : state)
    io.XLSXExport(outFile(".xlsx"));
  state.counters["bytes"] = double(QFileInfo(outFile(".xlsx")).size());
}

// The floor under the XLSX export: the same visible cells written through
// libxlsxwriter alone, as ready UTF-8, with one cell format and no sizing.
void BM_XlsxLibraryAlone(benchmark::State& state) {
  fillGrid(sharedGrid());
  // The cells are taken and turned into UTF-8 before the timed loop, so the loop holds nothing but
  // library calls.
  const korvel::exporting::GridTable table = korvel::exporting::VisibleTable(sharedGrid());
  std::vector<std::vector<QByteArray>> rows;
  rows.reserve(table.rows.size());
  for (const QStringList& row : table.rows) {
    std::vector<QByteArray> cells;
    for (const QString& cell : row)
      cells.push_back(cell.toUtf8());
    rows.push_back(std::move(cells));
  }
  const QByteArray file = QFile::encodeName(outFile(".floor.xlsx"));
  for (auto _ : state) {
    lxw_workbook_options options{};
    // In constant-memory mode rows must be written in ascending order, which the row-by-row loop
    // below keeps.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(file.constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    // A single format is shared by every cell, unlike the grid export.
    lxw_format* format = workbook_add_format(book);
    format_set_border(format, LXW_BORDER_THIN);
    format_set_text_wrap(format);
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c].constData(), format);
    // Closing the workbook writes the file and frees the book; each iteration makes and closes a
    // fresh one.
    workbook_close(book);
  }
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
    // The fit, save and fit back are bracketed by BeginUpdate and EndUpdate.
    grid.BeginUpdate();
    korvel::AutoSizeColumns(grid, 1, 0, 10, 40, -1);
    io.Save(outFile(".pdf"));
    // Fitting the columns back to the view leaves each iteration starting from the same widths as
    // the first.
    grid.AutoFitColumns(false);
    grid.EndUpdate();
  }
  state.counters["bytes"] = double(QFileInfo(outFile(".pdf")).size());
}

BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportRtf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportXls)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XlsxLibraryAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
  // The first callback calls dataSet() up front; the second reads the timings once all benchmarks
  // have run and prints them.
  return bench::runWithRatios(
      argc, argv, [] { dataSet(); },
      [](const bench::RatioReporter& reporter) {
        const double fill = reporter.Time("BM_FillGrid");
        const double rtf = reporter.Time("BM_ExportRtf");
        // The trailing slash keeps this name apart from BM_ExportXlsx, which also begins with
        // BM_ExportXls, if Time matches names by prefix.
        const double xls = reporter.Time("BM_ExportXls/");
        const double xlsx = reporter.Time("BM_ExportXlsx");
        const double floor = reporter.Time("BM_XlsxLibraryAlone");
        const double pdf = reporter.Time("BM_ExportPdf");
        std::printf("\n%d rows x %d columns (11 shown) of Cyrillic text\n", kRows, kCols);
        std::printf("fill grid + fit:        %10.1f ms\n", fill);
        std::printf("export RTF:             %10.1f ms\n", rtf);
        std::printf("export XLS:             %10.1f ms\n", xls);
        std::printf("export XLSX:            %10.1f ms\n", xlsx);
        std::printf("export PDF (with fit):  %10.1f ms\n", pdf);
        // Ratios are printed only when a fill time was found above zero, so no division by zero
        // occurs.
        if (fill > 0) {
          std::printf("ratio RTF / fill grid:  %10.2f\n", rtf / fill);
          std::printf("ratio XLS / fill grid:  %10.2f   (goal <= 3)\n", xls / fill);
          std::printf("ratio XLSX / fill grid: %10.2f   (goal <= 3)\n", xlsx / fill);
          std::printf("  libxlsxwriter alone:  %10.2f\n", floor / fill);
          std::printf("ratio PDF / fill grid:  %10.2f   (goal <= 20)\n", pdf / fill);
        }
        std::printf("RTF bytes per row:      %10.0f\n",
                    double(QFileInfo(outFile(".rtf")).size()) / kRows);
        // All five outputs, the library-alone XLSX included, are removed after the report, since
        // the RTF size above is read from its file.
        for (const char* extension : {".rtf", ".xls", ".xlsx", ".floor.xlsx", ".pdf"})
          QFile::remove(outFile(extension));
      });
}
