/*
 * Connects LongCursor's busy hooks to Qt's override cursor; both hooks do nothing when the running
 * application is not a QGuiApplication.
 */
#include "platform/ui/QtBusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/LongCursor.h"

namespace platform {

namespace {
bool HaveGuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

void ShowBusy() {
  if (HaveGuiApplication()) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}
void RestoreBusy() {
  if (HaveGuiApplication()) QGuiApplication::restoreOverrideCursor();
}
}  // namespace

void InstallQtBusyCursor() { SetBusyCursorHooks({&ShowBusy, &RestoreBusy}); }

}  // namespace platform
