#pragma once
// Small file and command helpers for the format tests.

#include <string>

#include "CrossChecks.h"

namespace formats_test {

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

// Runs a shell command line and returns its exit status (-1 when it could
// not be run).
int RunCommand(const std::string& command);
// `text` quoted for the shell.
std::string ShellQuote(const std::string& text);

}  // namespace formats_test
