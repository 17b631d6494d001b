#include "shell/ui/EditorWindows.h"

#include <QDialog>

#include "editors/channels/ui/TfrmZonesChannels.h"
#include "image/EEPROM.h"
#include "link/AppLayer.h"
#include "link/RadioInfo.h"
#include "shell/Globals.h"
#include "shell/ui/MainWindow.h"
#include "shell/MainWindowLogic.h"

namespace shell {

namespace {
// The data-state event of an editor closed with OK.
constexpr int kEditorStored = 4;
// The analog-channel feature bit, for the configuration and for the
// programmer alone.
constexpr uint32_t kAnalogFeature = 1;
constexpr int kFeatureKindProgrammer = 0;
}  // namespace

bool ConnectEditorWindows(TfrmMain& window) {
  auto* zonesChannels = new TfrmZonesChannels(*g_EEPROM, g_ES_AppLayer->WorkingDatabase, &window);
  const auto openZonesChannels = [&window, zonesChannels] {
    editors::ZonesChannelsContext context;
    context.radioType = g_ConfigRadioInfo->GetType();
    context.bandBits = g_ConfigRadioInfo->GetBandBits();
    context.analogFeature = window.IsFeatureEnabled(kAnalogFeature, kFeatureKindConfiguration);
    context.analogFeatureProgrammer = window.IsFeatureEnabled(kAnalogFeature, kFeatureKindProgrammer);
    if (zonesChannels->ShowModal(context) == QDialog::Accepted) window.SetDataState(kEditorStored);
  };
  bool connected = window.SetCommandHandler("btnZonesChannels", openZonesChannels);
  connected = window.SetCommandHandler("mnuZonesChannels", openZonesChannels) && connected;
  return connected;
}

}  // namespace shell
