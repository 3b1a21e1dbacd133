// Entry of every test executable: one offscreen QApplication for the whole
// run, since widgets and the SQL drivers need it.
#include <QApplication>
#include <gtest/gtest.h>

#include "testenv.h"

#include <cstdlib>

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  korvel::test::installHomePerTest();
  return RUN_ALL_TESTS();
}
