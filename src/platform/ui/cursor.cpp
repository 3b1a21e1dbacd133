/*
 * Maps form cursor numbers to Qt shapes, and sets an override cursor for the lifetime of an
 * object.
 */
#include "cursor.h"

#include <QApplication>

Qt::CursorShape CursorShape(int cursor) {
  switch (cursor) {
  case crIBeam:
    return Qt::IBeamCursor;
  case crHourGlass:
    return Qt::WaitCursor;
  case crHandPoint:
    return Qt::PointingHandCursor;
  default:
    return Qt::ArrowCursor;
  }
}

TBusyCursor::TBusyCursor() {
  // Each constructor pushes one override and the destructor pops it, so nested instances unwind in
  // order.
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

TBusyCursor::~TBusyCursor() {
  QApplication::restoreOverrideCursor();
}
