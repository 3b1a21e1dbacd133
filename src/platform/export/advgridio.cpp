/*
 * Each export method takes a snapshot of the bound grid's visible cells and hands it to the
 * matching writer, together with the title, sheet name or header.
 */
#include "advgridio.h"

#include "errors.h"
#include "gridtable.h"
#include "pdfwriter.h"
#include "rtfwriter.h"
#include "xlswriter.h"
#include "xlsxexport.h"

#include "ui/controls/advstringgrid.h"

namespace {

// The grid is held by a QPointer, which is also null once the grid is destroyed; either way the
// export raises an Exception the user can read.
const TAdvStringGrid& boundGrid(const TAdvStringGrid* grid) {
  if (!grid)
    throw Exception(QStringLiteral("Не задана таблица для экспорта."));
  return *grid;
}

} // namespace

void TAdvGridRTFIO::ExportRTF(const QString& path) const {
  korvel::exporting::WriteRtf(korvel::exporting::VisibleTable(boundGrid(grid_)), title_, path);
}

void TAdvGridExcelIO::XLSExport(const QString& path) const {
  korvel::exporting::WriteXls(korvel::exporting::VisibleTable(boundGrid(grid_)), sheetName_, path);
}

void TAdvGridExcelIO::XLSXExport(const QString& path) const {
  korvel::exporting::WriteXlsx(korvel::exporting::VisibleTable(boundGrid(grid_)), sheetName_, path);
}

void TAdvGridPDFIO::Save(const QString& path) const {
  korvel::exporting::WritePdf(korvel::exporting::VisibleTable(boundGrid(grid_)), header_, path);
}
