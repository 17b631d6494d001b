/*
 * Emulates a chip's serial bootloader on a pseudo-terminal. OnReceive takes one byte at a time
 * under the mutex and hands it to one of three collectors: the head's link-frame matcher until the
 * update command arrives, the SLIP decoder in head mode, or the fixed-length unframed collector
 * otherwise. Handle then applies each complete command to flash, status registers, counters and
 * fault state, and says whether to reply, change rate or restart. Reply frames the answer and
 * sends it outside the lock. The fault setters and state getters use the same mutex as the receive
 * thread, so a test can call them at any time.
 */
#include "emulators/HeadBootloaderEmulator.h"

#include <algorithm>
#include <thread>

namespace emulators {
namespace {

// Indexed by baud code, which Handle takes as the command byte minus 0xB0, so 0xB3 selects 57600.
constexpr uint32_t kRates[5] = {9600, 19200, 38400, 57600, 115200};
constexpr size_t kPage = 256;
// The longest frame body TakeFramed keeps; a page program needs 1 + 2 + 256 bytes plus the CRC-8
// trailer, which fits.
constexpr size_t kMaxFrame = 1100;

// SLIP bytes.
constexpr uint8_t kEnd = 0xC0, kEsc = 0xDB, kEscEnd = 0xDC, kEscEsc = 0xDD;

// SRD/SRD1 bits of the chip's status register.
constexpr uint8_t kReady = 0x80, kEraseError = 0x20, kProgramError = 0x10;
// A clear status (0x50) clears every SRD1 bit except these ID bits, so the result of the ID check
// survives it while a framing error does not.
constexpr uint8_t kIdVerified = 0x0C, kFrameError = 0x01;

// CRC-8/MAXIM bit by bit (the flasher uses a table).
uint8_t MaximCrc8(const uint8_t* p, size_t n) {
  // Starts from 0 with no final XOR, so an empty buffer gives 0; TakeFramed compares the result
  // with the frame's last byte.
  uint8_t crc = 0;
  while (n--) {
    crc ^= *p++;
    for (int i = 0; i < 8; ++i) crc = static_cast<uint8_t>((crc & 1) ? (crc >> 1) ^ 0x8C : crc >> 1);
  }
  return crc;
}

// CRC-32, polynomial 0x04C11DB7, MSB first, from 0, no final XOR; a byte at a
// time through a table (the flasher goes bit by bit).
uint32_t MsbCrc32(const uint8_t* p, size_t n, uint32_t crc) {
  // Built once, on the first call, as a function-local static; each entry is the register after
  // one byte has been shifted through the polynomial.
  static const auto kTable = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i << 24;
      for (int k = 0; k < 8; ++k) c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
      t[i] = c;
    }
    return t;
  }();
  while (n--) crc = (crc << 8) ^ kTable[((crc >> 24) ^ *p++) & 0xFF];
  return crc;
}

}  // namespace

// The M16C chip's flash window and ID-check address; every other setting keeps its default.
HeadBootloaderConfig HeadBootloaderEmulator::M16C() {
  HeadBootloaderConfig c;
  c.flashBase = 0x0C0000;
  c.flashSize = 0x40000;
  c.idCheckAddress = 0x0FFFDF;
  return c;
}

// The control head keeps the default R8C chip and only turns on head mode.
HeadBootloaderConfig HeadBootloaderEmulator::R8CHead() {
  HeadBootloaderConfig c;
  c.headMode = true;
  return c;
}

HeadBootloaderEmulator::HeadBootloaderEmulator(HeadBootloaderConfig config)
    : config_(std::move(config)), flash_(config_.flashSize, 0xFF) {
  // An out-of-range code is clamped, so 7 starts at 115200 baud and -1 at 9600.
  baudCode_ = std::clamp(config_.initialBaudCode, 0, 4);
  // In head mode the device starts in its normal mode and takes bootloader packets only after the
  // link update command.
  inBootloader_ = !config_.headMode;
  SetDeviceBaudRate(kRates[baudCode_]);
  Start();
}

HeadBootloaderEmulator::~HeadBootloaderEmulator() { Stop(); }

void HeadBootloaderEmulator::SetNoEchoAtBaudCode(int code, bool noEcho) {
  std::lock_guard lock(mutex_);
  // Codes outside 0..4 are ignored, and every rate keeps its setting.
  if (code >= 0 && code < 5) noEcho_[code] = noEcho;
}
void HeadBootloaderEmulator::SetNoVersionReply(bool silent) {
  std::lock_guard lock(mutex_);
  noVersion_ = silent;
}
void HeadBootloaderEmulator::SetEraseFails(bool fails) {
  std::lock_guard lock(mutex_);
  eraseFails_ = fails;
}
void HeadBootloaderEmulator::SetProgramErrorAtPage(int index) {
  std::lock_guard lock(mutex_);
  programErrorAt_ = index;
}
void HeadBootloaderEmulator::SetStatusSilentFromPage(int index) {
  std::lock_guard lock(mutex_);
  statusSilentFrom_ = index;
}
void HeadBootloaderEmulator::SetWrongPageOnReadBack(int index) {
  std::lock_guard lock(mutex_);
  wrongPageAt_ = index;
}
void HeadBootloaderEmulator::SetNoReplyToPageRead(int index) {
  std::lock_guard lock(mutex_);
  silentPageReadAt_ = index;
}
void HeadBootloaderEmulator::SetRefuseCrc(bool refuse) {
  std::lock_guard lock(mutex_);
  refuseCrc_ = refuse;
}
void HeadBootloaderEmulator::SetGarbledCommand(int command) {
  std::lock_guard lock(mutex_);
  garbledCommand_ = command;
}

std::vector<uint8_t> HeadBootloaderEmulator::Flash() const {
  std::lock_guard lock(mutex_);
  return flash_;
}
void HeadBootloaderEmulator::LoadFlash(uint32_t offset, const std::vector<uint8_t>& bytes) {
  std::lock_guard lock(mutex_);
  // Bytes that would land past the end of flash are dropped; flash never grows.
  for (size_t i = 0; i < bytes.size() && offset + i < flash_.size(); ++i) flash_[offset + i] = bytes[i];
}
int HeadBootloaderEmulator::BaudCode() const {
  std::lock_guard lock(mutex_);
  return baudCode_;
}
bool HeadBootloaderEmulator::InBootloader() const {
  std::lock_guard lock(mutex_);
  return inBootloader_;
}
std::vector<std::vector<uint8_t>> HeadBootloaderEmulator::Commands() const {
  std::lock_guard lock(mutex_);
  return commands_;
}
std::vector<uint8_t> HeadBootloaderEmulator::SentBytes() const {
  std::lock_guard lock(mutex_);
  return sent_;
}
int HeadBootloaderEmulator::EraseCount() const {
  std::lock_guard lock(mutex_);
  return erases_;
}
int HeadBootloaderEmulator::ResetCount() const {
  std::lock_guard lock(mutex_);
  return resets_;
}
int HeadBootloaderEmulator::ProgrammedPageCount() const {
  std::lock_guard lock(mutex_);
  return pagePrograms_;
}
int HeadBootloaderEmulator::FramingFailures() const {
  std::lock_guard lock(mutex_);
  return framingFailures_;
}
bool HeadBootloaderEmulator::UpdateAccepted() const {
  std::lock_guard lock(mutex_);
  return updateAccepted_;
}
bool HeadBootloaderEmulator::RestartAnnounced() const {
  std::lock_guard lock(mutex_);
  return restartAnnounced_;
}

// Each unframed command has a fixed length, chosen by its first byte, and 0 marks a byte that
// cannot start one. 0x42 has no entry, so the CRC check can arrive only in framed head mode.
size_t HeadBootloaderEmulator::UnframedLength(uint8_t first) const {
  switch (first) {
    case 0xB0:
    case 0xB1:
    case 0xB2:
    case 0xB3:
    case 0xB4:
    case 0xFB:
    case 0x50:
    case 0x70:
    case 0xC9:
      return 1;
    case 0xF5:
      return 12;  // command, 3 address bytes, length, 7 ID bytes
    case 0xA7:
      return 2;  // erase, confirm
    case 0x41:
      return 259;  // command, 2 address bytes, a page
    case 0xFF:
      return 3;  // command, 2 address bytes
    default:
      return 0;  // the rate-sync zero bytes and line noise
  }
}

void HeadBootloaderEmulator::TakeUnframed(uint8_t byte, std::vector<uint8_t>& out) {
  // Bytes that cannot start a command are dropped while nothing is pending; once a command has
  // started, every byte counts toward its length, whatever its value.
  if (pending_.empty() && UnframedLength(byte) == 0) return;
  pending_.push_back(byte);
  if (pending_.size() == UnframedLength(pending_[0])) {
    // Hands over the whole command; the caller passes an empty vector, so after the swap and clear
    // no stale bytes remain.
    out.swap(pending_);
    pending_.clear();
  }
}

void HeadBootloaderEmulator::TakeFramed(uint8_t byte, std::vector<std::vector<uint8_t>>& packets) {
  switch (frameState_) {
    case FrameState::Idle:
      // Between frames only an opening delimiter counts (the sync zeros fall here).
      if (byte == kEnd) {
        frameState_ = FrameState::InFrame;
        frame_.clear();
      }
      return;
    case FrameState::Escape:
      // An escape followed by any other byte keeps that byte as it is.
      frame_.push_back(byte == kEscEnd ? kEnd : byte == kEscEsc ? kEsc : byte);
      frameState_ = FrameState::InFrame;
      break;
    case FrameState::InFrame:
      if (byte == kEsc) {
        frameState_ = FrameState::Escape;
      } else if (byte != kEnd) {
        // Bytes past kMaxFrame are dropped, but the frame is still checked at its closing
        // delimiter.
        if (frame_.size() < kMaxFrame) frame_.push_back(byte);
      } else if (!frame_.empty()) {
        frameState_ = FrameState::Idle;
        // A garbled command is chosen by its first byte, before the CRC check, so it fails the way
        // a wrong trailer does: it is counted and sets the frame error bit.
        const bool garbled = garbledCommand_ >= 0 && frame_[0] == garbledCommand_;
        if (frame_.size() >= 2 && MaximCrc8(frame_.data(), frame_.size() - 1) == frame_.back() && !garbled) {
          frame_.pop_back();
          packets.push_back(frame_);
        } else {
          ++framingFailures_;
          srd1_ |= kFrameError;
        }
        frame_.clear();
      }
      break;
  }
}

void HeadBootloaderEmulator::TakeLinkByte(uint8_t byte) {
  // The head's normal mode: only the update command frame matters here.
  if (linkFrame_.empty() && byte != 0x7E) return;
  linkFrame_.push_back(byte);
  // Frames are a fixed 8 bytes. A full frame that does not match is discarded whole, and matching
  // starts again at the next 0x7E.
  if (linkFrame_.size() < 8) return;
  const std::vector<uint8_t> f = std::move(linkFrame_);
  linkFrame_.clear();
  // Byte 5 must be the CRC-8 of byte 4 alone, and byte 6 the complement of the XOR of bytes 3 to
  // 5.
  const uint8_t crc = MaximCrc8(&f[4], 1);
  const uint8_t check = static_cast<uint8_t>(~(f[3] ^ f[4] ^ f[5]));
  if (f[1] == 0x02 && f[2] == 0x03 && f[3] == 0x35 && f[4] == 0x91 && f[5] == crc && f[6] == check && f[7] == 0x7F) {
    inBootloader_ = true;
    // Resets the SLIP decoder so the first bootloader frame starts from Idle; the link frame is
    // logged with the bootloader commands.
    frameState_ = FrameState::Idle;
    commands_.push_back(f);
  }
}

bool HeadBootloaderEmulator::Handle(const std::vector<uint8_t>& cmd, std::vector<uint8_t>& reply, int& newBaudCode,
                                    Deferred& deferred) {
  // Every decoded command is logged, including those Handle then ignores.
  commands_.push_back(cmd);
  const bool head = config_.headMode;
  switch (cmd[0]) {
    case 0xB0:
    case 0xB1:
    case 0xB2:
    case 0xB3:
    case 0xB4: {
      const int code = cmd[0] - 0xB0;
      // A baud command with extra bytes, or one whose rate is set to give no echo, is ignored and
      // the rate stays as it was.
      if (cmd.size() != 1 || noEcho_[code]) return false;
      reply = {cmd[0]};
      newBaudCode = code;
      return true;
    }
    case 0xFB: {
      if (noVersion_) return false;
      // The version is padded with spaces or cut short to exactly 8 bytes.
      reply.assign(8, ' ');
      std::copy_n(config_.version.begin(), std::min<size_t>(8, config_.version.size()), reply.begin());
      return true;
    }
    case 0x50:
      srd_ = kReady;
      srd1_ &= kIdVerified;
      // Clear status also rewinds the head's read-back cursor, and in head mode it restarts the
      // page-read count that the read-back faults use as an index.
      readCursor_ = 0;
      if (head) pageReads_ = 0;
      return false;
    case 0x70:
      // With SetStatusSilentFromPage(0), status is still answered before any page program and goes
      // silent after the first one, when pagePrograms_ is 1.
      if (statusSilentFrom_ >= 0 && pagePrograms_ > statusSilentFrom_) return false;
      reply = {srd_, srd1_};
      return true;
    case 0xF5: {
      if (cmd.size() != 12) return false;
      // The address comes low byte first; byte 4 is the ID length and must be 7.
      const uint32_t address = cmd[1] | (cmd[2] << 8) | (cmd[3] << 16);
      const bool match = address == config_.idCheckAddress && cmd[4] == 7 &&
                         std::equal(config_.id.begin(), config_.id.end(), cmd.begin() + 5);
      // Each ID check replaces the result of the one before, so a wrong ID locks a chip that had
      // been unlocked.
      unlocked_ = match;
      srd1_ = static_cast<uint8_t>((srd1_ & ~kIdVerified) | (match ? kIdVerified : 0));
      return false;
    }
    case 0xA7:
      if (cmd.size() != 2 || cmd[1] != 0xD0) return false;
      ++erases_;
      // Without an unlocked chip, or with the erase fault set, flash stays untouched and only the
      // erase error bit is set. A successful erase also forgets the head's programmed pages and
      // running CRC.
      if (!unlocked_ || eraseFails_) {
        srd_ |= kEraseError;
      } else {
        std::fill(flash_.begin(), flash_.end(), 0xFF);
        programmedPages_.clear();
        crc_ = 0;
      }
      return false;
    case 0x41: {
      if (cmd.size() != 3 + kPage) return false;
      // The count goes up before any check, so a rejected page still uses an index for the fault
      // settings.
      const int index = pagePrograms_++;
      // Only the middle and high address bytes are sent: 0x40 then 0x00 gives 0x004000, which is
      // offset 0 on the default R8C flash, so pages are always 256-byte aligned.
      const uint32_t address = (cmd[1] << 8) | (cmd[2] << 16);
      const uint32_t offset = address - config_.flashBase;
      // Any failure sets the program error bit and writes nothing.
      if (!unlocked_ || address < config_.flashBase || offset + kPage > flash_.size() || index == programErrorAt_) {
        srd_ |= kProgramError;
        return false;
      }
      std::copy(cmd.begin() + 3, cmd.end(), flash_.begin() + offset);
      if (head) {
        programmedPages_.push_back(offset);
        // The CRC covers the two address bytes and the page data, in programming order; command
        // 0x42 later compares against it.
        crc_ = MsbCrc32(cmd.data() + 1, cmd.size() - 1, crc_);
      }
      return false;
    }
    case 0xFF: {
      // A silenced read still uses up its index, so the next read counts as the one after it.
      if (pageReads_ == silentPageReadAt_) {
        ++pageReads_;
        return false;
      }
      uint32_t offset;
      // Head-mode reads carry no address. Each returns the next programmed page behind a 2-byte
      // address header, and nothing at all once the cursor has passed the last page.
      if (head && cmd.size() == 1) {
        if (readCursor_ >= programmedPages_.size()) return false;
        offset = programmedPages_[readCursor_++];
        const uint32_t address = config_.flashBase + offset;
        reply = {static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address >> 16)};
      } else if (!head && cmd.size() == 3) {
        const uint32_t address = (cmd[1] << 8) | (cmd[2] << 16);
        offset = address - config_.flashBase;
        // Outside flash, chip mode answers a page of 0xFF.
        if (address < config_.flashBase || offset + kPage > flash_.size()) {
          reply.assign(kPage, 0xFF);
          ++pageReads_;
          return true;
        }
      } else {
        return false;
      }
      const size_t header = reply.size();
      reply.insert(reply.end(), flash_.begin() + offset, flash_.begin() + offset + kPage);
      // Byte 17 of the page data is changed, after any address header, so the header still
      // matches.
      if (pageReads_++ == wrongPageAt_) reply[header + 17] ^= 0x5A;
      return true;
    }
    case 0xC9:
      ++resets_;
      return false;
    case 0x42: {
      if (!head || cmd.size() != 5) return false;
      // The CRC arrives high byte first; the reply is 0 on a match and 1 otherwise.
      const uint32_t got = (uint32_t{cmd[1]} << 24) | (cmd[2] << 16) | (cmd[3] << 8) | cmd[4];
      const bool ok = got == crc_ && !refuseCrc_;
      reply = {static_cast<uint8_t>(ok ? 0 : 1)};
      if (ok) {
        updateAccepted_ = true;
        // OnReceive carries out the restart after the reply has gone out.
        deferred.restart = true;
      }
      return true;
    }
    default:
      return false;
  }
}

void HeadBootloaderEmulator::Reply(const std::vector<uint8_t>& payload, uint32_t paceRate) {
  std::vector<uint8_t> wire;
  // Head mode appends the CRC-8 of the payload, escapes END and ESC in both payload and trailer,
  // and wraps the result in END bytes; chip mode sends the payload as it is.
  if (config_.headMode) {
    std::vector<uint8_t> body = payload;
    body.push_back(MaximCrc8(payload.data(), payload.size()));
    wire.push_back(kEnd);
    for (uint8_t b : body) {
      if (b == kEnd) {
        wire.push_back(kEsc);
        wire.push_back(kEscEnd);
      } else if (b == kEsc) {
        wire.push_back(kEsc);
        wire.push_back(kEscEsc);
      } else {
        wire.push_back(b);
      }
    }
    wire.push_back(kEnd);
  } else {
    wire = payload;
  }
  {
    std::lock_guard lock(mutex_);
    // Logged as the bytes that go on the wire, framing included.
    sent_.insert(sent_.end(), wire.begin(), wire.end());
  }
  Send(wire, paceRate);
}

void HeadBootloaderEmulator::OnReceive(const uint8_t* data, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    std::vector<std::vector<uint8_t>> packets;
    {
      std::lock_guard lock(mutex_);
      // Until the update command, head mode sees only link bytes. The byte that completes that
      // command sets inBootloader_, so later bytes in the same call go to the SLIP decoder.
      if (config_.headMode && !inBootloader_) {
        TakeLinkByte(data[i]);
        continue;
      }
      if (config_.headMode) {
        TakeFramed(data[i], packets);
      } else {
        std::vector<uint8_t> command;
        TakeUnframed(data[i], command);
        if (!command.empty()) packets.push_back(std::move(command));
      }
    }
    for (const auto& packet : packets) {
      std::vector<uint8_t> reply;
      int newBaudCode = -1;
      Deferred deferred;
      bool replyDue;
      {
        std::lock_guard lock(mutex_);
        // Only Handle runs under the lock; the delay and sending below run without it, so a test
        // can read state while a reply is pending.
        replyDue = Handle(packet, reply, newBaudCode, deferred);
      }
      if (ReplyDelay().count() > 0) std::this_thread::sleep_for(ReplyDelay());
      // The echo of a baud command still goes out at the old rate, but the
      // device listens at the new one before the echo can reach the program:
      // a program that switches as soon as it sees the echo must not lose
      // its next bytes to this thread being slow.
      const uint32_t replyRate = DeviceBaudRate();
      if (newBaudCode >= 0) {
        std::lock_guard lock(mutex_);
        baudCode_ = newBaudCode;
        SetDeviceBaudRate(kRates[newBaudCode]);
      }
      if (replyDue) Reply(reply, replyRate);
      if (deferred.restart) {
        // Installing the update; then the head starts afresh at 9600 baud in
        // its normal mode and says so with two unframed bytes.
        std::this_thread::sleep_for(config_.restartDelay);
        {
          std::lock_guard lock(mutex_);
          // The restart puts the rate back to code 0 and the device back in its link mode, so any
          // further flashing needs the update command again.
          baudCode_ = 0;
          inBootloader_ = false;
          restartAnnounced_ = true;
          SetDeviceBaudRate(kRates[0]);
          const uint8_t notice[2] = {0x80, 0x00};
          sent_.insert(sent_.end(), notice, notice + 2);
        }
        Send({0x80, 0x00});
      }
    }
  }
}

}  // namespace emulators
