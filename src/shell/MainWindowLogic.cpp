/*
 * Holds the main window's decisions as pure functions. NextDataState folds each data event into
 * the image's state, and DataStateTexts turns that state into panel text, hint and modified flag.
 * IsTagEnabled splits a control's tag into single bits and asks IsFeatureEnabled about each one.
 * IsFeatureEnabled builds the radio's feature word from its record. The rest map radio records,
 * command-line parameters and control names to fixed texts.
 */
#include "shell/MainWindowLogic.h"

#include <array>
#include <string_view>

#include "link/RadioInfo.h"

namespace shell {

DataState NextDataState(DataState state, DataEvent event) {
  switch (event) {
    // Loads, reads and new configurations set their state whatever the old one was.
    case DataEvent::Startup:
      return DataState::None;
    case DataEvent::FileLoaded:
      return DataState::File;
    case DataEvent::RadioRead:
      return DataState::Radio;
    case DataEvent::NewConfig:
      return DataState::New;
    case DataEvent::MemImported:
      return DataState::MemImported;
    case DataEvent::Changed:
      switch (state) {
        case DataState::None:
        case DataState::New:
          return DataState::NewModified;
        case DataState::File:
          return DataState::FileModified;
        case DataState::Radio:
          return DataState::RadioModified;
        // FileModified stays FileModified, and MemImported stays MemImported with no modified
        // mark.
        default:
          return state;
      }
    default:
      return state;
  }
}

DataStateView DataStateTexts(DataState state, const std::string& currentFileName, bool lastFileReadOk) {
  // Used only by the two file states.
  const std::string readSuffix = lastFileReadOk ? " - OK" : " - not OK??";
  switch (state) {
    case DataState::New:
      return {"New configuration", "", false};
    case DataState::NewModified:
      return {"New configuration modified", "", true};
    case DataState::File:
      return {"Current file data loaded: " + currentFileName + readSuffix, currentFileName, false};
    case DataState::FileModified:
      return {"Modified file data loaded: " + currentFileName + readSuffix, currentFileName, true};
    case DataState::Radio:
      return {"Current radio data loaded", "", false};
    case DataState::RadioModified:
      return {"Modified radio data loaded", "", true};
    case DataState::MemImported:
      return {"Imported RB52x0/54x0 MEM file", "", false};
    default:
      return {"-", "", false};
  }
}

std::string CommandLineConfigFile(const std::vector<std::string>& parameters) {
  if (parameters.empty()) return {};
  const std::string& first = parameters.front();
  const size_t dot = first.rfind('.');
  // The comparison starts at the last dot: "a.b.zyc" passes, while "cfg.ZYC" and "cfg.zyc.bak" do
  // not.
  if (dot == std::string::npos || first.compare(dot, std::string::npos, ".zyc") != 0) return {};
  return first;
}

bool IsFeatureEnabled(uint32_t mask, uint32_t programmerFeatures, const TradioInfo* radio, bool enableUnsupported) {
  // The programmer's word gates first: with no shared bit the feature is off, whatever the radio.
  if ((mask & programmerFeatures) == 0) return false;
  if (radio == nullptr) return true;
  // An MSM radio gets bits 0..11 and any other radio only bit 0; Bluetooth adds 0x1000 and Wi-Fi
  // 0x2000. Example: mask 0x1000 on a radio without Bluetooth is off unless enableUnsupported is
  // set.
  uint32_t radioWord = radio->HasMsm() ? 0x0FFF : 0x0001;
  if (radio->HasBluetooth()) radioWord |= 0x1000;
  if (radio->HasWifi()) radioWord |= 0x2000;
  return enableUnsupported || (mask & radioWord) != 0;
}

bool IsTagEnabled(uint32_t tag, uint32_t programmerFeatures, const TradioInfo* radio, bool enableUnsupported) {
  if (tag == 0) return true;
  // Bits above 25 are never tested, so a tag holding only those bits is disabled. Example: tag
  // 0x503 tests bits 0, 1, 8 and 10 one by one.
  for (int bit = 0; bit <= 25; ++bit) {
    const uint32_t mask = 1u << bit;
    if ((tag & mask) != 0 && IsFeatureEnabled(mask, programmerFeatures, radio, enableUnsupported)) return true;
  }
  return false;
}

std::string BandLabelText(const TradioInfo& radio) {
  std::string band;
  switch (radio.GetBandBits()) {
    case 0x20:
      band = "VHF 136-174MHz";
      break;
    case 0x40:
      band = "UHF 403-480MHz";
      break;
    case 0x60:
      band = "UHF 450-520MHz";
      break;
    default:
      band = "--";
  }
  // The space is always added, so a radio without MSM gives, for example, "VHF 136-174MHz " with a
  // trailing space.
  return band + " " + ((radio.GetOptions() & kRadioOptionMsm) ? "P25" : "");
}

// Exactly 25 watts or more reads "25W".
std::string PowerLabelText(const TradioInfo& radio) { return radio.GetPowerWatts() < 25 ? "5W" : "25W"; }

std::vector<std::string> HoverHelpLines(const std::string& controlName, const std::string& appTitle) {
  struct Help {
    std::string_view control;
    std::vector<std::string> lines;
  };
  // Built once on the first call.
  static const std::array<Help, 10> kHelp = {{
      {"btnRadioInfo",
       {"Click here to collect information about the radio currently connected to your PC.",
        "This includes firmware version of your radio and enabled features."}},
      {"btnReadRadio", {"Click here to read the configuration of your radio."}},
      {"btnWriteRadio", {"Click here to write the current configuration to your radio."}},
      {"btnReadZYCFile", {"Click here to read a configuration file."}},
      {"btnWriteZYCFile", {"Click here to write the current configuration to a file."}},
      {"btnZonesChannels", {"Click here for zones and channels configurations."}},
      {"btnUserInterface", {"Click here for menu configuration, function keys and related settings."}},
      {"btnRadioSettings", {"Click here for your radio's general configurations."}},
      {"btnContacts", {"Click here for address-books and other lists."}},
      {"btnAlign", {"Click here to align/calibrate your radio using appropriate test equipment."}},
  }};
  for (const Help& help : kHelp) {
    // Matching is exact, letter case included.
    if (help.control == controlName) return help.lines;
  }
  return {"Welcome to the " + appTitle};
}

}  // namespace shell
