#include "service/AlignForm.h"

#include <algorithm>
#include <thread>

#include "image/ChData.h"
#include "image/EEbuffer.h"
#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "platform/Dialogs.h"
#include "platform/Hex.h"

namespace service {

namespace {

constexpr bool kWorkingBank = false;
constexpr int kByteMax = 255;
constexpr int kWordMax = 65535;
constexpr int kRssiAdc = 4;
constexpr int kNoiseVoltsAdc = 5;
constexpr int kVolumeTop = 31;
constexpr int kSquelchMin = 1;
constexpr int kSquelchMax = 9;
constexpr uint8_t kStatusSignalBits = 0x21;  // bit 0 or bit 5: a signal is present
constexpr uint8_t kOptionNarrow = 0;
constexpr uint8_t kOptionWide = 6;
constexpr int kMethodWizard = 2;

constexpr const char* kHelpFrequency =
    "Select an analog channel, or select from Alignment Frequency options\r\n1. Transmit:\r\n - measure transmit "
    "frequency at antenna\r\n - click PTT button\r\n - adjust Frequency Alignment value to achieve nominal frequency +/- "
    "50 Hz\r\n\r\n2. Receive:\r\n - connect -70 dBm source to antenna\r\n - check 'Freq Err polling'\r\n - adjust to "
    "achieve frequency error +/- 100 Hz";
constexpr const char* kHelpPower =
    "1. Power alignment:\r\n - select Alignment Frequency to calibrate the maximum power level at that frequency\r\n - "
    "select each lower Output Power level to calibrate power at the given frequency\r\n";
constexpr const char* kHelpBalance =
    "2. Balance deviation:\r\n - select 200Hz Test Tone\r\n - click on PTT\r\n - set Balance value for 1500 Hz "
    "deviation on your test equipment\r\n";
constexpr const char* kHelpModulationOlder =
    "3. Modulation deviation:\r\n - to calibrate, select Alignment Frequency and click on Calibrate and follow the "
    "instructions.\r\n - to test, select an analog channel or Alignment Frequency and click on Test, this will set the "
    "3 kHz tone and select PTT.  Check modulation deviation is +/- 100 Hz from nominal.\r\nNOTE: Ensure Transmit "
    "modulation AF filter has been correctly set on Test Equipment, recommend 15 kHz LPF.";
constexpr const char* kHelpModulationNewer =
    "3. Modulation deviation:\r\n - for each alignment frequency:\r\n -- select 3 kHz test tone\r\n -- click on PTT\r\n "
    "-- adjust modulation value for the current alignment frequency to achieve 1500 Hz deviation (NB) on your test "
    "equipment\r\n -- deselect PTT\r\n";
constexpr const char* kHelpSquelch =
    "Scaling of the 'noise volts' measurement (NV) to tune squelch response.  \r\n\r\nNoise volts measures the high "
    "frequency noise in the received signal - when NV is high the signal is weak (a high level of noise).  Use a lower "
    "value 'NV Scale' to open squelch on a weaker signal or a higher value for tighter squelch opening. \r\n\r\nSet 'NV "
    "Scale' so that squelch opens at -124dBm to -121dBm and closes reliably with no signal at SQL1.  Press 'Reset to "
    "Default Scales' to use safe defaults.  \r\n\r\nTo tune squelch response using 'NV Scale':\r\n - select an analog "
    "channel\r\n - enable RSSI polling\r\n - select the test frequency and bandwidth OR the channel of interest\r\n - set "
    "the squelch level setting to SQL1\r\n - inject RF signal at channel frequency and adjust WB or NB 'NV Scale' for the "
    "desired squelch open/close response at SQL1\r\n - IMPORTANT: remove RF signal and fit an antenna to ensure squelch "
    "closes reliably with no signal at squelch level SQL1!\r\n - inject RF signal at channel frequency and adjust "
    "squelch level and RF level to confirm the squelch open/close response is as desired for each level";

enum class EditKind { Byte, FrequencyAlign, DcOffset, Word, FineTune, Balance, Modulation, None };

EditKind KindOf(int32_t address) {
  if (address == kFrequencyAlignAddress) return EditKind::FrequencyAlign;
  if (address == kRxDcOffsetAddress) return EditKind::DcOffset;
  if (address == kBalanceAddress) return EditKind::Balance;
  if (address == kFineTuneBalanceAddress) return EditKind::FineTune;
  if (address == kNarrowNvScaleAddress || address == kWideNvScaleAddress) return EditKind::Word;
  if (std::find(ModulationAddress.begin(), ModulationAddress.end(), address) != ModulationAddress.end())
    return EditKind::Modulation;
  if (address == kSMeterS1Address || address == kSMeterS9Address) return EditKind::Byte;
  if (std::find(PowerAdjustAddress.begin(), PowerAdjustAddress.end(), address) != PowerAdjustAddress.end())
    return EditKind::Byte;
  if (std::find(PowerLevelAddress.begin(), PowerLevelAddress.end(), address) != PowerLevelAddress.end())
    return EditKind::Byte;
  for (const auto& row : RxTuneAddress)
    if (std::find(row.begin(), row.end(), address) != row.end()) return EditKind::Byte;
  return EditKind::None;
}

// The platform's text for a failed integer conversion.
std::string NotAnInteger(const std::string& text) { return "'" + text + "' is not a valid integer value"; }

}  // namespace

TformAlign::TformAlign(TRadio& radio, EEbuffer& image, const msm::TES_MSMDatabase& database, Hooks hooks)
    : radio_(radio), image_(image), database_(database), hooks_(std::move(hooks)) {}

TformAlign::~TformAlign() = default;

void TformAlign::Wait(int ms) const {
  if (ms <= 0) return;
  if (hooks_.wait)
    hooks_.wait(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

uint8_t TformAlign::ImageByte(int32_t address) const {
  return static_cast<uint8_t>(image_.ReadByte(address, kWorkingBank) & 0xFF);
}

// ---------------------------------------------------------------------------
// Launch contract

std::string TformAlign::PrepareCalibration() {
  const uint8_t bandBits = radioInfo_ ? radioInfo_->GetBandBits() : 0;
  bandIndex_ = BandIndex(bandBits);
  if (bandIndex_ == 0) bandIndex_ = 3;
  powerLevels_ = (radioInfo_ && radioInfo_->GetPowerWatts() >= 25) ? 4 : 2;
  layout_ = offline_ ? kNewerCalibrationLayout
                     : static_cast<uint16_t>(image_.ReadWord(kCalibrationLayoutAddress, kWorkingBank) & 0xFFFF);

  auto loadDefaults = [this] {
    for (int i = 0; i < kAlignFrequencyCount; ++i) {
      frequencies_[static_cast<size_t>(i)] = DefaultAlignSteps(bandIndex_, i);
      image_.WriteWord(AlignFreqAddress[static_cast<size_t>(i)], frequencies_[static_cast<size_t>(i)], kWorkingBank);
    }
  };
  if (layout_ < kNewerCalibrationLayout || offline_) {
    loadDefaults();
    return {};
  }

  std::array<uint16_t, kAlignFrequencyCount> words{};
  for (size_t i = 0; i < words.size(); ++i) {
    words[i] = static_cast<uint16_t>(image_.ReadWord(AlignFreqAddress[i], kWorkingBank) & 0xFFFF);
    if (words[i] == kAlignFrequencyUnset) {
      loadDefaults();
      return {};
    }
  }
  const auto& row = AlignBandTable[static_cast<size_t>(bandIndex_)];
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
// Calibration writes

bool TformAlign::WriteCalByte(int32_t reportTag, int32_t address, int value) {
  return WriteCal(reportTag, address, value & 0xFF, 1);
}

bool TformAlign::WriteCalWord(int32_t reportTag, int32_t address, int value) {
  return WriteCal(reportTag, address, value & 0xFFFF, 2);
}

bool TformAlign::WriteCal(int32_t reportTag, int32_t address, int value, int width) {
  std::string line = (width == 1 ? "Write byte @" : "Write word @") + std::to_string(address) + " : " +
                     std::to_string(value);
  if (!InCalibrationArea(address, width)) {
    line += " => ERROR: address not in cal area";
    if (width == 2) platform::ShowMessage("Internal error:  address out of range");
    Log(line);
    return false;
  }
  if (width == 1)
    image_.WriteByte(address, static_cast<uint32_t>(value), kWorkingBank);
  else
    image_.WriteWord(address, static_cast<uint16_t>(value), kWorkingBank);
  bool ok = true;
  if (!offline_) {
    ok = width == 1 ? radio_.WriteByte(static_cast<uint16_t>(address), static_cast<uint8_t>(value))
                    : radio_.WriteWord(static_cast<uint16_t>(address), static_cast<uint16_t>(value));
    line += ok ? " OK" : " fail";
    if (ok) written_ = true;
    if (reportTag >= 0) view_.colour[reportTag] = ok ? EditColour::White : EditColour::Red;
  }
  Log(line);
  return ok;
}

// ---------------------------------------------------------------------------
// Show and close

void TformAlign::FormShow() {
  written_ = false;
  view_.balanceMin = NewerLayout() ? -32 : 0;
  view_.balanceMax = (NewerLayout() && (bandIndex_ == 2 || bandIndex_ == 3)) ? 80 : 32;
  view_.colour.clear();

  channels_ = std::make_unique<ChData>(kChannelCount);
  channels_->ReadFromImage(image_, database_, kWorkingBank);

  SetPttPanel(false);
  view_.powerOutputEnabled = true;
  view_.rssiPolling = false;
  view_.rssi.clear();
  view_.noiseVolts.clear();
  view_.freqErrorPolling = false;
  view_.freqErrorEnabled = false;
  view_.channelFieldGrey = false;
  view_.pttEnabled = true;
  channelMode_ = true;
  modTestRunning_ = false;
  view_.calibrateEnabled = false;
  view_.testCaption = "Test";
  view_.volumeText = "0";
  view_.keyTimerMs = 0;
  SetVolumePosition(kVolumeTop);

  if (offline_) {
    view_.offlineLabel = true;
    radio_.SetCurrentChannel(1);
    statusFlags_ = 0;
  } else {
    view_.offlineLabel = false;
    radio_.ReadCurrentChannel();
    uint8_t flags = 0;
    if (radio_.ReadStatusFlags(flags)) statusFlags_ = flags;
    uint8_t unused = 0;
    radio_.ReadByte(43, unused);
  }

  LoadAndShowChannel();
  UpdateNvScaleEnabling();
  UpdateBusy();

  BuildPowerRows();
  savedSquelch_ = 0;
  BuildCaptions();
  view_.alignFrequency = -1;

  view_.alignFrequencyEnabled = true;
  view_.narrowWideEnabled = true;
  EnterChannelMode(true);

  SetTestToneSelection(0);
  modTestRunning_ = false;
  view_.help.clear();
  view_.log.clear();

  PageChanged(view_.page);
}

void TformAlign::FormClose() {
  if (!offline_) {
    radio_.SetTestMode(0, 2);
    if (NewerLayout() && written_) {
      radio_.WriteByte(kCalibrationVersionAddress, kCalibratedVersionNewer);
      image_.WriteByte(kCalibrationVersionAddress, kCalibratedVersionNewer, kWorkingBank);
    }
  }
  channels_.reset();
  view_.help.clear();
  view_.log.clear();
  SetPttPanel(false);
  modTestRunning_ = false;
  view_.testCaption = "Test";
  view_.keyTimerMs = 0;

  radio_.SetTransmit(false);

  view_.rssiPolling = false;
  view_.freqErrorPolling = false;
  view_.freqErrorEnabled = false;

  radio_.SetTestTone(TRadio::kTestToneOff);
  SetTestToneSelection(0);

  if (!offline_) RestoreSquelchLevel();

  radio_.SelectChannel(radio_.CurrentChannel());
  radio_.ExitProgMode(false);
  if (hooks_.releaseComPort) hooks_.releaseComPort();
}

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
  if (!NewerLayout() && bandIndex_ == 1) {
    // The older VHF layout adjusts power and tunes the receiver at the fourth
    // frequency in the third column.
    view_.powerAdjustCaptions[2] = view_.frequencyCaptions[3];
    view_.receiverCaptions[2] = view_.frequencyCaptions[3];
  }
  view_.receiverColumns = RxTuneColumnLabels(bandIndex_);
}

// ---------------------------------------------------------------------------
// Calibration controls

std::pair<int, int> TformAlign::UpDownRange(int32_t address) const {
  switch (KindOf(address)) {
    case EditKind::Balance:
      return {view_.balanceMin, view_.balanceMax};
    case EditKind::FineTune:
      return {kFineTuneMin, kFineTuneMax};
    case EditKind::Modulation:
      return {kModulationMin, kModulationMax};
    default:
      return {0, kByteMax};
  }
}

int TformAlign::UpDownPosition(int32_t address) const {
  switch (KindOf(address)) {
    case EditKind::Balance:
      return BalanceFromByte(ImageByte(address));
    case EditKind::FineTune:
      return FineTuneFromByte(ImageByte(address));
    case EditKind::Modulation:
      return ModulationFromByte(ImageByte(address));
    case EditKind::Word: {
      const int word = image_.ReadWord(address, kWorkingBank);
      return word == kNvScaleDefault ? kNvScaleDefaultPosition : word;
    }
    default:
      return ImageByte(address);
  }
}

std::string TformAlign::EditText(int32_t address) const {
  if (KindOf(address) == EditKind::Word && image_.ReadWord(address, kWorkingBank) == kNvScaleDefault) return "--";
  return std::to_string(UpDownPosition(address));
}

void TformAlign::UpDownClick(int32_t address, int position) {
  switch (KindOf(address)) {
    case EditKind::Balance:
      WriteCalByte(address, address, BalanceToByte(position));
      break;
    case EditKind::FineTune:
      WriteCalByte(address, address, FineTuneToByte(position));
      break;
    case EditKind::Modulation:
      WriteCalByte(address, address, ModulationToByte(position));
      break;
    case EditKind::Word:
      WriteCalWord(address, address, position);
      break;
    case EditKind::None:
      break;
    default:
      WriteCalByte(address, address, position);
      break;
  }
}

std::string TformAlign::EditEnter(int32_t address, const std::string& text) {
  const EditKind kind = KindOf(address);
  const std::optional<int32_t> parsed = ParseEditInteger(text);
  switch (kind) {
    case EditKind::Byte:
    case EditKind::FrequencyAlign:
    case EditKind::DcOffset:
    case EditKind::Word: {
      const int limit = kind == EditKind::Word ? kWordMax : kByteMax;
      int value = 0;
      if (!text.empty()) {
        // A text that is not a number writes nothing, here as in every
        // other byte edit: writing 0 would detune the transmitter.
        if (!parsed) return text;
        value = std::clamp(*parsed, 0, limit);
      }
      if (kind == EditKind::Word)
        WriteCalWord(address, address, value);
      else
        WriteCalByte(address, address, value);
      return std::to_string(value);
    }
    case EditKind::FineTune: {
      if (!parsed) return text;
      const int value = std::clamp(*parsed, kFineTuneMin, kFineTuneMax);
      WriteCalByte(address, address, FineTuneToByte(value));
      return std::to_string(value);
    }
    case EditKind::Balance:
    case EditKind::Modulation: {
      if (!parsed) {
        platform::ShowMessage(NotAnInteger(text), "", platform::DialogIcon::Error);
        return text;
      }
      const auto [low, high] = UpDownRange(address);
      const int value = std::clamp(*parsed, low, high);
      WriteCalByte(address, address, kind == EditKind::Balance ? BalanceToByte(value) : ModulationToByte(value));
      return std::to_string(value);
    }
    case EditKind::None:
      break;
  }
  return text;
}

bool TformAlign::EditAcceptsKey(int32_t address, char key) const {
  constexpr char kBackspace = 8;
  const bool digit = key >= '0' && key <= '9';
  switch (KindOf(address)) {
    case EditKind::DcOffset:
      return true;
    case EditKind::Byte:
    case EditKind::FrequencyAlign:
    case EditKind::Word:
      return digit || key == kBackspace || key == '.' || key == '%' || key == '\'';
    case EditKind::FineTune:
      return digit || key == kBackspace || key == '.' || key == '%' || key == '\'' || key == '-';
    case EditKind::Balance:
      return digit || key == kBackspace || (key == '-' && NewerLayout());
    case EditKind::Modulation:
      return digit || key == kBackspace || key == '-';
    case EditKind::None:
      break;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Channel display

void TformAlign::LoadAndShowChannel() {
  const int channel = radio_.CurrentChannel();
  if (channels_ && channel >= 0 && channel < kChannelCount) {
    uint16_t id = 0;
    ChannelInfo info;
    info.type = channels_->GetType(channel, id);
    if (info.type == ChTypeAnalog) {
      ch_analog_struct analog;
      channels_->GetAnalog(channel, analog);
      info.zone = analog.zone;
      info.rxHz = analog.rxFrequency;
      info.txHz = analog.txFrequency;
      info.name = analog.name;
      info.rxOnly = (analog.flags & 0x40) != 0;
      info.narrowband = (analog.optionsB & 0x10) != 0;
    } else if (info.type == ChTypeGroup) {
      ch_group_struct group;
      channels_->GetGroup(channel, group);
      info.zone = group.zone;
      info.name = group.name;
    }
    channelInfo_ = info;
  }
  view_.channelField = std::to_string(channel + 1);
  view_.typeCaption = std::string(ChannelTypeName(channelInfo_.type));
  view_.zoneCaption = std::to_string(channelInfo_.zone + 1);
  view_.nameCaption = channelInfo_.name;
  view_.rxCaption = FormatChannelMHz(channelInfo_.rxHz);
  view_.txCaption = FormatChannelMHz(channelInfo_.txHz);
  view_.rxOnlyVisible = channelInfo_.rxOnly;
  view_.alignFrequencyEnabled = channelInfo_.type != ChTypeGroup;
}

void TformAlign::UpdateNvScaleEnabling() {
  if (channelMode_) {
    const bool analog = channelInfo_.type == ChTypeAnalog || channelInfo_.type == 15;
    view_.narrowScaleEnabled = analog && channelInfo_.narrowband;
    view_.wideScaleEnabled = analog && !channelInfo_.narrowband;
  } else {
    view_.narrowScaleEnabled = view_.narrowWide == 0;
    view_.wideScaleEnabled = !view_.narrowScaleEnabled;
  }
}

void TformAlign::UpdateBusy() { view_.busyVisible = (statusFlags_ & kStatusSignalBits) != 0; }

void TformAlign::EnterChannelMode(bool send) {
  view_.channelFieldGrey = false;
  view_.alignFrequency = -1;
  view_.powerOutput = -1;
  channelMode_ = true;
  view_.calibrateEnabled = false;
  view_.powerAdjustEnabled.fill(false);
  view_.modulationEnabled.fill(false);
  view_.narrowWideEnabled = false;
  if (!offline_ && send) radio_.SelectChannel(radio_.CurrentChannel());
  LoadAndShowChannel();
  UpdateNvScaleEnabling();
}

// ---------------------------------------------------------------------------
// Left panel

void TformAlign::StopModTestIfRunning() {
  if (modTestRunning_) ModTestClick();
}

bool TformAlign::OneStep() {
  bool ok = true;
  if (!offline_) {
    int channel = 0;
    ok = radio_.StepChannel(keyDirection_ == 1 ? 1 : -1, channel);
  } else {
    int channel = radio_.CurrentChannel();
    if (keyDirection_ == 1)
      channel = channel >= kChannelCount - 1 ? 0 : channel + 1;
    else
      channel = channel <= 0 ? kChannelCount - 1 : channel - 1;
    radio_.SetCurrentChannel(channel);
  }
  LoadAndShowChannel();
  UpdateNvScaleEnabling();
  return ok;
}

void TformAlign::ArrowPressed(bool up) {
  StopModTestIfRunning();
  view_.pttEnabled = true;
  keyDirection_ = up ? 1 : 0;
  channelMode_ = true;
  // A step the radio refused would otherwise repeat ten times a second.
  view_.keyTimerMs = OneStep() ? timings_.keyFirstRepeatMs : 0;
  view_.channelFieldGrey = false;
  view_.alignFrequency = -1;
  view_.narrowWide = -1;
  view_.narrowWideEnabled = false;
  view_.calibrateEnabled = false;
}

void TformAlign::KeyTimerTick() {
  if (view_.keyTimerMs == 0) return;
  view_.keyTimerMs = OneStep() ? timings_.keyRepeatMs : 0;
}

void TformAlign::ArrowReleased() { view_.keyTimerMs = 0; }

void TformAlign::ChannelEnter(const std::string& text, bool fromButton) {
  StopModTestIfRunning();
  int number = 1;
  if (!text.empty()) {
    const std::optional<int32_t> parsed = ParseEditInteger(text);
    if (!parsed) return;
    if (*parsed < 1 || *parsed > kChannelCount) {
      // No channel -1 or 4999: the radio has channels 1..2000 only.
      view_.channelField = std::to_string(radio_.CurrentChannel() + 1);
      return;
    }
    number = *parsed;
  }
  const int channel = number - 1;
  view_.channelField = std::to_string(number);
  if (!offline_)
    radio_.SelectChannel(channel);
  else
    radio_.SetCurrentChannel(channel);
  LoadAndShowChannel();
  UpdateNvScaleEnabling();
  channelMode_ = true;
  view_.calibrateEnabled = false;
  view_.powerAdjustEnabled.fill(false);
  EnterChannelMode(fromButton);
}

int TformAlign::PowerAdjustColumn(int item) const {
  if (item < 0) return -1;
  if (NewerLayout()) return item < kAlignFrequencyCount ? item : -1;
  if (bandIndex_ == 1) {
    if (item == 2) return -1;
    if (item == 3) return 2;
    return item;
  }
  return item < 3 ? item : -1;
}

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
  view_.alignFrequency = item;
  if (item < 0) return;
  bool powerAllowed = true;
  if (NewerLayout()) {
    if (item >= kAlignFrequencyCount) return;
  } else if (bandIndex_ == 1) {
    if (item >= kAlignFrequencyCount) return;
    powerAllowed = item != 2;
  } else if (item >= 3) {
    return;
  }
  view_.powerAdjustEnabled.fill(false);
  if (powerAllowed) {
    if (view_.powerOutput < 0) SetPowerOutputSelection(0);
    const int column = PowerAdjustColumn(item);
    if (view_.powerOutput == 0 && column >= 0) view_.powerAdjustEnabled[static_cast<size_t>(column)] = true;
  }
  view_.modulationEnabled.fill(false);
  if (NewerLayout()) view_.modulationEnabled[static_cast<size_t>(item)] = true;
  view_.narrowWideEnabled = true;
  if (view_.narrowWide < 0) SelectNarrowWide(0);
  if (!offline_) SetAlignFrequency();
  view_.channelFieldGrey = true;
  channelMode_ = false;
  view_.calibrateEnabled = true;
  UpdateNvScaleEnabling();
}

void TformAlign::SelectNarrowWide(int item) {
  view_.narrowWide = item;
  SetBandOptions();
  UpdateNvScaleEnabling();
}

void TformAlign::SelectPowerOutput(int item) {
  view_.powerOutput = item;
  if (item < 0) return;
  view_.channelFieldGrey = true;
  channelMode_ = false;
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
  if (offline_) return;
  const int item = view_.alignFrequency;
  if (item < 0 || item >= kAlignFrequencyCount) return;
  const uint16_t steps = frequencies_[static_cast<size_t>(item)];
  const std::string text = "Set freq (x12.5kHz) " + FormatAlignFrequency(steps);
  if (radio_.SetFrequencyCoarse(steps)) {
    Log(text);
  } else {
    Log("Failed: " + text);
    platform::ShowMessage("Failed to set frequency on radio");
  }
  SetBandOptions();
}

void TformAlign::SetBandOptions() {
  if (offline_) return;
  const uint8_t option = view_.narrowWide == 0 ? kOptionNarrow : kOptionWide;
  if (radio_.SetBandwidthOption(option)) {
    Log("Set options = 0x" + platform::HexByte(option));
  } else {
    Log("Unable to set options (0x" + platform::HexByte(option) + ")");
    platform::ShowMessage("Failed to set radio band/options");
  }
}

void TformAlign::SetPttPanel(bool on) {
  view_.pttOn = on;
  view_.txRxPanel = on ? "TRANSMIT" : "RECEIVE";
  view_.txRxRed = on;
  view_.powerOutputEnabled = !on;
  view_.alignFrequencyEnabled = !on;
  view_.arrowsEnabled = !on;
}

void TformAlign::PttClick() {
  if (modTestRunning_) {
    if (!channelMode_) view_.calibrateEnabled = true;
    view_.testCaption = "Test";
    modTestRunning_ = false;
  }
  SetPttPanel(!view_.pttOn);
  const bool on = view_.pttOn;
  if (!offline_ && on && !channelMode_) {
    const int item = view_.powerOutput;
    const int frequency = view_.alignFrequency;
    const char* refusal = nullptr;
    if (item < 0 || item > 3)
      refusal = "Invalid power index?";
    else if (frequency < 0 || frequency > 3)
      refusal = "Invalid frequency index?";
    if (refusal) {
      Log(refusal);
      // Nothing was keyed: the panel must not claim the radio transmits.
      SetPttPanel(false);
      return;
    }
    const int level = powerLevels_ - 1 - item;
    Log("Set to " + std::string(PowerLevelNames[static_cast<size_t>(level)]) + " power... ");
    const int returned = radio_.SetPowerLevel(static_cast<uint8_t>(level));
    if (returned == level)
      Log("OK");
    else
      Log("fail [req= " + std::to_string(level) + "/ret=" + std::to_string(returned) + "]");
    SetAlignFrequency();
  }
  if (!offline_) {
    radio_.SetTransmit(on);
    if (!on) {
      radio_.SetTestTone(TRadio::kTestToneOff);
      SetTestToneSelection(0);
    }
  }
}

void TformAlign::SquelchClick() {
  if (!offline_) {
    uint8_t flags = statusFlags_;
    radio_.ReadStatusFlags(flags);
    radio_.SetMonitor((flags & 1) == 0 ? 1 : 0);
    uint8_t after = statusFlags_;
    if (radio_.ReadStatusFlags(after)) statusFlags_ = after;
  } else {
    statusFlags_ ^= 1;
  }
  UpdateBusy();
}

void TformAlign::SetTestToneSelection(int item) {
  if (item == view_.testTone) return;
  SelectTestTone(item);
}

void TformAlign::SelectTestTone(int item) {
  view_.testTone = item;
  if (item >= 0 && item < static_cast<int>(TestToneTable.size()))
    radio_.SetTestToneFrequency(TestToneTable[static_cast<size_t>(item)].hz);
}

// ---------------------------------------------------------------------------
// Pages

void TformAlign::CalibrateClick() {
  uint16_t sizeKb = 0;
  uint8_t format = 0, method = 1, byte5 = 0, byte4 = 0;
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
    platform::ShowMessage("Your radio supports a newer method of modulation calibration.\nPlease update your programmer.");
    return;
  }
  if (view_.alignFrequency < 0) {
    platform::ShowMessage("Please select an Alignment Frequency");
    return;
  }
  if (!hooks_.runModulationWizard) return;
  const int item = view_.alignFrequency;
  const std::optional<bool> applied = hooks_.runModulationWizard(bandIndex_, item);
  if (!applied || item >= kAlignFrequencyCount) return;
  // The wizard writes past WriteCalByte; its result is reported the same way,
  // so a value the radio did not take is not shown as aligned.
  const int32_t address = ModulationAddress[static_cast<size_t>(item)];
  Log("Write byte @" + std::to_string(address) + " : " + std::to_string(ImageByte(address)) +
      (*applied ? " OK" : " fail"));
  view_.colour[address] = *applied ? EditColour::White : EditColour::Red;
}

void TformAlign::ModTestClick() {
  if (modTestRunning_) {
    PttClick();
    return;
  }
  PttClick();
  SetTestToneSelection(2);
  view_.calibrateEnabled = false;
  view_.testCaption = "Stop Test";
  modTestRunning_ = true;
}

void TformAlign::SetSMeterPoint(int point) {
  if (point == 1)
    view_.setS1Enabled = false;
  else
    view_.setS9Enabled = false;
  const bool polling = view_.rssiPolling;
  int sum = 0;
  bool ok = true;
  for (int n = 0; n < kSMeterReadings; ++n) {
    if (offline_) {
      Wait(timings_.smeterOfflineWaitMs);
      ok = false;
      break;
    }
    int value = 0;
    if (!radio_.ReadAdcChannel(kRssiAdc, value)) {
      ok = false;
      break;
    }
    sum += value & 0xFF;
  }
  view_.setS1Enabled = true;
  view_.setS9Enabled = true;
  if (ok) {
    const uint8_t average = static_cast<uint8_t>(sum / kSMeterReadings);
    const int32_t address = point == 1 ? kSMeterS1Address : kSMeterS9Address;
    ok = radio_.WriteByte(static_cast<uint16_t>(address), average);
    image_.WriteByte(address, average, kWorkingBank);
  }
  if (!ok) platform::ShowMessage("RSSI calibration not complete", "Error", platform::DialogIcon::Warning);
  view_.rssiPolling = polling;
}

void TformAlign::SetRssiPolling(bool on) { view_.rssiPolling = on; }

void TformAlign::SetFreqErrorPolling(bool on) {
  view_.freqErrorPolling = on;
  view_.freqErrorEnabled = on;
}

void TformAlign::RssiTimerTick() {
  int noise = 0, rssi = 0;
  uint8_t flags = 0;
  if (!offline_ && radio_.ReadAdcChannel(kNoiseVoltsAdc, noise) && radio_.ReadAdcChannel(kRssiAdc, rssi) &&
      radio_.ReadStatusFlags(flags)) {
    view_.noiseVolts = std::to_string(noise);
    view_.rssi = std::to_string(rssi);
    if (flags != statusFlags_) {
      statusFlags_ = flags;
      UpdateBusy();
    }
    return;
  }
  view_.noiseVolts = "-";
  view_.rssi = "-";
}

void TformAlign::FreqErrorTimerTick() {
  int value = 0;
  view_.freqError = radio_.ReadFrequencyError(value) ? std::to_string(value) : "----";
}

bool TformAlign::SquelchLevelChanging(int level) {
  if (level < kSquelchMin || level > kSquelchMax) return false;
  SetSquelchLevel(level);
  return true;
}

void TformAlign::ResetDefaultScales() {
  WriteCalWord(kNarrowNvScaleAddress, kNarrowNvScaleAddress, kNvScaleDefault);
  WriteCalWord(kWideNvScaleAddress, kWideNvScaleAddress, kNvScaleDefault);
}

void TformAlign::SetVolumePosition(int position) {
  if (position == view_.volumePosition) return;
  VolumeChanged(position);
}

void TformAlign::VolumeChanged(int position) {
  view_.volumePosition = position;
  const int level = kVolumeTop - position;
  view_.volumeText = std::to_string(level);
  Log("Set volume " + std::to_string(level));
  const bool ok = radio_.SetVolume(static_cast<uint8_t>(level == 0 ? 1 : level));
  Log(ok ? "OK" : "failed");
}

void TformAlign::FillHelp() {
  std::string text;
  switch (view_.page) {
    case AlignPage::Frequency:
      text = kHelpFrequency;
      break;
    case AlignPage::Transmitter:
      text = std::string(kHelpPower) + kHelpBalance + (NewerLayout() ? kHelpModulationNewer : kHelpModulationOlder);
      break;
    case AlignPage::Receiver:
      text = std::string("To tune receiver:\r\n - enable RSSI polling\r\n - for each alignment frequency\r\n") +
             (bandIndex_ != 1 ? " -- adjust notch value for best rejection (minimum RSSI) with Fr - 77.7 MHz at -30 "
                                "dBm\r\n"
                              : "") +
             " -- adjust the corresponding T1, T2, T3" + (bandIndex_ == 1 ? ", T4 " : " ") +
             "values for maximum RSSI at -90 dBm (or 12 dB SINAD)" +
             "\r\nUse 'Set Volume' to control the level of demodulated audio output from the receiver; this is used "
             "by the service monitor (SINAD meter) to make a 12 dB SINAD sensitivity measurement.";
      break;
    case AlignPage::Rssi:
      break;
    case AlignPage::Squelch:
      text = kHelpSquelch;
      break;
  }
  // The memo holds one entry per added text; entries are separate lines.
  view_.help = text.empty() ? std::string(kHelpNote) : text + "\r\n" + kHelpNote;
}

void TformAlign::PageChanged(AlignPage page) {
  view_.page = page;
  view_.freqErrorPolling = false;
  view_.freqErrorEnabled = false;
  FillHelp();
  if (page == AlignPage::Squelch) {
    ReadSquelchLevel();
    SetSquelchLevel(1);
  } else {
    RestoreSquelchLevel();
  }
  view_.rssiGroupVisible = page == AlignPage::Receiver || page == AlignPage::Rssi || page == AlignPage::Squelch;
}

void TformAlign::SetSquelchLevel(int level) {
  view_.squelchValue = std::to_string(level);
  Log("Set squelch level = " + std::to_string(level));
  if (!offline_) radio_.SetSquelchLevel(static_cast<uint8_t>(level));
}

void TformAlign::ReadSquelchLevel() {
  savedSquelch_ = 0;
  if (offline_) return;
  uint8_t value = 0;
  if (radio_.ReadByte(kSquelchLevelAddress, value)) {
    Log("Read squelch level = " + std::to_string(value));
    savedSquelch_ = value;
  }
}

void TformAlign::RestoreSquelchLevel() {
  if (savedSquelch_ == 0) return;
  view_.squelchValue = std::to_string(savedSquelch_);
  if (offline_) return;
  Log("Restore squelch level = " + std::to_string(savedSquelch_));
  radio_.SetSquelchLevel(savedSquelch_);
  savedSquelch_ = 0;
}

}  // namespace service
