#include "shell/EditorContexts.h"

#include "link/RadioInfo.h"
#include "shell/Release.h"

namespace shell {

namespace {
// The analog-channel feature bit.
constexpr uint32_t kAnalogFeature = 1;
}  // namespace

void FillEditorContext(const MainWindowState& state, editors::ZonesChannelsContext& context) {
  if (state.configRadio != nullptr) {
    context.radioType = state.configRadio->GetType();
    context.bandBits = state.configRadio->GetBandBits();
  }
  context.analogFeature = state.IsFeatureEnabled(kAnalogFeature, FeatureKind::Configuration);
  context.analogFeatureProgrammer = state.IsFeatureEnabled(kAnalogFeature, FeatureKind::Programmer);
}

void FillEditorContext(const MainWindowState& state, editors::RadioSettingsContext& context) {
  if (state.configRadio != nullptr) context.radioWatts = state.configRadio->GetPowerWatts();
  context.isReleased = [](int changeItem) { return TRelease::Instance().IsReleased(changeItem); };
}

}  // namespace shell
