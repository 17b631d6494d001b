#pragma once
// How the dialog layer's requests map onto Qt's dialogs. Kept apart from the
// dialogs themselves so the mapping can be checked without showing anything.

#include <QMessageBox>
#include <QString>
#include <string>

#include "platform/Dialogs.h"

namespace platform {

QMessageBox::Icon ToQtIcon(DialogIcon icon);
// The Qt buttons of a button set; an empty set gives OK alone.
QMessageBox::StandardButtons ToQtButtons(unsigned buttons);
// The button that has the focus: the requested one when the set holds it,
// else the first of the set (OK, Yes, No, Abort, Retry, Ignore, Cancel).
QMessageBox::StandardButton ToQtDefaultButton(unsigned buttons, DialogResult defaultButton);
DialogResult FromQtButton(QMessageBox::StandardButton button);

// "Name (*.a)|*.a|All (*.*)|*.*" -> "Name (*.a);;All (*)". Each pair becomes
// one Qt filter whose pattern list comes from the pattern half (";" between
// patterns); "*.*" becomes "*" so that names without a dot are listed too.
QString ToQtFileFilter(const std::string& filter);

// Adds "." + ext to a path whose file name has no extension.
std::string WithDefaultExtension(const std::string& path, const std::string& ext);

// File paths are the file system's own bytes (UTF-8 on Linux), not Latin-1
// texts (see Latin1.h).
QString PathFromBytes(const std::string& path);
std::string PathToBytes(const QString& path);

}  // namespace platform
