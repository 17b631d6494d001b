#include "shell/RegistrySettings.h"

#include <algorithm>

namespace shell {
namespace {

// Reads values in order until one is missing or of the wrong type.
class GuardedReader {
 public:
  explicit GuardedReader(const platform::Settings& store) : store_(store) {}

  void Integer(const char* name, int64_t& out) { Take(store_.ReadInteger(name), out); }
  void Bool(const char* name, bool& out) { Take(store_.ReadBool(name), out); }
  // A missing string is empty text and does not end the reading; one that
  // is present but no string does.
  void String(const char* name, std::string& out) {
    if (ok_ && !store_.Contains(name))
      out.clear();
    else
      Take(store_.ReadString(name), out);
  }
  bool Ok() const { return ok_; }

 private:
  template <typename T>
  void Take(const std::optional<T>& value, T& out) {
    if (!ok_) return;
    if (value)
      out = *value;
    else
      ok_ = false;
  }

  const platform::Settings& store_;
  bool ok_ = true;
};

}  // namespace

void RegistrySettings::Load(const platform::Settings& store, const std::vector<ScreenRect>& workAreas) {
  *this = RegistrySettings{};

  // Integers are checked in their full width before they are narrowed.
  int64_t port = comPort, rate = maxBdRate, digits = fleetModeNumUnitIdDigits;
  GuardedReader block(store);
  WindowPlacement stored;
  block.Integer("ComPort", port);
  block.Integer("MaxBdRate", rate);
  block.Integer("MainTop", stored.top);
  block.Integer("MainLeft", stored.left);
  block.Integer("MainHeight", stored.height);
  block.Integer("MainWidth", stored.width);
  if (block.Ok() && ScreenHoldingPlacement(workAreas, stored)) placement = stored;
  block.Bool("EnableUnsupportedFeatures", enableUnsupportedFeatures);
  block.Bool("FleetModeEnabled", fleetModeEnabled);
  block.Integer("FleetModeNumUnitIdDigits", digits);
  block.Bool("FleetModeWriteStartupString", fleetModeWriteStartupString);
  block.String("StartupStringPrefix", startupStringPrefix);
  block.Bool("FleetModeSelcallOwnId", fleetModeSelcallOwnId);
  block.String("FleetModeSelcallPrefix", fleetModeSelcallPrefix);

  GuardedReader second(store);
  second.String("DefaultZYCFile", defaultFileName);

  comPort = (port >= 1 && port <= 256) ? static_cast<int>(port) : 1;
  // A rate outside the table would be set on the line as it is: 0 hangs the
  // line up, and the radio knows only the table's rates.
  maxBdRate = IsLinkRate(rate) ? static_cast<int>(rate) : kDefaultMaxBdRate;
  fleetModeNumUnitIdDigits = (digits >= kMinUnitIdDigits && digits <= kMaxUnitIdDigits)
                                 ? static_cast<uint16_t>(digits)
                                 : static_cast<uint16_t>(kDefaultUnitIdDigits);
  // The unit ID must still fit in the 11-character start-up string.
  if (FitStartupPrefix(startupStringPrefix, fleetModeNumUnitIdDigits) != startupStringPrefix) {
    startupStringPrefix = FitStartupPrefix(kDefaultStartupStringPrefix, fleetModeNumUnitIdDigits);
  }
}

void RegistrySettings::Save(platform::Settings& store, const WindowPlacement& window) const {
  store.WriteInteger("ComPort", comPort);
  store.WriteInteger("MaxBdRate", maxBdRate);
  store.WriteInteger("MainTop", window.top);
  store.WriteInteger("MainLeft", window.left);
  store.WriteInteger("MainWidth", window.width);
  store.WriteInteger("MainHeight", window.height);
  store.WriteBool("EnableUnsupportedFeatures", enableUnsupportedFeatures);
  store.WriteBool("FleetModeEnabled", fleetModeEnabled);
  store.WriteInteger("FleetModeNumUnitIdDigits", fleetModeNumUnitIdDigits);
  store.WriteBool("FleetModeWriteStartupString", fleetModeWriteStartupString);
  store.WriteString("StartupStringPrefix", startupStringPrefix);
  store.WriteBool("FleetModeSelcallOwnId", fleetModeSelcallOwnId);
  store.WriteString("FleetModeSelcallPrefix", fleetModeSelcallPrefix);
  store.WriteString("DefaultZYCFile", defaultFileName);
  store.Sync();
}

FleetModeSettings RegistrySettings::FleetMode() const {
  FleetModeSettings s;
  s.enabled = fleetModeEnabled;
  s.numUnitIdDigits = fleetModeNumUnitIdDigits;
  s.selcallPrefix = fleetModeSelcallPrefix;
  s.writeSelcallOwnId = fleetModeSelcallOwnId;
  s.startupStringPrefix = startupStringPrefix;
  s.writeStartupString = fleetModeWriteStartupString;
  return s;
}

void RegistrySettings::SetFleetMode(const FleetModeSettings& s) {
  fleetModeEnabled = s.enabled;
  fleetModeNumUnitIdDigits = static_cast<uint16_t>(std::clamp(s.numUnitIdDigits, kMinUnitIdDigits, kMaxUnitIdDigits));
  fleetModeSelcallPrefix = s.selcallPrefix;
  fleetModeSelcallOwnId = s.writeSelcallOwnId;
  startupStringPrefix = FitStartupPrefix(s.startupStringPrefix, fleetModeNumUnitIdDigits);
  fleetModeWriteStartupString = s.writeStartupString;
}

}  // namespace shell
