/*
 * Implements the alignment form's own handlers and hands the channel, calibration edit, polling
 * and squelch actions to their parts, which all share one AlignContext. PrepareCalibration reads
 * the offline flag and the radio info, so it must follow SetOfflineMode and SetRadioInfo. It must
 * also precede FormShow, whose captions use the band and frequencies it fixes. FormShow resets the
 * view into channel mode; choosing an alignment frequency or a power output leaves channel mode
 * and, online, retunes the radio and sends band options. FormClose always sends transmit off and
 * tone off, reselects the channel and leaves programming mode.
 */
#include "service/AlignForm.h"

#include "image/EEbuffer.h"
#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/RadioSession.h"
#include "platform/Dialogs.h"
#include "platform/Gcc12StringWarnings.h"
#include "platform/Hex.h"
#include "service/AlignHelp.h"

namespace service {

namespace {

// level = kVolumeTop - position, so slider position 31 is level 0 and position 0 is level 31.
constexpr int kVolumeTop = 31;
// Option bytes that SetBandOptions sends for narrow and for wide.
constexpr uint8_t kOptionNarrow = 0;
constexpr uint8_t kOptionWide = 6;
// The only modulation calibration method CalibrateClick accepts; a lower or a higher method from
// the radio gets its own refusal message.
constexpr int kMethodWizard = 2;

}  // namespace

// context_ is declared first among the members, so it exists before radio_, view_ and the four
// parts bind to it.
TformAlign::TformAlign(radiolink::RadioSession& session, image::EEbuffer& image, const msm::TES_MSMDatabase& database,
                       Hooks hooks)
    : context_(session.Radio(), image),
      radio_(context_.radio),
      view_(context_.view),
      database_(database),
      hooks_(std::move(hooks)),
      edits_(context_),
      channels_(context_),
      polling_(context_),
      squelch_(context_) {
  // The hook is copied in after hooks_ has been moved, so context_.Wait, used by the parts, goes
  // through the window's hook.
  context_.wait = hooks_.wait;
}

TformAlign::~TformAlign() = default;

// ---------------------------------------------------------------------------
// Launch contract

std::string TformAlign::PrepareCalibration() {
  // A band index of 0 is replaced by 3, the context's default. Radios of 25 W or more get four
  // power levels; others, and a missing radio info, get two.
  const uint8_t bandBits = radioInfo_ ? radioInfo_->GetBandBits() : 0;
  context_.bandIndex = BandIndex(bandBits);
  if (context_.bandIndex == 0) context_.bandIndex = 3;
  powerLevels_ = (radioInfo_ && radioInfo_->GetPowerWatts() >= 25) ? 4 : 2;
  // Offline, the newer layout is assumed without reading the image.
  context_.layout =
      context_.offline
          ? kNewerCalibrationLayout
          : static_cast<uint16_t>(context_.image.ReadWord(kCalibrationLayoutAddress, kAlignWorkingBank) & 0xFFFF);

  // Writes the band's default steps into frequencies_ and into the image, so the image's alignment
  // frequency words match the captions.
  auto loadDefaults = [this] {
    for (int i = 0; i < kAlignFrequencyCount; ++i) {
      frequencies_[static_cast<size_t>(i)] = DefaultAlignSteps(context_.bandIndex, i);
      context_.image.WriteWord(AlignFreqAddress[static_cast<size_t>(i)], frequencies_[static_cast<size_t>(i)],
                               kAlignWorkingBank);
    }
  };
  // An older layout or an offline form always uses the defaults and answers no error.
  if (context_.layout < kNewerCalibrationLayout || context_.offline) {
    loadDefaults();
    return {};
  }

  std::array<uint16_t, kAlignFrequencyCount> words{};
  for (size_t i = 0; i < words.size(); ++i) {
    words[i] = static_cast<uint16_t>(context_.image.ReadWord(AlignFreqAddress[i], kAlignWorkingBank) & 0xFFFF);
    // One unset word makes every frequency default, even when the words before it were valid.
    if (words[i] == kAlignFrequencyUnset) {
      loadDefaults();
      return {};
    }
  }
  // Each word, times kAlignStepHz, must lie between the row's first and fourth entries in MHz, and
  // must not exceed the next word; equal neighbours pass. For example, bounds of 136 and 174 give
  // low 136000000 and high 174000000 Hz. On failure the words before the bad one are already in
  // frequencies_.
  const auto& row = AlignBandTable[static_cast<size_t>(context_.bandIndex)];
  const uint32_t low = row[0] * 1000000u;
  const uint32_t high = row[3] * 1000000u;
  for (size_t i = 0; i < words.size(); ++i) {
    const uint32_t hz = words[i] * kAlignStepHz;
    const bool descending = i + 1 < words.size() && hz > words[i + 1] * kAlignStepHz;
    if (hz > high || hz < low || descending) return kInvalidCalFrequencies;
    frequencies_[i] = words[i];
  }
  return {};
}

// ---------------------------------------------------------------------------
// Show and close

void TformAlign::FormShow() {
  // Starting false on each show means FormClose marks the calibration version only for writes made
  // during this showing.
  context_.written = false;
  // The balance range is signed only in the newer layout, and in that layout bands 2 and 3 reach
  // 80 instead of 32.
  view_.balanceMin = NewerLayout() ? -32 : 0;
  view_.balanceMax = (NewerLayout() && (context_.bandIndex == 2 || context_.bandIndex == 3)) ? 80 : 32;
  // Drops every edit's result colour from a previous showing.
  view_.colour.clear();

  // The channel list must be loaded before ShowChannel runs below.
  channels_.Open(database_);

  SetPttPanel(false);
  view_.powerOutputEnabled = true;
  polling_.Reset();
  view_.channelFieldGrey = false;
  view_.pttEnabled = true;
  context_.channelMode = true;
  modTestRunning_ = false;
  view_.calibrateEnabled = false;
  view_.testCaption = "Test";
  KT_GCC12_STRING_RESTRICT_BEGIN
  view_.volumeText = "0";
  KT_GCC12_STRING_RESTRICT_END
  view_.keyTimerMs = 0;
  // VolumeChanged runs only when the slider was elsewhere; level 0 is sent to the radio as 1.
  SetVolumePosition(kVolumeTop);

  // Offline, the radio object is put on index 1, shown as channel 2. Online, the old flags are
  // kept if the status read fails.
  if (context_.offline) {
    view_.offlineLabel = true;
    radio_.SetCurrentChannel(1);
    context_.statusFlags = 0;
  } else {
    view_.offlineLabel = false;
    radio_.ReadCurrentChannel();
    uint8_t flags = 0;
    if (radio_.ReadStatusFlags(flags)) context_.statusFlags = flags;
    uint8_t unused = 0;
    radio_.ReadByte(43, unused);
  }

  channels_.ShowChannel();
  channels_.UpdateNvScaleEnabling();
  context_.UpdateBusy();

  BuildPowerRows();
  squelch_.ForgetLevel();
  BuildCaptions();
  view_.alignFrequency = -1;

  view_.alignFrequencyEnabled = true;
  view_.narrowWideEnabled = true;
  // Clears the selections set above and, online, sends the radio its channel.
  channels_.EnterChannelMode(true);

  SetTestToneSelection(0);
  modTestRunning_ = false;
  view_.help.clear();
  view_.log.clear();

  // Applies the page that was already selected: help text, squelch state and read-out visibility,
  // and frequency-error polling stops.
  PageChanged(view_.page);
}

void TformAlign::FormClose() {
  if (!context_.offline) {
    radio_.SetTestMode(0, 2);
    // The version mark goes to the radio and the image only online, in the newer layout, and only
    // after a calibration write reached the radio during this showing.
    if (NewerLayout() && context_.written) {
      radio_.WriteByte(kCalibrationVersionAddress, kCalibratedVersionNewer);
      context_.image.WriteByte(kCalibrationVersionAddress, kCalibratedVersionNewer, kAlignWorkingBank);
    }
  }
  channels_.Close();
  view_.help.clear();
  view_.log.clear();
  SetPttPanel(false);
  modTestRunning_ = false;
  view_.testCaption = "Test";
  view_.keyTimerMs = 0;

  // These steps run online and offline alike, so transmit off, tone off and the channel are sent
  // before programming mode ends.
  radio_.SetTransmit(false);

  polling_.SetRssiPolling(false);
  polling_.SetFreqErrorPolling(false);

  radio_.SetTestTone(TRadio::kTestToneOff);
  SetTestToneSelection(0);

  if (!context_.offline) squelch_.RestoreLevel();

  radio_.SelectChannel(radio_.CurrentChannel());
  radio_.ExitProgMode(false);
  // The port is released last, after every radio command above.
  if (hooks_.releaseComPort) hooks_.releaseComPort();
}

// With N power levels, rows 0..N-2 are visible and start disabled. The output list runs from the
// top level down, so item 0 is level N-1; for example, four levels give three visible rows and
// items for levels 3, 2, 1, 0.
void TformAlign::BuildPowerRows() {
  for (size_t row = 0; row < view_.powerRowVisible.size(); ++row) {
    const int level = static_cast<int>(row);
    view_.powerRowVisible[row] = level < powerLevels_ - 1;
    view_.powerRowEnabled[row] = false;
  }
  view_.powerOutputItems.clear();
  for (int level = powerLevels_ - 1; level >= 0; --level)
    view_.powerOutputItems.emplace_back(PowerLevelNames[static_cast<size_t>(level)]);
  view_.powerOutput = -1;
  view_.powerAdjustEnabled.fill(false);
  view_.modulationEnabled.fill(false);
}

void TformAlign::BuildCaptions() {
  for (size_t i = 0; i < frequencies_.size(); ++i) {
    const std::string caption = FormatAlignFrequency(frequencies_[i]);
    view_.frequencyCaptions[i] = caption;
    view_.powerAdjustCaptions[i] = caption;
    view_.receiverCaptions[i] = caption;
  }
  view_.newerLayoutControls = NewerLayout();
  // Together with PowerAdjustColumn, this keeps the older VHF layout's third column on the fourth
  // frequency.
  if (!NewerLayout() && context_.bandIndex == 1) {
    // The older VHF layout adjusts power and tunes the receiver at the fourth
    // frequency in the third column.
    view_.powerAdjustCaptions[2] = view_.frequencyCaptions[3];
    view_.receiverCaptions[2] = view_.frequencyCaptions[3];
  }
  view_.receiverColumns = RxTuneColumnLabels(context_.bandIndex);
}

// ---------------------------------------------------------------------------
// Left panel: the channel steps go to the channel panel once a running
// modulation test is stopped; the alignment frequency, power and transmit
// stay here.

void TformAlign::StopModTestIfRunning() {
  if (modTestRunning_) ModTestClick();
}

void TformAlign::ArrowPressed(bool up) {
  StopModTestIfRunning();
  channels_.ArrowPressed(up);
}

void TformAlign::ChannelEnter(const std::string& text, bool fromButton) {
  StopModTestIfRunning();
  channels_.ChannelEnter(text, fromButton);
}

// Maps an alignment frequency item to the power adjust column it enables, or -1 for none. In the
// newer layout the item maps to itself. In the older VHF band 1, item 2 has no column and item 3
// uses column 2. Other older bands allow only items 0..2.
int TformAlign::PowerAdjustColumn(int item) const {
  if (item < 0) return -1;
  if (NewerLayout()) return item < kAlignFrequencyCount ? item : -1;
  if (context_.bandIndex == 1) {
    if (item == 2) return -1;
    if (item == 3) return 2;
    return item;
  }
  return item < 3 ? item : -1;
}

// These Set...Selection wrappers act only when the selection changes, so a handler can set another
// selection without running itself again; -1 only clears the selection.
void TformAlign::SetAlignFrequencySelection(int item) {
  if (item == view_.alignFrequency) return;
  if (item < 0) {
    view_.alignFrequency = -1;
    return;
  }
  SelectAlignFrequency(item);
}

void TformAlign::SetPowerOutputSelection(int item) {
  if (item == view_.powerOutput) return;
  if (item < 0) {
    view_.powerOutput = -1;
    return;
  }
  SelectPowerOutput(item);
}

void TformAlign::SelectAlignFrequency(int item) {
  // The item is stored before the range checks, so an item beyond the layout's frequencies stays
  // selected but changes nothing else.
  view_.alignFrequency = item;
  if (item < 0) return;
  bool powerAllowed = true;
  if (NewerLayout()) {
    if (item >= kAlignFrequencyCount) return;
  } else if (context_.bandIndex == 1) {
    if (item >= kAlignFrequencyCount) return;
    powerAllowed = item != 2;
  } else if (item >= 3) {
    return;
  }
  view_.powerAdjustEnabled.fill(false);
  if (powerAllowed) {
    // This cannot loop back: alignFrequency is already set, so SelectPowerOutput skips its own
    // default frequency. Power adjust is enabled only for item 0, the top level.
    if (view_.powerOutput < 0) SetPowerOutputSelection(0);
    const int column = PowerAdjustColumn(item);
    if (view_.powerOutput == 0 && column >= 0) view_.powerAdjustEnabled[static_cast<size_t>(column)] = true;
  }
  view_.modulationEnabled.fill(false);
  if (NewerLayout()) view_.modulationEnabled[static_cast<size_t>(item)] = true;
  view_.narrowWideEnabled = true;
  // The first frequency selection defaults the bandwidth to narrow, which sends band options
  // online.
  if (view_.narrowWide < 0) SelectNarrowWide(0);
  if (!context_.offline) SetAlignFrequency();
  view_.channelFieldGrey = true;
  context_.channelMode = false;
  view_.calibrateEnabled = true;
  channels_.UpdateNvScaleEnabling();
}

void TformAlign::SelectNarrowWide(int item) {
  view_.narrowWide = item;
  SetBandOptions();
  channels_.UpdateNvScaleEnabling();
}

// Item 0, the top level, enables only the current frequency's power adjust column. Any other item
// enables the row for level N-1-item; for example, with four levels item 1 is level 2 and enables
// row 2.
void TformAlign::SelectPowerOutput(int item) {
  view_.powerOutput = item;
  if (item < 0) return;
  view_.channelFieldGrey = true;
  context_.channelMode = false;
  // Choosing frequency 1 here calls SelectAlignFrequency, which finds powerOutput already set and
  // does not choose power again.
  if (view_.alignFrequency < 0) SetAlignFrequencySelection(1);
  for (int level = 0; level <= powerLevels_ - 2; ++level) view_.powerRowEnabled[static_cast<size_t>(level)] = false;
  if (item > 0) {
    const int level = powerLevels_ - 1 - item;
    if (level >= 0 && level < static_cast<int>(view_.powerRowEnabled.size()))
      view_.powerRowEnabled[static_cast<size_t>(level)] = true;
  }
  const int column = PowerAdjustColumn(view_.alignFrequency);
  for (int j = 0; j < kAlignFrequencyCount; ++j)
    view_.powerAdjustEnabled[static_cast<size_t>(j)] = item == 0 && j == column;
}

void TformAlign::SetAlignFrequency() {
  if (context_.offline) return;
  const int item = view_.alignFrequency;
  if (item < 0 || item >= kAlignFrequencyCount) return;
  const uint16_t steps = frequencies_[static_cast<size_t>(item)];
  const std::string text = "Set freq (x12.5kHz) " + FormatAlignFrequency(steps);
  // The band options are sent again after tuning, whether or not the tuning succeeded.
  if (radio_.SetFrequencyCoarse(steps)) {
    context_.Log(text);
  } else {
    context_.Log("Failed: " + text);
    platform::ShowMessage("Failed to set frequency on radio");
  }
  SetBandOptions();
}

void TformAlign::SetBandOptions() {
  if (context_.offline) return;
  // Only selection 0 sends kOptionNarrow; no selection (-1) and wide both send kOptionWide.
  const uint8_t option = view_.narrowWide == 0 ? kOptionNarrow : kOptionWide;
  if (radio_.SetBandwidthOption(option)) {
    context_.Log("Set options = 0x" + platform::HexByte(option));
  } else {
    context_.Log("Unable to set options (0x" + platform::HexByte(option) + ")");
    platform::ShowMessage("Failed to set radio band/options");
  }
}

void TformAlign::SetPttPanel(bool on) {
  view_.pttOn = on;
  view_.txRxPanel = on ? "TRANSMIT" : "RECEIVE";
  view_.txRxRed = on;
  // Power, frequency and channel controls stay disabled while the panel shows transmit.
  view_.powerOutputEnabled = !on;
  view_.alignFrequencyEnabled = !on;
  view_.arrowsEnabled = !on;
}

void TformAlign::PttClick() {
  // PTT during a modulation test ends the test state first; ModTestClick also stops a test through
  // this toggle.
  if (modTestRunning_) {
    if (!context_.channelMode) view_.calibrateEnabled = true;
    view_.testCaption = "Test";
    modTestRunning_ = false;
  }
  SetPttPanel(!view_.pttOn);
  const bool on = view_.pttOn;
  // Power and frequency are set before keying only online and outside channel mode; in channel
  // mode only transmit is switched.
  if (!context_.offline && on && !context_.channelMode) {
    const int item = view_.powerOutput;
    const int frequency = view_.alignFrequency;
    const char* refusal = nullptr;
    if (item < 0 || item > 3)
      refusal = "Invalid power index?";
    else if (frequency < 0 || frequency > 3)
      refusal = "Invalid frequency index?";
    if (refusal) {
      context_.Log(refusal);
      // Nothing was keyed: the panel must not claim the radio transmits.
      SetPttPanel(false);
      return;
    }
    // The list counts from the top level: with two levels, item 0 sends level 1. The radio answers
    // the level it took, and a mismatch is only logged.
    const int level = powerLevels_ - 1 - item;
    context_.Log("Set to " + std::string(PowerLevelNames[static_cast<size_t>(level)]) + " power... ");
    const int returned = radio_.SetPowerLevel(static_cast<uint8_t>(level));
    if (returned == level)
      context_.Log("OK");
    else
      context_.Log("fail [req= " + std::to_string(level) + "/ret=" + std::to_string(returned) + "]");
    SetAlignFrequency();
  }
  if (!context_.offline) {
    radio_.SetTransmit(on);
    if (!on) {
      // Releasing PTT online also turns the tone off and sets the tone selection back to 0.
      radio_.SetTestTone(TRadio::kTestToneOff);
      SetTestToneSelection(0);
    }
  }
}

void TformAlign::SetTestToneSelection(int item) {
  if (item == view_.testTone) return;
  SelectTestTone(item);
}

void TformAlign::SelectTestTone(int item) {
  view_.testTone = item;
  // Only a selection inside TestToneTable changes the radio's tone frequency.
  if (item >= 0 && item < static_cast<int>(TestToneTable.size()))
    radio_.SetTestToneFrequency(TestToneTable[static_cast<size_t>(item)].hz);
}

// ---------------------------------------------------------------------------
// Pages

void TformAlign::CalibrateClick() {
  uint16_t sizeKb = 0;
  uint8_t format = 0, method = 1, byte5 = 0, byte4 = 0;
  // The EE info must be read and must report exactly kMethodWizard before any alignment frequency
  // is checked.
  if (!radio_.ReadEeInfoEx(sizeKb, format, method, byte5, byte4)) {
    platform::ShowMessage(
        "Unable to retrieve modulation calibration data from radio.\nPlease update your firmware or use an older "
        "version of the programmer.");
    return;
  }
  if (method < kMethodWizard) {
    platform::ShowMessage(
        "Your radio does not support this method of modulation calibration.\nPlease update your firmware or use an "
        "older version of the programmer.");
    return;
  }
  if (method > kMethodWizard) {
    platform::ShowMessage(
        "Your radio supports a newer method of modulation calibration.\nPlease update your programmer.");
    return;
  }
  if (view_.alignFrequency < 0) {
    platform::ShowMessage("Please select an Alignment Frequency");
    return;
  }
  // Without a wizard hook the click does nothing. A cancelled wizard or an item beyond the
  // frequency list reports no write.
  if (!hooks_.runModulationWizard) return;
  const int item = view_.alignFrequency;
  const std::optional<bool> applied = hooks_.runModulationWizard(context_.bandIndex, item);
  if (!applied || item >= kAlignFrequencyCount) return;
  // The wizard writes past WriteCalByte; its result is reported the same way,
  // so a value the radio did not take is not shown as aligned.
  const int32_t address = ModulationAddress[static_cast<size_t>(item)];
  edits_.ReportWrite(address, *applied);
}

void TformAlign::ModTestClick() {
  if (modTestRunning_) {
    PttClick();
    return;
  }
  // Starting a test keys the transmitter through PttClick while modTestRunning_ is still false,
  // then picks tone item 2 and disables Calibrate.
  PttClick();
  SetTestToneSelection(2);
  view_.calibrateEnabled = false;
  view_.testCaption = "Stop Test";
  modTestRunning_ = true;
}

void TformAlign::SetVolumePosition(int position) {
  if (position == view_.volumePosition) return;
  VolumeChanged(position);
}

void TformAlign::VolumeChanged(int position) {
  view_.volumePosition = position;
  const int level = kVolumeTop - position;
  view_.volumeText = std::to_string(level);
  context_.Log("Set volume " + std::to_string(level));
  // For example, position 31 shows and logs 0 but sends 1, and position 21 shows and sends 10.
  const bool ok = radio_.SetVolume(static_cast<uint8_t>(level == 0 ? 1 : level));
  context_.Log(ok ? "OK" : "failed");
}

void TformAlign::PageChanged(AlignPage page) {
  view_.page = page;
  // Every page change stops frequency-error polling.
  polling_.SetFreqErrorPolling(false);
  view_.help = AlignHelpText(page, NewerLayout(), context_.bandIndex);
  // The squelch page reads the radio's squelch level before setting it to 1; every other page
  // calls RestoreLevel.
  if (page == AlignPage::Squelch) {
    squelch_.ReadLevel();
    squelch_.SetLevel(1);
  } else {
    squelch_.RestoreLevel();
  }
  view_.rssiGroupVisible = page == AlignPage::Receiver || page == AlignPage::Rssi || page == AlignPage::Squelch;
}

}  // namespace service
