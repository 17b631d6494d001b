// The commands that drive a connected radio live: channel selection and
// stepping, status, transmit and squelch, volume, keep-alive, and the
// alignment family under command byte 0x34.
#include <cstdint>

#include "link/Radio.h"
#include "link/RadioRequestBytes.h"

namespace {

constexpr uint8_t kCmdReadChannel = 0x04;
constexpr uint8_t kCmdStatusFlags = 0x05;
constexpr uint8_t kCmdKeepAlive = 0x08;
constexpr uint8_t kCmdSelectChannel = 0x24;
constexpr uint8_t kCmdTestMode = 0x25;
constexpr uint8_t kCmdTransmit = 0x26;
constexpr uint8_t kCmdSquelch = 0x27;
constexpr uint8_t kCmdChannelUp = 0x29;
constexpr uint8_t kCmdChannelDown = 0x2A;
constexpr uint8_t kCmdVolume = 0x2F;
constexpr uint8_t kCmdAlign = 0x34;

// Sub-commands of 0x34.
constexpr uint8_t kAlignAdc = 0x08;
constexpr uint8_t kAlignTestTone = 0x82;
constexpr uint8_t kAlignMonitor = 0x86;
constexpr uint8_t kAlignFreqCoarse = 0x88;
constexpr uint8_t kAlignFreqError = 0x8C;
constexpr uint8_t kAlignBandwidth = 0x8D;
constexpr uint8_t kAlignToneFrequency = 0x91;
constexpr uint8_t kAlignFreqFine = 0x92;
constexpr uint8_t kAlignPowerLevel = 0x93;
constexpr uint8_t kAlignModulation = 0xA0;
constexpr uint8_t kAlignModulationStep = 0xA1;

constexpr uint8_t kTransmitOn = 0x04;
constexpr uint8_t kAdcFailedBit = 0x01;
using radiolink::Hi;
using radiolink::kMax24Bit;
using radiolink::Lo;

}  // namespace

// A two-byte reply carries an 8-bit channel and a three-byte reply a 16-bit one, high byte first:
// data 0x24 0x01 0x2C gives 1*256+44 = 300. Any other length gives channel 0 rather than a
// refusal, so the callers below would store 0 as the current channel.
int TRadio::ChannelFromReply(const ZYL_PACKET_STRUCT& reply) {
  if (reply.length == 2) return reply.data[1];
  if (reply.length == 3) return reply.data[1] * 256 + reply.data[2];
  return 0;
}

// The decoder never refuses, so channel stays -1 only when the exchange itself fails. In that case
// the kept current channel is not touched.
int TRadio::ReadCurrentChannel() {
  const uint8_t request[] = {kCmdReadChannel};
  int channel = -1;
  Exchange(request, TimeoutOf(&TRadioTimeouts::command), {}, [&channel](const ZYL_PACKET_STRUCT& r) {
    channel = ChannelFromReply(r);
    return true;
  });
  if (channel >= 0) SetCurrentChannel(channel);
  return channel;
}

bool TRadio::ReadStatusFlags(uint8_t& flags) {
  const uint8_t request[] = {kCmdStatusFlags};
  return Exchange(request, TimeoutOf(&TRadioTimeouts::command), {}, [&flags](const ZYL_PACKET_STRUCT& r) {
    // A reply that is only the acknowledgement, without the flags byte, counts as a failure and
    // leaves flags unchanged.
    if (r.length < 2) return false;
    flags = r.data[1];
    return true;
  });
}

bool TRadio::KeepAlive() {
  const uint8_t request[] = {kCmdKeepAlive, 0x00};
  return Simple(request, TimeoutOf(&TRadioTimeouts::command));
}

bool TRadio::SelectChannel(int channel) {
  // A channel must fit the two argument bytes. Anything outside 0..65535 is refused before any
  // exchange.
  if (channel < 0 || channel > 0xFFFF) return false;
  const uint32_t c = static_cast<uint32_t>(channel);
  const uint8_t request[] = {kCmdSelectChannel, Hi(c), Lo(c)};
  int selected = -1;
  const bool ok =
      Exchange(request, TimeoutOf(&TRadioTimeouts::selectChannel), {}, [&selected](const ZYL_PACKET_STRUCT& r) {
        selected = ChannelFromReply(r);
        return true;
      });
  // The kept channel follows what the radio reports, not the requested value. A reply of
  // unexpected length therefore stores 0.
  if (ok) SetCurrentChannel(selected);
  return ok;
}

bool TRadio::SetTestMode(uint8_t b1, uint8_t b2) {
  const uint8_t request[] = {kCmdTestMode, b1, b2};
  return Simple(request, TimeoutOf(&TRadioTimeouts::command));
}

bool TRadio::SetTransmit(bool on) {
  const uint8_t request[] = {kCmdTransmit, static_cast<uint8_t>(on ? kTransmitOn : 0x00)};
  return Simple(request, TimeoutOf(&TRadioTimeouts::command));
}

bool TRadio::SetSquelchLevel(uint8_t level) {
  const uint8_t request[] = {kCmdSquelch, level};
  return Simple(request, TimeoutOf(&TRadioTimeouts::squelchLevel));
}

bool TRadio::StepChannel(int direction, int& channel) {
  const uint8_t request[] = {direction >= 0 ? kCmdChannelUp : kCmdChannelDown};
  int stepped = -1;
  const bool ok =
      Exchange(request, TimeoutOf(&TRadioTimeouts::stepChannel), {}, [&stepped](const ZYL_PACKET_STRUCT& r) {
        stepped = ChannelFromReply(r);
        return true;
      });
  // On failure neither the kept channel nor the caller's channel changes.
  if (!ok) return false;
  SetCurrentChannel(stepped);
  channel = stepped;
  return true;
}

bool TRadio::SetVolume(uint8_t level) {
  const uint8_t request[] = {kCmdVolume, level};
  // Unlike Simple, only a reply of exactly one byte is accepted. A longer reply makes the command
  // fail.
  return Exchange(request, TimeoutOf(&TRadioTimeouts::command), {},
                  [](const ZYL_PACKET_STRUCT& r) { return r.length == 1; });
}

bool TRadio::ReadAdcChannel(int channel, int& value) {
  // The range check also keeps the channel number inside one request byte.
  if (channel < 0 || channel >= kAdcChannels) return false;
  const uint8_t request[] = {kCmdAlign, kAlignAdc, static_cast<uint8_t>(channel)};
  return Exchange(request, TimeoutOf(&TRadioTimeouts::command), {}, [&](const ZYL_PACKET_STRUCT& r) {
    // Bit 0 of reply byte 1 marks a failed conversion. Such a reply is refused, and value and the
    // kept values stay as they were.
    if (r.length < 4 || (r.data[1] & kAdcFailedBit) != 0) return false;
    // The state lock is taken inside the decoder while the exchange lock is still held. The lock
    // order is therefore exchange lock, then state lock.
    std::lock_guard<std::mutex> guard(stateLock_);
    // Reply byte 2, masked to 0..7, chooses which kept slot byte 3 fills, so the index stays
    // inside adc_ whatever the radio sends. value is then read from the requested channel's slot.
    adc_[r.data[2] & 7] = r.data[3];
    value = adc_[static_cast<size_t>(channel)] & 0xFF;
    return true;
  });
}

bool TRadio::SetTestTone(uint8_t tone) {
  const uint8_t request[] = {kCmdAlign, kAlignTestTone, tone};
  return Simple(request, TimeoutOf(&TRadioTimeouts::command));
}

bool TRadio::SetMonitor(uint8_t on) {
  const uint8_t request[] = {kCmdAlign, kAlignMonitor, on};
  return Simple(request, TimeoutOf(&TRadioTimeouts::command));
}

bool TRadio::SetFrequencyCoarse(uint16_t steps) {
  const uint8_t request[] = {kCmdAlign, kAlignFreqCoarse, Hi(steps), Lo(steps)};
  return Simple(request, TimeoutOf(&TRadioTimeouts::command));
}

bool TRadio::ReadFrequencyError(int& value) {
  const uint8_t request[] = {kCmdAlign, kAlignFreqError};
  return Exchange(request, TimeoutOf(&TRadioTimeouts::command), {}, [&](const ZYL_PACKET_STRUCT& r) {
    if (r.length < 4) return false;
    // Bytes 2 and 3 form a signed 16-bit value with the low byte first: 0x38 0xFF gives 0xFF38,
    // which is -200.
    const int error = static_cast<int16_t>(static_cast<uint16_t>(r.data[2] | (r.data[3] << 8)));
    std::lock_guard<std::mutex> guard(stateLock_);
    frequencyError_ = error;
    value = error;
    return true;
  });
}

bool TRadio::SetBandwidthOption(uint8_t option) {
  const uint8_t request[] = {kCmdAlign, kAlignBandwidth, option};
  return Simple(request, TimeoutOf(&TRadioTimeouts::command));
}

bool TRadio::SetTestToneFrequency(uint16_t value) {
  const uint8_t request[] = {kCmdAlign, kAlignToneFrequency, Hi(value), Lo(value)};
  return Simple(request, TimeoutOf(&TRadioTimeouts::command));
}

bool TRadio::SetFrequencyFine(uint32_t units) {
  // Only 24 bits fit the three argument bytes. Larger values are refused without sending anything.
  if (units > kMax24Bit) return false;
  const uint8_t request[] = {kCmdAlign, kAlignFreqFine, static_cast<uint8_t>(units >> 16), Hi(units), Lo(units)};
  return Simple(request, TimeoutOf(&TRadioTimeouts::command));
}

// The exchange result is ignored. A failed exchange and a reply without byte 2 both return 0, the
// same as a reported level 0.
int TRadio::SetPowerLevel(uint8_t level) {
  const uint8_t request[] = {kCmdAlign, kAlignPowerLevel, level};
  int reported = 0;
  Exchange(request, TimeoutOf(&TRadioTimeouts::command), {}, [&reported](const ZYL_PACKET_STRUCT& r) {
    // A reply without the level byte reports none.
    if (r.length >= 3) reported = r.data[2];
    return true;
  });
  return reported;
}

bool TRadio::StopModulationTest() {
  // Mode byte 0 with a zero level stops the modulation test. SetModulationLevel sends mode 1
  // instead.
  const uint8_t request[] = {kCmdAlign, kAlignModulation, 0x00, 0x00, 0x00};
  return Simple(request, TimeoutOf(&TRadioTimeouts::command));
}

bool TRadio::SetModulationLevel(uint16_t level, bool& accepted, uint16_t& value) {
  const uint8_t request[] = {kCmdAlign, kAlignModulation, 0x01, Hi(level), Lo(level)};
  return Exchange(request, TimeoutOf(&TRadioTimeouts::command), {}, [&](const ZYL_PACKET_STRUCT& r) {
    // A reply shorter than five bytes fails and leaves both outputs unchanged. Otherwise value is
    // bytes 3 and 4, high byte first: 0x01 0xF4 gives 500.
    if (r.length < 5) return false;
    accepted = r.data[2] != 0;
    value = static_cast<uint16_t>(r.data[3] * 256 + r.data[4]);
    return true;
  });
}

bool TRadio::ReadModulationStep(uint8_t index, uint8_t& value) {
  const uint8_t request[] = {kCmdAlign, kAlignModulationStep, index};
  return Exchange(request, TimeoutOf(&TRadioTimeouts::command), {}, [&value](const ZYL_PACKET_STRUCT& r) {
    // The step value is reply byte 2. A shorter reply fails and leaves value unchanged.
    if (r.length < 3) return false;
    value = r.data[2];
    return true;
  });
}

int TRadio::CurrentChannel() const {
  std::lock_guard<std::mutex> guard(stateLock_);
  return currentChannel_;
}

// Only the state lock is taken here, so the command methods call this after Exchange has returned.
// The alignment window can also call it while offline.
void TRadio::SetCurrentChannel(int channel) {
  std::lock_guard<std::mutex> guard(stateLock_);
  currentChannel_ = channel;
}

int TRadio::AdcValue(int channel) const {
  // The range check comes before locking. A slot never filled by a successful ADC read stays 0
  // from the array's zero initialisation.
  if (channel < 0 || channel >= kAdcChannels) return 0;
  std::lock_guard<std::mutex> guard(stateLock_);
  return adc_[static_cast<size_t>(channel)];
}

int TRadio::FrequencyError() const {
  // This is the last value decoded by ReadFrequencyError. It stays 0 until a read succeeds.
  std::lock_guard<std::mutex> guard(stateLock_);
  return frequencyError_;
}
