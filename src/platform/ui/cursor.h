#pragma once
// Cursor numbers as the windows set them on a form (Cursor := crHourGlass
// while a large window builds), and the Qt cursor each stands for.

#include <QCursor>

constexpr int crDefault = 0;
constexpr int crArrow = -2;
constexpr int crIBeam = -4;
constexpr int crHourGlass = -11;
constexpr int crHandPoint = -21;

// The Qt shape of a cursor number; unknown numbers give the arrow.
Qt::CursorShape CursorShape(int cursor);

// The busy cursor over the whole application while a long piece of work
// runs, put back however the work ends.
class TBusyCursor {
public:
  TBusyCursor();
  ~TBusyCursor();
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};
