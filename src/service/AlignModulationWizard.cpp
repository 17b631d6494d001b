/*
 * Runs the older-layout modulation wizard as a page state machine. PrepareRun resets it for one
 * band and frequency; each NextClick advances Intro, Step or Apply until Ok, and CancelClick or an
 * error ends with Cancel. Intro keys the radio in modulation alignment mode with the test tone.
 * Each Step reading goes through AddMeasurement, which moves the CODEC step one way until the
 * reading crosses the nominal deviation. ComputeModulation then interpolates between the last two
 * readings, and Apply writes the result and a version byte to image and radio.
 */
#include "service/AlignModulationWizard.h"

#include <chrono>
#include <optional>
#include <thread>

#include "image/EEbuffer.h"
#include "link/Radio.h"
#include "platform/Dialogs.h"
#include "service/AlignTables.h"

namespace service {

namespace {

constexpr bool kWorkingBank = false;
// Both arrays are indexed by the nominal item. Item 1 uses 3000 Hz with bandwidth option 6; any
// other item uses 1500 Hz with option 0.
constexpr std::array<int32_t, 2> kNominalDeviation = {1500, 3000};
constexpr std::array<uint8_t, 2> kBandwidthOption = {0, 6};  // narrow, wide
// FrequencyMHz times this gives the modulation level argument; for example, 150 MHz gives 12000.
constexpr uint32_t kStepsPerMHz = 80;
// Each reading after the first must move in the step direction by 50 to 300 Hz inclusive, or
// AddMeasurement fails.
constexpr int32_t kMinChange = 50;
constexpr int32_t kMaxChange = 300;
// q is clamped to ±5.08, pushed 0.02 away from zero, then scaled by 25 and truncated. The largest
// result is 5.10 × 25 = 127.5, which truncates to 127 and so fits int8.
constexpr double kSaturation = 5.08;
constexpr double kNudge = 0.02;
constexpr double kScale = 25;

std::string Digits(int32_t value) { return std::to_string(value); }

}  // namespace

WizardComputation ComputeModulation(int16_t fineOffset, int32_t nominal, int32_t direction,
                                    const WizardMeasurement& prev, const WizardMeasurement& last) {
  WizardComputation result;
  const int32_t offset = fineOffset;
  // Rounds the fine offset to the nearest hundred, with halves going away from zero; the
  // correction is what rounding moved, in hundreds. For example, 130 gives 100 and a correction of
  // -0.3, and -150 gives -200.
  const int32_t rounded = ((offset + (offset <= 0 ? -50 : 50)) / 100) * 100;
  const double correction = static_cast<double>(rounded - offset) / 100.0;
  // Measures how far between the two readings the nominal lies. For example, prev 1400, last 1600
  // and nominal 1500 give 0.5.
  const double fraction =
      static_cast<double>(nominal - prev.deviation) / static_cast<double>(last.deviation - prev.deviation);
  // Example: prev.step 2, direction +1, fraction 0.5 and correction -0.3 give 2.2. The nudge makes
  // it 2.22, and 2.22 × 25 = 55.5, which truncates to 55.
  double q = static_cast<double>(prev.step) + static_cast<double>(direction) * fraction + correction;
  if (q < -kSaturation) {
    q = -kSaturation;
    result.saturation = -1;
  } else if (q > kSaturation) {
    q = kSaturation;
    result.saturation = 1;
  }
  q = q < 0 ? q - kNudge : q + kNudge;
  result.q = q;
  result.value = static_cast<int8_t>(static_cast<int>(q * kScale));
  return result;
}

TfrmModulationAlignment::TfrmModulationAlignment(TRadio& radio, image::EEbuffer& image,
                                                 std::function<void(int ms)> wait)
    : radio_(radio), image_(image), wait_(std::move(wait)) {}

uint32_t TfrmModulationAlignment::FrequencyMHz() const {
  // Out-of-range band or frequency indices give 0 MHz instead of reading past the table.
  if (band_ < 0 || band_ >= kBandRows || frequency_ < 0 || frequency_ >= kAlignFrequencyCount) return 0;
  return AlignBandTable[static_cast<size_t>(band_)][static_cast<size_t>(frequency_)];
}

int32_t TfrmModulationAlignment::ResultAddress() const {
  // Masking keeps the index within 0–3 whatever frequency_ holds.
  return ModulationAddress[static_cast<size_t>(frequency_ & 3)];
}

void TfrmModulationAlignment::Wait(int ms) const {
  if (ms <= 0) return;
  if (wait_)
    wait_(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void TfrmModulationAlignment::PrepareRun(int bandIndex, int frequencyIndex) {
  band_ = bandIndex;
  frequency_ = frequencyIndex;
  const std::string mhz = std::to_string(FrequencyMHz());
  const int nominalItem = view_.nominalItem;
  // The whole view is reset except the nominal choice, which the user may have made before the run
  // starts.
  view_ = View{};
  view_.nominalItem = nominalItem;
  view_.caption = "Modulation Alignment for " + mhz + " MHz";
  view_.frequencyText = mhz + " MHz";
  view_.prompt = "Click Next when you are ready";
  count_ = 0;
  codecStep_ = 0;
  direction_ = 0;
  measurements_.fill({});
  outcome_ = Outcome::Running;
  applyWritten_ = false;
}

void TfrmModulationAlignment::NextClick(const std::string& measuredText) {
  // Once the outcome is Ok or Cancel, further clicks do nothing.
  if (outcome_ != Outcome::Running) return;
  switch (view_.page) {
    case Page::Intro:
      IntroNext();
      break;
    case Page::Step:
      StepNext(measuredText);
      break;
    case Page::Apply:
      ApplyNext();
      break;
  }
}

void TfrmModulationAlignment::IntroNext() {
  const std::string mhz = std::to_string(FrequencyMHz());
  view_.setAnalyser = "Set analyser to centre frequency of " + mhz + " MHz";
  view_.codecStep = "CODEC step = " + Digits(codecStep_);
  const size_t item = view_.nominalItem == 1 ? 1 : 0;
  nominal_ = kNominalDeviation[item];
  view_.measured = Digits(nominal_);
  // A bandwidth failure is reported but does not stop entering the mode.
  if (!radio_.SetBandwidthOption(kBandwidthOption[item])) platform::ShowMessage("Failed to set radio options (WB/NB)");

  bool accepted = false;
  uint16_t fine = 0;
  // Either failure returns with the page still Intro, so the next click tries again from the
  // start.
  if (!radio_.SetModulationLevel(static_cast<uint16_t>(FrequencyMHz() * kStepsPerMHz), accepted, fine)) {
    platform::ShowMessage("Failed to put radio into Modulation Alignment mode");
    return;
  }
  if (!accepted) {
    platform::ShowMessage("Radio refused Modulation Alignment mode");
    return;
  }
  // The radio's reply word is kept as a signed offset for the rounding correction in
  // ComputeModulation.
  fineOffset_ = static_cast<int16_t>(fine);
  // The radio is keyed first and allowed settleMs_ before the tone is set.
  radio_.SetTransmit(true);
  Wait(settleMs_);
  radio_.SetTestToneFrequency(kTestToneHz);
  view_.page = Page::Step;
}

void TfrmModulationAlignment::StepNext(const std::string& measuredText) {
  const std::optional<int32_t> parsed = ParseEditInteger(measuredText);
  // Text that does not parse becomes -1. It is rejected together with negative values, before any
  // state changes.
  const int32_t measured = parsed ? *parsed : -1;
  if (measured < 0) {
    platform::ShowMessage("Enter a modulation deviation value, or Cancel to abort.");
    return;
  }
  // Kept so that a step the radio did not take is forgotten with its reading.
  const int32_t stepBefore = codecStep_;
  const int32_t directionBefore = direction_;
  const int32_t countBefore = count_;

  // A return of 1 means done, 0 means the step moved, and a negative value is an error code for
  // ErrorText.
  const int r = AddMeasurement(codecStep_, measured);
  if (r == 1) {
    LeaveMode();
    view_.computed = Digits(computed_);
    view_.prompt = "Click Apply when you are ready, or Cancel to abort";
    view_.nextCaption = "Apply";
    view_.page = Page::Apply;
    return;
  }
  if (r < 0) {
    LeaveMode();
    platform::ShowMessage(
        "An error occurred, unable to compute modulation.\nPossible incorrect measurements.\n\nPlease check your "
        "measurement technique/equipment and try again. \nError: " +
        ErrorText(r));
    outcome_ = Outcome::Cancel;
    return;
  }
  uint8_t echo = 0;
  // Only the low byte of the new step is sent. A failed send, or an echo of kStepRefused, restores
  // step, direction and count and clears the stored slot, so the same reading can be entered
  // again.
  const bool sent = radio_.ReadModulationStep(static_cast<uint8_t>(codecStep_ & 0xFF), echo);
  if (!sent || echo == kStepRefused) {
    codecStep_ = stepBefore;
    direction_ = directionBefore;
    count_ = countBefore;
    measurements_[static_cast<size_t>(countBefore)] = {};
    platform::ShowMessage(sent ? "Radio refused Modulation Alignment test value"
                               : "Failed to set Modulation Alignment test value");
    return;
  }
  view_.setAnalyser = "Keep analyser at centre frequency of " + std::to_string(FrequencyMHz()) + " MHz";
  view_.codecStep = "CODEC step = " + Digits(codecStep_);
  view_.measured = Digits(nominal_);
}

void TfrmModulationAlignment::ApplyNext() {
  const int32_t address = ResultAddress();
  // The signed result is written as its two's-complement byte.
  const uint8_t value = static_cast<uint8_t>(computed_);
  image_.WriteByte(address, value, kWorkingBank);
  const bool valueWritten = radio_.WriteByte(static_cast<uint16_t>(address), value);
  // Byte 31 receives the calibration version. Both image writes happen whatever the radio answers,
  // which is why ApplyWritten can be false while the image holds the values.
  image_.WriteByte(31, kCalibratedVersionWizard, kWorkingBank);
  const bool versionWritten = radio_.WriteByte(31, kCalibratedVersionWizard);
  applyWritten_ = valueWritten && versionWritten;
  outcome_ = Outcome::Ok;
}

void TfrmModulationAlignment::LeaveMode() {
  // The mode is stopped before unkeying, and the tone is turned off only after the settle wait.
  radio_.StopModulationTest();
  radio_.SetTransmit(false);
  Wait(settleMs_);
  radio_.SetTestTone(TRadio::kTestToneOff);
}

void TfrmModulationAlignment::FormClose() { LeaveMode(); }

int TfrmModulationAlignment::AddMeasurement(int32_t step, int32_t measured) {
  const int32_t previous = count_ > 0 ? measurements_[static_cast<size_t>(count_ - 1)].deviation : 0;
  // A full array fails with the code of the current direction: -5 when stepping up, -3 when
  // stepping down.
  if (count_ >= kMaxMeasurements) return direction_ > 0 ? -5 : -3;
  measurements_[static_cast<size_t>(count_)] = {step, measured};
  ++count_;
  // The first reading only chooses the direction: above nominal steps down, otherwise up. It has
  // no range check. For example, nominal 1500 with 1620 at step 0 moves to step -1.
  if (count_ == 1) {
    direction_ = measured > nominal_ ? -1 : 1;
    codecStep_ += direction_;
    return 0;
  }
  if (direction_ == 0) return -1;
  if (direction_ > 0) {
    // Stepping up, after 1300 the next reading must be between 1350 and 1600. Reaching or passing
    // the nominal finishes the run.
    if (measured < previous + kMinChange || measured > previous + kMaxChange) return -4;
    if (measured >= nominal_) {
      Compute();
      return 1;
    }
    // The tenth stored reading that still has not crossed the nominal fails instead of moving
    // again.
    if (count_ >= kMaxMeasurements) return -5;
    codecStep_ += 1;
    return 0;
  }
  // This is the mirror of the upward case: each reading must fall 50 to 300 Hz, and a reading at
  // or below the nominal finishes the run.
  if (measured > previous - kMinChange || measured < previous - kMaxChange) return -2;
  if (measured <= nominal_) {
    Compute();
    return 1;
  }
  if (count_ >= kMaxMeasurements) return -3;
  codecStep_ -= 1;
  return 0;
}

void TfrmModulationAlignment::Compute() {
  // Compute is reached only after at least two readings, so both indices are valid.
  const WizardComputation result =
      ComputeModulation(fineOffset_, nominal_, direction_, measurements_[static_cast<size_t>(count_ - 2)],
                        measurements_[static_cast<size_t>(count_ - 1)]);
  if (result.saturation < 0) platform::ShowMessage("-ve saturation!");
  if (result.saturation > 0) platform::ShowMessage("+ve saturation!");
  computed_ = result.value;
}

// The codes match the negative returns of AddMeasurement.
std::string TfrmModulationAlignment::ErrorText(int code) {
  switch (code) {
    case -1:
      return "Internal error";
    case -2:
      return "Deviation change out of range (-ve step)";
    case -3:
      return "Too many measurements (-ve step)";
    case -4:
      return "Deviation change out of range (+ve step)";
    case -5:
      return "Too many measurements (+ve step)";
    default:
      return "Unknown error";
  }
}

}  // namespace service
