/*
 * Reads and sets one panel's extent, going through its parent QSplitter when that splitter runs in
 * the asked orientation and through the widget's own size otherwise. The splitter's main area is
 * the child with a stretch factor, which SetSplitterClient sets, and SetPanelExtent hands it
 * whatever the panels leave.
 */
#include "panelsize.h"

#include <QSplitter>
#include <QWidget>

#include <numeric>

namespace {

QSplitter* splitterOf(const QWidget* panel, Qt::Orientation orientation) {
  auto* splitter = qobject_cast<QSplitter*>(panel->parentWidget());
  return splitter && splitter->orientation() == orientation ? splitter : nullptr;
}

// The first child with any stretch counts as the main area; -1 when none has one.
int clientIndex(const QSplitter* splitter) {
  for (int i = 0; i < splitter->count(); ++i)
    if (splitter->widget(i)->sizePolicy().horizontalStretch() > 0 ||
        splitter->widget(i)->sizePolicy().verticalStretch() > 0)
      return i;
  return -1;
}

} // namespace

int PanelExtent(const QWidget* panel, Qt::Orientation orientation) {
  if (QSplitter* splitter = splitterOf(panel, orientation)) {
    const int index = splitter->indexOf(const_cast<QWidget*>(panel));
    const QList<int> sizes = splitter->sizes();
    // All sizes zero means the splitter has not been laid out, so the widget's own size is used
    // instead.
    if (index >= 0 && index < sizes.size() && std::accumulate(sizes.begin(), sizes.end(), 0) > 0)
      return sizes[index];
  }
  return orientation == Qt::Vertical ? panel->height() : panel->width();
}

void SetPanelExtent(QWidget* panel, Qt::Orientation orientation, int pixels) {
  QSplitter* splitter = splitterOf(panel, orientation);
  if (!splitter) {
    if (orientation == Qt::Vertical)
      panel->resize(panel->width(), pixels);
    else
      panel->resize(pixels, panel->height());
    return;
  }
  const int index = splitter->indexOf(panel);
  QList<int> sizes = splitter->sizes();
  const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
  const int client = clientIndex(splitter);
  sizes[index] = pixels;
  // Example: sizes {200, 600}, client 1, panel 0 set to 300: total 800, others 300, so the client
  // gets 500 and the total stays 800.
  if (client >= 0 && client != index) {
    int others = 0;
    for (int i = 0; i < sizes.size(); ++i)
      if (i != client)
        others += sizes[i];
    // Not laid out yet: the main area takes whatever the window will leave.
    sizes[client] = total > others ? total - others : 1000000;
  }
  splitter->setSizes(sizes);
}

void SetSplitterClient(QSplitter* splitter, QWidget* client) {
  for (int i = 0; i < splitter->count(); ++i)
    splitter->setStretchFactor(i, splitter->widget(i) == client ? 1 : 0);
}
