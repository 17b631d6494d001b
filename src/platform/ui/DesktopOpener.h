#pragma once
// Opens a web page, a mail link or a document with the desktop's opener.

#include <QUrl>
#include <string>

namespace platform {

// "http://...", "https://...", "mailto:..." and other URLs are taken as they
// are; anything else is a local path (relative paths from the current folder).
QUrl DesktopUrlFor(const std::string& target);
// False when the desktop has no opener for it.
bool OpenWithDesktop(const std::string& target);

}  // namespace platform
