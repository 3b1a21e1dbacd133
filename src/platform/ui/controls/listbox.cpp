/*
 * A single-selection list widget with no editing and an optional column count. layoutColumns
 * switches between a plain list and a wrapping top-to-bottom flow whose grid cells are a
 * viewport-width share each. resizeEvent reruns the layout so the cells follow the widget's width.
 */
#include "ui/controls/listbox.h"

#include <QResizeEvent>

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TListBox::SetColumns(int columns) {
  columns_ = std::max(columns, 0);
  layoutColumns();
}

void TListBox::layoutColumns() {
  if (columns_ == 0) {
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    // An empty QSize turns the fixed grid off, so items size themselves again after columns are
    // switched off.
    setGridSize(QSize());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return;
  }
  setFlow(QListView::TopToBottom);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // For example, a 300-pixel viewport with 4 columns gives 75-pixel cells. The width is at least 1
  // so a collapsed viewport still gives a valid grid.
  const int width = std::max(viewport()->width() / columns_, 1);
  setGridSize(QSize(width, fontMetrics().height() + 2));
}

QStringList TListBox::Items() const {
  QStringList items;
  items.reserve(count());
  for (int i = 0; i < count(); ++i)
    items << item(i)->text();
  return items;
}

void TListBox::SetItems(const QStringList& items) {
  clear();
  addItems(items);
}

QString TListBox::Item(int index) const {
  const QListWidgetItem* it = item(index);
  return it ? it->text() : QString();
}

void TListBox::AddItem(const QString& text) {
  addItem(text);
}

void TListBox::DeleteItem(int index) {
  // takeItem gives null for an index outside the list, and deleting null does nothing, so a bad
  // index is ignored.
  delete takeItem(index);
}

void TListBox::SetItemIndex(int index) {
  if (index < 0 || index >= count())
    setCurrentRow(-1, QItemSelectionModel::Clear);
  else
    setCurrentRow(index);
}

void TListBox::resizeEvent(QResizeEvent* event) {
  QListWidget::resizeEvent(event);
  if (columns_ > 0)
    layoutColumns();
}
