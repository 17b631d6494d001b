#pragma once
// The command line: options are read left to right; every other argument is
// an S-record file, read at once with the device chosen so far. Options
// begin with '/'; so do absolute paths, which are told apart by the file
// existing or by a further '/' in them.

#include <string>
#include <vector>

#include "morflash/Console.h"
#include "morflash/FlashImage.h"
#include "morflash/RunSettings.h"

namespace morflash {

// What "--help", "/h" and "/?" print.
extern const char* const kUsageText;

// The baud code for a "/b" value: 0..4 as they are, larger values as a rate.
int BaudCodeFromOption(long value);

// What ParseCommandLine returns when the usage was asked for ("--help", "/h",
// "/?"): it is printed and the run ends there, with success.
inline constexpr int kUsageAsked = 1;

// 0 to run, -1 when the run must stop, kUsageAsked. `args` excludes the
// program name. An argument that begins with '-' and names no file is a
// wrong option: the usage is printed and the run stops.
int ParseCommandLine(const std::vector<std::string>& args, RunSettings& settings, FlashImage& image, Console& console);

}  // namespace morflash
