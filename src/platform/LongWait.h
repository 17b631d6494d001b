#pragma once
// Work that waits on a device or a program (a radio's time-out, a
// bootloader's version, a probe of several seconds) runs through WaitFor, so
// that a GUI program's window keeps painting meanwhile: the GUI toolkit
// installs a runner that carries the work out on a thread of its own while
// the GUI thread goes on painting, holds back the user's input (the flow
// stays modal) and shows what it waits for. WaitFor returns once the work
// has ended, so the order of requests on the line does not change.
//
// Without a runner (console programs, headless tests) the work runs at once
// on the calling thread. The work must not show prompts or touch windows
// itself; it may report through message targets and thread-safe views.

#include <functional>
#include <string>

namespace platform {

using LongWaitRunner = std::function<void(const std::string& what, const std::function<void()>& work)>;

// Installs the toolkit's runner (empty: run at once); answers the previous one.
LongWaitRunner SetLongWaitRunner(LongWaitRunner runner);

// Runs `work`, saying `what` it waits for, and returns once it has ended.
void WaitFor(const std::string& what, const std::function<void()>& work);

}  // namespace platform
