#pragma once
// How the radio settings window lays out its controls: the tab sheets in
// tab order (three of them never shown), the caption, label and group of
// every control row, and the controls the window keeps hidden. The window
// builds its pages from these rows, so the names, captions and item lists a
// user sees are decided here and tested without widgets.

#include <array>
#include <string>
#include <vector>

#include "editors/common/ControlRow.h"

namespace editors {

struct SettingsSheet {
  const char* name;
  const char* caption;
  const char* pageControl;  // the page control that holds it
  bool shown;               // a sheet not shown is also disabled
};

inline constexpr const char* kRadioSettingsPageControl = "pcRadioSettings";
inline constexpr const char* kSelcallPageControl = "pcSelcallConfig";

// The twelve sheets of the window, then the five of the selcall page.
inline constexpr std::array<SettingsSheet, 17> kRadioSettingsSheets = {{
    {"tsAuxConnector", "Auxiliary Connector", kRadioSettingsPageControl, true},
    {"tsGeneralOptions", "General Options", kRadioSettingsPageControl, true},
    {"tsCTCSSDCS", "CTCSS/DCS", kRadioSettingsPageControl, true},
    {"tsSelcall", "Selcall", kRadioSettingsPageControl, true},
    {"tsSquelchSettings", "Squelch Settings", kRadioSettingsPageControl, true},
    {"tsUserStorage", "User Storage", kRadioSettingsPageControl, true},
    {"tsRingTones", "Ring Tones", kRadioSettingsPageControl, false},
    {"tabEmergencyServices", "Emergency Services", kRadioSettingsPageControl, true},
    {"tabWirelessModule", "Wireless Module", kRadioSettingsPageControl, false},
    {"tabATInterface", "AT Interface", kRadioSettingsPageControl, true},
    {"tsSystem", "System", kRadioSettingsPageControl, true},
    {"tsEDIHostMode", "EDI Host Mode", kRadioSettingsPageControl, false},
    {"tsSelcallRxOptions", "Receive Options", kSelcallPageControl, true},
    {"tsSelcallTxOptions", "Transmit Options", kSelcallPageControl, true},
    {"tsSelcallGeneralOptions", "General Options", kSelcallPageControl, true},
    {"tsSelcallAlarmPage", "Alarm/Page", kSelcallPageControl, true},
    {"tsMDCOptions", "Digital Selcall", kSelcallPageControl, true},
}};

// Group boxes the window names, by the caption the rows give them.
struct NamedGroup {
  const char* page;
  const char* caption;
  const char* name;
};
const std::vector<NamedGroup>& RadioSettingsNamedGroups();

// The rows of the window: the model's control rows with their captions,
// caption labels, value labels and groups. A few rows are renamed where the
// window's control has another name than the model's key (the transmit
// time-out is typed into `edtTxTimeout`).
ControlRows RadioSettingsWindowRows();

// Controls, labels and groups the window hides at creation, whatever the
// model says; the release-dependent ones are the model's to decide.
const std::vector<std::string>& RadioSettingsHiddenControls();

// Spin edits that step by 10 (their values are kept in tens).
const std::vector<std::string>& RadioSettingsStepTenControls();

}  // namespace editors
