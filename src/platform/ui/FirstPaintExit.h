#pragma once
// Start-up timing: a program started with KT_EXIT_AT_FIRST_PAINT set in its
// environment prints kFirstPaintLine on its standard output once its main
// window has painted for the first time, and ends there at once, without
// closing anything (so it leaves no settings behind). The start-up
// benchmark times a program from its start to that line.

class QWidget;

namespace platform {

inline constexpr const char* kFirstPaintVariable = "KT_EXIT_AT_FIRST_PAINT";
inline constexpr const char* kFirstPaintLine = "first paint";

// Watches `window` for its first paint when the variable is set; does
// nothing otherwise.
void ExitAtFirstPaintIfAsked(QWidget& window);

}  // namespace platform
