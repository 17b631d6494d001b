/*
 * Pushes Qt's wait cursor in the constructor and pops it in the destructor.
 */
#include "shell/LongCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace shell {

LongCursor::LongCursor() {
  // Only a QGuiApplication has cursors. set_ records the push, so the destructor pops only what
  // this object pushed.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    set_ = true;
  }
}

LongCursor::~LongCursor() {
  if (set_) QGuiApplication::restoreOverrideCursor();
}

}  // namespace shell
