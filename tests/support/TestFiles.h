#pragma once
// Whole files for the tests to lay out and check, byte for byte, and shell
// command lines for the cross-checks with outside tools.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CrossChecks.h"

namespace testing_support {

// Replaces whatever stands at `path` with `bytes`, making the folders on the
// way. Throws when it cannot: a test must not go on without its input.
void WriteBytes(const std::string& path, std::string_view bytes);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// The whole file. Throws when it cannot be read.
std::string ReadBytes(const std::string& path);
std::vector<uint8_t> ReadByteVector(const std::string& path);

// Sets the time the file was last changed to a local date and time (month
// 1..12). Throws when it cannot.
void SetModifiedTime(const std::string& path, int year, int month, int day, int hour, int minute, int second);

// Runs a shell command line and returns its exit status (-1 when it could
// not be run).
int RunCommand(const std::string& command);
// `text` quoted for the shell.
std::string ShellQuote(const std::string& text);

}  // namespace testing_support
