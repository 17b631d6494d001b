#pragma once
// The one place the context of each editor and service window is filled
// from the main window's state. The windows keep their context types to
// themselves (they may not know the shell); the shell fills them here, so no
// opener builds one by hand.

#include <ctime>
#include <functional>
#include <string>

#include "editors/channels/ZonesChannelsEditor.h"
#include "editors/settings/RadioSettingsModel.h"
#include "editors/userinterface/UserInterfaceEditor.h"
#include "service/ConfigurationReport.h"
#include "shell/MainWindowContract.h"
#include "shell/MainWindowState.h"

namespace shell {

// The configuration's radio type and band, and the analog-channel feature
// for the configuration and for the programmer alone. Without a
// configuration record the context keeps its defaults.
void FillEditorContext(const MainWindowState& state, editors::ZonesChannelsContext& context);

// The report's radio record and its source line: a loaded file (changed or
// not) names the file, radio data the radio's firmware; other states
// neither. The image and database are the caller's.
void FillReportInputs(const MainWindowState& state, DataState dataState, const std::string& currentFileName,
                      const std::string& radioVersionText, const std::tm& today, service::ReportInputs& inputs);

// The user-interface editor lives for the whole run, so it asks for the
// analog-channel feature of the configuration open at each load. The image
// and database stay the caller's to set.
void FillEditorContext(std::function<MainWindowState()> currentState, editors::UserInterfaceContext& context);

// The configuration's radio power (25 W without a configuration record) and
// the release table's answer for the editor's optional controls. The image
// and the MSM database are the opener's to hand in.
void FillEditorContext(const MainWindowState& state, editors::RadioSettingsContext& context);

}  // namespace shell
