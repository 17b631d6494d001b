#include "link/PortsDialogRules.h"

#include <algorithm>

namespace radiolink {

int RateIndex(int rate) {
  const auto found = std::find(PortBaudRates.begin(), PortBaudRates.end(), rate);
  return found == PortBaudRates.end() ? 0 : static_cast<int>(found - PortBaudRates.begin());
}

PortSelection SelectConfiguredPort(const std::vector<unsigned>& ports, int configuredPort) {
  if (ports.empty()) return {};
  const auto found = std::find(ports.begin(), ports.end(), static_cast<unsigned>(configuredPort));
  if (configuredPort > 0 && found != ports.end()) return {static_cast<int>(found - ports.begin()), false};
  return {0, true};
}

std::string ComPortName(unsigned port) { return "COM" + std::to_string(port); }

}  // namespace radiolink
