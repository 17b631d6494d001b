/*
 * Binds the main window's feature settings to the free functions of MainWindowLogic, choosing
 * which radio record takes part.
 */
#include "shell/MainWindowState.h"

#include "shell/MainWindowLogic.h"

namespace shell {

const TradioInfo* MainWindowState::RadioOf(FeatureKind kind) const {
  switch (kind) {
    case FeatureKind::ConnectedRadio:
      return connectedRadio;
    case FeatureKind::Configuration:
      return configRadio;
    // Programmer and any other kind give null, so the programmer's word alone decides.
    default:
      return nullptr;
  }
}

bool MainWindowState::IsFeatureEnabled(uint32_t mask, FeatureKind kind) const {
  return shell::IsFeatureEnabled(mask, programmerFeatures, RadioOf(kind), enableUnsupportedFeatures);
}

bool MainWindowState::IsTagEnabled(uint32_t tag, FeatureKind kind) const {
  return shell::IsTagEnabled(tag, programmerFeatures, RadioOf(kind), enableUnsupportedFeatures);
}

}  // namespace shell
