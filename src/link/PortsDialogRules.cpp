/*
 * Holds the two fixed dialog profiles, each built once on first use, and small helpers that choose
 * which rate entry and which port entry the dialog selects.
 */
#include "link/PortsDialogRules.h"

#include <algorithm>

namespace radiolink {

const PortsDialogProfile& RadioLinkPortsProfile() {
  static const PortsDialogProfile kProfile{{kLinkRates.begin(), kLinkRates.end()}, {}, false};
  return kProfile;
}

const PortsDialogProfile& FlashToolPortsProfile() {
  static const PortsDialogProfile kProfile{
      {9600, 19200, 38400, 57600, 115200, 125000, 250000},
      {"NOTE: All comms start at 9600 Bd.", "Subsequent comms may increase to 57600 Bd or ",
       "configured Max Baud Rate."},
      true};
  return kProfile;
}

// Falls back to position 0 for a rate not offered, so an unknown configured rate selects the first
// one listed. For rates {9600, 19200} and rate 19200, the result is 1; for rate 4800, it is 0.
int RateIndex(const std::vector<int>& rates, int rate) {
  const auto found = std::find(rates.begin(), rates.end(), rate);
  return found == rates.end() ? 0 : static_cast<int>(found - rates.begin());
}

int RateIndex(int rate) { return RateIndex(RadioLinkPortsProfile().rates, rate); }

// A configured port of 0 or below counts as missing even when it is listed. For ports {3, 5},
// configured port 5 gives {1, false}, port 7 gives {0, true} (select the first and warn), and no
// ports at all gives {-1, false}.
PortSelection SelectConfiguredPort(const std::vector<unsigned>& ports, int configuredPort) {
  if (ports.empty()) return {};
  const auto found = std::find(ports.begin(), ports.end(), static_cast<unsigned>(configuredPort));
  if (configuredPort > 0 && found != ports.end()) return {static_cast<int>(found - ports.begin()), false};
  return {0, true};
}

std::string ComPortName(unsigned port) { return "COM" + std::to_string(port); }

}  // namespace radiolink
