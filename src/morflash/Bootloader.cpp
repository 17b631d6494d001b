/*
 * Drives a flash bootloader over a serial port: matching and changing the line rate, reading its
 * version and status, unlocking with an ID, erasing, and writing and reading pages. In VOK mode it
 * also passes an image on to a head, accumulating a CRC-32 that is sent with the update request.
 * Every exchange sends a packet through port_ and polls for the reply with a step from Polls,
 * while Time() supplies pauses and deadlines. srd_ and srd1_ hold the last status bytes read,
 * which UnlockDevice and EraseAll test. ProgramPage feeds vokCrc_, so pages must be written before
 * VokRequestUpdate sends it.
 */
#include "morflash/Bootloader.h"

#include <algorithm>
#include <cstdarg>

#include "morflash/Crc.h"

namespace morflash {
namespace {

constexpr size_t kVersionBytes = 8;
constexpr size_t kStatusBytes = 2;
// Two address bytes, then one page of data, as VokReadBackCompare reads it.
constexpr size_t kHeadPageReplyBytes = 2 + kPageBytes;

// Keeps the low eight bits after the shift; for example, Byte(0x123456, 8) gives 0x34.
uint8_t Byte(uint32_t value, int shift) { return static_cast<uint8_t>(value >> shift); }

}  // namespace

std::vector<uint8_t> HeadCommandFrame(uint8_t headCommand) {
  // Radio-link frame: start, type, payload length, payload, check byte, end.
  // The payload is the pass-through to the head, the head command and the
  // head command's CRC-8.
  constexpr uint8_t kStart = 0x7E, kType = 0x02, kPayloadLength = 0x03, kPassThrough = 0x35, kEnd = 0x7F;
  std::vector<uint8_t> frame = {kStart, kType, kPayloadLength, kPassThrough, headCommand, 0, 0, kEnd};
  // The CRC-8 covers only the head command byte.
  frame[5] = Crc8(&frame[4], 1);
  // The check byte is the inverted XOR of the three payload bytes.
  frame[6] = static_cast<uint8_t>(~(frame[3] ^ frame[4] ^ frame[5]));
  return frame;
}

void Bootloader::DebugPrompt(const char* text) {
  if (!settings_.debugPauses) return;
  console_.Line(text);
  // Halts until a key is pressed, so the step named in the prompt can be carried out before the
  // poll that follows.
  console_.WaitForKey();
}

void Bootloader::DebugNote(const char* format, ...) {
  if (!settings_.debugPauses) return;
  va_list args;
  va_start(args, format);
  console_.VPrintf(format, args);
  va_end(args);
}

// Answers 1 for an exact one-byte echo, 0 for no reply and -1 for anything else; got receives the
// first byte received, or 0.
int Bootloader::ExchangeBaudCommand(uint8_t baudCommand, const char* debugPrompt, uint8_t& got) {
  // The echo belongs to the 50 ms after the command. Where a test has
  // shortened that pause, an echo may still come within the rest of it.
  const auto deadline = Time().Deadline(Pauses::kAfterCommand);
  port_.SendPacket({baudCommand});
  Time().Pause(Pauses::kAfterCommand);
  DebugPrompt(debugPrompt);
  std::vector<uint8_t> reply;
  const Reply r = port_.PollReplyUntil(1, deadline, reply);
  if (r == Reply::None) return 0;
  got = reply.empty() ? 0 : reply[0];
  return (r == Reply::Packet && reply.size() == 1 && reply[0] == baudCommand) ? 1 : -1;
}

int Bootloader::NegotiateBaudRate(int wantedCode) {
  const bool verbose = settings_.verbose;

  // 1. Is the bootloader still at the current rate?
  int& current = settings_.currentBaudCode;
  port_.DrainInput();
  port_.SetBaudRate(kBaudRateTable[current].baud);
  Time().Pause(Pauses::kAfterCommand);
  // Draining both before and after the switch keeps bytes garbled by the rate change from being
  // read as the echo.
  port_.DrainInput();
  uint8_t got = 0;
  int echo = ExchangeBaudCommand(kBaudRateTable[current].command,
                                 "*** target to send baud-rate ack (1), then press a key\n", got);
  bool linked = echo == 1;
  if (linked) {
    if (verbose) console_.Printf("-establish comms at %d bd [0]\n", kBaudRateTable[current].baud);
  } else if (verbose) {
    if (echo < 0)
      console_.Printf("-failed to establish comms at %d [0:wrong return value] %x \n", kBaudRateTable[current].baud,
                      got);
    else
      console_.Printf("-failed to establish comms at %d [0:no reply]\n", kBaudRateTable[current].baud);
  }

  // 2. Search every rate, two attempts each.
  for (int code = 0; !linked && code < kBaudCodeCount; ++code) {
    const BaudRateEntry& rate = kBaudRateTable[code];
    port_.DrainInput();
    port_.SetBaudRate(rate.baud);
    Time().Pause(Pauses::kAfterCommand);
    DebugNote("*** Set new baud %d\n", rate.baud);
    for (int attempt = 1; attempt <= 2 && !linked; ++attempt) {
      port_.DrainInput();
      echo = ExchangeBaudCommand(rate.command, "*** target to send baud-rate ack (2), then press a key\n", got);
      if (echo == 1) {
        linked = true;
        current = code;
        if (verbose) console_.Printf("-establish comms at %d bd [%i]\n", rate.baud, attempt);
      } else if (verbose) {
        if (echo < 0)
          console_.Printf("-failed to establish comms at %d [%i:wrong return value] (%x) \n", rate.baud, attempt, got);
        else
          console_.Printf("-failed to establish comms at %d [%i:no reply]\n", rate.baud, attempt);
      }
    }
  }
  // 3.
  if (!linked) {
    console_.Line("error: can not establish initial comms with device.");
    return -1;
  }

  // 4. Ask for the wanted rate, switch, and confirm there.
  const BaudRateEntry& wanted = kBaudRateTable[wantedCode];
  if (ExchangeBaudCommand(wanted.command, "\n*** target to send baud-rate ack (3), then press a key\n", got) != 1) {
    console_.Printf("error: can not change speed to %d bd\n", wanted.baud);
    return -1;
  }
  // Recorded once the bootloader echoes at the old rate; if the confirmation below fails, the
  // setting still names the wanted rate.
  current = wantedCode;
  if (verbose) console_.Printf("-change speed to %d bd...", wanted.baud);
  port_.SetBaudRate(wanted.baud);
  Time().Pause(Pauses::kAfterCommand);
  port_.DrainInput();
  echo = ExchangeBaudCommand(wanted.command, "\n*** target to send baud-rate ack (4), then press a key\n", got);
  if (verbose) console_.Line(echo == 1 ? "confirmed" : echo < 0 ? "wrong return value" : "-no reply");
  if (echo != 1) {
    console_.Printf("error: can not confirm speed at %d bd\n", wanted.baud);
    return -1;
  }
  return 0;
}

int Bootloader::ReadBootloaderVersion() {
  version_.clear();
  port_.SendPacket({command::kVersion});
  DebugPrompt("*** target to send version string, then press a key\n");
  std::vector<uint8_t> reply;
  // Only a single packet of exactly kVersionBytes counts as a version.
  if (port_.PollReply(Polls::kVersion, Time(), reply) != Reply::Packet || reply.size() != kVersionBytes) return -1;
  // The text ends at its first zero byte, as the bootloader's C string does.
  version_.assign(reply.begin(), reply.end());
  // For example, a reply of "v1.2" followed by four zero bytes leaves version_ as "v1.2".
  version_ = version_.c_str();
  return (!version_.empty() && (version_[0] == 'v' || version_[0] == 'V')) ? 0 : -1;
}

void Bootloader::ClearStatus() {
  port_.DrainInput();
  port_.SendPacket({command::kClearStatus});
  // No reply is read; the cached bytes are zeroed, so a later ReadStatus that fails leaves them at
  // zero.
  srd_ = srd1_ = 0;
}

int Bootloader::ReadStatus() {
  port_.DrainInput();
  port_.SendPacket({command::kReadStatus});
  DebugPrompt("\n*** target to send status, then press a key\n");
  std::vector<uint8_t> reply;
  // Framed ports use a separate poll step.
  const PollStep& step = port_.Framing() ? Polls::kStatusFramed : Polls::kStatus;
  const bool ok = port_.PollReply(step, Time(), reply) == Reply::Packet && reply.size() == kStatusBytes;
  if (ok) {
    srd_ = reply[0];
    srd1_ = reply[1];
  }
  DebugNote("get_status: %s received %d bytes, status=%02x %02x\n", ok ? "OK" : "FAIL", static_cast<int>(reply.size()),
            srd_, srd1_);
  if (!ok) return -1;
  // With framing, a failure bit in the second status byte fails the read even though the reply
  // arrived whole.
  if (port_.Framing() && (srd1_ & status::kFramingFailure)) {
    console_.Printf("Target reported SLIP encap failure\n");
    return -1;
  }
  return 0;
}

void Bootloader::SendIdCheck(uint32_t idCheckAddress, uint8_t fill) {
  // The address goes out low byte first, three bytes, followed by the ID length and then one byte
  // for each configured ID byte.
  std::vector<uint8_t> request = {command::kIdCheck, Byte(idCheckAddress, 0), Byte(idCheckAddress, 8),
                                  Byte(idCheckAddress, 16), command::kIdLength};
  // A fill of 0x00 or 0xFF repeats that value for every byte; any other fill sends the configured
  // ID unchanged.
  for (uint8_t id : settings_.idBytes) request.push_back((fill == 0x00 || fill == 0xFF) ? fill : id);
  port_.SendPacket(request);
}

int Bootloader::UnlockDevice() {
  struct IdTry {
    uint8_t fill;  // 0x00 and 0xFF stand for themselves; anything else sends the settings' ID
    const char* progress;
    const char* debugNote;
  };
  static constexpr IdTry kTries[] = {
      {0x00, "(00)...", "\n*** Unlock device (00):\n"},
      {0xFF, "(ff)...", "\n*** Unlock device (ff):\n"},
      {0x01, "(ID)...", "\n*** Unlock device (id):\n"},
  };
  ClearStatus();
  Time().Pause(Pauses::kAfterCommand);
  port_.DrainInput();
  for (const IdTry& attempt : kTries) {
    if (settings_.verbose) console_.Printf("%s", attempt.progress);
    SendIdCheck(Target().idCheckAddress, attempt.fill);
    DebugNote("%s", attempt.debugNote);
    Time().Pause(Pauses::kAfterCommand);
    // Succeeds on the first attempt whose second status byte has every kIdCheckPassed bit set; a
    // failed status read simply moves on to the next attempt.
    if (ReadStatus() == 0 && (srd1_ & status::kIdCheckPassed) == status::kIdCheckPassed) return 0;
  }
  return -1;
}

int Bootloader::EraseAll() {
  ClearStatus();
  port_.SendPacket({command::kErase, command::kEraseConfirm});
  // The erase goes out once; a failed status read only uses up one of the kEraseStatusReads tries,
  // and the first good read decides the result.
  for (int read = 0; read < kEraseStatusReads; ++read) {
    DebugNote("\n*** Erase: \n");
    if (ReadStatus() != 0) continue;
    DebugNote("erase_flash: get_status returned 0\n");
    if (srd_ & status::kEraseError) {
      DebugNote("erase_flash: FAILED\n");
      return -1;
    }
    DebugNote("erase_flash: SUCCESS\n");
    return 0;
  }
  return -1;
}

void Bootloader::ProgramPage(uint32_t pageOffset) {
  const uint32_t offset = pageOffset & kPageOffsetMask;
  const uint32_t address = Target().flashBase + offset;
  std::vector<uint8_t> request;
  request.reserve(3 + kPageBytes);
  request.push_back(command::kPageProgram);
  // Only address bits 8 to 23 are sent.
  request.push_back(Byte(address, 8));
  request.push_back(Byte(address, 16));
  request.insert(request.end(), image_.flash.begin() + offset, image_.flash.begin() + offset + kPageBytes);
  // The running CRC covers the address bytes and the data but not the command byte, and carries
  // over from page to page in vokCrc_.
  if (settings_.vokMode) vokCrc_ = Crc32MsbUpdate(request.data() + 1, request.size() - 1, vokCrc_);
  port_.SendPacket(request);
}

// Answers 1 after copying into destination or, without one, when the page equals the image; a
// timeout, a wrong-sized reply or a mismatch all answer 0.
int Bootloader::ReadPage(uint32_t pageOffset, uint8_t* destination) {
  const uint32_t offset = pageOffset & kPageOffsetMask;
  const uint32_t address = Target().flashBase + offset;
  port_.SendPacket({command::kPageRead, Byte(address, 8), Byte(address, 16)});
  DebugPrompt("\n*** target to send read data, then press a key\n");
  std::vector<uint8_t> reply;
  const Reply r = port_.PollReply(Polls::kPageRead, Time(), reply);
  if (r == Reply::None) {
    console_.Printf("error: timeout waiting for read page bytes\n");
    return 0;
  }
  if (r != Reply::Packet || reply.size() != kPageBytes) {
    console_.Printf("error: failed to receive 256 bytes for page read\n");
    return 0;
  }
  if (destination) {
    std::copy(reply.begin(), reply.end(), destination);
    return 1;
  }
  return std::equal(reply.begin(), reply.end(), image_.flash.begin() + offset) ? 1 : 0;
}

void Bootloader::SendResetRequest() {
  ClearStatus();
  port_.SendPacket({command::kReset});
}

void Bootloader::SendZylIIVokCommand(uint8_t headCommand) {
  const std::vector<uint8_t> frame = HeadCommandFrame(headCommand);
  port_.WriteRaw(frame.data(), frame.size());
}

int Bootloader::VokReadBackCompare() {
  console_.Printf("-> Reading\n");
  if (!image_.HasData()) {
    console_.Printf("OK\n");
    return 0;
  }
  int pages = 0;
  const uint32_t first = FlashImage::PageOf(static_cast<uint32_t>(image_.lowestOffset));
  const uint32_t last = FlashImage::PageOf(static_cast<uint32_t>(image_.highestOffset));
  // Walks every page from the one holding lowestOffset to the one holding highestOffset, skipping
  // pages that are blank in the image.
  for (uint32_t offset = first; offset <= last; offset += kPageBytes) {
    if (!image_.IsPageNonBlank(offset)) continue;
    ++pages;
    // The request carries no address, so the data is compared with the image at the loop's own
    // offset; the address in the reply appears only in the messages.
    port_.SendPacket({command::kPageRead});
    std::vector<uint8_t> reply;
    const Reply r = port_.PollReply(Polls::kHeadPageRead, Time(), reply);
    if (r == Reply::None) {
      console_.Printf("error: timeout waiting for read page bytes %d\n", pages);
      return -1;
    }
    if (r != Reply::Packet || reply.size() != kHeadPageReplyBytes) {
      console_.Printf("error: failed to receive 256 bytes for page read\n");
      return -1;
    }
    const unsigned long long pageAddress =
        (static_cast<unsigned long long>(reply[0]) << 8) | (static_cast<unsigned long long>(reply[1]) << 16);
    bool matched = true;
    for (size_t i = 2; i < kHeadPageReplyBytes; ++i) {
      // The first two reply bytes are the page address, so the data index is shifted back by 2.
      const uint8_t expected = image_.flash[offset + i - 2];
      if (reply[i] != expected) {
        matched = false;
        // Every mismatching byte in the page is reported before the compare stops at that page.
        console_.Printf("(%d)Fail in Page addr = 0x%llx (addr %x)%d, 0x%x, 0x%x\n", pages, pageAddress, offset,
                        static_cast<int>(i), reply[i], expected);
      }
    }
    console_.Printf(".");
    if (!matched) return -1;
  }
  console_.Printf("OK\n");
  return 0;
}

int Bootloader::VokRequestUpdate() {
  // The CRC goes out most significant byte first.
  const std::vector<uint8_t> request = {command::kHeadUpdateRequest, Byte(vokCrc_, 24), Byte(vokCrc_, 16),
                                        Byte(vokCrc_, 8), Byte(vokCrc_, 0)};
  console_.Printf("-> Waiting for VOK to update ...");
  port_.SendPacket(request);
  Time().Pause(Pauses::kAfterUpdateRequest);
  uint8_t result = 1;
  std::vector<uint8_t> reply;
  const Reply r = port_.PollReply(Polls::kUpdateRequest, Time(), reply);
  if (r == Reply::None) return -1;
  // A reply that is not a packet, or an empty one, leaves result at 1 and is reported as a
  // programming error.
  if (r == Reply::Packet && !reply.empty()) result = reply[0];
  if (result == 0) return 0;
  console_.Printf("Programming ERROR!!...\n");
  return -1;
}

int Bootloader::VokWaitRestart() {
  Time().Pause(Pauses::kBeforeRestartPoll);
  const PollStep& step = Polls::kRestartNotice;
  // The wait lasts checks times pauseMs in all, napping between checks whenever fewer than enough
  // bytes are waiting.
  for (const auto deadline = Time().Deadline(step.checks * step.pauseMs); Timing::Clock::now() < deadline;) {
    if (port_.BytesWaiting() >= step.enough) {
      uint8_t notice[2] = {0, 0};
      if (port_.ReadRaw(notice, 2) == 2 && notice[0] == kRestartNotice[0] && notice[1] == kRestartNotice[1]) {
        // After the restart notice, the port returns to the rate of table entry 0.
        port_.SetBaudRate(kBaudRateTable[0].baud);
        Time().Pause(Pauses::kAfterRestart);
        console_.Printf("Ok\n");
        return 0;
      }
      continue;  // two other bytes: dropped, keep listening
    }
    Timing::Nap();
  }
  return -1;
}

}  // namespace morflash
