/*
 * Emulates the radio's side of the radio link. HandleRequest takes each decoded command with its
 * argument bytes. 0x12 application packets go to OnAppPacket without a reply; every other command
 * is answered under stateMutex_, either by a fixed override or by Answer, which hands memory,
 * wide-address, MSM-channel and alignment commands to their own tables. A configured data fault
 * then reshapes any reply that was not refused, and an empty result means the radio stays silent.
 * The EEPROM image memory_ starts filled with 0xFF and is read and written by the memory commands
 * and by Peek and Poke, all bounded by Inside; the test accessors take the same lock as request
 * handling.
 */
#include "emulators/EmulatedRadio.h"

#include <algorithm>

namespace emulators {

namespace {

// Big-endian readers: bytes 12 34 give 0x1234. Be32 casts its top byte to uint32_t before the
// 24-bit shift.
uint8_t Hi(uint32_t v) { return static_cast<uint8_t>(v >> 8); }
uint8_t Lo(uint32_t v) { return static_cast<uint8_t>(v); }
uint32_t Be16(const Bytes& b, size_t at) { return b[at] * 256u + b[at + 1]; }
uint32_t Be24(const Bytes& b, size_t at) { return (b[at] << 16u) | (b[at + 1] << 8u) | b[at + 2]; }
uint32_t Be32(const Bytes& b, size_t at) { return (static_cast<uint32_t>(b[at]) << 24u) | Be24(b, at + 1); }

// Sub-command bytes of the wide 0x30 command.
constexpr uint8_t kWideRead = 0x04;
constexpr uint8_t kWideWrite = 0x05;
// Reported for a modulation step that has no value or is refused.
constexpr uint8_t kUnsetModulationStep = 127;

// Where a command's reply echoes the address (or its first argument), as an
// index into the reply's bytes after the command byte; the last byte of it.
std::optional<size_t> EchoEnd(uint8_t command, const Bytes& args) {
  // Commands with a two-byte address echo it at reply indexes 0–1, so the last echo byte is 1.
  switch (command) {
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x0B:
    case 0x21:
    case 0x22:
    case 0x23:
    case 0x2B:
      return 1;
    case 0x30:
      return 4;  // sub-command, then a 32-bit address
    default:
      // Other commands echo their first argument at index 0; commands without arguments have
      // nothing to corrupt.
      return args.empty() ? std::nullopt : std::optional<size_t>(0);
  }
}

}  // namespace

EmulatedRadio::EmulatedRadio(size_t eepromBytes, StartMode mode)
    : RadioLinkEmulator(kStartLater), memory_(eepromBytes == k64K ? k64K : k128K, 0xFF) {
  SetDeviceBaudRate(kPowerOnBaudRate);
  // Stored low byte first: 0x3900 lands as 00 39.
  SetProductId(0x3900);
  SetTypeByte(0xE0);
  SetOptions(0x00);
  SetSerialNumber("KT30-000123");
  if (mode == kStartNow) Start();
}

EmulatedRadio::~EmulatedRadio() { Stop(); }

// ------------------------------------------------------------ test access

size_t EmulatedRadio::EepromSize() const {
  std::lock_guard<std::mutex> guard(stateMutex_);
  return memory_.size();
}

std::vector<uint8_t> EmulatedRadio::Memory() const {
  std::lock_guard<std::mutex> guard(stateMutex_);
  return memory_;
}

// A range that leaves memory gives an empty vector, never a partial one.
std::vector<uint8_t> EmulatedRadio::Peek(uint32_t address, size_t count) const {
  std::lock_guard<std::mutex> guard(stateMutex_);
  if (!Inside(address, count)) return {};
  return {memory_.begin() + address, memory_.begin() + address + static_cast<long>(count)};
}

// An out-of-range write is dropped whole.
void EmulatedRadio::Poke(uint32_t address, const std::vector<uint8_t>& bytes) {
  std::lock_guard<std::mutex> guard(stateMutex_);
  if (Inside(address, bytes.size())) std::copy(bytes.begin(), bytes.end(), memory_.begin() + address);
}

void EmulatedRadio::SetProductId(uint16_t id) { Poke(kProductIdAddress, {Lo(id), Hi(id)}); }
void EmulatedRadio::SetTypeByte(uint8_t type) { Poke(kTypeByteAddress, {type}); }
void EmulatedRadio::SetOptions(uint8_t options) { Poke(kOptionsAddress, {options}); }

// Padded with 0xFF to kSerialNumberBytes and cut off beyond it.
void EmulatedRadio::SetSerialNumber(const std::string& serial) {
  Bytes bytes(kSerialNumberBytes, 0xFF);
  std::copy_n(serial.begin(), std::min(serial.size(), kSerialNumberBytes), bytes.begin());
  Poke(kSerialNumberAddress, bytes);
}

// Each generated accessor takes stateMutex_, the lock HandleRequest holds while answering, so a
// test never sees a half-made change.
#define EMU_SETTER(Name, Type, member)              \
  void EmulatedRadio::Name(Type value) {            \
    std::lock_guard<std::mutex> guard(stateMutex_); \
    member = value;                                 \
  }
#define EMU_GETTER(Name, Type, member)              \
  Type EmulatedRadio::Name() const {                \
    std::lock_guard<std::mutex> guard(stateMutex_); \
    return member;                                  \
  }

EMU_SETTER(SetVersion, const Version&, version_)
EMU_SETTER(SetTypeText, const std::string&, typeText_)
EMU_SETTER(SetHardwareInfo, const std::vector<uint8_t>&, hardwareInfo_)
EMU_SETTER(SetChannel, int, channel_)
EMU_SETTER(SetStatusFlags, uint8_t, statusFlags_)
EMU_SETTER(SetFrequencyError, int16_t, frequencyError_)
EMU_SETTER(SetMsmPresent, bool, msmPresent_)

EMU_GETTER(Channel, int, channel_)
EMU_GETTER(InProgMode, bool, progMode_)
EMU_GETTER(Transmitting, bool, transmitting_)
EMU_GETTER(Volume, uint8_t, volume_)
EMU_GETTER(SquelchLevel, uint8_t, squelch_)
EMU_GETTER(TestTone, uint8_t, testTone_)
EMU_GETTER(Monitor, uint8_t, monitor_)
EMU_GETTER(FrequencyCoarse, uint16_t, freqCoarse_)
EMU_GETTER(FrequencyFine, uint32_t, freqFine_)
EMU_GETTER(BandwidthOption, uint8_t, bandwidth_)
EMU_GETTER(TestToneFrequency, uint16_t, toneFrequency_)
EMU_GETTER(PowerLevel, uint8_t, powerLevel_)
EMU_GETTER(ModulationTestRunning, bool, modulationTest_)
EMU_GETTER(ModulationLevel, uint16_t, modulationLevel_)
EMU_GETTER(PrepareWriteCount, int, prepareWrites_)
EMU_GETTER(KeepAliveCount, int, keepAlives_)
EMU_GETTER(MsmChannelOpen, bool, msmOpen_)
EMU_GETTER(AppPackets, std::vector<Bytes>, appPackets_)

#undef EMU_SETTER
#undef EMU_GETTER

void EmulatedRadio::SetMacAddress(const std::array<uint8_t, 6>& mac) {
  std::lock_guard<std::mutex> guard(stateMutex_);
  mac_ = mac;
}

std::pair<uint8_t, uint8_t> EmulatedRadio::TestMode() const {
  std::lock_guard<std::mutex> guard(stateMutex_);
  return testMode_;
}

void EmulatedRadio::SetChannelCount(int count) {
  std::lock_guard<std::mutex> guard(stateMutex_);
  // At least one channel, so the modulo in 0x29 and 0x2A never divides by zero.
  channelCount_ = std::max(1, count);
}

void EmulatedRadio::SetAdcValue(int channel, uint8_t value) {
  std::lock_guard<std::mutex> guard(stateMutex_);
  // Only the low three bits pick the channel: 9 sets channel 1.
  adc_[static_cast<size_t>(channel & 7)] = value;
}

void EmulatedRadio::SetModulationStep(uint8_t index, uint8_t value) {
  std::lock_guard<std::mutex> guard(stateMutex_);
  // Read by sub-command 0xA1 only while steps are not applied.
  modulationSteps_[index] = value;
}

// Queued values are handed out one per ADC reading, before the fixed value from SetAdcValue.
void EmulatedRadio::QueueAdcValues(int channel, const std::vector<uint8_t>& values) {
  std::lock_guard<std::mutex> guard(stateMutex_);
  auto& queue = adcQueues_[channel & 7];
  queue.insert(queue.end(), values.begin(), values.end());
}

void EmulatedRadio::SetModulationMode(bool accept, int16_t fineOffset) {
  std::lock_guard<std::mutex> guard(stateMutex_);
  // Once set, 0xA0 level requests are rejected when accept is false, or report fineOffset as the
  // level when it is true.
  modulationMode_ = std::make_pair(accept, fineOffset);
}

void EmulatedRadio::SetModulationStepsApplied(bool applied) {
  std::lock_guard<std::mutex> guard(stateMutex_);
  stepsApplied_ = applied;
}

void EmulatedRadio::SetRefuseModulationSteps(bool refuse) {
  std::lock_guard<std::mutex> guard(stateMutex_);
  refuseSteps_ = refuse;
}

int EmulatedRadio::AppliedModulationStep() const {
  std::lock_guard<std::mutex> guard(stateMutex_);
  return appliedStep_;
}

void EmulatedRadio::SetAlignmentFault(uint8_t subCommand, SubFault fault) {
  std::lock_guard<std::mutex> guard(stateMutex_);
  subFaults_[subCommand] = fault;
}

void EmulatedRadio::SendAppPacket(const Bytes& message) {
  // Sized once, so the frame takes one allocation (GCC 12 also warns of a
  // bogus array bound when the insert has to grow a three-byte vector).
  Bytes payload;
  // The length field comes from the message size, high byte first.
  payload.reserve(3 + message.size());
  payload = {0x12, Hi(static_cast<uint32_t>(message.size())), Lo(static_cast<uint32_t>(message.size()))};
  payload.insert(payload.end(), message.begin(), message.end());
  SendFrame(payload);
}

void EmulatedRadio::SetDataFault(uint8_t command, DataFault fault) {
  std::lock_guard<std::mutex> guard(stateMutex_);
  // Applied by ApplyDataFault only to replies that were answered and not refused.
  dataFaults_[command & kCommandMask] = fault;
}

void EmulatedRadio::OverrideReply(uint8_t command, const Bytes& data) {
  std::lock_guard<std::mutex> guard(stateMutex_);
  // An override replaces Answer entirely: the command changes no state, so a write with an
  // override never reaches memory. Data faults still apply to it.
  overrides_[command & kCommandMask] = data;
}

void EmulatedRadio::ClearOverrides() {
  std::lock_guard<std::mutex> guard(stateMutex_);
  overrides_.clear();
  // Clears the data faults as well.
  dataFaults_.clear();
}

void EmulatedRadio::OnAppPacket(const Bytes& message) {
  // Takes the lock itself because HandleRequest calls it before locking; overrides such as the
  // MSM's call back here first.
  std::lock_guard<std::mutex> guard(stateMutex_);
  appPackets_.push_back(message);
}

// ------------------------------------------------------------ receive side

std::optional<RadioReply> EmulatedRadio::HandleRequest(uint8_t command, const Bytes& args) {
  // Handled before stateMutex_ is taken, so OnAppPacket and overrides that call locking getters
  // such as MsmChannelOpen do not deadlock on the non-recursive mutex.
  if (command == 0x12) {
    // 12 nH nL message: no reply.
    if (args.size() >= 2) OnAppPacket(Bytes(args.begin() + 2, args.end()));
    return std::nullopt;
  }
  std::lock_guard<std::mutex> guard(stateMutex_);
  std::optional<RadioReply> reply;
  const auto fixed = overrides_.find(command);
  if (fixed != overrides_.end()) {
    reply = RadioReply(fixed->second);
  } else {
    reply = Answer(command, args);
  }
  // Refused replies are never reshaped by a data fault.
  if (reply && !reply->refused) ApplyDataFault(command, args, *reply);
  return reply;
}

void EmulatedRadio::ApplyDataFault(uint8_t command, const Bytes& args, RadioReply& reply) const {
  const auto found = dataFaults_.find(command);
  if (found == dataFaults_.end()) return;
  Bytes& data = reply.data;
  switch (found->second) {
    case DataFault::None:
      return;
    case DataFault::ShortReply:
      if (!data.empty()) data.pop_back();
      return;
    case DataFault::WrongCount: {
      // Block reads: the count sits after the echoed address.
      const size_t countAt = command == 0x0B ? 2 : command == 0x30 ? 5 : data.size();
      if (countAt < data.size()) {
        // A 0x0B reply 00 10 04 plus four data bytes becomes 00 10 05 plus five bytes, the last
        // one A5: a consistent reply for a count that was never asked for.
        ++data[countAt];
        data.push_back(0xA5);
      }
      return;
    }
    case DataFault::WrongAddress: {
      const std::optional<size_t> at = EchoEnd(command, args);
      // Flips the echoed address's low bit: address 00 10 comes back as 00 11.
      if (at && *at < data.size()) data[*at] ^= 0x01;
      return;
    }
  }
}

bool EmulatedRadio::Inside(uint32_t address, size_t count) const {
  // Written so the subtraction cannot wrap: the address is checked first. For a 65536-byte memory,
  // address 65535 with count 2 fails since 2 > 1; address 65536 with count 0 passes.
  return address <= memory_.size() && count <= memory_.size() - address;
}

RadioReply EmulatedRadio::ChannelReply() const {
  // Channels from 256 up take two bytes, high first: 300 goes out as 01 2C.
  if (channel_ < 256) return Bytes{static_cast<uint8_t>(channel_)};
  return Bytes{Hi(static_cast<uint32_t>(channel_)), Lo(static_cast<uint32_t>(channel_))};
}

// The command set, under stateMutex_. `args` are the request's bytes after
// the command byte; the reply is its bytes after the command byte. Reads and
// writes of the memory have their own table.
std::optional<RadioReply> EmulatedRadio::Answer(uint8_t command, const Bytes& args) {
  const auto need = [&args](size_t n) { return args.size() >= n; };
  switch (command) {
    case 0x00: {  // version
      // The text follows only when set, cut to 15 characters with a zero byte after it.
      Bytes r = {version_.major, version_.minor, version_.letter, version_.patch};
      if (!version_.text.empty()) {
        const std::string text = version_.text.substr(0, 15);
        r.insert(r.end(), text.begin(), text.end());
        r.push_back(0);
      }
      return RadioReply(r);
    }
    case 0x04:
      return ChannelReply();
    case 0x05:
      return RadioReply(Bytes{statusFlags_});
    case 0x07: {  // EEPROM information
      // Size in KiB, high byte first: 65536 bytes give 00 40.
      const uint32_t kb = static_cast<uint32_t>(memory_.size() / 1024);
      Bytes r = {Hi(kb), Lo(kb)};
      r.insert(r.end(), hardwareInfo_.begin(), hardwareInfo_.end());
      return RadioReply(r);
    }
    case 0x08:
      // Keep-alives are counted and their arguments echoed.
      ++keepAlives_;
      return RadioReply(args);
    case 0x0D:
      return RadioReply(Bytes(mac_.begin(), mac_.end()));
    case 0x11:
      return AnswerMsmChannel(args);
    case 0x24: {  // select channel
      if (!need(2)) return RadioReply::Refused();
      channel_ = static_cast<int>(Be16(args, 0));
      return ChannelReply();
    }
    case 0x25:
      if (!need(2)) return RadioReply::Refused();
      testMode_ = {args[0], args[1]};
      return RadioReply(args);
    case 0x26:
      if (!need(1)) return RadioReply::Refused();
      // Any value other than 0x04 turns transmit off.
      transmitting_ = args[0] == 0x04;
      return RadioReply(args);
    case 0x27:
      if (!need(1)) return RadioReply::Refused();
      squelch_ = args[0];
      return RadioReply(args);
    case 0x29:
      // Wraps around: with four channels, 3 steps up to 0.
      channel_ = (channel_ + 1) % channelCount_;
      return ChannelReply();
    case 0x2A:
      // Adding channelCount_ - 1 keeps the value non-negative: with four channels, 0 steps down to
      // 3.
      channel_ = (channel_ + channelCount_ - 1) % channelCount_;
      return ChannelReply();
    case 0x2F:
      if (!need(1)) return RadioReply::Refused();
      volume_ = args[0];
      return RadioReply(Bytes{});
    case 0x30:
      return AnswerWide(args);
    case 0x34:
      return AnswerAlignment(args);
    case 0x38:
      ++prepareWrites_;
      return RadioReply(args);
    case 0x39:
      // 0x39 enters and 0x3F leaves programming mode, both with an empty reply.
      progMode_ = true;
      return RadioReply(Bytes{});
    case 0x3A: {
      Bytes r(typeText_.begin(), typeText_.end());
      r.push_back(0);
      return RadioReply(r);
    }
    case 0x3B: {  // link speed: answered at the old rate
      // A rate of zero is refused; the reply echoes the three rate bytes.
      if (!need(3) || Be24(args, 0) == 0) return RadioReply::Refused();
      // The radio listens at the new rate before its answer can reach the
      // program: nothing the program sends after the answer meets the old
      // rate, and whoever has the answer finds the radio moved.
      SetDeviceBaudRate(Be24(args, 0));
      return RadioReply(Bytes{args[0], args[1], args[2]});
    }
    case 0x3F:
      progMode_ = false;
      return RadioReply(Bytes{});
    default:
      // Anything not handled here goes to the memory table, which refuses unknown commands.
      return AnswerMemory(command, args);
  }
}

std::optional<RadioReply> EmulatedRadio::AnswerMemory(uint8_t command, const Bytes& args) {
  const auto need = [&args](size_t n) { return args.size() >= n; };
  switch (command) {
    case 0x01: {  // read byte
      // These commands take a 16-bit address, so they reach only the first 65536 bytes, plus the
      // block length, even in a larger memory; the wide 0x30 command reaches the rest.
      if (!need(2) || !Inside(Be16(args, 0), 1)) return RadioReply::Refused();
      return RadioReply(Bytes{args[0], args[1], memory_[Be16(args, 0)]});
    }
    case 0x02: {  // read word: stored low byte first, sent high byte first
      if (!need(2) || !Inside(Be16(args, 0), 2)) return RadioReply::Refused();
      const uint32_t a = Be16(args, 0);
      // With 34 at 0x10 and 12 at 0x11, a read of 00 10 replies 00 10 12 34.
      return RadioReply(Bytes{args[0], args[1], memory_[a + 1], memory_[a]});
    }
    case 0x03: {  // read 16 bytes
      if (!need(2) || !Inside(Be16(args, 0), 16)) return RadioReply::Refused();
      Bytes r = {args[0], args[1]};
      r.insert(r.end(), memory_.begin() + Be16(args, 0), memory_.begin() + Be16(args, 0) + 16);
      return RadioReply(r);
    }
    case 0x0B: {  // read n bytes
      // The count must be from 1 to kMaxBlock and lie wholly inside memory.
      if (!need(3) || args[2] == 0 || args[2] > kMaxBlock || !Inside(Be16(args, 0), args[2])) {
        return RadioReply::Refused();
      }
      Bytes r = {args[0], args[1], args[2]};
      const uint32_t a = Be16(args, 0);
      r.insert(r.end(), memory_.begin() + a, memory_.begin() + a + args[2]);
      return RadioReply(r);
    }
    case 0x21: {  // write byte
      if (!need(3) || !Inside(Be16(args, 0), 1)) return RadioReply::Refused();
      memory_[Be16(args, 0)] = args[2];
      return RadioReply(args);
    }
    case 0x22: {  // write word
      if (!need(4) || !Inside(Be16(args, 0), 2)) return RadioReply::Refused();
      // The mirror of the word read: the high argument byte goes to address + 1.
      memory_[Be16(args, 0)] = args[3];
      memory_[Be16(args, 0) + 1] = args[2];
      return RadioReply(args);
    }
    case 0x23: {  // write 16 bytes
      // Bytes after the 16 data bytes are ignored, and the reply echoes only the address.
      if (!need(18) || !Inside(Be16(args, 0), 16)) return RadioReply::Refused();
      std::copy(args.begin() + 2, args.begin() + 18, memory_.begin() + Be16(args, 0));
      return RadioReply(Bytes{args[0], args[1]});
    }
    case 0x2B: {  // write n bytes
      // Unlike 0x23, the arguments must hold exactly the counted bytes.
      if (!need(3) || args[2] == 0 || args[2] > kMaxBlock || args.size() != 3u + args[2] ||
          !Inside(Be16(args, 0), args[2])) {
        return RadioReply::Refused();
      }
      std::copy(args.begin() + 3, args.end(), memory_.begin() + Be16(args, 0));
      return RadioReply(Bytes{args[0], args[1], args[2]});
    }
    default:
      return RadioReply::Refused();
  }
}

std::optional<RadioReply> EmulatedRadio::AnswerWide(const Bytes& args) {
  // Layout: sub-command, 32-bit address, count, then data for a write. Both replies start with
  // these six bytes echoed; a read appends the data.
  if (args.size() < 6) return RadioReply::Refused();
  const uint32_t address = Be32(args, 1);
  const uint8_t count = args[5];
  if (count == 0 || count > kMaxBlock || !Inside(address, count)) return RadioReply::Refused();
  Bytes r(args.begin(), args.begin() + 6);
  if (args[0] == kWideRead) {
    r.insert(r.end(), memory_.begin() + address, memory_.begin() + address + count);
    return RadioReply(r);
  }
  // A write needs exactly count data bytes; any other sub-command is refused.
  if (args[0] == kWideWrite && args.size() == 6u + count) {
    std::copy(args.begin() + 6, args.end(), memory_.begin() + address);
    return RadioReply(r);
  }
  return RadioReply::Refused();
}

std::optional<RadioReply> EmulatedRadio::AnswerMsmChannel(const Bytes& args) {
  if (args.empty()) return RadioReply::Refused();
  const uint8_t sub = args[0];
  // Open and presence queries report this status; close always reports kMsmOk.
  const uint8_t status = msmPresent_ ? kMsmOk : kMsmNotDetected;
  // Only the low five bits choose the operation, while the full byte is echoed: 0x21 opens.
  switch (sub & 0x1F) {
    case 1:  // open
      // Without an MSM the channel stays closed and the reply says not detected.
      msmOpen_ = msmPresent_;
      return RadioReply(Bytes{sub, status});
    case 2:  // close
      msmOpen_ = false;
      return RadioReply(Bytes{sub, kMsmOk});
    case 8:  // is an MSM present?
      return RadioReply(Bytes{sub, status});
    default:
      return RadioReply(Bytes{sub, kMsmOpCodeError});
  }
}

std::optional<RadioReply> EmulatedRadio::AnswerAlignment(const Bytes& args) {
  if (args.empty()) return RadioReply::Refused();
  const uint8_t sub = args[0];
  const auto need = [&args](size_t n) { return args.size() >= n; };
  // Sub-command faults come before any argument check: Silent gives no reply at all, Refused a
  // refusal.
  const auto subFault = subFaults_.find(sub);
  if (subFault != subFaults_.end() && subFault->second == SubFault::Silent) return std::nullopt;
  if (subFault != subFaults_.end() && subFault->second == SubFault::Refused) return RadioReply::Refused();
  switch (sub) {
    case 0x08: {  // ADC reading: status (bit 0 = failed), channel, value
      if (!need(2)) return RadioReply::Refused();
      // A channel above 7 gives the failed status with value 0.
      if (args[1] > 7) return RadioReply(Bytes{0x01, args[1], 0x00});
      auto& queue = adcQueues_[args[1]];
      if (!queue.empty()) {
        const uint8_t value = queue.front();
        queue.erase(queue.begin());
        return RadioReply(Bytes{0x00, args[1], value});
      }
      return RadioReply(Bytes{0x00, args[1], adc_[args[1]]});
    }
    case 0x82:
      if (!need(2)) return RadioReply::Refused();
      testTone_ = args[1];
      return RadioReply(args);
    case 0x86:
      if (!need(2)) return RadioReply::Refused();
      monitor_ = args[1];
      // Monitor opens the squelch, which the status flags report.
      statusFlags_ = static_cast<uint8_t>(monitor_ != 0 ? (statusFlags_ | 0x01) : (statusFlags_ & ~0x01));
      return RadioReply(args);
    case 0x88:
      if (!need(3)) return RadioReply::Refused();
      freqCoarse_ = static_cast<uint16_t>(Be16(args, 1));
      return RadioReply(args);
    case 0x8C: {  // frequency error, low byte first
      // Signed, sent low byte first: -2 goes out as FE FF.
      const auto e = static_cast<uint16_t>(frequencyError_);
      return RadioReply(Bytes{sub, Lo(e), Hi(e)});
    }
    case 0x8D:
      if (!need(2)) return RadioReply::Refused();
      bandwidth_ = args[1];
      return RadioReply(args);
    case 0x91:
      if (!need(3)) return RadioReply::Refused();
      toneFrequency_ = static_cast<uint16_t>(Be16(args, 1));
      return RadioReply(args);
    case 0x92:
      if (!need(4)) return RadioReply::Refused();
      freqFine_ = Be24(args, 1);
      return RadioReply(args);
    case 0x93:
      if (!need(2)) return RadioReply::Refused();
      powerLevel_ = args[1];
      return RadioReply(Bytes{sub, powerLevel_});
    case 0xA0:  // modulation test: 00 00 00 stops, 01 lH lL sets the level
      if (!need(4)) return RadioReply::Refused();
      if (args[1] == 0x00) {
        modulationTest_ = false;
        return RadioReply(args);
      }
      if (args[1] == 0x01) {
        // A configured mode that does not accept leaves the test stopped and replies with a zero
        // status and level.
        if (modulationMode_ && !modulationMode_->first) return RadioReply(Bytes{sub, 0x00, 0x00, 0x00});
        modulationTest_ = true;
        modulationLevel_ = static_cast<uint16_t>(Be16(args, 2));
        // With no mode set the requested level is echoed; with one, the requested level is stored
        // but fineOffset is reported: -1 gives FF FF.
        if (!modulationMode_) return RadioReply(Bytes{sub, 0x01, args[2], args[3]});
        const auto fine = static_cast<uint16_t>(modulationMode_->second);
        return RadioReply(Bytes{sub, 0x01, Hi(fine), Lo(fine)});
      }
      return RadioReply::Refused();
    case 0xA1: {
      if (!need(2)) return RadioReply::Refused();
      // With steps applied the step is stored and echoed unless refused, which reports 127.
      // Otherwise the table is read, and an unset step also reports 127.
      if (stepsApplied_) {
        if (refuseSteps_) return RadioReply(Bytes{sub, kUnsetModulationStep});
        appliedStep_ = static_cast<int8_t>(args[1]);
        return RadioReply(Bytes{sub, args[1]});
      }
      const auto step = modulationSteps_.find(args[1]);
      return RadioReply(Bytes{sub, step == modulationSteps_.end() ? kUnsetModulationStep : step->second});
    }
    default:
      return RadioReply::Refused();
  }
}

}  // namespace emulators
