#include "platform/ui/DesktopOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>

#include "platform/ui/DialogMapping.h"

namespace platform {

QUrl DesktopUrlFor(const std::string& target) {
  const QString text = PathFromBytes(target);
  // A scheme is at least two letters, so no one-letter prefix reads as one.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  if (scheme.match(text).hasMatch()) return QUrl(text, QUrl::TolerantMode);
  return QUrl::fromLocalFile(QDir::current().absoluteFilePath(text));
}

bool OpenWithDesktop(const std::string& target) {
  if (target.empty()) return false;
  return QDesktopServices::openUrl(DesktopUrlFor(target));
}

}  // namespace platform
