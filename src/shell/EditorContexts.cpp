/*
 * Fills each editor's context, and the report's inputs, from the main window's state. The
 * ZonesChannels and RadioSettings fillers read one MainWindowState snapshot when called. The
 * UserInterface filler instead stores a callback that fetches fresh state each time it runs.
 * Radio-derived fields are copied only when a configuration radio record exists; feature answers
 * use the analog bit for each FeatureKind.
 */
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
    context.radioWatts = state.configRadio->GetPowerWatts();
  }
  // Both feature answers are set even without a configuration record, since they depend on the
  // state alone.
  context.analogFeature = state.IsFeatureEnabled(kAnalogFeature, FeatureKind::Configuration);
  context.analogFeatureProgrammer = state.IsFeatureEnabled(kAnalogFeature, FeatureKind::Programmer);
}

void FillReportInputs(const MainWindowState& state, DataState dataState, const std::string& currentFileName,
                      const std::string& radioVersionText, const std::tm& today, service::ReportInputs& inputs) {
  inputs.configRadio = state.configRadio;
  // Modified and unmodified variants map to the same source; every other DataState reports
  // ReportSource::None.
  switch (dataState) {
    case DataState::File:
    case DataState::FileModified:
      inputs.source = service::ReportSource::File;
      break;
    case DataState::Radio:
    case DataState::RadioModified:
      inputs.source = service::ReportSource::Radio;
      break;
    default:
      inputs.source = service::ReportSource::None;
      break;
  }
  inputs.fileName = currentFileName;
  inputs.versionText = radioVersionText;
  inputs.date = today;
}

void FillEditorContext(std::function<MainWindowState()> currentState, editors::UserInterfaceContext& context) {
  // The callback is moved into the lambda, so each call reads the state current at that moment,
  // not at fill time.
  context.analogFeature = [currentState = std::move(currentState)] {
    return currentState().IsFeatureEnabled(kAnalogFeature, FeatureKind::Configuration);
  };
}

void FillEditorContext(const MainWindowState& state, editors::RadioSettingsContext& context) {
  if (state.configRadio != nullptr) context.radioWatts = state.configRadio->GetPowerWatts();
  // The release table is consulted at call time through its singleton, not copied here.
  context.isReleased = [](int changeItem) { return TRelease::Instance().IsReleased(changeItem); };
}

}  // namespace shell
