#pragma once
// What the serial-port dialog offers and selects: the link rates, the
// position of a configured rate, and which listed port to select for the
// configured one.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "link/LinkRates.h"

namespace radiolink {

// What sets one program's port dialog apart from another's: the rates it
// offers, in list order (the first is selected for a rate not offered), and
// the read-only note shown under the lists (none: no note).
struct PortsDialogProfile {
  std::vector<int> rates;
  std::vector<std::string> noteLines;
  bool stayOnTop = false;
};
// The programming application's dialog: the radio link's own rates.
const PortsDialogProfile& RadioLinkPortsProfile();
// The flash tool's dialog: 115200 besides, and the note that every
// conversation starts at 9600.
const PortsDialogProfile& FlashToolPortsProfile();

// The position of `rate` in `rates`; 0 (the first rate) when it is not offered.
int RateIndex(const std::vector<int>& rates, int rate);
// The same over kLinkRates.
int RateIndex(int rate);

struct PortSelection {
  int index = -1;                  // entry to select; -1 when there are no ports
  bool configuredMissing = false;  // the configured port is not among them: warn
};
// The entry for the configured port, or the first entry when it is missing.
PortSelection SelectConfiguredPort(const std::vector<unsigned>& ports, int configuredPort);

// "COM" and the number.
std::string ComPortName(unsigned port);

inline constexpr const char* kNoPortsText = "No com ports to select??";
inline constexpr const char* kNoPortsCaption = "Invalid serial port";
inline constexpr const char* kPortMissingText = "Configured port no longer valid, please select correct port";
inline constexpr const char* kPortMissingCaption = "Serial port";

}  // namespace radiolink
