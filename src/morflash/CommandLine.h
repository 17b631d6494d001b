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

// 0, or -1 when the run must stop. `args` excludes the program name.
int ParseCommandLine(const std::vector<std::string>& args, RunSettings& settings, FlashImage& image, Console& console);

}  // namespace morflash
