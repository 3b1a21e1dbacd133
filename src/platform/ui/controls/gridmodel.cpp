/*
 * Presents GridCells to Qt views. Grid column 0 supplies the vertical header, and grid row 0
 * supplies the horizontal header when headerRows() is positive. Each change updates cells_ and
 * publishes at once, or only marks the model dirty while a batch is open; endBatch publishes when
 * the outermost batch ends. publish compares the wanted shape with the published pubRows_ and
 * pubCols_, chooses between a reset, row inserts or removals and change signals, and then emits
 * published with whether a reset happened.
 */
#include "ui/controls/gridmodel.h"

#include "ui/exceptionguard.h"

#include <QBrush>
#include <QScopedValueRollback>

#include <algorithm>

namespace korvel::ui {

namespace {
// The windows write multi-line titles with "\r".
QString displayText(const QString& text) {
  if (!text.contains(QLatin1Char('\r')))
    return text;
  QString t = text;
  // "\r\n" is replaced first so that it becomes one line break, not two.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}
} // namespace

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridModel::setFixedRows(int count) {
  count = std::max(count, 0);
  if (count == fixedRows_)
    return;
  // Crossing zero forces a reset at the next publish; a change between two positive counts goes
  // through the usual row insert or removal.
  if ((count > 0) != (fixedRows_ > 0))
    shapeReset_ = true;
  fixedRows_ = count;
  changed();
}

void GridModel::setColCount(int count) {
  if (count == cells_.colCount())
    return;
  cells_.setColCount(count);
  changed();
}

void GridModel::setRowCount(int count) {
  if (count == cells_.rowCount())
    return;
  cells_.setRowCount(count);
  changed();
}

int GridModel::addRow() {
  const int row = cells_.addRow();
  changed();
  return row;
}

void GridModel::setCell(int col, int row, const QString& text) {
  cells_.setCell(col, row, text);
  // Inside a batch the cell is only marked dirty, and publish later signals every cell.
  if (batching()) {
    dirty_ = true;
    return;
  }
  const int vr = toViewRow(row);
  const int vc = toViewCol(col);
  // A header-row cell refreshes one horizontal section, and a column-0 cell refreshes the vertical
  // header; rows beyond those published signal nothing, since the next publish covers them.
  if (row < headerRows()) {
    if (vc >= 0 && vc < pubCols_)
      emit headerDataChanged(Qt::Horizontal, vc, vc);
  } else if (vr < pubRows_) {
    if (vc < 0)
      emit headerDataChanged(Qt::Vertical, vr, vr);
    else if (vc < pubCols_)
      emit dataChanged(index(vr, vc), index(vr, vc));
  }
}

void GridModel::clearCells(int firstCol, int firstRow) {
  cells_.clear(firstCol, firstRow);
  // Bulk changes can keep the counts the same, so without dirty_ publish would signal nothing.
  dirty_ = true;
  changed();
}

void GridModel::moveColumn(int from, int to) {
  cells_.moveColumn(from, to);
  dirty_ = true;
  changed();
}

void GridModel::permuteRows(int first, const std::vector<int>& order) {
  cells_.permuteRows(first, order);
  dirty_ = true;
  changed();
}

void GridModel::endBatch() {
  // An unmatched endBatch is ignored.
  if (batch_ == 0)
    return;
  if (--batch_ == 0)
    publish();
}

void GridModel::changed() {
  if (batching()) {
    dirty_ = true;
    return;
  }
  publish();
}

void GridModel::publish() {
  // publishing_ reads true for this call and is restored on every return.
  QScopedValueRollback guard(publishing_, true);
  const int rows = std::max(cells_.rowCount() - headerRows(), 0);
  const int cols = std::max(cells_.colCount() - 1, 0);
  // A reset already covers all data, so dirty_ is cleared without the per-cell signals.
  if (shapeReset_ || cols != pubCols_) {
    beginResetModel();
    pubRows_ = rows;
    pubCols_ = cols;
    shapeReset_ = false;
    dirty_ = false;
    endResetModel();
    emit published(true);
    return;
  }
  if (rows > pubRows_) {
    beginInsertRows(QModelIndex(), pubRows_, rows - 1);
    pubRows_ = rows;
    endInsertRows();
  } else if (rows < pubRows_) {
    // Example: 10 published rows and 7 wanted remove view rows 7 to 9.
    beginRemoveRows(QModelIndex(), rows, pubRows_ - 1);
    pubRows_ = rows;
    endRemoveRows();
  }
  if (dirty_) {
    dirty_ = false;
    // The range checks avoid building invalid indexes for an empty grid.
    if (pubRows_ > 0 && pubCols_ > 0)
      emit dataChanged(index(0, 0), index(pubRows_ - 1, pubCols_ - 1));
    if (pubCols_ > 0)
      emit headerDataChanged(Qt::Horizontal, 0, pubCols_ - 1);
    if (pubRows_ > 0)
      emit headerDataChanged(Qt::Vertical, 0, pubRows_ - 1);
  }
  emit published(false);
}

QModelIndex GridModel::indexOf(int gridCol, int gridRow) const {
  const int vr = toViewRow(gridRow);
  const int vc = toViewCol(gridCol);
  if (vr < 0 || vc < 0 || vr >= pubRows_ || vc >= pubCols_)
    return QModelIndex();
  return index(vr, vc);
}

bool GridModel::isDataCell(int col, int row) const {
  return col >= 1 && row >= fixedRows_ && cells_.contains(col, row);
}

QColor GridModel::colorFromBGR(quint32 bgr) {
  // The low byte is red: 0x0000FF gives red, and 0xFF0000 gives blue.
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor GridModel::cellColor(int col, int row) const {
  if (!cellColor_)
    return QColor();
  // Asked for every painted cell: a failing callback is reported once and
  // dropped, and the cells keep the default colour.
  std::optional<quint32> bgr;
  if (!guarded([&] { bgr = cellColor_(col, row); }, QObject::parent()))
    cellColor_ = nullptr;
  return bgr ? colorFromBGR(*bgr) : QColor();
}

Qt::Alignment GridModel::cellAlignment(int col, int row) const {
  Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter;
  if (alignment_) {
    std::optional<Qt::Alignment> given;
    if (!guarded([&] { given = alignment_(col, row); }, QObject::parent()))
      alignment_ = nullptr;
    if (given) {
      a = *given;
      // Example: a bare Qt::AlignRight gets AlignVCenter added, and a bare AlignTop gets AlignLeft
      // added.
      if (!(a & Qt::AlignVertical_Mask))
        a |= Qt::AlignVCenter;
      if (!(a & Qt::AlignHorizontal_Mask))
        a |= Qt::AlignLeft;
    }
  }
  return a;
}

int GridModel::rowCount(const QModelIndex& parent) const {
  // The model is a flat table, so only the root has rows.
  return parent.isValid() ? 0 : pubRows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : pubCols_;
}

QVariant GridModel::cellData(int col, int row, int role) const {
  if (!cells_.contains(col, row))
    return QVariant();
  switch (role) {
  case Qt::DisplayRole:
    return displayText(cells_.cell(col, row));
  case Qt::BackgroundRole: {
    const QColor c = cellColor(col, row);
    return c.isValid() ? QVariant(QBrush(c)) : QVariant();
  }
  case Qt::TextAlignmentRole:
    return QVariant::fromValue(cellAlignment(col, row));
  case Qt::ToolTipRole:
    return toolTip_.isEmpty() ? QVariant() : QVariant(toolTip_);
  default:
    return QVariant();
  }
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid())
    return QVariant();
  return cellData(toGridCol(index.column()), toGridRow(index.row()), role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Headers never show a tool tip, though cells can.
  if (role == Qt::ToolTipRole)
    return QVariant();
  if (orientation == Qt::Horizontal)
    return headerRows() > 0 ? cellData(toGridCol(section), 0, role) : QVariant();
  return cellData(0, toGridRow(section), role);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  // Cells in column 0 or in fixed rows are neither enabled nor selectable.
  if (!isDataCell(toGridCol(index.column()), toGridRow(index.row())))
    return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace korvel::ui
