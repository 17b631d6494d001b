// Test main for Qt tests: widgets need an application object before they exist.
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/ui/QtBusyCursor.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  platform::InstallQtBusyCursor();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
