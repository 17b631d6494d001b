#pragma once
// The busy cursor of a Qt GUI application: Qt's override cursor.

namespace platform {

// Installs Qt's override cursor as the busy cursor of every LongCursor.
// Without a QGuiApplication the guards stay silent.
void InstallQtBusyCursor();

}  // namespace platform
