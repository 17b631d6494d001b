#include "link/ZylIIProtocol.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Replies whose command may come back with bit 7 set.
bool MayCarryBit7(uint8_t command) {
  const uint8_t c = command & radiolink::zyl2::kCommandMask;
  return c == 0x05 || c == 0x29 || c == 0x2A;
}

constexpr uint8_t kStatusReportStart[] = {0x3C, 0x00, 0x04, 0x02};
constexpr uint8_t kConfirmedUnflaggedReply = 6;  // second byte of a 0x35 frame that is a reply

}  // namespace

zylII_Protocol::zylII_Protocol(SerialPort& port) : port_(port) {
  listenerIndex_ = port_.AddListener(&listenerEvent_);
  thread_ = std::thread(&zylII_Protocol::ReceiveLoop, this);
}

zylII_Protocol::~zylII_Protocol() {
  // The thread goes first, so it never reads a listener slot that is no
  // longer ours; then the port stops setting our event before it goes.
  stop();
  port_.RemoveListener(listenerIndex_);
}

bool zylII_Protocol::stop() {
  stopEvent_.Set();
  if (thread_.joinable()) thread_.join();
  return true;
}

void zylII_Protocol::set_app_packet_handler(AppPacketHandler handler) {
  std::lock_guard<std::mutex> guard(hookLock_);
  appPacketHandler_ = std::move(handler);
}

void zylII_Protocol::set_status_report_hook(StatusReportHook hook) {
  std::lock_guard<std::mutex> guard(hookLock_);
  statusReportHook_ = std::move(hook);
}

void zylII_Protocol::set_partner_event(platform::Event* event) {
  std::lock_guard<std::mutex> guard(hookLock_);
  partnerEvent_ = event;
}

void zylII_Protocol::set_packet_event(platform::Event* event) {
  std::lock_guard<std::mutex> guard(hookLock_);
  packetEvent_ = event;
}

bool zylII_Protocol::set_monitor_window(platform::MessageTarget* window) {
  std::lock_guard<std::mutex> guard(monitorLock_);
  {
    std::lock_guard<std::mutex> rx(rxRingLock_);
    rxIndex_ = 0;
  }
  {
    std::lock_guard<std::mutex> tx(txRingLock_);
    txIndex_ = 0;
  }
  monitorWindow_ = window;
  return true;
}

bool zylII_Protocol::clear_monitor_window() {
  std::lock_guard<std::mutex> guard(monitorLock_);
  monitorWindow_ = nullptr;
  return true;
}

bool zylII_Protocol::get_rx_monitor_entry(uint8_t* buffer, size_t length, unsigned slot) {
  if (slot >= kMonitorSlots || length > kMonitorEntryBytes) return false;
  std::lock_guard<std::mutex> guard(rxRingLock_);
  std::memcpy(buffer, rxRing_.data() + slot * kMonitorEntryBytes, length);
  return true;
}

bool zylII_Protocol::get_tx_monitor_entry(uint8_t* buffer, size_t length, unsigned slot) {
  if (slot >= kMonitorSlots || length > kMonitorEntryBytes) return false;
  std::lock_guard<std::mutex> guard(txRingLock_);
  std::memcpy(buffer, txRing_.data() + slot * kMonitorEntryBytes, length);
  return true;
}

void zylII_Protocol::Notify(uintptr_t kind) {
  std::lock_guard<std::mutex> guard(monitorLock_);
  if (monitorWindow_ != nullptr) platform::PostMessage(monitorWindow_, WM_ZYLII_MONITOR_EVENT, kind, 0);
}

void zylII_Protocol::reset_parser() {
  std::lock_guard<std::mutex> guard(parserLock_);
  parser_.Reset();
  frameBeforeRequest_ = false;
}

bool zylII_Protocol::send_and_wait(const ZYL_PACKET_STRUCT& request, ZYL_PACKET_STRUCT* reply, int timeoutMs,
                                   const ReplyFilter& accept) {
  if (request.length == 0 || request.length > radiolink::zyl2::kMaxPayload) return false;
  uint8_t payload[radiolink::zyl2::kMaxPayload];
  std::memcpy(payload, request.data, request.length);
  if (payload[0] != radiolink::zyl2::kUnflaggedCommand) payload[0] |= radiolink::zyl2::kRequestFlag;
  const uint8_t command = payload[0];

  std::array<uint8_t, radiolink::zyl2::kMaxFrameBytes> frame;
  const size_t frameLength = radiolink::zyl2::BuildFrame(frame, payload, request.length);
  if (frameLength == 0) return false;

  // Whatever arrived before this request (a late reply to an earlier one)
  // must not be taken as its reply. Bytes still waiting in the listener
  // queue arrived before it too: they are routed now (an application packet
  // among them still reaches its handler), then the reply queue is emptied.
  // A frame part-way in is left to complete, since it may be an application
  // packet, but it will not answer this request.
  {
    std::lock_guard<std::mutex> parser(parserLock_);
    while (FeedChunkLocked() > 0) {
    }
    frameBeforeRequest_ = parser_.state() != radiolink::zyl2::FrameParser::State::Hunting;
    std::lock_guard<std::mutex> guard(replyLock_);
    replies_.clear();
    replyEvent_.Reset();
  }

  if (!port_.Write(frame.data(), frameLength)) return false;
  if (reply == nullptr || timeoutMs <= 0) return true;
  // The radio's time to answer counts from when the request left, not from
  // when it was queued.
  if (!port_.WaitWritten()) return false;
  return wait_reply(*reply, timeoutMs, command, accept);
}

bool zylII_Protocol::wait_reply(ZYL_PACKET_STRUCT& reply, int timeoutMs, uint8_t requestCommand,
                                const ReplyFilter& accept) {
  if (!port_.IsOpen()) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(replyLock_);
      while (!replies_.empty()) {
        const ZYL_PACKET_STRUCT frame = replies_.front();
        replies_.pop_front();
        const Match match = match_reply(frame.data, frame.length, requestCommand);
        if (match == Match::Nack) return false;
        if (match == Match::Yes && (!accept || accept(frame))) {
          reply = frame;
          return true;
        }
      }
      replyEvent_.Reset();
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      Notify(kZylIIEventTimeout);
      return false;
    }
    // Rounded up, so the wait never ends before the time-out has passed.
    replyEvent_.Wait(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count()));
  }
}

zylII_Protocol::Match zylII_Protocol::match_reply(const uint8_t* frame, size_t length, uint8_t requestCommand) {
  if (length == 0) return Match::No;
  uint8_t b = frame[0];
  if ((b & radiolink::zyl2::kCommandMask) != (requestCommand & radiolink::zyl2::kCommandMask)) return Match::No;
  if (MayCarryBit7(b)) b &= static_cast<uint8_t>(~radiolink::zyl2::kRequestFlag);
  // The echo of our own request never answers it.
  if (b & radiolink::zyl2::kRequestFlag) return Match::No;
  if (b & radiolink::zyl2::kNackFlag) {
    Notify(kZylIIEventNack);
    return Match::Nack;
  }
  return Match::Yes;
}

void zylII_Protocol::ReceiveLoop() {
  const std::vector<platform::Event*> events = {&stopEvent_, &listenerEvent_, &zylIActivity_};
  for (;;) {
    const int which = platform::Event::WaitAny(events);
    if (which <= 0) break;  // stop, or the wait failed
    if (which == 2) {
      zylIActivity_.Reset();
      continue;
    }
    std::lock_guard<std::mutex> guard(parserLock_);
    FeedChunkLocked();
  }
}

int zylII_Protocol::FeedChunkLocked() {
  uint8_t chunk[SerialPort::kChunkBytes];
  const int n = port_.ReadListener(chunk, sizeof chunk, listenerIndex_);
  for (int i = 0; i < n; ++i) {
    if (parser_.Feed(chunk[i])) {
      const bool mayAnswer = !std::exchange(frameBeforeRequest_, false);
      const std::span<const uint8_t> frame = parser_.Payload();
      RouteFrame(frame.data(), frame.size(), mayAnswer);
      continue;
    }
    // The earlier frame was given up, or a new one begins.
    const radiolink::zyl2::FrameParser::State state = parser_.state();
    if (state == radiolink::zyl2::FrameParser::State::Hunting ||
        (state == radiolink::zyl2::FrameParser::State::Version && chunk[i] == radiolink::zyl2::kStart)) {
      frameBeforeRequest_ = false;
    }
  }
  return n;
}

void zylII_Protocol::RouteFrame(const uint8_t* frame, size_t length, bool mayAnswer) {
  if (is_app_packet(frame, length)) {
    packet_.SetData(frame + 1, static_cast<uint32_t>(length - 1));
    std::lock_guard<std::mutex> guard(hookLock_);
    if (appPacketHandler_) appPacketHandler_(packet_);
    if (packetEvent_ != nullptr) packetEvent_->Set();
  }

  auto byteAt = [&](size_t i) -> uint8_t { return i < length ? frame[i] : 0; };
  const bool unconfirmed35 = (frame[0] & radiolink::zyl2::kCommandMask) == radiolink::zyl2::kUnflaggedCommand &&
                             byteAt(1) != kConfirmedUnflaggedReply;
  const bool statusReport = length >= sizeof kStatusReportStart &&
                            std::equal(std::begin(kStatusReportStart), std::end(kStatusReportStart), frame);

  if (unconfirmed35) {
    // Not a reply: nothing waits for it.
  } else if (statusReport) {
    // Bytes missing from a short report read as 0.
    const uint8_t b4 = byteAt(4), b5 = byteAt(5), b6 = byteAt(6), b7 = byteAt(7);
    double value = b5 + b4 / 100.0;
    unsigned word = b6 + 256u * b7;
    int flag = length != 8 ? 1 : 0;
    if (b5 == 0xFF) {
      value = 0;
      word = 0;
      flag = b4;
    }
    std::lock_guard<std::mutex> guard(hookLock_);
    if (statusReportHook_) statusReportHook_(0, word, flag, value);
  } else if (mayAnswer) {
    {
      std::lock_guard<std::mutex> guard(replyLock_);
      if (replies_.size() >= kMaxQueuedReplies) replies_.pop_front();
      ZYL_PACKET_STRUCT& entry = replies_.emplace_back();
      entry.length = static_cast<uint32_t>(length);
      std::memcpy(entry.data, frame, length);
    }
    replyEvent_.Set();
  }

  {
    std::lock_guard<std::mutex> guard(hookLock_);
    if (partnerEvent_ != nullptr) partnerEvent_->Set();
  }
  RecordReceived(frame, length);
}

void zylII_Protocol::RecordReceived(const uint8_t* frame, size_t length) {
  std::lock_guard<std::mutex> monitor(monitorLock_);
  if (monitorWindow_ == nullptr) return;
  std::lock_guard<std::mutex> guard(rxRingLock_);
  const size_t copied = std::min(length, kMonitorEntryBytes);
  std::memcpy(rxRing_.data() + rxIndex_ * kMonitorEntryBytes, frame, copied);
  platform::PostMessage(monitorWindow_, WM_ZYLII_MONITOR_RX, static_cast<uintptr_t>(rxIndex_),
                        static_cast<intptr_t>(length));
  rxIndex_ = (rxIndex_ + 1) % kMonitorSlots;
}
