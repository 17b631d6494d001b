/*
 * Finds a "COM<n>" port through the platform COM map and opens it. It moves bytes through the
 * platform serial device and wraps them in a packet layer. Unframed, a reply is simply the bytes
 * that are waiting. Framed, the raw bytes are SLIP-decoded with their CRC-8 checked, and
 * PollReplyUntil keeps collecting until a packet decodes, fails, or the deadline passes.
 * SetBaudRate reports its own failure on the console.
 */
#include "morflash/Port.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "morflash/Slip.h"
#include "platform/ComPorts.h"

namespace morflash {
namespace {

constexpr int kWriteTimeoutMs = 5000;
constexpr int kReadTimeoutMs = 1000;
// Raw bytes a framed receive takes at once, the most a framed reply may
// collect, and the most an unframed reply is taken in.
constexpr size_t kMaxRawRead = 600;
constexpr size_t kMaxFramedRaw = 2 * kMaxPacketBytes + 2;
constexpr size_t kMaxUnframedRead = 2 * kMaxPacketBytes;

// Accepts "com" in any letter case followed only by decimal digits: "COM" alone fails the size
// check, and "COM3x" fails because the digits do not reach the end.
bool ParseComNumber(const std::string& name, unsigned& number) {
  if (name.size() < 4) return false;
  for (size_t i = 0; i < 3; ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != "com"[i]) return false;
  }
  const char* begin = name.data() + 3;
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(begin, end, number);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string WhyPortDidNotOpen(const std::string& name) {
  unsigned number = 0;
  if (!ParseComNumber(name, number) || number < 1 || number > platform::kMaxComPort)
    return name + " is not a COM port name (COM1 to COM" + std::to_string(platform::kMaxComPort) + ")";
  const std::string link = platform::ComPortFolder() + "/COM" + std::to_string(number);
  struct stat info {};
  // lstat checks the link itself, so a link that points nowhere still counts as present and is
  // reported by the next check.
  if (lstat(link.c_str(), &info) != 0) return name + " has no link in the COM port folder " + platform::ComPortFolder();
  if (!platform::ComPortDevice(number)) return link + " does not lead to a serial device";
  return "";
}

bool Port::Open(const std::string& name, uint32_t baud) {
  unsigned number = 0;
  if (!ParseComNumber(name, number)) return false;
  const auto path = platform::ComPortDevice(number);
  if (!path) return false;
  return device_.Open(*path, baud);
}

bool Port::SetBaudRate(uint32_t baud) {
  if (!IsOpen()) return false;
  if (device_.SetBaudRate(baud)) return true;
  console_.Printf("error: can not set new com port settings.\n");
  return false;
}

size_t Port::BytesWaiting() {
  if (!IsOpen()) return 0;
  const long n = device_.BytesWaiting();
  // A negative count from the device is treated as nothing waiting.
  return n > 0 ? static_cast<size_t>(n) : 0;
}

size_t Port::ReadRaw(uint8_t* buffer, size_t n) {
  size_t got = 0;
  // Stops at the first read that times out or fails, returning the bytes gathered so far; the
  // caller sees a short count.
  while (IsOpen() && got < n) {
    const long r = device_.Read(buffer + got, n - got, kReadTimeoutMs);
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
}

void Port::WriteRaw(const uint8_t* bytes, size_t n) {
  if (IsOpen() && n > 0) device_.WriteAll(bytes, n, kWriteTimeoutMs);
}

void Port::SendPacket(const std::vector<uint8_t>& payload) {
  if (!framing_) {
    WriteRaw(payload.data(), payload.size());
    return;
  }
  // A packet too long to frame is not sent; its reply wait then fails.
  const std::vector<uint8_t> framed = SlipEncodeWithCrc(payload.data(), payload.size());
  WriteRaw(framed.data(), framed.size());
}

Reply Port::ReceiveWaiting(std::vector<uint8_t>& payload) {
  payload.clear();
  const size_t waiting = BytesWaiting();
  if (waiting == 0) return Reply::None;
  // At most the cap is taken; for example, with 700 bytes waiting while framing is on, 600 are
  // read and the rest stay for later calls.
  std::vector<uint8_t> raw(std::min(waiting, framing_ ? kMaxRawRead : kMaxUnframedRead));
  raw.resize(ReadRaw(raw.data(), raw.size()));
  if (!framing_) {
    payload = std::move(raw);
    return Reply::Packet;
  }
  // A framed read gets a single decode: an incomplete frame is reported as Bad, just like an
  // invalid one.
  return SlipDecodeWithCrc(raw.data(), raw.size(), payload) == SlipResult::Packet ? Reply::Packet : Reply::Bad;
}

Reply Port::PollReply(const PollStep& step, const Timing& timing, std::vector<uint8_t>& payload) {
  return PollReplyUntil(step.enough, timing.Deadline(step.checks * step.pauseMs), payload);
}

Reply Port::PollReplyUntil(size_t enough, Timing::Clock::time_point deadline, std::vector<uint8_t>& payload) {
  payload.clear();
  if (!framing_) {
    while (BytesWaiting() < enough && Timing::Clock::now() < deadline) Timing::Nap();
    return ReceiveWaiting(payload);
  }
  // Framed: gather the raw bytes until the packet's closing delimiter, and
  // decode them from a clean state each time.
  std::vector<uint8_t> raw;
  for (;;) {
    const size_t waiting = BytesWaiting();
    // Once raw holds kMaxFramedRaw bytes, no more is read; the loop only waits out the deadline
    // and then returns Bad.
    if (waiting > 0 && raw.size() < kMaxFramedRaw) {
      const size_t offset = raw.size();
      raw.resize(offset + std::min({waiting, kMaxRawRead, kMaxFramedRaw - offset}));
      raw.resize(offset + ReadRaw(raw.data() + offset, raw.size() - offset));
      // The whole buffer is decoded from its start each round, so no decoder state carries over
      // between partial reads.
      switch (SlipDecodeWithCrc(raw.data(), raw.size(), payload)) {
        case SlipResult::Packet:
          return Reply::Packet;
        case SlipResult::Invalid:
          return Reply::Bad;
        case SlipResult::Incomplete:
          break;
      }
    }
    if (Timing::Clock::now() >= deadline) break;
    Timing::Nap();
  }
  payload.clear();
  // None is returned only when not a single byte arrived before the deadline.
  return raw.empty() ? Reply::None : Reply::Bad;
}

void Port::DrainInput() {
  // Bounded, so that a line that never stops talking cannot hold the run.
  constexpr int kMaxRounds = 64;
  uint8_t scratch[256];
  // At most 64 rounds of 256 bytes, so no more than 16384 bytes are dropped in one call.
  for (int round = 0; round < kMaxRounds; ++round) {
    const size_t waiting = BytesWaiting();
    if (waiting == 0 || ReadRaw(scratch, std::min(waiting, sizeof scratch)) == 0) break;
  }
}

}  // namespace morflash
