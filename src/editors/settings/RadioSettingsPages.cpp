/*
 * Supplies the data the radio settings window is built from: named group boxes, control rows taken
 * from the settings table, controls hidden at creation, and spin edits that step by ten. Each list
 * is built on first call into a function-local static and returned by reference, so every caller
 * shares one copy. The window rows follow the order of RadioSettingsTable and take their captions,
 * labels and groups from each setting's look.
 */
#include "editors/settings/RadioSettingsPages.h"

#include "editors/settings/RadioSettingsControls.h"
#include "editors/settings/RadioSettingsTable.h"

namespace editors {

const std::vector<NamedGroup>& RadioSettingsNamedGroups() {
  using namespace settings_groups;
  // Each entry pairs a page and a group caption from settings_groups with the object name the
  // window gives that group box.
  static const std::vector<NamedGroup> kGroups = {
      {"tsGeneralOptions", kAudioEnable, "gbAudioEnable"},    {"tsGeneralOptions", kBeepEnable, "gbBeepEnable"},
      {"tsGeneralOptions", kEmergBeep, "gbEmergBeepToneVol"}, {"tsGeneralOptions", kAutoPowerOff, "gbAutoPowerOff"},
      {"tsSquelchSettings", kSquelchLevel, "gbSquelchLevel"}, {"tabATInterface", kAtModem, "gbATModem"},
      {"tabATInterface", kAtP25Data, "gbATP25Data"},          {"tsSelcallAlarmPage", kPage, "gbPage"},
  };
  return kGroups;
}

ControlRows RadioSettingsWindowRows() {
  // The lambda runs only once, on first call, and static initialisation makes that single run safe
  // if two threads call at the same time.
  static const std::vector<ControlRow> kRows = [] {
    std::vector<ControlRow> out;
    for (const RadioSetting& setting : RadioSettingsTable()) {
      // ControlRowOf supplies the row's kind, range and items, and the look fields below then
      // overwrite its presentation.
      ControlRow row = ControlRowOf(setting);
      const SettingLook& look = setting.look;
      row.caption = look.caption;
      row.captionName = look.captionName;
      row.group = look.group;
      row.labelName = look.labelName;
      row.labelFormat = look.labelFormat;
      row.scale = look.scale;
      // An empty controlName keeps the setting's own name, which is also the model's key.
      if (!look.controlName.empty()) row.name = look.controlName;
      out.push_back(std::move(row));
    }
    return out;
  }();
  return kRows;
}

const std::vector<std::string>& RadioSettingsHiddenControls() {
  // Some of these are groups whose settings are still in the table, for example gbATModem and
  // gbATP25Data hold the AT modem and P25 data rows.
  static const std::vector<std::string> kHidden = {
      "lblPagerSelcall", "edtPagerSelcall", "edtPagerSelcallAlpha", "lblSupervisorSelcall", "edtSupervisorSelcall",
      "edtSupervisorSelcallAlpha", "chkPageEnabled", "gbSquelchThresholds", "chkEnaVehicleTracking",
      "lblAuxBusyP25Event", "cbAuxBusyP25Event", "chkALCP25Tx", "lblRedirectTitle", "lblRedirect", "gbATModem",
      "gbATP25Data", "chkUserModifyMemory", "chkMDCEnPTTID", "chkMDCRemMonSilentOpEn",
      // Groups the pages carry without a user: the page selcall and the wireless remote.
      "gbPage", "gbWirelessRemote", "chkQuietPdMem"};
  return kHidden;
}

const std::vector<std::string>& RadioSettingsStepTenControls() {
  // These names include udMuteOpen, whose range of 0 to 2550 is 255 steps of ten, and
  // udATEscGuard, whose range is 1000 to 2550.
  static const std::vector<std::string> kNames = {"udAuxBeepLeadDelay", "udLeadInDelay",  "udPTT_ANI_Leadin_Delay",
                                                  "udMuteOpen",         "ud_CTCSS_Hz_WB", "ud_CTCSS_Hz_NB",
                                                  "ud_DCS_Hz_WB",       "ud_DCS_Hz_NB",   "udATEscGuard"};
  return kNames;
}

}  // namespace editors
