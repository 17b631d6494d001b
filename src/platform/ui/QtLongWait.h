#pragma once
// The GUI side of platform::WaitFor: the work runs on a thread of its own
// while the GUI thread keeps painting in a nested event loop that holds the
// user's input back, under the busy cursor, with what it waits for in the
// active main window's status bar.

namespace platform {

// Installs the runner; called on the GUI thread after the application object
// exists. Work started from another thread than the GUI thread runs at once.
void InstallQtLongWait();

}  // namespace platform
