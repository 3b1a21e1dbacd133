#pragma once
// The Qt model over a grid's cells. Grid row 0 is the horizontal header (when
// the grid has fixed rows) and grid column 0 the vertical header; every other
// cell is a table cell, so view row = grid row - 1 and view column = grid
// column - 1. Fixed rows after row 0 (the 10-pixel spacer) are table rows that
// cannot be selected.
//
// Between beginBatch() and endBatch() the model tells the views nothing: the
// cells change freely while the views keep the shape they last saw ("published"),
// and endBatch() publishes the new shape in one step (one row insertion when
// only rows were appended, one reset when the columns changed), so filling a
// grid with many rows costs one pass and one notification.

#include "ui/controls/gridcells.h"

#include <QAbstractTableModel>
#include <QColor>

#include <functional>
#include <optional>

namespace korvel::ui {

class GridModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // Colours are given as 0x00BBGGRR; nullopt keeps the default brush.
  using CellColorFn = std::function<std::optional<quint32>(int col, int row)>;
  using AlignmentFn = std::function<std::optional<Qt::Alignment>(int col, int row)>;

  explicit GridModel(QObject* parent = nullptr);

  const GridCells& cells() const { return cells_; }

  int fixedRows() const { return fixedRows_; }
  void setFixedRows(int count);
  // 1 when row 0 is shown as the horizontal header.
  int headerRows() const { return fixedRows_ > 0 ? 1 : 0; }

  void setColCount(int count);
  void setRowCount(int count);
  int addRow();
  void setCell(int col, int row, const QString& text);
  void clearCells(int firstCol, int firstRow);
  void moveColumn(int from, int to);
  void permuteRows(int first, const std::vector<int>& order);

  void beginBatch() { ++batch_; }
  // Publishes the changes when the outermost batch ends.
  void endBatch();
  bool batching() const { return batch_ > 0; }
  // True while the views are being told of changes (their current cell may
  // move with removed rows; the grid's own current cell stays).
  bool publishing() const { return publishing_; }

  int toViewRow(int gridRow) const { return gridRow - headerRows(); }
  int toGridRow(int viewRow) const { return viewRow + headerRows(); }
  static int toViewCol(int gridCol) { return gridCol - 1; }
  static int toGridCol(int viewCol) { return viewCol + 1; }
  QModelIndex indexOf(int gridCol, int gridRow) const;
  // A cell the user may select: outside the fixed rows and column.
  bool isDataCell(int col, int row) const;

  void setCellColorFn(CellColorFn fn) { cellColor_ = std::move(fn); }
  void setAlignmentFn(AlignmentFn fn) { alignment_ = std::move(fn); }
  // What painting uses for a cell: the callback's colour, or an invalid colour.
  QColor cellColor(int col, int row) const;
  Qt::Alignment cellAlignment(int col, int row) const;
  static QColor colorFromBGR(quint32 bgr);

  // Shown as the tooltip of every cell while set (the grid's hint).
  void setToolTip(const QString& text) { toolTip_ = text; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
  // The views now show the current shape; after a reset they forgot their
  // section sizes and current cell.
  void published(bool reset);

private:
  QVariant cellData(int col, int row, int role) const;
  void changed();
  void publish();

  GridCells cells_;
  int fixedRows_ = 0;
  int batch_ = 0;
  bool dirty_ = false;
  bool shapeReset_ = false;
  bool publishing_ = false;
  // The shape the views were last told.
  int pubRows_ = 0;
  int pubCols_ = 0;
  // Mutable: a callback that fails while painting is dropped.
  mutable CellColorFn cellColor_;
  mutable AlignmentFn alignment_;
  QString toolTip_;
};

} // namespace korvel::ui
