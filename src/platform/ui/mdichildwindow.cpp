/*
 * Frees the frame once closed and keeps a closing flag that is cleared again when the close is
 * refused.
 */
#include "mdichildwindow.h"

#include <QCloseEvent>

TMdiChildWindow::TMdiChildWindow(QWidget* parent) : QMdiSubWindow(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
}

void TMdiChildWindow::closeEvent(QCloseEvent* event) {
  closing_ = true;
  QMdiSubWindow::closeEvent(event);
  if (!event->isAccepted())
    closing_ = false;
}
