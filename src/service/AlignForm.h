#pragma once
// What the alignment window decides, without Qt. The form itself keeps the
// launch contract, the show and close sequences, the alignment frequency,
// power and transmit handling, test tone, volume and pages; the calibration
// edits, the channel panel, the polled read-outs and the squelch are parts
// of their own that it hands those actions to. The window only shows
// `View()` and forwards each user action to the matching handler; tests
// drive the handlers directly.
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
#include <optional>
#include <string>
#include <utility>

#include "image/ImageFwd.h"
#include "service/AlignCalibrationEdits.h"
#include "service/AlignChannelPanel.h"
#include "service/AlignContext.h"
#include "service/AlignPolling.h"
#include "service/AlignSquelch.h"
#include "service/AlignView.h"

class TradioInfo;
namespace msm {
class TES_MSMDatabase;
}
namespace radiolink {
class RadioSession;
}

namespace service {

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

  // The form talks to the radio of `session`.
  TformAlign(radiolink::RadioSession& session, image::EEbuffer& image, const msm::TES_MSMDatabase& database,
             Hooks hooks);
  ~TformAlign();
  TformAlign(const TformAlign&) = delete;
  TformAlign& operator=(const TformAlign&) = delete;

  void SetTimings(const AlignTimings& timings) { context_.timings = timings; }
  const AlignTimings& Timings() const { return context_.timings; }

  // ---- Launch contract ----
  void SetOfflineMode(bool offline) { context_.offline = offline; }
  void SetRadioInfo(const TradioInfo* info) { radioInfo_ = info; }
  std::string PrepareCalibration();

  bool OfflineMode() const { return context_.offline; }
  int AlignBandIndex() const { return context_.bandIndex; }
  int PowerLevelCount() const { return powerLevels_; }
  uint16_t CalibrationLayout() const { return context_.layout; }
  bool NewerLayout() const { return context_.NewerLayout(); }
  const std::array<uint16_t, kAlignFrequencyCount>& AlignFrequencies() const { return frequencies_; }
  bool CalibrationWritten() const { return context_.written; }
  bool ChannelMode() const { return context_.channelMode; }
  uint8_t StatusFlags() const { return context_.statusFlags; }
  uint8_t SavedSquelchLevel() const { return squelch_.SavedLevel(); }

  // ---- Calibration writes ----
  // `reportTag` names the edit whose colour shows the result (its address),
  // or -1 for none. Both answer whether the value reached the radio (or, in
  // offline mode, the image).
  bool WriteCalByte(int32_t reportTag, int32_t address, int value) {
    return edits_.WriteByte(reportTag, address, value);
  }
  bool WriteCalWord(int32_t reportTag, int32_t address, int value) {
    return edits_.WriteWord(reportTag, address, value);
  }

  // ---- Show and close ----
  void FormShow();
  void FormClose();
  const AlignView& View() const { return context_.view; }

  // ---- Calibration controls, by address ----
  // The up-down's range and the position loaded from the image.
  std::pair<int, int> UpDownRange(int32_t address) const { return edits_.UpDownRange(address); }
  int UpDownPosition(int32_t address) const { return edits_.UpDownPosition(address); }
  // The edit's text as loaded ("--" for a default noise-volts scale).
  std::string EditText(int32_t address) const { return edits_.EditText(address); }
  // An up-down click at `position`.
  void UpDownClick(int32_t address, int position) { edits_.UpDownClick(address, position); }
  // Enter in a calibration edit; answers the text the edit shows afterwards.
  std::string EditEnter(int32_t address, const std::string& text) { return edits_.EditEnter(address, text); }
  // Whether a typed character reaches the edit.
  bool EditAcceptsKey(int32_t address, char key) const { return edits_.EditAcceptsKey(address, key); }

  // ---- Left panel ----
  void ArrowPressed(bool up);
  void KeyTimerTick() { channels_.KeyTimerTick(); }
  void ArrowReleased() { channels_.ArrowReleased(); }
  // Enter in the channel field or the arrow button beside it.
  void ChannelEnter(const std::string& text, bool fromButton);
  void SelectAlignFrequency(int item);
  void SelectNarrowWide(int item);
  void SelectPowerOutput(int item);
  void PttClick();
  void SquelchClick() { squelch_.ToggleMonitor(); }
  void SelectTestTone(int item);

  // ---- Pages ----
  void CalibrateClick();
  void ModTestClick();
  void SetSMeterPoint(int point) { polling_.SetSMeterPoint(point); }  // 1: S1, 2: S9+
  void SetRssiPolling(bool on) { polling_.SetRssiPolling(on); }
  void SetFreqErrorPolling(bool on) { polling_.SetFreqErrorPolling(on); }
  void RssiTimerTick() { polling_.RssiTimerTick(); }
  void FreqErrorTimerTick() { polling_.FreqErrorTimerTick(); }
  // Answers whether the squelch up-down may take the level.
  bool SquelchLevelChanging(int level) { return squelch_.LevelChanging(level); }
  void ResetDefaultScales() { edits_.ResetDefaultScales(); }
  void VolumeChanged(int position);
  void PageChanged(AlignPage page);

  void SetSquelchLevel(int level) { squelch_.SetLevel(level); }
  void ReadSquelchLevel() { squelch_.ReadLevel(); }
  void RestoreSquelchLevel() { squelch_.RestoreLevel(); }
  void SetAlignFrequency();
  void SetBandOptions();

 private:
  void StopModTestIfRunning();
  void SetPttPanel(bool on);
  void SetTestToneSelection(int item);
  void SetPowerOutputSelection(int item);
  void SetAlignFrequencySelection(int item);
  void SetVolumePosition(int position);
  void BuildPowerRows();
  void BuildCaptions();
  int PowerAdjustColumn(int frequencyItem) const;

  AlignContext context_;
  // The parts share the context's radio and view; the form's own handlers
  // reach them through these names.
  TRadio& radio_;
  AlignView& view_;
  const msm::TES_MSMDatabase& database_;
  Hooks hooks_;

  const TradioInfo* radioInfo_ = nullptr;
  int powerLevels_ = 2;
  std::array<uint16_t, kAlignFrequencyCount> frequencies_{};
  bool modTestRunning_ = false;

  AlignCalibrationEdits edits_;
  AlignChannelPanel channels_;
  AlignPolling polling_;
  AlignSquelch squelch_;
};

}  // namespace service
