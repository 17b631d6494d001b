/*
 * Drives the dsPIC bootloader over a serial port. Requests are framed by dspic_frame::Encode and
 * sent by SendFrame, while a receive thread reads through a port listener, decodes frames with
 * parser_ and queues their payloads for WaitReply; Transact pairs the two, and each command method
 * builds its request, picks a timeout and checks the reply's length and echo. Sent and received
 * payloads are copied into history rings whose slots are posted to an optional monitor window.
 * While ackWait_ is set, the receive thread only watches for the acknowledge that Ping waits on.
 */
#include "flashupdate/FlashProg.h"

#include <algorithm>
#include <cstring>

// Writes go out in 1024-byte chunks, the port reports state changes, and an opened port is used at
// once with no settling pause.
void flashupdate::ConfigureFlashToolPort(SerialPort& port) {
  SerialPortVariant variant;
  variant.writeChunkBytes = 1024;
  variant.portStateNotices = true;
  port.SetVariant(variant);
  SerialPortTimings timings = port.Timings();
  timings.settleAfterOpen = std::chrono::milliseconds(0);
  port.SetTimings(timings);
}

// The listener is added before the receive thread starts, because the thread waits on
// listenerEvent_ and reads through listenerIndex_ from its first moment.
FlashProg::FlashProg(SerialPort& port, FlashMem& memory)
    : port_(port), memory_(memory), receivedRing_(std::make_unique<Ring>()), sentRing_(std::make_unique<Ring>()) {
  receivedRing_->fill(0);
  sentRing_->fill(0);
  parser_.Reset();
  listenerIndex_ = port_.AddListener(&listenerEvent_);
  receiveThread_ = std::thread(&FlashProg::ReceiveThread, this);
}

// The worker is joined first under workerLock_, then the receive thread is stopped, and only then
// is the listener removed, since that thread reads from it until it returns.
FlashProg::~FlashProg() {
  shuttingDown_ = true;
  {
    std::lock_guard<std::mutex> lock(workerLock_);
    if (worker_.joinable()) worker_.join();
  }
  stopEvent_.Set();
  if (receiveThread_.joinable()) receiveThread_.join();
  port_.RemoveListener(listenerIndex_);
}

// ---- port and monitor -------------------------------------------------------

bool FlashProg::OpenPort(const std::string& portName, uint32_t baud) { return port_.Open(portName, baud); }

void FlashProg::ClosePort() { port_.Close(); }

bool FlashProg::SetPortBaud(uint32_t baud) { return port_.SetBaudRate(baud); }

void FlashProg::SetMonitorWindow(platform::MessageTarget* window) {
  // All three locks are taken together, so the order cannot deadlock against senders or the
  // receive thread; both rings restart at slot 0 for the new window.
  std::scoped_lock lock(monitorLock_, receivedLock_, sentLock_);
  monitorWindow_ = window;
  receivedIndex_ = 0;
  sentIndex_ = 0;
}

void FlashProg::ClearMonitorWindow() {
  std::lock_guard<std::mutex> lock(monitorLock_);
  monitorWindow_ = nullptr;
}

void FlashProg::PostMonitor(unsigned message, uintptr_t wParam, intptr_t lParam) {
  std::lock_guard<std::mutex> lock(monitorLock_);
  // Posting under the lock keeps ClearMonitorWindow from removing the window between the check and
  // the post.
  if (monitorWindow_ != nullptr) platform::PostMessage(monitorWindow_, message, wParam, lParam);
}

// At most one slot is copied; a slot out of range fails, and a zero count succeeds without
// touching the destination.
bool FlashProg::ReadReceivedFrame(uint8_t* destination, size_t count, size_t slot) const {
  if (slot >= kHistorySlots) return false;
  if (count == 0) return true;
  std::lock_guard<std::mutex> lock(receivedLock_);
  std::memcpy(destination, receivedRing_->data() + slot * kHistorySlotBytes, std::min(count, kHistorySlotBytes));
  return true;
}

bool FlashProg::ReadSentFrame(uint8_t* destination, size_t count, size_t slot) const {
  if (slot >= kHistorySlots) return false;
  if (count == 0) return true;
  std::lock_guard<std::mutex> lock(sentLock_);
  std::memcpy(destination, sentRing_->data() + slot * kHistorySlotBytes, std::min(count, kHistorySlotBytes));
  return true;
}

void FlashProg::SetRowSize(uint32_t wordsPerRow) { rowWords_ = wordsPerRow; }

// ---- sending ----------------------------------------------------------------

bool FlashProg::SendFrame(const uint8_t* payload, size_t length) {
  const std::vector<uint8_t> frame = flashupdate::dspic_frame::Encode(payload, length);
  // An oversized frame is refused before it is recorded in the history or sent.
  if (frame.size() > kMaxFrameBytes) return false;

  const size_t copied = std::min(length, kHistorySlotBytes);
  size_t slot;
  {
    std::lock_guard<std::mutex> lock(sentLock_);
    slot = sentIndex_;
    if (copied > 0) std::memcpy(sentRing_->data() + slot * kHistorySlotBytes, payload, copied);
    // The index wraps, so once every slot is used the oldest is overwritten.
    sentIndex_ = (sentIndex_ + 1) % kHistorySlots;
  }
  PostMonitor(WM_FLASHPROG_SENT, slot, static_cast<intptr_t>(copied));

  // Whatever the receive thread has not taken yet, and any reply that came
  // after its request had timed out, belongs to an earlier exchange: taken as
  // this request's reply it would answer the wrong command.
  port_.ClearListener(listenerIndex_);
  {
    // Clearing the queue and resetting the event under replyLock_ cannot interleave with the
    // receive thread, which pushes and sets under the same lock.
    std::lock_guard<std::mutex> lock(replyLock_);
    replyQueue_.Clear();
    replyEvent_.Reset();
  }
  return port_.Write(frame.data(), frame.size());
}

bool FlashProg::SendRaw(const uint8_t* bytes, size_t length) { return port_.Write(bytes, length); }

// ---- receiving --------------------------------------------------------------

void FlashProg::ReceiveThread() {
  const std::vector<platform::Event*> events = {&stopEvent_, &listenerEvent_};
  std::vector<uint8_t> chunk(1000);
  for (;;) {
    // Index 0 is the stop event and 1 is data from the port; any other result ends the thread as
    // well.
    const int which = platform::Event::WaitAny(events);
    if (which == 0) {
      stopEvent_.Reset();
      return;
    }
    if (which != 1) return;
    const int n = port_.ReadListener(chunk.data(), static_cast<int>(chunk.size()), listenerIndex_);
    if (n > 0) HandleReceived(chunk.data(), static_cast<size_t>(n));
  }
}

void FlashProg::HandleReceived(const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint8_t byte = bytes[i];
    // While ackWait_ is on, the acknowledge clears it and sets ackEvent_ for Ping, and every other
    // byte is dropped unparsed.
    if (ackWait_) {
      // While the bootloader is being woken, only its acknowledge counts.
      if (byte == kAck) {
        ackWait_ = false;
        ackEvent_.Set();
      }
      continue;
    }
    if (!parser_.ParseRxByte(byte)) continue;

    // The payload is copied out, queued and signalled before the parser is reset for the next
    // frame.
    const std::vector<uint8_t> payload(parser_.Payload(), parser_.Payload() + parser_.PayloadLength());
    {
      std::lock_guard<std::mutex> lock(replyLock_);
      replyQueue_.Push(payload.data(), static_cast<int>(payload.size()));
      replyEvent_.Set();
    }
    parser_.Reset();

    const size_t copied = std::min(payload.size(), kHistorySlotBytes);
    size_t slot;
    {
      std::lock_guard<std::mutex> lock(receivedLock_);
      slot = receivedIndex_;
      if (copied > 0) std::memcpy(receivedRing_->data() + slot * kHistorySlotBytes, payload.data(), copied);
      receivedIndex_ = (receivedIndex_ + 1) % kHistorySlots;
    }
    PostMonitor(WM_FLASHPROG_RECEIVED, slot, static_cast<intptr_t>(payload.size()));
  }
}

// Fails at once on a closed port and posts a timeout notice when no reply comes. Otherwise it
// takes one Pop of at most min(maximum, 1000) bytes and resets the event, so the next wait needs a
// new reply.
bool FlashProg::WaitReply(std::vector<uint8_t>& reply, size_t maximum, int timeoutMs) {
  reply.clear();
  if (!port_.IsOpen()) return false;
  if (!replyEvent_.Wait(timeoutMs)) {
    PostMonitor(WM_FLASHPROG_TIMEOUT, 1, 0);
    return false;
  }
  std::lock_guard<std::mutex> lock(replyLock_);
  reply.resize(std::min<size_t>(maximum, 1000));
  const int taken = replyQueue_.Pop(reply.data(), static_cast<int>(reply.size()));
  reply.resize(static_cast<size_t>(taken));
  replyEvent_.Reset();
  return true;
}

bool FlashProg::CheckReply(const std::vector<uint8_t>& request, const std::vector<uint8_t>& reply,
                           std::vector<uint8_t>* data) {
  // Every reply must echo the request's command byte; the per-command rules follow.
  if (request.empty() || reply.empty() || reply[0] != request[0]) return false;
  switch (request[0]) {
    case kCmdVersion:
      if (request.size() < 2 || reply.size() < 4 || reply[1] != request[1]) return false;
      if (data) data->assign(reply.begin() + 2, reply.begin() + 4);
      return true;
    case kCmdReadWords: {
      // Bytes 1..4 must echo the count and 24-bit address, followed by three bytes per word. Each
      // word is widened to four bytes with a zero filler, as in FlashMem's cells: a count of 2
      // needs an 11-byte reply and yields 8 bytes.
      if (request.size() < 5 || reply.size() < 5) return false;
      if (!std::equal(request.begin() + 1, request.begin() + 5, reply.begin() + 1)) return false;
      const size_t words = reply[1];
      if (reply.size() - 5 != 3 * words) return false;
      if (data) {
        data->clear();
        for (size_t w = 0; w < words; ++w) {
          const auto first = reply.begin() + 5 + static_cast<std::ptrdiff_t>(3 * w);
          data->insert(data->end(), first, first + 3);
          data->push_back(0);
        }
      }
      return true;
    }
    case kCmdConfigWrite:
    case kCmdErase:
    case kCmdBaudRate:
    case kCmdEncryptedBlock:
      return true;
    case kCmdCrc:
      if (reply.size() < 3) return false;
      if (data) data->assign(reply.begin() + 1, reply.begin() + 3);
      return true;
    default:
      return false;
  }
}

bool FlashProg::Transact(const std::vector<uint8_t>& request, std::vector<uint8_t>& reply, int timeoutMs) {
  // Sends, waits until the frame has left the port, then waits for the reply; a failure at any
  // step returns false.
  reply.clear();
  if (!SendFrame(request.data(), request.size())) return false;
  // The bootloader's time to answer counts from when the request left, not
  // from when it was queued.
  if (!port_.WaitWritten()) return false;
  return WaitReply(reply, kHistorySlotBytes, timeoutMs);
}

// ---- commands ---------------------------------------------------------------

bool FlashProg::Ping() {
  // Sends one raw probe byte. ackEvent_ is set only by the receive thread while ackWait_ is on,
  // and ackWait_ drops after the first acknowledge.
  if (!port_.IsOpen()) return false;
  const uint8_t probe = 0x55;
  SendRaw(&probe, 1);
  if (!port_.WaitWritten()) return false;
  if (!ackEvent_.Wait(timeouts_.pingMs)) return false;
  ackEvent_.Reset();
  return true;
}

bool FlashProg::SendSyncBytes() {
  static constexpr uint8_t kSync[] = {0x55, 0x55, 0x55, 0x55, 0x55};
  return SendRaw(kSync, sizeof kSync);
}

// Fixed frames for the radio's application (ZYL-II framing): command 0xBF
// asks it to restart into its bootloader, 0xBE is the boot-mode request.
bool FlashProg::SendConnectFrame() {
  static constexpr uint8_t kConnect[] = {0x7E, 0x02, 0x01, 0xBF, 0x40, 0x7F};
  return SendRaw(kConnect, sizeof kConnect);
}

bool FlashProg::SendBootModeRequest() {
  static constexpr uint8_t kBootMode[] = {0x7E, 0x02, 0x01, 0xBE, 0x41, 0x7F};
  return SendRaw(kBootMode, sizeof kBootMode);
}

bool FlashProg::SetBaudRate(uint32_t rate) {
  if (!port_.IsOpen()) return false;
  // The rate travels as 16 bits; a wider one would set the bootloader to
  // some other rate.
  if (rate > 0xFFFF) return false;
  // Pending bytes are purged first. The rate goes low byte first: 57600 is 0xE100, sent as 0x00,
  // 0xE1, while 115200 does not fit and is refused. Success needs a reply of exactly one byte.
  port_.Purge();
  const std::vector<uint8_t> request = {kCmdBaudRate, static_cast<uint8_t>(rate), static_cast<uint8_t>(rate >> 8)};
  std::vector<uint8_t> reply;
  return Transact(request, reply, timeouts_.setBaudRateMs) && reply.size() == 1;
}

bool FlashProg::ReadVersion(uint8_t& major, uint8_t& minor) {
  if (!port_.IsOpen()) return false;
  const std::vector<uint8_t> request = {kCmdVersion, 0x02};
  std::vector<uint8_t> reply, data;
  if (!Transact(request, reply, timeouts_.readVersionMs)) return false;
  // The reply must be four bytes: command, the echoed 0x02, then major and minor.
  if (reply.size() != 4 || !CheckReply(request, reply, &data)) return false;
  major = data[0];
  minor = data[1];
  return true;
}

bool FlashProg::Run() {
  if (!port_.IsOpen()) return false;
  // The bootloader hands over to the application at once and never answers.
  const uint8_t request[] = {kCmdRun, 0x00};
  SendFrame(request, sizeof request);
  return true;
}

bool FlashProg::ReadWords(uint32_t count, uint32_t programAddress, std::vector<uint8_t>& words) {
  if (!port_.IsOpen()) return false;
  // The count travels as one byte.
  if (count > rowWords_ || count > 0xFF) return false;
  // The program address goes as three bytes, low first; bits above 23 are dropped.
  const std::vector<uint8_t> request = {kCmdReadWords, static_cast<uint8_t>(count),
                                        static_cast<uint8_t>(programAddress), static_cast<uint8_t>(programAddress >> 8),
                                        static_cast<uint8_t>(programAddress >> 16)};
  std::vector<uint8_t> reply, data;
  // The timeout grows with the count: readWordsPerWordMs for each word plus readWordsBaseMs.
  const int timeout = timeouts_.readWordsPerWordMs * static_cast<int>(count) + timeouts_.readWordsBaseMs;
  if (!Transact(request, reply, timeout)) return false;
  if (reply.size() != 3 * count + 5 || !CheckReply(request, reply, &data)) return false;
  words = std::move(data);
  return true;
}

bool FlashProg::Erase() {
  if (!port_.IsOpen()) return false;
  const std::vector<uint8_t> request = {kCmdErase};
  std::vector<uint8_t> reply;
  // Any reply within eraseMs counts as success; its contents are not examined.
  return Transact(request, reply, timeouts_.eraseMs);
}

bool FlashProg::WriteEncryptedBlock(const uint8_t* block, size_t length) {
  if (!port_.IsOpen()) return false;
  if (length != kEncryptedBlockBytes) return false;
  // Only a block of exactly kEncryptedBlockBytes is sent, after the command and the 0x80 byte; a
  // single-byte echo of the command means accepted.
  std::vector<uint8_t> request = {kCmdEncryptedBlock, 0x80};
  request.insert(request.end(), block, block + length);
  std::vector<uint8_t> reply;
  if (!Transact(request, reply, timeouts_.encryptedBlockMs)) return false;
  return reply.size() == 1 && CheckReply(request, reply, nullptr);
}

bool FlashProg::ReadCrc(uint16_t& crc) {
  if (!port_.IsOpen()) return false;
  const std::vector<uint8_t> request = {kCmdCrc};
  std::vector<uint8_t> reply, data;
  if (!Transact(request, reply, timeouts_.readCrcMs)) return false;
  if (reply.size() != 3 || !CheckReply(request, reply, &data)) return false;
  // Low byte first: data 0x34, 0x12 gives 0x1234.
  crc = static_cast<uint16_t>(data[0] + 256 * data[1]);
  return true;
}

bool FlashProg::WriteConfigByte(uint32_t programAddress, uint8_t value) {
  if (!port_.IsOpen()) return false;
  // One byte at a 24-bit address sent low first: 0xF80004 goes as 0x04, 0x00, 0xF8.
  const std::vector<uint8_t> request = {kCmdConfigWrite,
                                        0x01,
                                        static_cast<uint8_t>(programAddress),
                                        static_cast<uint8_t>(programAddress >> 8),
                                        static_cast<uint8_t>(programAddress >> 16),
                                        value};
  std::vector<uint8_t> reply;
  if (!Transact(request, reply, timeouts_.configWriteMs)) return false;
  return reply.size() == 1 && CheckReply(request, reply, nullptr);
}
