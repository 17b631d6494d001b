#pragma once
// What one run does, filled from the command line before the port is opened.

#include <array>
#include <cstdint>
#include <string>

#include "morflash/DeviceTable.h"
#include "morflash/Timing.h"

namespace morflash {

constexpr size_t kMaxOutputNameChars = 19;
constexpr const char* kDefaultOutputName = "myTarget.mot";

struct RunSettings {
  std::string portName = "com4";
  int wantedBaudCode = 0;
  int currentBaudCode = 0;  // 9600 baud; follows the negotiation
  bool verbose = true;
  bool noVerify = false;
  bool verifyOnly = false;
  bool readMode = false;
  bool skipVersion = false;
  bool resetAtEnd = false;
  bool slipFraming = false;
  bool vokMode = false;
  bool fileGiven = false;
  bool debugPauses = false;
  int device = kDeviceM16C;
  std::array<uint8_t, 7> idBytes{};
  std::string outputName;
  bool imageParsed = false;
  Timing timing;
};

}  // namespace morflash
