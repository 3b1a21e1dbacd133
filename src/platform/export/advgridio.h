#pragma once
// The export objects bound to a grid, as the windows use them: each takes
// what the grid shows at the moment of the call and writes one file,
// replacing an existing one without asking.

#include "ui/controls/advstringgrid.h"

#include <QPointer>
#include <QString>

// Word-processor document (RTF); the title is printed above the table.
class TAdvGridRTFIO {
public:
  explicit TAdvGridRTFIO(TAdvStringGrid* grid = nullptr) : grid_(grid) {}
  TAdvStringGrid* AdvStringGrid() const { return grid_; }
  void SetAdvStringGrid(TAdvStringGrid* grid) { grid_ = grid; }
  const QString& Title() const { return title_; }
  void SetTitle(const QString& title) { title_ = title; }
  void ExportRTF(const QString& path) const;

private:
  QPointer<TAdvStringGrid> grid_;
  QString title_;
};

// Excel workbook, 97-2003 (XLS) or 2007+ (XLSX); the sheet is named after
// SheetName.
class TAdvGridExcelIO {
public:
  explicit TAdvGridExcelIO(TAdvStringGrid* grid = nullptr) : grid_(grid) {}
  TAdvStringGrid* AdvStringGrid() const { return grid_; }
  void SetAdvStringGrid(TAdvStringGrid* grid) { grid_ = grid; }
  const QString& SheetName() const { return sheetName_; }
  void SetSheetName(const QString& name) { sheetName_ = name; }
  void XLSExport(const QString& path) const;
  void XLSXExport(const QString& path) const;

private:
  QPointer<TAdvStringGrid> grid_;
  QString sheetName_;
};

// PDF document; the header text is the title on the first page.
class TAdvGridPDFIO {
public:
  explicit TAdvGridPDFIO(TAdvStringGrid* grid = nullptr) : grid_(grid) {}
  TAdvStringGrid* AdvStringGrid() const { return grid_; }
  void SetAdvStringGrid(TAdvStringGrid* grid) { grid_ = grid; }
  const QString& Header() const { return header_; }
  void SetHeader(const QString& header) { header_ = header; }
  void Save(const QString& path) const;

private:
  QPointer<TAdvStringGrid> grid_;
  QString header_;
};
