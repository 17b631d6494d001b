#pragma once
// Running outside programs and finding the system's folders.

#include <string>
#include <vector>

namespace platform {

struct ProgramResult {
  bool started = false;    // false when the program could not be run at all
  int exitCode = -1;       // the program's exit status (0..255), or -1
  std::string output;      // standard output and standard error, interleaved
  std::string error;       // why it could not be started
  bool cancelled = false;  // the user ended it before it was done
};

// Runs `program` with `arguments` (no shell, so no quoting), waits for it to
// end and captures what it printed. Standard input is /dev/null.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDir = "");

// The system's temporary folder, with a trailing '/'.
std::string TempFolder();
// Makes a new folder in the temporary folder that only this user may enter
// or write (mode 0700, a name no one could foresee), so that no other local
// user can plant or swap a file in it. Its path without a trailing '/', or
// empty with `error` saying why.
std::string MakePrivateTempFolder(const std::string& namePrefix, std::string& error);
// Copies a file, replacing the target. The copy keeps the file's modification
// time, so that what reads the copy tells the same build apart as the user
// does. False on failure.
bool CopyFileTo(const std::string& from, const std::string& to);
// The folder the program was started in (its current folder at start-up),
// without a trailing '/'.
std::string StartupFolder();

}  // namespace platform
