/*
 * Emulates a serial bootloader that takes framed, checksummed commands to read, erase, write
 * blocks of and run a program image, optionally in front of a radio application held in app_.
 * OnReceive takes each chunk under mutex_ and routes its bytes either to the application side or
 * to TakeBootloaderByte, which deframes and checks them and hands whole commands to Execute.
 * Replies are queued as Outgoing records and sent after the lock is released, each with its delay
 * and rate change. Restarts go through RestartLocked, which reopens a boot window, and the fault
 * setters and counters share mutex_ so a test thread can steer a running emulator.
 */
#include "emulators/DspicBootloaderEmulator.h"

#include <algorithm>
#include <thread>

namespace emulators {
namespace {

// Two kStart bytes in a row open a frame, kEnd closes it and kEsc makes the following byte
// literal; kAck answers the greeting.
constexpr uint8_t kStart = 0x55, kEnd = 0x04, kEsc = 0x05, kAck = 0xA5;
constexpr size_t kBlockBytes = 400;
// Configuration writes are accepted only for addresses in this inclusive range, and any other
// address is refused.
constexpr uint32_t kConfigFirst = 0xF80000, kConfigLast = 0xF80011;

// The two application frames that restart the radio into its bootloader.
const std::vector<uint8_t> kConnectFrame = {0x7E, 0x02, 0x01, 0xBF, 0x40, 0x7F};
const std::vector<uint8_t> kBootModeFrame = {0x7E, 0x02, 0x01, 0xBE, 0x41, 0x7F};

// Little-endian 24-bit value at p[at..at+2]; for example the bytes 0x00, 0x10, 0x02 give 0x021000.
// The caller checks the payload length first, so all three bytes exist.
uint32_t Address24(const std::vector<uint8_t>& p, size_t at) {
  return static_cast<uint32_t>(p[at]) | static_cast<uint32_t>(p[at + 1]) << 8 | static_cast<uint32_t>(p[at + 2]) << 16;
}

}  // namespace

DspicBootloaderEmulator::DspicBootloaderEmulator(DspicBootloaderConfig config)
    : config_(config), inBootloader_(config.startInBootloader), program_(kProgramBytes, 0xFF) {
  app_.SetIdentity(config_.identity);
  // program_ holds four bytes per instruction, three data bytes and a fourth kept at zero; erase
  // restores exactly this pattern.
  for (size_t i = 3; i < program_.size(); i += 4) program_[i] = 0;
  // With a radio application the image starts valid unless it is configured stuck. In that case
  // the bootloader runs from the start and, with appValid_ false, stays there.
  if (config_.radioApplication) {
    appValid_ = !config_.stuckInBootloader;
    if (config_.stuckInBootloader) inBootloader_ = true;
  }
  SetDeviceBaudRate(config_.baudRate);
  // Started only after the rate and state are set, since bytes may arrive as soon as the line
  // runs.
  Start();
}

DspicBootloaderEmulator::~DspicBootloaderEmulator() { Stop(); }

// Parses "v<major>.<two-digit minor>" from at most eight bytes after kVersionMarker. For example
// "v12.34xx" gives major 12, minor 34 and text "v12.34". Anything that does not fit yields
// nullopt, and the run command then keeps the old identity.
std::optional<DspicBootloaderEmulator::Version> DspicBootloaderEmulator::ImageVersion(
    const std::vector<uint8_t>& bytes) {
  const std::string marker = kVersionMarker;
  const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
  if (at == bytes.end()) return std::nullopt;
  // "v", the major number, ".", two digits of the minor number.
  std::string text(
      at + static_cast<std::ptrdiff_t>(marker.size()),
      at + static_cast<std::ptrdiff_t>(std::min(marker.size() + 8, static_cast<size_t>(bytes.end() - at))));
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.size() < 5 || text[0] != 'v' || !digit(text[1])) return std::nullopt;
  size_t i = 1;
  int major = 0;
  while (i < text.size() && digit(text[i]) && major < 100) major = major * 10 + (text[i++] - '0');
  if (i + 2 >= text.size() || text[i] != '.' || !digit(text[i + 1]) || !digit(text[i + 2])) return std::nullopt;
  const int minor = (text[i + 1] - '0') * 10 + (text[i + 2] - '0');
  return Version{static_cast<uint8_t>(major), static_cast<uint8_t>(minor), text.substr(0, i + 3)};
}

uint16_t DspicBootloaderEmulator::ImageCrc(const std::vector<uint8_t>& bytes) {
  uint16_t crc = 0xFFFF;
  for (uint8_t b : bytes) {
    crc ^= static_cast<uint16_t>(b << 8);
    // MSB-first CRC with polynomial 0x1021, seeded with 0xFFFF and with no final inversion; the
    // 0x08 reply sends it low byte first.
    for (int bit = 0; bit < 8; ++bit) crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
  }
  return crc;
}

// noAck_ suppresses greeting acks and also stops a kStart from holding the bootloader inside the
// boot window.
void DspicBootloaderEmulator::SetNoAck(bool v) {
  std::lock_guard l(mutex_);
  noAck_ = v;
}
void DspicBootloaderEmulator::SetBadChecksum(bool v) {
  std::lock_guard l(mutex_);
  badChecksum_ = v;
}
void DspicBootloaderEmulator::SetErrorReplies(bool v) {
  std::lock_guard l(mutex_);
  errorReplies_ = v;
}
// Block indices count from 0 in the order blocks reach the block command since the last erase.
void DspicBootloaderEmulator::SetErrorAtBlock(int i) {
  std::lock_guard l(mutex_);
  errorAtBlock_ = i;
}
void DspicBootloaderEmulator::SetSilentAtBlock(int i) {
  std::lock_guard l(mutex_);
  silentAtBlock_ = i;
}
void DspicBootloaderEmulator::SetWrongEcho(bool v) {
  std::lock_guard l(mutex_);
  wrongEcho_ = v;
}
void DspicBootloaderEmulator::SetShortReplies(bool v) {
  std::lock_guard l(mutex_);
  shortReplies_ = v;
}
// Checked against each frame's command byte before anything else, even before error replies. A
// value outside 0..255 matches no command.
void DspicBootloaderEmulator::SetSilentCommand(int c) {
  std::lock_guard l(mutex_);
  silentCommand_ = c;
}

void DspicBootloaderEmulator::LoadProgram(uint32_t byteAddress, const std::vector<uint8_t>& bytes) {
  std::lock_guard l(mutex_);
  // Bytes that would fall past the end of program_ are dropped.
  for (size_t i = 0; i < bytes.size() && byteAddress + i < program_.size(); ++i) program_[byteAddress + i] = bytes[i];
}

bool DspicBootloaderEmulator::InBootloader() const {
  std::lock_guard l(mutex_);
  return BootloaderRunsLocked();
}

// Without a radio application, inBootloader_ alone decides. With one, a held bootloader or an
// invalid image keeps it running; otherwise it lasts only until windowUntil_, even if no byte
// arrives to end it.
bool DspicBootloaderEmulator::BootloaderRunsLocked() const {
  if (!inBootloader_) return false;
  if (!config_.radioApplication || held_ || !appValid_) return true;
  return Clock::now() <= windowUntil_;
}

void DspicBootloaderEmulator::SetApplicationIdentity(const Kt70Identity& identity) {
  std::lock_guard l(mutex_);
  app_.SetIdentity(identity);
}
void DspicBootloaderEmulator::SetControlHead(ControlHead head) {
  std::lock_guard l(mutex_);
  app_.SetControlHead(head);
}
uint32_t DspicBootloaderEmulator::HeadRate() const {
  std::lock_guard l(mutex_);
  return app_.HeadRate();
}
void DspicBootloaderEmulator::SetApplicationSilent(uint8_t command, bool silent) {
  std::lock_guard l(mutex_);
  app_.SetSilentCommand(command, silent);
}
void DspicBootloaderEmulator::SetMsm(const Kt70MsmConfig& config) {
  std::lock_guard l(mutex_);
  app_.Msm().SetConfig(config);
}
std::vector<Bytes> DspicBootloaderEmulator::MsmMessages() const {
  std::lock_guard l(mutex_);
  return app_.Msm().Messages();
}
Bytes DspicBootloaderEmulator::MsmImage() const {
  std::lock_guard l(mutex_);
  return app_.Msm().ReceivedImage();
}
bool DspicBootloaderEmulator::MsmCommitted() const {
  std::lock_guard l(mutex_);
  return app_.Msm().Committed();
}
bool DspicBootloaderEmulator::MsmChannelOpen() const {
  std::lock_guard l(mutex_);
  return app_.MsmChannelOpen();
}
MsmLinkInfo DspicBootloaderEmulator::MsmReportedLink() const {
  std::lock_guard l(mutex_);
  return app_.Msm().Config().link;
}
// False whenever the bootloader runs, whatever the application last reported.
bool DspicBootloaderEmulator::InProgMode() const {
  std::lock_guard l(mutex_);
  return !BootloaderRunsLocked() && app_.InProgMode();
}
std::vector<uint8_t> DspicBootloaderEmulator::ApplicationCommands() const {
  std::lock_guard l(mutex_);
  return app_.Commands();
}
std::map<uint16_t, uint8_t> DspicBootloaderEmulator::EepromWrites() const {
  std::lock_guard l(mutex_);
  return app_.WrittenBytes();
}
Kt70Identity DspicBootloaderEmulator::Identity() const {
  std::lock_guard l(mutex_);
  return app_.Identity();
}
bool DspicBootloaderEmulator::ApplicationValid() const {
  std::lock_guard l(mutex_);
  return appValid_;
}
int DspicBootloaderEmulator::Restarts() const {
  std::lock_guard l(mutex_);
  return restarts_;
}

// Moves the line to its first rate at once, whereas in-band restarts carry the new rate on an
// outgoing record.
void DspicBootloaderEmulator::PowerCycle() {
  std::lock_guard l(mutex_);
  RestartLocked();
  SetDeviceBaudRate(LineRateLocked());
}

// Behind a control head the line follows the head's rate, otherwise the configured rate.
uint32_t DspicBootloaderEmulator::LineRateLocked() const { return app_.HasHead() ? app_.HeadRate() : config_.baudRate; }

// Resets the deframer and greeting state, so a frame half received before the restart is lost.
// held_ is set when the image is invalid, which keeps the bootloader running indefinitely;
// otherwise it lasts only for bootWindow. Greetings are answered only after bootDelay.
void DspicBootloaderEmulator::RestartLocked() {
  ++restarts_;
  inBootloader_ = true;
  framesSeen_ = false;
  startBytes_ = 0;
  inFrame_ = false;
  escapeNext_ = false;
  held_ = !appValid_;
  windowUntil_ = Clock::now() + config_.bootWindow;
  heardSinceRestart_ = false;
  readyAt_ = Clock::now() + config_.bootDelay;
  app_.Restarted();
}
std::vector<std::vector<uint8_t>> DspicBootloaderEmulator::Commands() const {
  std::lock_guard l(mutex_);
  return commands_;
}
int DspicBootloaderEmulator::FramingFailures() const {
  std::lock_guard l(mutex_);
  return framingFailures_;
}
std::vector<uint8_t> DspicBootloaderEmulator::WrittenBlocks() const {
  std::lock_guard l(mutex_);
  return written_;
}
int DspicBootloaderEmulator::BlockCount() const {
  std::lock_guard l(mutex_);
  return blocks_;
}
int DspicBootloaderEmulator::EraseCount() const {
  std::lock_guard l(mutex_);
  return erases_;
}
int DspicBootloaderEmulator::RunCount() const {
  std::lock_guard l(mutex_);
  return runs_;
}
int DspicBootloaderEmulator::BootRequests() const {
  std::lock_guard l(mutex_);
  return bootRequests_;
}
int DspicBootloaderEmulator::AcksSent() const {
  std::lock_guard l(mutex_);
  return acks_;
}
std::map<uint32_t, uint8_t> DspicBootloaderEmulator::ConfigBytes() const {
  std::lock_guard l(mutex_);
  return config_bytes_;
}

void DspicBootloaderEmulator::OnReceive(const uint8_t* data, size_t count) {
  std::vector<Outgoing> out;
  {
    std::lock_guard l(mutex_);
    if (config_.radioApplication) {
      TakeApplicationBytes(data, count, out);
    } else {
      for (size_t i = 0; i < count; ++i) {
        if (inBootloader_) {
          TakeBootloaderByte(data[i], out);
        } else {
          TakeApplicationByte(data[i]);
        }
      }
    }
  }
  // Sent outside the lock: pacing and delays may take a while.
  for (const Outgoing& o : out) {
    if (o.delay.count() > 0) std::this_thread::sleep_for(o.delay);
    // ReplyDelay applies only to records longer than one byte, so single-byte greeting acks go
    // without it.
    if (ReplyDelay().count() > 0 && o.bytes.size() > 1) std::this_thread::sleep_for(ReplyDelay());
    // A reply that moves the line still goes out at the old rate, but the
    // device listens at the new one before the reply can reach the program,
    // so whoever has the reply finds the device moved.
    const uint32_t replyRate = DeviceBaudRate();
    if (o.newRate != 0) SetDeviceBaudRate(o.newRate);
    if (!o.bytes.empty()) Send(o.bytes, replyRate);
    if (o.hangUp) HangUp();
  }
}

// Collects application frames running from 0x7E to 0x7F. Bytes before a 0x7E are ignored, and a
// frame longer than 64 bytes is dropped. Either restart frame hands over to the bootloader with a
// fresh greeting state and its bootDelay; any other frame is discarded.
void DspicBootloaderEmulator::TakeApplicationByte(uint8_t byte) {
  if (byte == 0x7E) linkFrame_.clear();
  if (linkFrame_.empty() && byte != 0x7E) return;
  linkFrame_.push_back(byte);
  if (byte != 0x7F) {
    if (linkFrame_.size() > 64) linkFrame_.clear();
    return;
  }
  if (linkFrame_ == kConnectFrame || linkFrame_ == kBootModeFrame) {
    ++bootRequests_;
    inBootloader_ = true;
    framesSeen_ = false;
    startBytes_ = 0;
    inFrame_ = false;
    readyAt_ = Clock::now() + config_.bootDelay;
  }
  linkFrame_.clear();
}

void DspicBootloaderEmulator::TakeApplicationBytes(const uint8_t* data, size_t count, std::vector<Outgoing>& out) {
  size_t i = 0;
  while (i < count) {
    if (inBootloader_ && !held_) {
      // The restart window: a ping holds the bootloader; anything after the
      // window finds the application running again.
      const bool awaited = config_.bootWindowAwaitsProgram && !heardSinceRestart_ && data[i] == kStart;
      // With bootWindowAwaitsProgram, the first byte after a restart counts as inside the window
      // however late it comes, provided it is kStart.
      if (awaited || Clock::now() <= windowUntil_) {
        if (data[i] == kStart && !noAck_) held_ = true;
      } else {
        inBootloader_ = false;
      }
    }
    // After the first byte, only the clock decides the window.
    heardSinceRestart_ = true;
    if (inBootloader_) {
      // A control head on the back port listens whatever the radio does.
      const Kt70ApplicationOutput head = app_.TakeForHead(data + i, 1);
      for (const Bytes& reply : head.replies) out.push_back({reply, head.headRate, {}});
      TakeBootloaderByte(data[i], out);
      ++i;
      continue;
    }
    // The application takes the rest of the chunk, up to a restart.
    size_t end = i;
    Kt70ApplicationOutput result;
    // Bytes are fed one at a time so a restart stops the loop at that byte. The outer loop then
    // passes the rest of the chunk to the restarted bootloader.
    while (end < count && !result.restart) {
      Kt70ApplicationOutput one = app_.Take(data + end, 1);
      ++end;
      for (size_t r = 0; r < one.replies.size(); ++r) {
        result.delays.push_back(one.delays[r]);
        result.replies.push_back(std::move(one.replies[r]));
      }
      result.hangUp = result.hangUp || one.hangUp;
      // Behind a head, a rate the application asks for is ignored and the head's rate wins. The
      // last rate seen in the chunk is kept.
      if (one.newRate != 0 && !app_.HasHead()) result.newRate = one.newRate;
      if (one.headRate != 0) result.newRate = one.headRate;
      result.restart = one.restart;
    }
    for (size_t r = 0; r < result.replies.size(); ++r) {
      const bool last = r + 1 == result.replies.size();
      // Only the last reply carries the rate change, so earlier replies go out at the rate already
      // in force.
      out.push_back({result.replies[r], last ? result.newRate : 0, result.delays[r]});
    }
    if (result.hangUp) out.push_back({{}, 0, {}, true});
    if (result.restart) {
      ++bootRequests_;
      RestartLocked();
      // The restarted radio is at its first rate by the time the program
      // has the last reply (the one to leaving programming mode).
      if (!result.replies.empty() && !result.hangUp) {
        // When there are replies and no hang-up, the last reply's rate becomes the restarted line
        // rate. Otherwise an empty record carries the rate alone, after any hang-up.
        out.back().newRate = LineRateLocked();
      } else {
        out.push_back({{}, LineRateLocked(), {}});
      }
    }
    i = end;
  }
}

void DspicBootloaderEmulator::TakeBootloaderByte(uint8_t byte, std::vector<Outgoing>& out) {
  // Greeting: until the first frame, each 0x55 gets an 0xA5 once the
  // bootloader is up.
  if (byte == kStart && !framesSeen_ && !noAck_ && Clock::now() >= readyAt_) {
    ++acks_;
    out.push_back({{kAck}, 0, {}});
  }

  if (!inFrame_) {
    // Outside a frame, consecutive kStart bytes are counted and any other byte resets the count.
    // For example 0x55 0x00 0x55 0x55 opens a frame only on the fourth byte.
    startBytes_ = byte == kStart ? startBytes_ + 1 : 0;
    if (startBytes_ >= 2) {
      inFrame_ = true;
      escapeNext_ = false;
      raw_.clear();
    }
    return;
  }
  if (escapeNext_) {
    escapeNext_ = false;
    raw_.push_back(byte);
  } else if (byte == kEsc) {
    escapeNext_ = true;
  } else if (byte == kStart) {
    raw_.clear();  // a fresh start (or more sync bytes)
  } else if (byte == kEnd) {
    inFrame_ = false;
    startBytes_ = 0;
    unsigned total = 0;
    for (uint8_t b : raw_) total += b;
    // The payload plus its check byte must sum to 0xFF modulo 256, as Wrap produces: payload
    // {0x00, 0x12} sums to 0x12, its check is 0xED, and the total is 0xFF. Bad frames are counted
    // and get no reply.
    if (raw_.empty() || (total & 0xFF) != 0xFF) {
      ++framingFailures_;
      return;
    }
    raw_.pop_back();  // the check byte
    // framesSeen_ ends the greeting, so later kStart bytes get no ack until a restart or boot
    // request.
    framesSeen_ = true;
    commands_.push_back(raw_);
    Execute(raw_, out);
  } else {
    raw_.push_back(byte);
  }
  // A frame whose gathered bytes pass 2000 without a kEnd is abandoned and counted as a framing
  // failure; a block command's 403 raw bytes stay well below this.
  if (raw_.size() > 2000) {
    inFrame_ = false;
    startBytes_ = 0;
    ++framingFailures_;
  }
}

std::vector<uint8_t> DspicBootloaderEmulator::Wrap(const std::vector<uint8_t>& payload) const {
  uint8_t sum = 0;
  for (uint8_t b : payload) sum = static_cast<uint8_t>(sum + b);
  uint8_t check = static_cast<uint8_t>(~sum);
  // With badChecksum_, the receiver's sum comes out as 0x00 instead of 0xFF.
  if (badChecksum_) check = static_cast<uint8_t>(check + 1);
  std::vector<uint8_t> wire = {kStart, kStart};
  auto put = [&wire](uint8_t b) {
    if (b == kStart || b == kEnd || b == kEsc) wire.push_back(kEsc);
    wire.push_back(b);
  };
  for (uint8_t b : payload) put(b);
  put(check);
  wire.push_back(kEnd);
  return wire;
}

void DspicBootloaderEmulator::Answer(std::vector<uint8_t> payload, std::vector<Outgoing>& out, uint32_t newRate,
                                     std::chrono::milliseconds delay) {
  // The last payload byte is dropped before checksumming, so the frame is well formed but too
  // short.
  if (shortReplies_ && !payload.empty()) payload.pop_back();
  const std::vector<uint8_t> wire = Wrap(payload);
  out.push_back({wire, newRate, delay});
}

void DspicBootloaderEmulator::Execute(const std::vector<uint8_t>& p, std::vector<Outgoing>& out) {
  const uint8_t cmd = p.empty() ? 0 : p[0];
  // Error replies carry kErrorReply and the command byte; an empty payload reports command 0.
  auto refuse = [&] { Answer({kErrorReply, cmd}, out); };
  if (!p.empty() && cmd == silentCommand_) return;
  if (p.empty() || errorReplies_) return refuse();

  switch (cmd) {
    case 0x00:  // version
      if (p.size() != 2) return refuse();
      return Answer(
          {0x00, static_cast<uint8_t>(wrongEcho_ ? p[1] ^ 1 : p[1]), config_.versionMajor, config_.versionMinor}, out);

    case 0x01: {  // read words: count, 24-bit program address
      if (p.size() != 5) return refuse();
      const uint32_t count = p[1];
      const uint32_t address = Address24(p, 2);
      // Only the echo is shifted; the words returned still come from the requested address.
      const uint32_t echoed = wrongEcho_ ? address + 2 : address;
      std::vector<uint8_t> reply = {0x01, p[1], static_cast<uint8_t>(echoed), static_cast<uint8_t>(echoed >> 8),
                                    static_cast<uint8_t>(echoed >> 16)};
      for (uint32_t k = 0; k < count; ++k) {
        // Word addresses count two per instruction, and each instruction takes four bytes of
        // program_, of which the three data bytes are returned. For example, address 0x100 with k
        // = 1 reads bytes 0x204..0x206. Bytes past the end read as 0xFF.
        const uint64_t byteAddress = 2ull * (address + 2ull * k);
        for (int j = 0; j < 3; ++j) {
          reply.push_back(byteAddress + j < program_.size() ? program_[byteAddress + j] : 0xFF);
        }
      }
      return Answer(reply, out);
    }

    case 0x07: {  // configuration write: 01, 24-bit address, value
      if (p.size() != 6 || p[1] != 0x01) return refuse();
      const uint32_t address = Address24(p, 2);
      if (address < kConfigFirst || address > kConfigLast) return refuse();
      config_bytes_[address] = p[5];
      return Answer({0x07}, out);
    }

    case 0x08: {  // CRC over what was written since the erase
      if (p.size() != 1) return refuse();
      // written_ holds only the block payloads accepted since the last erase, in order, so the CRC
      // covers exactly those.
      const uint16_t crc = ImageCrc(written_);
      return Answer({0x08, static_cast<uint8_t>(crc & 0xFF), static_cast<uint8_t>(crc >> 8)}, out);
    }

    case 0x09:  // erase
      if (p.size() != 1) return refuse();
      // Restores the initial pattern and invalidates the image; the reply waits for eraseTime.
      std::fill(program_.begin(), program_.end(), 0xFF);
      for (size_t i = 3; i < program_.size(); i += 4) program_[i] = 0;
      written_.clear();
      blocks_ = 0;
      ++erases_;
      appValid_ = false;
      blockFailed_ = false;
      return Answer({0x09}, out, 0, config_.eraseTime);

    case 0x0A: {  // baud rate, 16 bits; the reply still goes at the old rate
      if (p.size() != 3) return refuse();
      // Little-endian 16-bit rate, so the bytes 0x80, 0x25 give 9600. The rate rides on the reply
      // record, so OnReceive switches the line only after queuing the reply at the old rate.
      const uint32_t rate = static_cast<uint32_t>(p[1] | p[2] << 8);
      if (rate == 0) return refuse();
      // Behind a control head the line keeps the head's rate.
      return Answer({0x0A}, out, config_.radioApplication && app_.HasHead() ? 0 : rate);
    }

    case 0x82: {  // one enciphered block of 400 bytes
      if (p.size() != 2 + kBlockBytes || p[1] != 0x80) return refuse();
      const int index = blocks_;
      // blockFailed_ stays set until the next erase, so later good blocks cannot make the image
      // valid. When both indices match, the silent case wins.
      if (index == silentAtBlock_ || index == errorAtBlock_) blockFailed_ = true;
      if (index == silentAtBlock_) return;
      if (index == errorAtBlock_) return refuse();
      // Blocks are copied back to back at offset written_.size() of program_. A block that would
      // overrun program_ is refused and marks the image failed.
      const size_t at = written_.size();
      if (at + kBlockBytes > program_.size()) {
        blockFailed_ = true;
        return refuse();
      }
      std::copy(p.begin() + 2, p.end(), program_.begin() + static_cast<std::ptrdiff_t>(at));
      written_.insert(written_.end(), p.begin() + 2, p.end());
      ++blocks_;
      // With imageBlocks 3, the image becomes valid only when the third block is accepted with no
      // failure. With imageBlocks 0 or less, one block suffices.
      appValid_ = !blockFailed_ && blocks_ >= std::max(1, config_.imageBlocks);
      return Answer({0x82}, out);
    }

    case 0xFF:  // run the application; no reply
      if (p.size() != 2) return refuse();
      ++runs_;
      // Set directly because no reply carries it.
      SetDeviceBaudRate(LineRateLocked());
      if (config_.radioApplication) {
        // The application just written reports its own version from now on.
        if (appValid_ && !written_.empty()) {
          if (const auto version = ImageVersion(written_)) {
            Kt70Identity identity = app_.Identity();
            identity.versionMajor = version->major;
            identity.versionMinor = version->minor;
            identity.versionText = version->text;
            app_.SetIdentity(identity);
          }
        }
        // A broken application hands straight back to the bootloader.
        RestartLocked();
        held_ = !appValid_;
        inBootloader_ = !appValid_;
        return;
      }
      inBootloader_ = false;
      // From here on, bytes go to TakeApplicationByte until a restart frame, and clearing
      // linkFrame_ keeps earlier bytes from completing one.
      linkFrame_.clear();
      return;

    default:
      return refuse();
  }
}

}  // namespace emulators
