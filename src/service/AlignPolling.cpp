/*
 * Fills the polled read-outs of the shared AlignContext view from the radio, and calibrates the
 * S-meter points. Each S-meter point averages a fixed number of RSSI readings and writes the
 * average to both radio and image. All state lives in the context: the view, the offline flag, the
 * cached status flags, timings and the wait.
 */
#include "service/AlignPolling.h"

#include <string>

#include "image/EEbuffer.h"
#include "link/Radio.h"
#include "platform/Dialogs.h"
#include "platform/Gcc12StringWarnings.h"

namespace service {

namespace {
constexpr int kRssiAdc = 4;
constexpr int kNoiseVoltsAdc = 5;
}  // namespace

void AlignPolling::Reset() {
  SetRssiPolling(false);
  SetFreqErrorPolling(false);
  context_.view.rssi.clear();
  context_.view.noiseVolts.clear();
}

void AlignPolling::SetRssiPolling(bool on) { context_.view.rssiPolling = on; }

void AlignPolling::SetFreqErrorPolling(bool on) {
  context_.view.freqErrorPolling = on;
  context_.view.freqErrorEnabled = on;
}

// All three reads must succeed, and offline skips them. Any failure shows "-" in both read-outs.
void AlignPolling::RssiTimerTick() {
  AlignView& view = context_.view;
  TRadio& radio = context_.radio;
  int noise = 0, rssi = 0;
  uint8_t flags = 0;
  if (!context_.offline && radio.ReadAdcChannel(kNoiseVoltsAdc, noise) && radio.ReadAdcChannel(kRssiAdc, rssi) &&
      radio.ReadStatusFlags(flags)) {
    view.noiseVolts = std::to_string(noise);
    view.rssi = std::to_string(rssi);
    // UpdateBusy runs only when the status flags differ from the cached value.
    if (flags != context_.statusFlags) {
      context_.statusFlags = flags;
      context_.UpdateBusy();
    }
    return;
  }
  KT_GCC12_STRING_RESTRICT_BEGIN
  view.noiseVolts = "-";
  view.rssi = "-";
  KT_GCC12_STRING_RESTRICT_END
}

void AlignPolling::FreqErrorTimerTick() {
  int value = 0;
  // A failed read shows "----". This tick has no offline check of its own.
  context_.view.freqError = context_.radio.ReadFrequencyError(value) ? std::to_string(value) : "----";
}

void AlignPolling::SetSMeterPoint(int point) {
  AlignView& view = context_.view;
  // Any point other than 1 is treated as S9, and only its button is disabled while reading; both
  // buttons are enabled again afterwards.
  if (point == 1)
    view.setS1Enabled = false;
  else
    view.setS9Enabled = false;
  const bool polling = view.rssiPolling;
  int sum = 0;
  bool ok = true;
  for (int n = 0; n < kSMeterReadings; ++n) {
    // Offline, the loop waits once and fails without reading.
    if (context_.offline) {
      context_.Wait(context_.timings.smeterOfflineWaitMs);
      ok = false;
      break;
    }
    int value = 0;
    if (!context_.radio.ReadAdcChannel(kRssiAdc, value)) {
      ok = false;
      break;
    }
    // Only the low byte of each reading is summed, and the average is truncated.
    sum += value & 0xFF;
  }
  view.setS1Enabled = true;
  view.setS9Enabled = true;
  if (ok) {
    const uint8_t average = static_cast<uint8_t>(sum / kSMeterReadings);
    const int32_t address = point == 1 ? kSMeterS1Address : kSMeterS9Address;
    ok = context_.radio.WriteByte(static_cast<uint16_t>(address), average);
    // The image gets the average even when the radio write failed; only the radio result decides
    // whether the error is shown.
    context_.image.WriteByte(address, average, kAlignWorkingBank);
  }
  if (!ok) platform::ShowMessage("RSSI calibration not complete", "Error", platform::DialogIcon::Warning);
  // The RSSI polling flag is put back to its value from before the readings.
  view.rssiPolling = polling;
}

}  // namespace service
