/*
 * Implements the radio side of two wire formats and a link emulator that answers a program over a
 * pseudo-terminal. Received bytes take two paths in OnReceive: WatchForAcknowledge scans them raw
 * for the ZYL-I acknowledgement, and ZylIIDecoder collects them into framed ZYL-II requests. Each
 * request is checked for its flag bits, recorded, matched to a fault switch, and passed to
 * HandleRequest. Answer then frames the reply and sends it as that fault dictates. Test threads
 * read and set the shared counters, requests and switches under mutex_ and wait on changed_.
 */
#include "emulators/RadioLinkEmulator.h"

#include <algorithm>
#include <thread>

namespace emulators {

namespace radio_wire {

namespace {
constexpr uint8_t kFlag = 0x7E;
constexpr uint8_t kVer = 0x02;
constexpr uint8_t kTail = 0x7F;
constexpr uint8_t kEsc = 0x7D;
}  // namespace

uint8_t ZylIICheck(const Bytes& payload) {
  uint8_t x = 0;
  for (uint8_t b : payload) x = static_cast<uint8_t>(x ^ b);
  // Equals the bitwise NOT of the XOR of all payload bytes. For example, {0x01, 0x02} XORs to 0x03
  // and gives 0xFC. An empty payload gives 0xFF.
  return static_cast<uint8_t>(0xFF - x);
}

Bytes EncodeZylII(const Bytes& payload) {
  Bytes out = {kFlag, kVer, static_cast<uint8_t>(payload.size())};
  for (uint8_t b : payload) {
    if (b >= kEsc && b <= kTail) {
      out.push_back(kEsc);
      // 7E (flag) and 7F (tail) fall in this range, so neither appears raw in an encoded payload.
      // The length and check bytes are not escaped. Example: {0x7E} encodes as 7E 02 01 7D 5E 81
      // 7F.
      out.push_back(static_cast<uint8_t>(b - 0x20));  // 7D..7F become 5D..5F
    } else {
      out.push_back(b);
    }
  }
  out.push_back(ZylIICheck(payload));
  out.push_back(kTail);
  return out;
}

void ZylIIDecoder::Append(const uint8_t* data, size_t count) { pending_.insert(pending_.end(), data, data + count); }

std::optional<Bytes> ZylIIDecoder::Next() {
  for (;;) {
    // Look for the start pair.
    size_t start = 0;
    // Stops on the last byte if no start pair is found, keeping it because it may be a 7E whose 02
    // has not arrived yet.
    while (start + 1 < pending_.size() && !(pending_[start] == kFlag && pending_[start + 1] == kVer)) {
      ++start;
    }
    if (start > 0) {
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(start));
    }
    if (pending_.size() < 3) return std::nullopt;

    const size_t length = pending_[2];
    Bytes payload;
    size_t pos = 3;
    // A zero length is treated as a broken frame, so every payload handed out has at least one
    // byte.
    bool broken = length == 0;
    while (!broken && payload.size() < length && pos < pending_.size()) {
      uint8_t b = pending_[pos++];
      // A raw flag or tail inside the payload means this frame was cut short by another one.
      if (b == kFlag || b == kTail) {
        broken = true;
      } else if (b == kEsc) {
        if (pos >= pending_.size()) {
          --pos;  // the escaped byte has not arrived yet
          break;
        }
        payload.push_back(pending_[pos++] ^ 0x20);
      } else {
        payload.push_back(b);
      }
    }
    // A frame is complete only when the whole payload plus its check and tail bytes are buffered.
    if (!broken && (payload.size() < length || pos + 2 > pending_.size())) {
      return std::nullopt;  // wait for the rest
    }
    // The check byte is read raw because encoding never escapes it.
    if (!broken && pending_[pos] == ZylIICheck(payload) && pending_[pos + 1] == kTail) {
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(pos + 2));
      return payload;
    }
    // Not a good frame: skip its start and look again.
    ++rejected_;
    // Only the first byte is dropped, so a real frame that starts inside the rejected one is still
    // found on the next pass.
    pending_.erase(pending_.begin());
  }
}

Bytes EncodeZylI(const Bytes& payload, uint8_t command, uint8_t type) {
  unsigned sum = 0;
  for (uint8_t b : payload) sum += b;
  Bytes out = payload;
  // Example: for the enquiry payload 01 00 00 00 the sum is 1, giving FE, then the command and
  // type follow.
  out.push_back(static_cast<uint8_t>(~sum & 0xFF));
  out.push_back(command);
  out.push_back(type);
  return out;
}

}  // namespace radio_wire

namespace {
const Bytes kExpectedAcknowledge = {0x03, 0x03, 0x01, 0x00, 0xF8, 0x49, 0xCC};
const Bytes kEnquiryPayload = {0x01, 0x00, 0x00, 0x00};
}  // namespace

RadioLinkEmulator::RadioLinkEmulator(StartMode mode) {
  if (mode == kStartNow) Start();
}

RadioLinkEmulator::~RadioLinkEmulator() { Stop(); }

void RadioLinkEmulator::SetFault(uint8_t command, const FaultSwitch& fault) {
  std::lock_guard<std::mutex> guard(mutex_);
  // kAnyCommand is 0xFF and can never equal a masked command, so the wildcard entry cannot collide
  // with a real command.
  faults_[command == kAnyCommand ? kAnyCommand : (command & kCommandMask)] = fault;
}

void RadioLinkEmulator::ClearFaults() {
  std::lock_guard<std::mutex> guard(mutex_);
  faults_.clear();
}

void RadioLinkEmulator::SetReply(uint8_t command, const Bytes& data) {
  std::lock_guard<std::mutex> guard(mutex_);
  replies_[command & kCommandMask] = data;
}

std::vector<RadioRequest> RadioLinkEmulator::Requests() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return requests_;
}

bool RadioLinkEmulator::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

size_t RadioLinkEmulator::MalformedFrames() const {
  std::lock_guard<std::mutex> guard(mutex_);
  // Combines flag-bit failures counted here with the frame starts the decoder rejected.
  return malformed_ + rejectedFrames_;
}

size_t RadioLinkEmulator::EnquiryAnswers() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return enquiryAnswers_;
}

bool RadioLinkEmulator::WaitForEnquiryAnswers(size_t count, std::chrono::milliseconds timeout,
                                              Clock::duration* took) const {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!changed_.wait_for(lock, timeout, [&] { return enquiryAnswers_ >= count; })) return false;
  if (took != nullptr) *took = lastAnswerDelay_;
  return true;
}

void RadioLinkEmulator::SendFrame(const Bytes& payload) { Send(radio_wire::EncodeZylII(payload)); }

void RadioLinkEmulator::SendZylIFrame(const Bytes& payload, uint8_t command, uint8_t type) {
  Send(radio_wire::EncodeZylI(payload, command, type));
}

void RadioLinkEmulator::SendEnquiry(uint8_t command) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // The time is taken before sending, so lastAnswerDelay_ includes the send time.
    lastEnquiry_ = Clock::now();
  }
  SendZylIFrame(kEnquiryPayload, command, 0xAA);
}

std::optional<RadioReply> RadioLinkEmulator::HandleRequest(uint8_t command, const Bytes& args) {
  std::lock_guard<std::mutex> guard(mutex_);
  const auto canned = replies_.find(command);
  if (canned != replies_.end()) return RadioReply(canned->second);
  return RadioReply(args);
}

FaultSwitch RadioLinkEmulator::TakeFault(uint8_t command) {
  std::lock_guard<std::mutex> guard(mutex_);
  auto found = faults_.find(command);
  // The wildcard entry is used only when the command has no entry of its own; its skip and times
  // counts are then shared by all such commands.
  if (found == faults_.end()) found = faults_.find(kAnyCommand);
  if (found == faults_.end()) return {};
  if (found->second.skip > 0) {
    --found->second.skip;
    return {};
  }
  FaultSwitch fault = found->second;
  // Only a positive times counts down, and the entry is removed when it reaches zero; -1 keeps the
  // switch for every request.
  if (found->second.times > 0 && --found->second.times == 0) faults_.erase(found);
  return fault;
}

void RadioLinkEmulator::WatchForAcknowledge(const uint8_t* data, size_t count) {
  std::lock_guard<std::mutex> guard(mutex_);
  for (size_t i = 0; i < count; ++i) {
    ackWindow_.push_back(data[i]);
    // The window persists across calls, so an acknowledgement split over several reads is still
    // matched. It is cleared on a match, so overlapping bytes are not counted twice.
    if (ackWindow_.size() > kExpectedAcknowledge.size()) ackWindow_.erase(ackWindow_.begin());
    if (ackWindow_ == kExpectedAcknowledge) {
      ++enquiryAnswers_;
      lastAnswerDelay_ = Clock::now() - lastEnquiry_;
      ackWindow_.clear();
      changed_.notify_all();
    }
  }
}

void RadioLinkEmulator::OnReceive(const uint8_t* data, size_t count) {
  WatchForAcknowledge(data, count);
  decoder_.Append(data, count);
  while (std::optional<Bytes> frame = decoder_.Next()) {
    // The frame is never empty, because the decoder rejects zero-length frames.
    const uint8_t first = frame->front();
    const uint8_t command = first & kCommandMask;
    // Requests carry bit 7 on their command, except 0x35, and never bit 6.
    const bool wellFormed = command == kUnflaggedCommand ? first == kUnflaggedCommand
                                                         : (first & kRequestFlag) != 0 && (first & kNackFlag) == 0;
    if (!wellFormed) {
      std::lock_guard<std::mutex> guard(mutex_);
      ++malformed_;
      // The decoder's count is copied on every path so MalformedFrames stays current while frames
      // are still being processed.
      rejectedFrames_ = decoder_.Rejected();
      continue;
    }
    // The fault is taken before the request is recorded: a test that has
    // seen the request may set the next request's fault at once.
    const FaultSwitch fault = TakeFault(command);
    {
      // Spoilt frames ahead of this one are counted before it is answered,
      // so a program that has the answer finds them counted too.
      std::lock_guard<std::mutex> guard(mutex_);
      requests_.push_back({command, *frame, Clock::now()});
      rejectedFrames_ = decoder_.Rejected();
      changed_.notify_all();
    }
    // The rate is taken before HandleRequest, which may move the device to another rate.
    const uint32_t heardRate = DeviceBaudRate();
    const Bytes args(frame->begin() + 1, frame->end());
    // A request the radio refuses changes nothing on it (a refused rate
    // change leaves the radio at its rate).
    const std::optional<RadioReply> reply =
        fault.fault == ReplyFault::Nack ? std::nullopt : HandleRequest(command, args);
    Bytes payload = {command};
    if (fault.fault == ReplyFault::Nack || (reply && reply->refused)) {
      payload[0] |= kNackFlag;
    } else if (reply) {
      payload.insert(payload.end(), reply->data.begin(), reply->data.end());
    } else if (fault.fault != ReplyFault::HangUp) {
      // The handler returned no reply and no hang-up is due, so nothing is sent and the fault
      // switch is spent without effect.
      continue;
    }
    Answer(payload, fault, heardRate);
  }
  std::lock_guard<std::mutex> guard(mutex_);
  // The last call to Next may have rejected frames without returning one, so the count is
  // synchronised again here.
  rejectedFrames_ = decoder_.Rejected();
}

void RadioLinkEmulator::Answer(const Bytes& replyPayload, const FaultSwitch& fault, uint32_t rate) {
  // The general reply delay applies to every fault, including Silent and HangUp. It sleeps on the
  // receive thread, which holds up later frames.
  if (ReplyDelay().count() > 0) std::this_thread::sleep_for(ReplyDelay());
  switch (fault.fault) {
    case ReplyFault::None:
    case ReplyFault::Nack:  // the payload is already the refusal
      Send(radio_wire::EncodeZylII(replyPayload), rate);
      return;
    case ReplyFault::Silent:
      return;
    case ReplyFault::Late:
      std::this_thread::sleep_for(fault.delay);
      Send(radio_wire::EncodeZylII(replyPayload), rate);
      return;
    case ReplyFault::Twice: {
      const Bytes frame = radio_wire::EncodeZylII(replyPayload);
      Send(frame, rate);
      Send(frame, rate);
      return;
    }
    case ReplyFault::BadChecksum: {
      Bytes frame = radio_wire::EncodeZylII(replyPayload);
      // The second-to-last byte is always the unescaped check byte, just before the tail.
      frame[frame.size() - 2] ^= 0x01;
      Send(frame, rate);
      return;
    }
    case ReplyFault::Split: {
      const Bytes frame = radio_wire::EncodeZylII(replyPayload);
      // Example: the reply {09 01} frames as 7E 02 02 09 01 F7 7F, so the split sends 7E 02 02,
      // then 09 01 F7 7F.
      const auto half = frame.begin() + static_cast<long>(frame.size() / 2);
      Send(Bytes(frame.begin(), half), rate);
      std::this_thread::sleep_for(fault.delay);
      Send(Bytes(half, frame.end()), rate);
      return;
    }
    case ReplyFault::HangUp:
      HangUp();
      return;
  }
}

}  // namespace emulators
