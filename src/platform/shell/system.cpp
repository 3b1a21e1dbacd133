/*
 * Sleep skips zero or negative delays before converting to unsigned long.
 */
#include "system.h"

#include <QApplication>
#include <QThread>

namespace Shell {

void Beep() {
  QApplication::beep();
}

void Sleep(int ms) {
  if (ms > 0)
    QThread::msleep(static_cast<unsigned long>(ms));
}

} // namespace Shell
