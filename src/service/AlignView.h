#pragma once
// What the alignment window shows and the fixed waits it keeps. The form and
// each of its parts write here; the window only reads it.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "service/AlignTables.h"

namespace service {

// Fixed waits and timer intervals of alignment, in one place so tests can
// shorten the waits.
struct AlignTimings {
  int keyFirstRepeatMs = 500;
  int keyRepeatMs = 100;
  int rssiPollMs = 400;
  int freqErrorPollMs = 500;
  int smeterOfflineWaitMs = 35;
  int launchReselectWaitMs = 500;  // before the launch selects the channel again
  int wizardToneSettleMs = 200;    // after the wizard keys or unkeys the transmitter
};

enum class EditColour { Normal, White, Red };
enum class AlignPage { Frequency = 0, Transmitter, Receiver, Rssi, Squelch };

inline constexpr int kChannelCount = 2000;
inline constexpr int kSMeterReadings = 16;

inline constexpr const char* kInvalidCalFrequencies =
    "Error: calibration frequencies are not valid.\nPlease contact ZYL";
inline constexpr const char* kHelpNote =
    "\r\nNote: If a calibration value box goes red, it means that the value could not be written to the radio.  "
    "Check your connection to the radio.";

// What the window shows; every handler leaves it up to date.
struct AlignView {
  // Log pane (hidden, but kept) and help text.
  std::vector<std::string> log;
  std::string help;
  // Result colours of the calibration edits, by address.
  std::map<int32_t, EditColour> colour;

  bool offlineLabel = false;
  bool pttOn = false;
  std::string txRxPanel = "RECEIVE";
  bool txRxRed = false;  // lime green otherwise

  // Left panel.
  std::string channelField = "1";
  bool channelFieldGrey = false;  // white otherwise
  std::string typeCaption, zoneCaption, nameCaption, rxCaption = "-", txCaption = "-";
  bool rxOnlyVisible = false;
  bool arrowsEnabled = true;
  bool pttEnabled = true;
  int alignFrequency = -1;  // selected item, -1 none
  bool alignFrequencyEnabled = true;
  int narrowWide = -1;  // 0 NB, 1 WB, -1 none
  bool narrowWideEnabled = false;
  int powerOutput = -1;  // item, from the top (highest level first)
  bool powerOutputEnabled = true;
  std::vector<std::string> powerOutputItems;
  bool busyVisible = false;
  int testTone = -1;  // item of TestToneTable
  std::string squelchValue;

  // Transmitter page.
  std::array<bool, kAlignFrequencyCount> powerAdjustEnabled{};
  std::array<bool, kAlignFrequencyCount> modulationEnabled{};
  std::array<bool, 3> powerRowVisible{true, true, true};
  std::array<bool, 3> powerRowEnabled{};
  bool calibrateEnabled = false;
  std::string testCaption = "Test";
  bool newerLayoutControls = true;  // per-frequency modulation cells, four columns
  int balanceMin = 0, balanceMax = 32;

  // Captions.
  std::array<std::string, kAlignFrequencyCount> frequencyCaptions;
  std::array<std::string, kAlignFrequencyCount> powerAdjustCaptions;
  std::array<std::string, kAlignFrequencyCount> receiverCaptions;
  std::array<std::string_view, 4> receiverColumns{};

  // Squelch page.
  bool narrowScaleEnabled = false, wideScaleEnabled = false;

  // Read-outs and polling.
  std::string rssi, noiseVolts, freqError;
  bool freqErrorEnabled = false;
  bool rssiPolling = false, freqErrorPolling = false;
  bool rssiGroupVisible = false;
  bool setS1Enabled = true, setS9Enabled = true;
  int volumePosition = 0;  // slider, 0 at the top (level 31)
  std::string volumeText = "0";

  AlignPage page = AlignPage::Frequency;
  // Key-repeat timer: 0 when stopped, else its interval.
  int keyTimerMs = 0;
};

}  // namespace service
