#pragma once
// What the alignment window decides, without Qt: the calibration writes and
// their log lines, channel and alignment-frequency handling, transmit, test
// tone, squelch, S-meter points, volume, pages and polling, and the show and
// close sequences. The window only shows `View()` and forwards each user
// action to the matching handler; tests drive the handlers directly.
//
// Controls are named by their calibration address (the address is the
// control's tag), so one colour table serves every calibration edit.
//
// The radio must never be left transmitting, with a test tone, or with a
// calibration the log says was written but was not: close sends transmit
// off, tone off and leaves programming mode on every path, online or not.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/AlignTables.h"

class ChData;
class EEbuffer;
class TRadio;
class TradioInfo;
namespace msm {
class TES_MSMDatabase;
}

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

inline constexpr const char* kInvalidCalFrequencies = "Error: calibration frequencies are not valid.\nPlease contact ZYL";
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

class TformAlign {
 public:
  // The window's hooks: closing the port when the form closes, waiting,
  // and running the modulation wizard (band index, frequency index).
  struct Hooks {
    std::function<void()> releaseComPort;
    std::function<void(int ms)> wait;
    // Answers nullopt when the wizard was cancelled, else whether Apply's
    // radio writes succeeded.
    std::function<std::optional<bool>(int band, int frequency)> runModulationWizard;
  };

  TformAlign(TRadio& radio, EEbuffer& image, const msm::TES_MSMDatabase& database, Hooks hooks);
  ~TformAlign();
  TformAlign(const TformAlign&) = delete;
  TformAlign& operator=(const TformAlign&) = delete;

  void SetTimings(const AlignTimings& timings) { timings_ = timings; }
  const AlignTimings& Timings() const { return timings_; }

  // ---- Launch contract ----
  void SetOfflineMode(bool offline) { offline_ = offline; }
  void SetRadioInfo(const TradioInfo* info) { radioInfo_ = info; }
  std::string PrepareCalibration();

  bool OfflineMode() const { return offline_; }
  int AlignBandIndex() const { return bandIndex_; }
  int PowerLevelCount() const { return powerLevels_; }
  uint16_t CalibrationLayout() const { return layout_; }
  bool NewerLayout() const { return layout_ >= kNewerCalibrationLayout; }
  const std::array<uint16_t, kAlignFrequencyCount>& AlignFrequencies() const { return frequencies_; }
  bool CalibrationWritten() const { return written_; }
  bool ChannelMode() const { return channelMode_; }
  uint8_t StatusFlags() const { return statusFlags_; }
  uint8_t SavedSquelchLevel() const { return savedSquelch_; }

  // ---- Calibration writes ----
  // `reportTag` names the edit whose colour shows the result (its address),
  // or -1 for none. Both answer whether the value reached the radio (or, in
  // offline mode, the image).
  bool WriteCalByte(int32_t reportTag, int32_t address, int value);
  bool WriteCalWord(int32_t reportTag, int32_t address, int value);

  // ---- Show and close ----
  void FormShow();
  void FormClose();
  const AlignView& View() const { return view_; }

  // ---- Calibration controls, by address ----
  // The up-down's range and the position loaded from the image.
  std::pair<int, int> UpDownRange(int32_t address) const;
  int UpDownPosition(int32_t address) const;
  // The edit's text as loaded ("--" for a default noise-volts scale).
  std::string EditText(int32_t address) const;
  // An up-down click at `position`.
  void UpDownClick(int32_t address, int position);
  // Enter in a calibration edit; answers the text the edit shows afterwards.
  std::string EditEnter(int32_t address, const std::string& text);
  // Whether a typed character reaches the edit.
  bool EditAcceptsKey(int32_t address, char key) const;

  // ---- Left panel ----
  void ArrowPressed(bool up);
  void KeyTimerTick();
  void ArrowReleased();
  // Enter in the channel field or the arrow button beside it.
  void ChannelEnter(const std::string& text, bool fromButton);
  void SelectAlignFrequency(int item);
  void SelectNarrowWide(int item);
  void SelectPowerOutput(int item);
  void PttClick();
  void SquelchClick();
  void SelectTestTone(int item);

  // ---- Pages ----
  void CalibrateClick();
  void ModTestClick();
  void SetSMeterPoint(int point);  // 1: S1, 2: S9+
  void SetRssiPolling(bool on);
  void SetFreqErrorPolling(bool on);
  void RssiTimerTick();
  void FreqErrorTimerTick();
  // Answers whether the squelch up-down may take the level.
  bool SquelchLevelChanging(int level);
  void ResetDefaultScales();
  void VolumeChanged(int position);
  void PageChanged(AlignPage page);

  void SetSquelchLevel(int level);
  void ReadSquelchLevel();
  void RestoreSquelchLevel();
  void SetAlignFrequency();
  void SetBandOptions();

 private:
  void Log(const std::string& line) { view_.log.push_back(line); }
  bool WriteCal(int32_t reportTag, int32_t address, int value, int width);
  void Wait(int ms) const;
  void LoadAndShowChannel();
  void UpdateNvScaleEnabling();
  void UpdateBusy();
  void EnterChannelMode(bool send);
  bool OneStep();
  void StopModTestIfRunning();
  void SetPttPanel(bool on);
  void SetTestToneSelection(int item);
  void SetPowerOutputSelection(int item);
  void SetAlignFrequencySelection(int item);
  void SetVolumePosition(int position);
  void BuildPowerRows();
  void BuildCaptions();
  void FillHelp();
  int PowerAdjustColumn(int frequencyItem) const;
  uint8_t ImageByte(int32_t address) const;

  TRadio& radio_;
  EEbuffer& image_;
  const msm::TES_MSMDatabase& database_;
  Hooks hooks_;
  AlignTimings timings_;

  bool offline_ = false;
  const TradioInfo* radioInfo_ = nullptr;
  int bandIndex_ = 3;
  int powerLevels_ = 2;
  uint16_t layout_ = kNewerCalibrationLayout;
  std::array<uint16_t, kAlignFrequencyCount> frequencies_{};
  bool written_ = false;

  std::unique_ptr<ChData> channels_;
  bool channelMode_ = true;
  bool modTestRunning_ = false;
  uint8_t statusFlags_ = 0;
  uint8_t savedSquelch_ = 0;
  int keyDirection_ = 1;

  struct ChannelInfo {
    int type = 0;
    uint16_t zone = 0;
    uint32_t rxHz = 0, txHz = 0;
    std::string name;
    bool rxOnly = false;
    bool narrowband = true;
  } channelInfo_;

  AlignView view_;
};

}  // namespace service
