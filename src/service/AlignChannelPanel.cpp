/*
 * Drives the channel half of the alignment form. Open reads the image's channel list into a
 * ChData. ShowChannel looks up the radio's current channel in that list and copies its type, zone,
 * name and frequencies into the shared view, and UpdateNvScaleEnabling picks the narrow or wide
 * noise-volts scale. Arrow presses and typed numbers change the channel: online through the radio,
 * offline only in the radio object's current channel. Each change then refreshes the view. A held
 * arrow repeats through KeyTimerTick while view.keyTimerMs is non-zero, and a failed step sets it
 * to zero, which ends the repeat.
 */
#include "service/AlignChannelPanel.h"

#include <optional>

#include "image/BitArray.h"
#include "image/ChData.h"
#include "image/EEbuffer.h"
#include "link/Radio.h"

namespace service {

AlignChannelPanel::AlignChannelPanel(AlignContext& context) : context_(context) {}

AlignChannelPanel::~AlignChannelPanel() = default;

void AlignChannelPanel::Open(const msm::TES_MSMDatabase& database) {
  // Open must come before ShowChannel can read anything. Until then, or after Close, channels_ is
  // null and ShowChannel keeps the last shown_ info.
  channels_ = std::make_unique<image::ChData>(kChannelCount);
  channels_->ReadFromImage(context_.image, database, kAlignWorkingBank);
}

void AlignChannelPanel::Close() { channels_.reset(); }

void AlignChannelPanel::ShowChannel() {
  const int channel = context_.radio.CurrentChannel();
  // With no channel list or an out-of-range channel, shown_ stays as it was. The captions below
  // then repeat the previous channel's details, while the channel field still shows the new
  // number.
  if (channels_ && channel >= 0 && channel < kChannelCount) {
    uint16_t id = 0;
    ChannelInfo info;
    // GetType fills id, which is not read here. A type other than analog or group keeps the
    // ChannelInfo defaults: zone 0, no frequencies, empty name, narrowband.
    info.type = channels_->GetType(channel, id);
    if (info.type == image::ChTypeAnalog) {
      image::ch_analog_struct analog;
      channels_->GetAnalog(channel, analog);
      info.zone = analog.zone;
      info.rxHz = analog.rxFrequency;
      info.txHz = analog.txFrequency;
      info.name = analog.name;
      info.rxOnly = image::TestBit(analog.flags, image::kChFlagRxOnly);
      info.narrowband = image::TestBit(analog.optionsB, image::kChOptBNarrowBand);
    } else if (info.type == image::ChTypeGroup) {
      image::ch_group_struct group;
      channels_->GetGroup(channel, group);
      info.zone = group.zone;
      info.name = group.name;
    }
    shown_ = info;
  }
  // Numbers are shown one-based: channel index 0 displays as 1, and zone 0 as 1.
  context_.view.channelField = std::to_string(channel + 1);
  context_.view.typeCaption = std::string(ChannelTypeName(shown_.type));
  context_.view.zoneCaption = std::to_string(shown_.zone + 1);
  context_.view.nameCaption = shown_.name;
  context_.view.rxCaption = FormatChannelMHz(shown_.rxHz);
  context_.view.txCaption = FormatChannelMHz(shown_.txHz);
  context_.view.rxOnlyVisible = shown_.rxOnly;
  context_.view.alignFrequencyEnabled = shown_.type != image::ChTypeGroup;
}

void AlignChannelPanel::UpdateNvScaleEnabling() {
  // In channel mode the scale follows the channel's own bandwidth, and only the analog type and
  // type 15 enable either scale. Otherwise it follows the narrow/wide selection: only 0 enables
  // narrow, and any other value, including -1 for none, enables wide.
  if (context_.channelMode) {
    const bool analog = shown_.type == image::ChTypeAnalog || shown_.type == 15;
    context_.view.narrowScaleEnabled = analog && shown_.narrowband;
    context_.view.wideScaleEnabled = analog && !shown_.narrowband;
  } else {
    context_.view.narrowScaleEnabled = context_.view.narrowWide == 0;
    context_.view.wideScaleEnabled = !context_.view.narrowScaleEnabled;
  }
}

// Clears the alignment frequency and power selections and the controls tied to them, so no
// calibration or power adjustment stays enabled once a channel is the target.
void AlignChannelPanel::EnterChannelMode(bool send) {
  context_.view.channelFieldGrey = false;
  context_.view.alignFrequency = -1;
  context_.view.powerOutput = -1;
  context_.channelMode = true;
  context_.view.calibrateEnabled = false;
  context_.view.powerAdjustEnabled.fill(false);
  context_.view.modulationEnabled.fill(false);
  context_.view.narrowWideEnabled = false;
  if (!context_.offline && send) context_.radio.SelectChannel(context_.radio.CurrentChannel());
  ShowChannel();
  UpdateNvScaleEnabling();
}

// Online, the radio steps itself and StepChannel's result is answered; the stepped channel it
// writes to `channel` is dropped, and ShowChannel reads CurrentChannel instead. Offline the step
// wraps and always answers true: up from the last channel gives 0, and down from 0 gives
// kChannelCount - 1.
bool AlignChannelPanel::OneStep() {
  bool ok = true;
  if (!context_.offline) {
    int channel = 0;
    ok = context_.radio.StepChannel(keyDirection_ == 1 ? 1 : -1, channel);
  } else {
    int channel = context_.radio.CurrentChannel();
    if (keyDirection_ == 1)
      channel = channel >= kChannelCount - 1 ? 0 : channel + 1;
    else
      channel = channel <= 0 ? kChannelCount - 1 : channel - 1;
    context_.radio.SetCurrentChannel(channel);
  }
  ShowChannel();
  UpdateNvScaleEnabling();
  return ok;
}

void AlignChannelPanel::ArrowPressed(bool up) {
  context_.view.pttEnabled = true;
  keyDirection_ = up ? 1 : 0;
  context_.channelMode = true;
  // A step the radio refused would otherwise repeat ten times a second.
  context_.view.keyTimerMs = OneStep() ? context_.timings.keyFirstRepeatMs : 0;
  context_.view.channelFieldGrey = false;
  context_.view.alignFrequency = -1;
  context_.view.narrowWide = -1;
  context_.view.narrowWideEnabled = false;
  context_.view.calibrateEnabled = false;
}

// A zero timer means the arrow was released or a step failed, so a late tick does nothing.
// Otherwise each successful step rearms the timer with keyRepeatMs, following the first delay
// keyFirstRepeatMs that ArrowPressed set.
void AlignChannelPanel::KeyTimerTick() {
  if (context_.view.keyTimerMs == 0) return;
  context_.view.keyTimerMs = OneStep() ? context_.timings.keyRepeatMs : 0;
}

void AlignChannelPanel::ArrowReleased() { context_.view.keyTimerMs = 0; }

// Empty text selects channel 1. Text that does not parse is ignored and the field is left as
// typed. For example "25" selects index 24 and shows "25".
void AlignChannelPanel::ChannelEnter(const std::string& text, bool fromButton) {
  int number = 1;
  if (!text.empty()) {
    const std::optional<int32_t> parsed = ParseEditInteger(text);
    if (!parsed) return;
    if (*parsed < 1 || *parsed > kChannelCount) {
      // No channel -1 or 4999: the radio has channels 1..2000 only.
      context_.view.channelField = std::to_string(context_.radio.CurrentChannel() + 1);
      return;
    }
    number = *parsed;
  }
  const int channel = number - 1;
  context_.view.channelField = std::to_string(number);
  if (!context_.offline)
    context_.radio.SelectChannel(channel);
  else
    context_.radio.SetCurrentChannel(channel);
  ShowChannel();
  UpdateNvScaleEnabling();
  context_.channelMode = true;
  context_.view.calibrateEnabled = false;
  context_.view.powerAdjustEnabled.fill(false);
  // EnterChannelMode refreshes the view again and resets the alignment selections; `fromButton`
  // decides whether the radio is sent the channel once more.
  EnterChannelMode(fromButton);
}

}  // namespace service
