#pragma once
// Sizes of the panels a window stores in its settings: a panel beside or
// below the window's main area, usually split from it by a QSplitter. In a
// splitter the main area is the child with a stretch factor; it takes up
// whatever the panels leave, so a panel keeps its size when the window is
// resized, as a docked panel does.

#include <Qt>

class QSplitter;
class QWidget;

// The panel's height (vertical) or width (horizontal) as the user sees it.
int PanelExtent(const QWidget* panel, Qt::Orientation orientation);

// Sets the panel's height or width: in a splitter of that orientation by
// resizing the splitter's sections, elsewhere by resizing the panel.
// Applies before the window is shown too.
void SetPanelExtent(QWidget* panel, Qt::Orientation orientation, int pixels);

// Marks the main area of a splitter: it stretches, the others keep their size.
void SetSplitterClient(QSplitter* splitter, QWidget* client);
