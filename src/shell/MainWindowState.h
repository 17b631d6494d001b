#pragma once
// What the main window knows when it opens an editor or a service window:
// the records of the configuration and of the connected radio, and what
// decides which features are offered.

#include <cstdint>

#include "shell/MainWindowContract.h"

class TradioInfo;

namespace shell {

// The main window's state as the windows it opens see it. The records
// belong to the window's run; either may be null once the window closed.
struct MainWindowState {
  const TradioInfo* configRadio = nullptr;
  const TradioInfo* connectedRadio = nullptr;
  uint32_t programmerFeatures = 0;
  bool enableUnsupportedFeatures = false;

  // The record `kind` names decides together with the programmer's word;
  // without that record the programmer's word alone decides.
  bool IsFeatureEnabled(uint32_t mask, FeatureKind kind) const;
  // A control's feature tag (see IsTagEnabled in MainWindowLogic.h).
  bool IsTagEnabled(uint32_t tag, FeatureKind kind) const;

 private:
  const TradioInfo* RadioOf(FeatureKind kind) const;
};

}  // namespace shell
