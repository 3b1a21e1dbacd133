#include "cursor.h"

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
