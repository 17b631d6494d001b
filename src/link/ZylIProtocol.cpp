/*
 * Watches the received bytes for ZYL-I frames on its own thread and answers enquiries. ReceiveLoop
 * wakes on the stop, listener or history-reset event. On each listener wakeup it reads one chunk
 * under lock_ and records in the receive ring each frame the recognizer completes. It then handles
 * those frames with lock_ released, acknowledging enquiries and setting the partner event. Sent
 * frames reach the sent-frame ring through BuildFrame.
 */
#include "link/ZylIProtocol.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint8_t kEnquiryCommands[] = {0x09, 0x49};
constexpr uint8_t kAcknowledgePayload[] = {0x03, 0x03, 0x01, 0x00};
constexpr uint8_t kAcknowledgeCommand = 0x49;

bool IsEnquiry(const radiolink::zyl1::Frame& frame) {
  return frame.type() == radiolink::zyl1::kTypeAA && std::find(std::begin(kEnquiryCommands), std::end(kEnquiryCommands),
                                                               frame.command()) != std::end(kEnquiryCommands);
}

}  // namespace

zylI_Protocol::zylI_Protocol(SerialPort& port) : port_(port) {
  // The listener is added before the thread starts, so ReceiveLoop never reads the port with the
  // initial index of -1.
  listenerIndex_ = port_.AddListener(&listenerEvent_);
  thread_ = std::thread(&zylI_Protocol::ReceiveLoop, this);
}

zylI_Protocol::~zylI_Protocol() {
  // The thread goes first, so it never reads a listener slot that is no
  // longer ours; then the port stops setting our event before it goes.
  Stop();
  port_.RemoveListener(listenerIndex_);
}

void zylI_Protocol::SetPartnerEvent(platform::Event* event) {
  std::lock_guard<std::mutex> guard(partnerLock_);
  partnerEvent_ = event;
}

void zylI_Protocol::SetMonitorWindow(platform::MessageTarget* window) {
  std::lock_guard<std::mutex> guard(lock_);
  monitorWindow_ = window;
}

void zylI_Protocol::Stop() {
  stopEvent_.Set();
  if (thread_.joinable()) thread_.join();
}

void zylI_Protocol::ReceiveLoop() {
  // WaitAny returns an index into this list, so the order fixes the cases below: 0 stops, 2 is the
  // history reset, and 1 reads the port.
  const std::vector<platform::Event*> events = {&stopEvent_, &listenerEvent_, &historyReset_};
  std::array<radiolink::zyl1::Frame, kMaxFramesPerChunk> frames;
  for (;;) {
    const int which = platform::Event::WaitAny(events);
    if (which <= 0) break;  // stop, or the wait failed
    if (which == 2) {
      std::lock_guard<std::mutex> guard(lock_);
      // Clearing under lock_ keeps the reset from landing while ReadPort is shifting bytes into
      // the recognizer.
      recognizer_.Clear();
      historyReset_.Reset();
      continue;
    }
    const size_t count = ReadPort(frames);
    for (size_t i = 0; i < count; ++i) HandleFrame(frames[i]);
  }
}

size_t zylI_Protocol::ReadPort(std::array<radiolink::zyl1::Frame, kMaxFramesPerChunk>& frames) {
  uint8_t chunk[SerialPort::kChunkBytes];
  std::lock_guard<std::mutex> guard(lock_);
  const int n = port_.ReadListener(chunk, sizeof chunk, listenerIndex_);
  size_t count = 0;
  for (int i = 0; i < n && count < frames.size(); ++i) {
    radiolink::zyl1::Frame& frame = frames[count];
    // ShiftIn fills frames[count] only when this byte completes a frame; until then the same slot
    // is reused for the next byte.
    if (!recognizer_.ShiftIn(chunk[i], frame)) continue;
    Record(rxRing_, rxIndex_, WM_ZYLI_MONITOR_RX, frame.bytes.data(), frame.length);
    ++count;
  }
  return count;
}

void zylI_Protocol::HandleFrame(const radiolink::zyl1::Frame& frame) {
  // The acknowledgement is built with lock_ released because BuildFrame takes lock_ itself to
  // record the sent frame.
  if (IsEnquiry(frame)) SendAcknowledge();
  std::lock_guard<std::mutex> guard(partnerLock_);
  if (partnerEvent_ != nullptr) partnerEvent_->Set();
}

void zylI_Protocol::SendAcknowledge() {
  // The three bytes beyond the payload hold the check, command and type.
  std::array<uint8_t, sizeof kAcknowledgePayload + 3> frame;
  const size_t n =
      BuildFrame(frame, kAcknowledgePayload, sizeof kAcknowledgePayload, kAcknowledgeCommand, radiolink::zyl1::kTypeCC);
  // A closed port cannot carry the answer; the radio asks again.
  port_.Write(frame.data(), n);
}

size_t zylI_Protocol::BuildFrame(std::span<uint8_t> out, const uint8_t* payload, size_t count, uint8_t command,
                                 uint8_t type) {
  const size_t n = radiolink::zyl1::BuildFrame(out, payload, count, command, type);
  if (n == 0) return 0;
  std::lock_guard<std::mutex> guard(lock_);
  Record(txRing_, txIndex_, WM_ZYLI_MONITOR_TX, out.data(), n);
  return n;
}

void zylI_Protocol::Record(std::array<uint8_t, kMonitorSlots * kMonitorEntryBytes>& ring, int& index, unsigned message,
                           const uint8_t* bytes, size_t length) {
  // With no monitor registered nothing is stored and the slot index stays where it was.
  platform::MessageTarget* window = monitorWindow_;  // lock_ is held
  if (window == nullptr) return;
  // A slot keeps at most the first kMonitorEntryBytes bytes, while the posted message carries the
  // frame's full length; for example index 31 fills bytes 3100 to 3199, and the index then wraps
  // to 0.
  std::memcpy(ring.data() + index * kMonitorEntryBytes, bytes, std::min(length, kMonitorEntryBytes));
  platform::PostMessage(window, message, static_cast<uintptr_t>(index), static_cast<intptr_t>(length));
  index = (index + 1) % kMonitorSlots;
}

bool zylI_Protocol::GetRxMonitorEntry(uint8_t* buffer, size_t length, unsigned slot) {
  // The copy is taken under lock_, so it never sees a slot that Record is part way through
  // writing.
  if (slot >= kMonitorSlots || length > kMonitorEntryBytes) return false;
  std::lock_guard<std::mutex> guard(lock_);
  std::memcpy(buffer, rxRing_.data() + slot * kMonitorEntryBytes, length);
  return true;
}

bool zylI_Protocol::GetTxMonitorEntry(uint8_t* buffer, size_t length, unsigned slot) {
  if (slot >= kMonitorSlots || length > kMonitorEntryBytes) return false;
  std::lock_guard<std::mutex> guard(lock_);
  std::memcpy(buffer, txRing_.data() + slot * kMonitorEntryBytes, length);
  return true;
}
