/*
 * Polls the active modal widget every 20 ms from a timer owned by the application, so the check
 * runs inside whatever modal event loop the test opens; the first match stops the timer and runs
 * the action.
 */
#include "qt/WhenModal.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

namespace testing_support {

void WhenModalWindow(std::string what, std::function<bool(QWidget&)> isTheOne, std::function<void(QWidget&)> act) {
  auto* timer = new QTimer(QApplication::instance());
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [=] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && isTheOne(*modal)) {
      // Stopped before act runs, since act may spin its own event loop and must not be re-entered.
      timer->stop();
      timer->deleteLater();
      act(*modal);
    } else if (clock->hasExpired(30000)) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << what << " never came up";
      // Closing ends the modal's loop, so the opening call returns.
      if (modal != nullptr) modal->close();
    }
  });
  timer->start(20);
}

void WhenModal(const char* name, std::function<bool(QWidget&)> ready, std::function<void(QWidget&)> act) {
  WhenModalWindow(
      name, [name, ready](QWidget& window) { return window.objectName() == QLatin1String(name) && ready(window); },
      std::move(act));
}

}  // namespace testing_support
