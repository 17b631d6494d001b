#pragma once
// KT20_KT30's user settings: read once when the main window is made, written
// back when it closes. The values live in a platform::Settings store
// (organisation "Zyl", application "KT70").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "shell/FleetModeRules.h"
#include "shell/LinkRates.h"
#include "shell/ScreenPlacement.h"

namespace shell {

class RegistrySettings {
 public:
  int comPort = 1;
  int maxBdRate = kDefaultMaxBdRate;
  bool enableUnsupportedFeatures = false;
  bool fleetModeEnabled = false;
  uint16_t fleetModeNumUnitIdDigits = kDefaultUnitIdDigits;
  bool fleetModeWriteStartupString = true;
  std::string startupStringPrefix = kDefaultStartupStringPrefix;
  bool fleetModeSelcallOwnId = true;
  std::string fleetModeSelcallPrefix;
  std::string defaultFileName;  // DefaultZYCFile: 8-bit text

  // Where to put the main window: set by Load only when the stored rectangle
  // lies wholly in one of the work areas; otherwise the window stays where
  // the platform put it.
  std::optional<WindowPlacement> placement;

  // Sets the defaults, reads the stored values and checks them. The values
  // are read in a fixed order; the first integer or boolean that is missing
  // or not of its type ends the reading, and everything after it keeps its
  // default (on a first run nothing is read at all). A missing string reads
  // as empty. The default file name is read on its own. Then the checks: a
  // port outside 1..256 becomes 1, a rate that is no link rate 125000, a
  // digit count outside 1..8 becomes 5, and a start-up prefix that leaves no
  // room for the unit ID becomes "MOB " (cut to fit). `workAreas` are the
  // monitors' work areas, in the platform's order.
  void Load(const platform::Settings& store, const std::vector<ScreenRect>& workAreas);

  // Writes every value; `window` is the main window's placement to keep
  // (see PlacementToStore).
  void Save(platform::Settings& store, const WindowPlacement& window) const;

  // The fleet-mode values as the fleet-mode dialog takes them, and back.
  FleetModeSettings FleetMode() const;
  void SetFleetMode(const FleetModeSettings& settings);
};

}  // namespace shell
