/*
 * FocusNextControl walks the window's focus chain from the focused widget to the next tab stop
 * inside a container, and EnterMovesFocus applies that walk to the Enter keys.
 */
#include "focus.h"

#include <QApplication>
#include <QWidget>

namespace {

bool isTabStop(const QWidget* widget) {
  // A widget with a focus proxy is skipped; only widgets without one count as tab stops.
  return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isVisible() &&
         widget->isEnabled() && !widget->focusProxy();
}

} // namespace

bool IsEnterKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool FocusNextControl(QWidget* container) {
  if (!container)
    return false;
  QWidget* start = QApplication::focusWidget();
  // When the focus is outside the container, the walk starts at the container itself, so the first
  // tab stop inside it is chosen.
  if (!start || (start != container && !container->isAncestorOf(start)))
    start = container;
  // The focus chain is a ring over the whole window; its length bounds the walk.
  const auto limit = container->window()->findChildren<QWidget*>().size() + 2;
  QWidget* widget = start;
  for (qsizetype step = 0; step < limit; ++step) {
    widget = widget->nextInFocusChain();
    if (!widget || widget == start)
      return false;
    if (container->isAncestorOf(widget) && isTabStop(widget)) {
      widget->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return false;
}

bool EnterMovesFocus(QWidget* container, int key) {
  if (!IsEnterKey(key))
    return false;
  // Enter is used up even when no control took the focus.
  FocusNextControl(container);
  return true;
}
