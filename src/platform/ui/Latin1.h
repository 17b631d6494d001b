#pragma once
// The programs keep their texts as 8-bit Latin-1 strings, as the radio's image
// stores them; they become QString only where a widget shows or takes them.
// (File paths are the file system's own bytes and convert differently, see
// DialogMapping.h.)

#include <QString>
#include <string>
#include <string_view>

namespace platform {

inline QString FromLatin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A character outside Latin-1 becomes '?'.
inline std::string ToLatin1(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace platform
