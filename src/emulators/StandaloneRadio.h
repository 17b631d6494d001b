#pragma once
// The emulated radio as a program of its own: a KT30 on a pseudo-terminal,
// reachable as a COM number, so the programs can be tried without a radio.
// Its memory holds either the built-in default configuration or an image
// read from a configuration file (*.zyc) or a raw memory dump.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "emulators/EmulatedRadio.h"

namespace emulators {

struct StandaloneRadioOptions {
  unsigned comPort = 0;    // 0: the first free number
  std::string imagePath;   // empty: the default configuration
  size_t eepromBytes = 0;  // 0: the image's size, 128 KB for the default one
  // Replies (and the program's bytes) take the time the line would take at
  // the rate in use, so a try-out shows the transfer times a real cable gives.
  bool paced = true;
};

// The serial number of a radio whose image carries none.
inline constexpr const char* kStandaloneSerialNumber = "EMU0000001";
// A KT30: 25 W, UHF 450-520 MHz, no option modules.
inline constexpr uint16_t kStandaloneProductId = 0x3900;
inline constexpr uint8_t kStandaloneTypeByte = 0xE0;
inline constexpr uint8_t kStandaloneOptions = 0x00;

// "[n]", "--com <n>", "--image <file>", "--size 64|128" (n or COM<n>),
// "--no-pacing".
// Empty on a bad command line, with the reason in `error`.
std::optional<StandaloneRadioOptions> ParseStandaloneRadioArgs(const std::vector<std::string>& args,
                                                               std::string& error);

// The memory the radio starts with, `eepromBytes` long (resolved from the
// options). False with the reason when the image file cannot be used.
bool LoadStandaloneImage(const StandaloneRadioOptions& options, std::vector<uint8_t>& memory, std::string& error);

// A running radio linked to its COM number. The link goes when it does.
class StandaloneRadio {
 public:
  // Empty with the reason when the image or the COM number cannot be had.
  static std::unique_ptr<StandaloneRadio> Start(const StandaloneRadioOptions& options, std::string& error);
  ~StandaloneRadio();
  StandaloneRadio(const StandaloneRadio&) = delete;
  StandaloneRadio& operator=(const StandaloneRadio&) = delete;

  unsigned ComPort() const { return port_; }
  const std::string& SlavePath() const { return radio_->SlavePath(); }
  EmulatedRadio& Radio() { return *radio_; }

 private:
  StandaloneRadio(std::unique_ptr<EmulatedRadio> radio, unsigned port);

  std::unique_ptr<EmulatedRadio> radio_;
  unsigned port_;
};

}  // namespace emulators
