/*
 * Implements the radio's command set over one serial port shared by two protocol objects, each of
 * which is told of the other's event. Each command is built as a small byte array and passed to
 * Exchange. Exchange holds exchangeLock_ while it copies the request into the shared request_
 * buffer, sends it, waits for a reply the optional filter accepts, and runs the decoder on the
 * shared reply_. stateLock_ guards the timeouts and the cached version and type text; appLock_
 * guards the application-packet handler. Reads of product values and acknowledged byte and word
 * writes are mirrored into the optional EEbuffer image.
 */
#include "link/Radio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "image/EEbuffer.h"
#include "link/RadioRequestBytes.h"
#include "link/SerialPort.h"
#include "link/ZylIProtocol.h"
#include "platform/Crc8.h"

namespace {

// Command bytes of this part of the command set.
constexpr uint8_t kCmdVersion = 0x00;
constexpr uint8_t kCmdReadByte = 0x01;
constexpr uint8_t kCmdReadWord = 0x02;
constexpr uint8_t kCmdReadBlock16 = 0x03;
constexpr uint8_t kCmdHardwareInfo = 0x07;
constexpr uint8_t kCmdReadBytes = 0x0B;
constexpr uint8_t kCmdMacAddress = 0x0D;
constexpr uint8_t kCmdMsmChannel = 0x11;
constexpr uint8_t kCmdAppPacket = 0x12;
constexpr uint8_t kCmdWriteByte = 0x21;
constexpr uint8_t kCmdWriteWord = 0x22;
constexpr uint8_t kCmdWriteBlock16 = 0x23;
constexpr uint8_t kCmdWriteBytes = 0x2B;
constexpr uint8_t kCmdWide = 0x30;
constexpr uint8_t kWideRead = 0x04;
constexpr uint8_t kWideWrite = 0x05;
constexpr uint8_t kCmdPrepareWrite = 0x38;
constexpr uint8_t kCmdEnterProgMode = 0x39;
constexpr uint8_t kCmdTypeText = 0x3A;
constexpr uint8_t kCmdBaudRate = 0x3B;
constexpr uint8_t kCmdHeadPassThrough = 0x35;
constexpr uint8_t kHeadSetBaudRate = 0x05;
constexpr uint8_t kHeadReply = 0x06;
constexpr uint8_t kCmdExitProgMode = 0x3F;

using radiolink::Hi;
using radiolink::kMax24Bit;
using radiolink::Lo;

// Accepts only a reply that repeats request bytes [from, to) at the same
// places: the address (and sub-command) a read answers.
zylII_Protocol::ReplyFilter EchoOf(std::span<const uint8_t> request, size_t from, size_t to) {
  // The echo is copied by value into the filter, so the filter stays valid after the request array
  // it came from is gone.
  std::array<uint8_t, 8> echo{};
  std::copy(request.begin() + static_cast<long>(from), request.begin() + static_cast<long>(to), echo.begin());
  return [echo, from, to](const ZYL_PACKET_STRUCT& reply) {
    // For a byte read (from 1, to 3), the reply's bytes 1 and 2 must equal the request's address
    // bytes; a shorter reply is refused.
    if (reply.length < to) return false;
    return std::equal(reply.data + from, reply.data + to, echo.begin());
  };
}

// A byte of 0xFF is reported as 1; every other value passes through unchanged.
uint8_t FfAsOne(uint8_t b) { return b == 0xFF ? 1 : b; }

}  // namespace

// Starts from a copy, then rounds each listed field to the nearest millisecond and raises it to at
// least 1. For example, 3000 at 0.5 gives 1500, and 1 at 0.2 rounds to 0 and becomes 1.
TRadioTimeouts TRadioTimeouts::Scaled(double factor) const {
  TRadioTimeouts t = *this;
  for (int* v :
       {&t.probeVersion, &t.readVersion, &t.pollVersion, &t.command, &t.readBytes, &t.writeBytes, &t.selectChannel,
        &t.squelchLevel, &t.stepChannel, &t.exitProgMode, &t.headRate, &t.msmOpenClose, &t.msmSubCommand3}) {
    *v = std::max(1, static_cast<int>(std::lround(*v * factor)));
  }
  return t;
}

// ---------------------------------------------------------------- plumbing

TRadio::TRadio(image::EEbuffer* image, SerialPort& port) : port_(port), image_(image) {
  zylI_ = std::make_unique<zylI_Protocol>(port_);
  zylII_ = std::make_unique<zylII_Protocol>(port_);
  // zylII is given zylI's history-reset event, and zylI is given zylII's activity event. These are
  // the cross links that the destructor removes before either object goes.
  zylII_->set_partner_event(zylI_->HistoryResetEvent());
  zylI_->SetPartnerEvent(zylII_->zylI_activity_event());
  // Received application packets go through DeliverAppPacket, so the handler can be swapped later
  // under appLock_.
  zylII_->set_app_packet_handler([this](const TPacket& packet) { DeliverAppPacket(packet); });
}

TRadio::~TRadio() {
  // Each protocol object's thread sets the other's event; both links go
  // before either object does.
  zylII_->set_app_packet_handler({});
  zylII_->set_packet_event(nullptr);
  zylII_->set_partner_event(nullptr);
  zylI_->SetPartnerEvent(nullptr);
  zylI_.reset();
  zylII_.reset();
}

void TRadio::SetMainWindow(platform::MessageTarget* window) { zylI_->SetMainWindow(window); }

void TRadio::SetAppPacketEvent(platform::Event* event) { zylII_->set_packet_event(event); }

void TRadio::SetAppPacketHandler(AppPacketHandler handler) {
  std::lock_guard<std::mutex> guard(appLock_);
  appHandler_ = std::move(handler);
}

// The handler runs while appLock_ is held, so SetAppPacketHandler waits for any delivery in
// progress. While no handler is set, packets are dropped.
void TRadio::DeliverAppPacket(const TPacket& packet) {
  std::lock_guard<std::mutex> guard(appLock_);
  if (appHandler_) appHandler_(packet);
}

void TRadio::SetTimeouts(const TRadioTimeouts& timeouts) {
  std::lock_guard<std::mutex> guard(stateLock_);
  timeouts_ = timeouts;
}

TRadioTimeouts TRadio::Timeouts() const {
  std::lock_guard<std::mutex> guard(stateLock_);
  return timeouts_;
}

// Each timeout is read on its own under stateLock_, so a command sees either the old or the new
// value of its field, never a torn one.
int TRadio::TimeoutOf(int TRadioTimeouts::*which) const {
  std::lock_guard<std::mutex> guard(stateLock_);
  return timeouts_.*which;
}

bool TRadio::Transact(const ZYL_PACKET_STRUCT& request, ZYL_PACKET_STRUCT& reply, int timeoutMs,
                      const zylII_Protocol::ReplyFilter& accept) {
  std::lock_guard<std::mutex> guard(exchangeLock_);
  return TransactLocked(request, reply, timeoutMs, accept);
}

// The caller must hold exchangeLock_. A closed port fails at once without sending anything.
bool TRadio::TransactLocked(const ZYL_PACKET_STRUCT& request, ZYL_PACKET_STRUCT& reply, int timeoutMs,
                            const zylII_Protocol::ReplyFilter& accept) {
  if (!port_.IsOpen()) return false;
  return zylII_->send_and_wait(request, &reply, timeoutMs, accept);
}

bool TRadio::Exchange(std::span<const uint8_t> request, int timeoutMs, const zylII_Protocol::ReplyFilter& accept,
                      const Decoder& decode) {
  std::lock_guard<std::mutex> guard(exchangeLock_);
  // Refuses an empty request and one too large for the fixed request buffer.
  if (request.empty() || request.size() > sizeof request_.data) return false;
  request_.length = static_cast<uint32_t>(request.size());
  std::copy(request.begin(), request.end(), request_.data);
  // A reply that fails leaves nothing of itself for the next command to read.
  reply_.length = 0;
  if (!TransactLocked(request_, reply_, timeoutMs, accept)) return false;
  // Without a decoder, any accepted reply counts as success; otherwise the decoder's verdict is
  // the result.
  return decode ? decode(reply_) : true;
}

// Accepts any reply and reads nothing from it: used by writes and other commands whose only answer
// is an acknowledge.
bool TRadio::Simple(std::span<const uint8_t> request, int timeoutMs) { return Exchange(request, timeoutMs, {}, {}); }

void TRadio::MirrorByte(uint16_t address, uint8_t value) {
  if (image_ != nullptr) image_->WriteByte(address, value, false);
}

void TRadio::MirrorWord(uint16_t address, uint16_t value) {
  if (image_ != nullptr) image_->WriteWord(address, value, false);
}

// ------------------------------------------------------ identity and version

bool TRadio::ProbeVersion() {
  // Sends the same request as ReadVersion, with its own timeout, but leaves the cached version
  // untouched.
  const uint8_t request[] = {kCmdVersion};
  return Simple(request, TimeoutOf(&TRadioTimeouts::probeVersion));
}

bool TRadio::ReadVersion() { return ReadVersion(TimeoutOf(&TRadioTimeouts::readVersion)); }

bool TRadio::ReadVersion(int timeoutMs) {
  {
    std::lock_guard<std::mutex> guard(stateLock_);
    // Cleared before the exchange, so a failed read leaves GetVersionText returning false rather
    // than reporting an older version.
    versionMajor_ = -1;
  }
  const uint8_t request[] = {kCmdVersion};
  // Reply layout: byte 1 major, byte 2 minor, optional byte 3 letter and byte 4 patch, then
  // optional text from byte 5.
  return Exchange(request, timeoutMs, {}, [this](const ZYL_PACKET_STRUCT& r) {
    const size_t length = r.length;
    if (length < 3) return false;  // no minor number: not a version
    std::lock_guard<std::mutex> guard(stateLock_);
    versionText_.fill(0);
    versionMajor_ = r.data[1];
    versionMinor_ = r.data[2];
    versionLetter_ = length < 4 ? 0 : r.data[3];
    versionPatch_ = length < 5 ? 0 : r.data[4];
    // A text longer than kVersionTextBytes is not copied, and versionText_ stays all zeros.
    if (length >= 5 && length <= 5 + kVersionTextBytes) {
      std::copy(r.data + 5, r.data + length, versionText_.begin());
      // A text without room for its terminator is not taken.
      if (versionText_[kVersionTextBytes - 1] != 0) versionText_.fill(0);
    }
    return true;
  });
}

// Prefers the radio's own text. Otherwise it formats the numbers: major 2, minor 5, letter 'b',
// patch 0 gives "v2.05b", and patch 3 gives "v2.05.03b".
bool TRadio::GetVersionText(std::string& text) const {
  std::lock_guard<std::mutex> guard(stateLock_);
  text.clear();
  if (versionMajor_ < 0) return false;
  if (versionText_[0] != 0) {
    text.assign(versionText_.data(), strnlen(versionText_.data(), kVersionTextBytes));
    return true;
  }
  char buffer[48];
  if (versionPatch_ != 0) {
    std::snprintf(buffer, sizeof buffer, "v%d.%02d.%02d", versionMajor_, versionMinor_, versionPatch_);
  } else {
    std::snprintf(buffer, sizeof buffer, "v%d.%02d", versionMajor_, versionMinor_);
  }
  text = buffer;
  if (versionLetter_ != 0) text += static_cast<char>(versionLetter_);
  return true;
}

void TRadio::GetVersionNumbers(int& major, int& minor, int& letter, int& patch) const {
  std::lock_guard<std::mutex> guard(stateLock_);
  major = versionMajor_;
  minor = versionMinor_;
  letter = versionLetter_;
  patch = versionPatch_;
}

bool TRadio::ReadRadioTypeText(std::string& text) {
  const uint8_t request[] = {kCmdTypeText};
  std::string read;
  // Takes at most kTypeTextChars bytes after the command byte and stops at the first zero. A reply
  // of one byte or less yields an empty text that still counts as a success.
  const bool ok = Exchange(request, TimeoutOf(&TRadioTimeouts::command), {}, [&read](const ZYL_PACKET_STRUCT& r) {
    const uint8_t* begin = r.data + 1;
    const uint8_t* end = r.data + std::max<uint32_t>(r.length, 1);
    end = std::min(end, begin + kTypeTextChars);
    read.assign(begin, std::find(begin, end, 0));
    return true;
  });
  // The cached typeText_ and the caller's text change only after a successful reply.
  if (!ok) return false;
  {
    std::lock_guard<std::mutex> guard(stateLock_);
    typeText_ = read;
  }
  text = read;
  return true;
}

std::string TRadio::GetRadioTypeText() const {
  std::lock_guard<std::mutex> guard(stateLock_);
  return typeText_;
}

bool TRadio::ReadMacAddress(std::array<uint8_t, kMacAddressBytes>& mac) {
  const uint8_t request[] = {kCmdMacAddress};
  // The reply must hold the command byte plus kMacAddressBytes; on failure, mac is left as it was.
  return Exchange(request, TimeoutOf(&TRadioTimeouts::command), {}, [&mac](const ZYL_PACKET_STRUCT& r) {
    if (r.length < 1 + kMacAddressBytes) return false;
    std::copy(r.data + 1, r.data + 1 + kMacAddressBytes, mac.begin());
    return true;
  });
}

bool TRadio::ReadHardwareInfo(TRadioHardwareInfo& info) {
  // Reset first, so a failed read leaves only default values in info.
  info = TRadioHardwareInfo{};
  const uint8_t request[] = {kCmdHardwareInfo};
  return Exchange(request, TimeoutOf(&TRadioTimeouts::command), {}, [&info](const ZYL_PACKET_STRUCT& r) {
    if (r.length < 5) return false;  // size and both format versions are the least it carries
    const uint8_t* b = r.data;
    // A big-endian size: bytes 0x01, 0x00 give 256.
    info.sizeKb = static_cast<uint16_t>(b[1] * 256 + b[2]);
    info.formatVersion = FfAsOne(b[3]);
    info.supportedFormatVersion = b[4];
    // The later fields are filled only when the reply is long enough (7 and 9 bytes); otherwise
    // they keep their defaults.
    if (r.length >= 7) {
      info.byte5 = FfAsOne(b[5]);
      info.modulationCalMethod = b[6];
    }
    if (r.length >= 9) {
      info.byte7 = FfAsOne(b[7]);
      info.byte8 = b[8];
    }
    return true;
  });
}

// The outputs are written even on failure, and then hold the defaults set by ReadHardwareInfo.
bool TRadio::ReadEeInfo(uint16_t& sizeKb, uint8_t& formatVersion, uint8_t& supportedFormatVersion) {
  TRadioHardwareInfo info;
  const bool ok = ReadHardwareInfo(info);
  sizeKb = info.sizeKb;
  formatVersion = info.formatVersion;
  supportedFormatVersion = info.supportedFormatVersion;
  return ok;
}

bool TRadio::ReadEeInfoEx(uint16_t& sizeKb, uint8_t& formatVersion, uint8_t& byte6, uint8_t& byte5, uint8_t& byte4) {
  TRadioHardwareInfo info;
  const bool ok = ReadHardwareInfo(info);
  sizeKb = info.sizeKb;
  formatVersion = info.formatVersion;
  byte6 = info.modulationCalMethod;
  byte5 = info.byte5;
  byte4 = info.supportedFormatVersion;
  return ok;
}

bool TRadio::ReadProductId(uint16_t& productId) {
  uint16_t value = 0;
  if (!ReadWord(kProductIdAddress, value)) return false;
  // The image is updated only after a successful read, never on failure.
  MirrorWord(kProductIdAddress, value);
  productId = value;
  return true;
}

bool TRadio::ReadProductConfig(uint8_t& typeByte) {
  uint8_t value = 0;
  if (!ReadByte(kProductConfigAddress, value)) return false;
  MirrorByte(kProductConfigAddress, value);
  typeByte = value;
  return true;
}

bool TRadio::ReadProductOptions(uint8_t& options) {
  uint8_t value = 0;
  if (!ReadByte(kProductOptionsAddress, value)) return false;
  MirrorByte(kProductOptionsAddress, value);
  options = value;
  return true;
}

bool TRadio::ReadSerialNumber(std::array<uint8_t, kSerialNumberBytes>& serial) {
  std::array<uint8_t, kSerialNumberBytes> read;
  read.fill(0xFF);
  // Bytes a short reply leaves unread stay 0xFF. A read of all 0xFF counts as no serial number,
  // and serial is left unchanged.
  if (ReadBytes(kSerialNumberBytes, kSerialNumberAddress, read.data()) <= 0) return false;
  if (std::all_of(read.begin(), read.end(), [](uint8_t b) { return b == 0xFF; })) return false;
  serial = read;
  return true;
}

bool TRadio::ReadPcbRevision(uint16_t& revision) { return ReadWord(kPcbRevisionAddress, revision); }

// Takes six word reads: two dwords for the first 8 bytes, then one dword at address + 8. The first
// dword becomes the low half of uninterpreted.
bool TRadio::ReadAccessStamp(TRadioAccessStamp& stamp, bool lastWrite) {
  const uint16_t address = lastWrite ? kLastWriteStampAddress : kLastReadStampAddress;
  uint32_t low = 0, high = 0, value = 0;
  if (!ReadQword(address, low, high)) return false;
  if (!ReadDword(static_cast<uint16_t>(address + 8), value)) return false;
  stamp.uninterpreted = (static_cast<uint64_t>(high) << 32) | low;
  stamp.unixTime = value;
  return true;
}

// ------------------------------------------------------------------ memory

bool TRadio::ReadByte(uint16_t address, uint8_t& value) {
  const uint8_t request[] = {kCmdReadByte, Hi(address), Lo(address)};
  return Exchange(request, TimeoutOf(&TRadioTimeouts::command), EchoOf(request, 1, 3),
                  [&value](const ZYL_PACKET_STRUCT& r) {
                    if (r.length < 4) return false;
                    // Reply layout: command byte, the two echoed address bytes, then the value at
                    // byte 3.
                    value = r.data[3];
                    return true;
                  });
}

bool TRadio::ReadWord(uint16_t address, uint16_t& value) {
  const uint8_t request[] = {kCmdReadWord, Hi(address), Lo(address)};
  return Exchange(request, TimeoutOf(&TRadioTimeouts::command), EchoOf(request, 1, 3),
                  [&value](const ZYL_PACKET_STRUCT& r) {
                    if (r.length < 5) return false;
                    // Value bytes 0x12, 0x34 give 0x1234.
                    value = static_cast<uint16_t>(r.data[3] * 256 + r.data[4]);
                    return true;
                  });
}

bool TRadio::ReadBlock16(uint16_t address, std::span<uint8_t, kBlock16Bytes> data) {
  const uint8_t request[] = {kCmdReadBlock16, Hi(address), Lo(address)};
  return Exchange(request, TimeoutOf(&TRadioTimeouts::command), EchoOf(request, 1, 3),
                  [&data](const ZYL_PACKET_STRUCT& r) {
                    if (r.length < 3 + kBlock16Bytes) return false;
                    std::copy(r.data + 3, r.data + 3 + kBlock16Bytes, data.begin());
                    return true;
                  });
}

// The reply repeats the request up to countAt, then carries a count byte and that many data bytes.
// For ReadBytes (countAt 3), a request for 16 bytes answered with a count of 10 copies 10 bytes
// and returns 10. Every failure returns 0, and data must have room for count bytes.
int TRadio::ReadBlockCommand(std::span<const uint8_t> request, size_t countAt, int count, uint8_t* data) {
  if (count <= 0 || count > kMaxBlockBytes || data == nullptr) return 0;
  int sent = 0;
  const bool ok = Exchange(request, TimeoutOf(&TRadioTimeouts::readBytes), EchoOf(request, 1, countAt),
                           [&](const ZYL_PACKET_STRUCT& r) {
                             if (r.length <= countAt) return false;
                             const int n = r.data[countAt];
                             // The radio's count is believed only as far as the
                             // request allowed and the reply carries.
                             if (n == 0 || n > count || countAt + 1 + n > r.length) return false;
                             std::copy(r.data + countAt + 1, r.data + countAt + 1 + n, data);
                             sent = n;
                             return true;
                           });
  return ok ? sent : 0;
}

int TRadio::ReadBytes(int count, uint16_t address, uint8_t* data) {
  const uint8_t request[] = {kCmdReadBytes, Hi(address), Lo(address), static_cast<uint8_t>(count)};
  return ReadBlockCommand(request, 3, count, data);
}

int TRadio::ReadBytesWide(int count, uint32_t address, uint8_t* data) {
  // The 32-bit address takes four bytes after the sub-command. The echo filter then covers the
  // sub-command and all four address bytes (bytes 1 to 5).
  const uint8_t request[] = {
      kCmdWide,    kWideRead,   static_cast<uint8_t>(address >> 24), static_cast<uint8_t>(address >> 16),
      Hi(address), Lo(address), static_cast<uint8_t>(count)};
  return ReadBlockCommand(request, 6, count, data);
}

bool TRadio::ReadDword(uint16_t address, uint32_t& value) {
  uint16_t low = 0, high = 0;
  if (!ReadWord(address, low)) return false;
  if (!ReadWord(static_cast<uint16_t>(address + 2), high)) return false;
  // The low half is read from address and the high half from address + 2: words 0x0001 then 0x0002
  // give 0x00020001. address + 2 wraps within 16 bits.
  value = (static_cast<uint32_t>(high) << 16) | low;
  return true;
}

bool TRadio::ReadQword(uint16_t address, uint32_t& first, uint32_t& second) {
  uint32_t a = 0, b = 0;
  if (!ReadDword(address, a)) return false;
  if (!ReadDword(static_cast<uint16_t>(address + 4), b)) return false;
  // Both outputs are written only when both reads succeeded.
  first = a;
  second = b;
  return true;
}

bool TRadio::WriteByte(uint16_t address, uint8_t value) {
  const uint8_t request[] = {kCmdWriteByte, Hi(address), Lo(address), value};
  if (!Simple(request, TimeoutOf(&TRadioTimeouts::command))) return false;
  // The image is mirrored only after the radio acknowledged the write.
  MirrorByte(address, value);
  return true;
}

bool TRadio::WriteWord(uint16_t address, uint16_t value) {
  const uint8_t request[] = {kCmdWriteWord, Hi(address), Lo(address), Hi(value), Lo(value)};
  if (!Simple(request, TimeoutOf(&TRadioTimeouts::command))) return false;
  MirrorWord(address, value);
  return true;
}

bool TRadio::WriteBlock16(uint16_t address, std::span<const uint8_t, kBlock16Bytes> data) {
  std::array<uint8_t, 3 + kBlock16Bytes> request = {kCmdWriteBlock16, Hi(address), Lo(address)};
  std::copy(data.begin(), data.end(), request.begin() + 3);
  // Unlike the byte and word writes, this is not mirrored into the image.
  return Simple(request, TimeoutOf(&TRadioTimeouts::command));
}

bool TRadio::WriteBlockCommand(std::span<const uint8_t> header, int count, const uint8_t* data) {
  // A count of 0 succeeds without sending anything.
  if (count == 0) return true;
  if (count < 0 || count > kMaxBlockBytes || data == nullptr) return false;
  // The buffer has room for a header of up to 8 bytes ahead of the data.
  std::array<uint8_t, 8 + kMaxBlockBytes> request{};
  std::copy(header.begin(), header.end(), request.begin());
  std::copy(data, data + count, request.begin() + static_cast<long>(header.size()));
  return Simple(std::span<const uint8_t>(request.data(), header.size() + static_cast<size_t>(count)),
                TimeoutOf(&TRadioTimeouts::writeBytes));
}

bool TRadio::WriteBytes(int count, uint16_t address, const uint8_t* data) {
  const uint8_t header[] = {kCmdWriteBytes, Hi(address), Lo(address), static_cast<uint8_t>(count)};
  return WriteBlockCommand(header, count, data);
}

bool TRadio::WriteBytesWide(int count, uint32_t address, const uint8_t* data) {
  const uint8_t header[] = {
      kCmdWide,    kWideWrite,  static_cast<uint8_t>(address >> 24), static_cast<uint8_t>(address >> 16),
      Hi(address), Lo(address), static_cast<uint8_t>(count)};
  return WriteBlockCommand(header, count, data);
}

bool TRadio::WriteDword(uint16_t address, uint32_t value) {
  // Low half first, at address. If the second write fails, the first has already been written and
  // mirrored.
  if (!WriteWord(address, static_cast<uint16_t>(value))) return false;
  return WriteWord(static_cast<uint16_t>(address + 2), static_cast<uint16_t>(value >> 16));
}

bool TRadio::WriteQword(uint16_t address, uint32_t first, uint32_t second) {
  if (!WriteDword(address, first)) return false;
  return WriteDword(static_cast<uint16_t>(address + 4), second);
}

// -------------------------------------------- programming mode, link speed

bool TRadio::SendPrepareWrite(uint8_t value) {
  const uint8_t request[] = {kCmdPrepareWrite, value};
  return Simple(request, TimeoutOf(&TRadioTimeouts::command));
}

bool TRadio::EnterProgMode() {
  const uint8_t request[] = {kCmdEnterProgMode};
  // Only a reply of exactly one byte counts as entering programming mode.
  return Exchange(request, TimeoutOf(&TRadioTimeouts::command), {},
                  [](const ZYL_PACKET_STRUCT& r) { return r.length == 1; });
}

bool TRadio::ExitProgMode(bool waitForAcknowledge) {
  const uint8_t request[] = {kCmdExitProgMode};
  const bool acknowledged = Exchange(request, TimeoutOf(&TRadioTimeouts::exitProgMode), {},
                                     [](const ZYL_PACKET_STRUCT& r) { return r.length == 1; });
  // Without waitForAcknowledge the result is always true, yet the exchange still waits up to the
  // exitProgMode timeout for a reply.
  return waitForAcknowledge ? acknowledged : true;
}

bool TRadio::SetBaudRate(uint32_t rate) {
  // A rate of 0 or one wider than 24 bits is refused. The reply must repeat the request's three
  // rate bytes at bytes 1 to 3.
  if (rate == 0 || rate > kMax24Bit) return false;
  const uint8_t request[] = {kCmdBaudRate, static_cast<uint8_t>(rate >> 16), Hi(rate), Lo(rate)};
  return Exchange(request, TimeoutOf(&TRadioTimeouts::command), {}, [&request](const ZYL_PACKET_STRUCT& r) {
    return r.length >= 4 && std::equal(r.data + 1, r.data + 4, request + 1);
  });
}

bool TRadio::SendVokBaudRate(uint32_t rate) {
  if (rate > kMax24Bit) return false;
  uint8_t request[] = {kCmdHeadPassThrough, kHeadSetBaudRate, static_cast<uint8_t>(rate >> 16), Hi(rate), Lo(rate), 0};
  // The CRC covers bytes 1 to 4, the sub-command and rate, and fills byte 5. Unlike SetBaudRate, a
  // rate of 0 is sent here.
  request[5] = platform::Crc8(request + 1, 4);
  return Exchange(request, TimeoutOf(&TRadioTimeouts::headRate), {}, [&request](const ZYL_PACKET_STRUCT& r) {
    // The reply must carry kHeadReply at byte 1 and repeat the three rate bytes at bytes 2 to 4.
    return r.length >= 5 && r.data[1] == kHeadReply && std::equal(r.data + 2, r.data + 5, request + 2);
  });
}

// ------------------------------------------ MSM channel, application packets

bool TRadio::SendMsmChannelCommand(uint8_t subCommand, uint8_t& status) {
  status = 0;
  // Only the low 5 bits choose the timeout and are matched against the reply. Open and close use
  // msmOpenClose, kind 3 uses msmSubCommand3, and every other kind uses command.
  const uint8_t kind = subCommand & 0x1F;
  int timeoutMs = TimeoutOf(&TRadioTimeouts::command);
  if (kind == kMsmOpenChannel || kind == kMsmCloseChannel) {
    timeoutMs = TimeoutOf(&TRadioTimeouts::msmOpenClose);
  } else if (kind == 3) {
    timeoutMs = TimeoutOf(&TRadioTimeouts::msmSubCommand3);
  }
  const uint8_t request[] = {kCmdMsmChannel, subCommand};
  return Exchange(request, timeoutMs, {}, [&](const ZYL_PACKET_STRUCT& r) {
    if (r.length < 2) return false;
    // Status is taken from any three-byte reply, even one refused afterwards: a reply with kind k
    // and byte 2 equal to 0x02 sets status to 2 and returns false.
    if (r.length == 3) status = r.data[2] & 0x0F;
    if ((r.data[1] & 0x1F) != kind) return false;
    return r.length != 3 || r.data[2] == 0;
  });
}

bool TRadio::SendAppPacket(const uint8_t* bytes, size_t count) {
  // The packet's length travels in two bytes after the command byte, so the radio receives 3 +
  // count bytes.
  if (count > kMaxAppPacketBytes || (bytes == nullptr && count > 0)) return false;
  std::lock_guard<std::mutex> guard(exchangeLock_);
  if (!port_.IsOpen()) return false;
  request_.length = static_cast<uint32_t>(3 + count);
  request_.data[0] = kCmdAppPacket;
  request_.data[1] = Hi(static_cast<uint32_t>(count));
  request_.data[2] = Lo(static_cast<uint32_t>(count));
  if (count > 0) std::memcpy(request_.data + 3, bytes, count);
  // The layer's waits for a confirm count from when the packet left.
  return zylII_->send_and_wait(request_, nullptr, 0) && port_.WaitWritten();
}
