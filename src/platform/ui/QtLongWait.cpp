#include "platform/ui/QtLongWait.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <exception>
#include <thread>

#include "platform/LongWait.h"
#include "platform/ui/Latin1.h"

namespace platform {

namespace {

void RunWhilePainting(const std::string& what, const std::function<void()>& work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() != app->thread()) {
    work();
    return;
  }
  QPointer<QStatusBar> status;
  if (auto* window = qobject_cast<QMainWindow*>(QApplication::activeWindow())) status = window->statusBar();
  if (status && !what.empty()) status->showMessage(FromLatin1(what));
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));

  QEventLoop loop;
  std::atomic<bool> done{false};
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    done = true;
    // Wakes the loop; the check below covers a wake that came before exec.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // The user's clicks and keys wait until the work has ended, as they would
  // behind a modal window; painting and timers go on.
  while (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();

  QGuiApplication::restoreOverrideCursor();
  if (status && !what.empty()) status->clearMessage();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

void InstallQtLongWait() { SetLongWaitRunner(&RunWhilePainting); }

}  // namespace platform
