#pragma once
// The emulated radio's link layer on a pseudo-terminal: it unframes the
// program's ZYL-II requests, hands each to HandleRequest and frames the
// answer; it sends ZYL-I enquiries and checks the program's acknowledgement.
// Per command it can be told to misbehave (stay silent, answer late or twice,
// refuse, spoil the check byte, split the frame, hang up).
//
// The radio's command set derives from this class and overrides
// HandleRequest. The framing here is written on its own, apart from the
// program's, so that one shared mistake cannot hide on both sides.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "emulators/PtyDevice.h"

namespace emulators {

using Bytes = std::vector<uint8_t>;

// ZYL-II as the radio sees it.
namespace radio_wire {

// 7E 02 LEN payload CHK 7F, with 7D escapes in the payload only.
Bytes EncodeZylII(const Bytes& payload);
uint8_t ZylIICheck(const Bytes& payload);

// Collects received bytes and hands out the payloads of good frames.
class ZylIIDecoder {
 public:
  void Append(const uint8_t* data, size_t count);
  // The next complete frame's payload, in arrival order. Bytes before a
  // frame start are skipped; a frame start that leads to no good frame is
  // counted as rejected.
  std::optional<Bytes> Next();
  size_t Rejected() const { return rejected_; }

 private:
  Bytes pending_;
  size_t rejected_ = 0;
};

// payload, NOT of the 8-bit sum, command, type.
Bytes EncodeZylI(const Bytes& payload, uint8_t command, uint8_t type);

}  // namespace radio_wire

enum class ReplyFault {
  None,
  Silent,       // no reply at all
  Late,         // the reply after `delay`
  Twice,        // the reply, then the same reply again
  Nack,         // a negative acknowledgement (bit 6 set) in place of the reply; the request is not carried out
  BadChecksum,  // the reply with a wrong check byte
  Split,        // the reply's frame in two halves with `delay` between them
  HangUp,       // the line is dropped instead of a reply
};

struct FaultSwitch {
  ReplyFault fault = ReplyFault::None;
  std::chrono::milliseconds delay{0};
  int times = -1;  // requests it applies to; -1 = every one
  int skip = 0;    // requests answered as usual before it applies
};

// What the command set answers to one request.
struct RadioReply {
  RadioReply() = default;
  RadioReply(Bytes bytes) : data(std::move(bytes)) {}  // NOLINT: a plain reply
  static RadioReply Refused() {
    RadioReply r;
    r.refused = true;
    return r;
  }
  Bytes data;            // the reply's bytes after the command byte
  bool refused = false;  // answered with a negative acknowledgement
};

struct RadioRequest {
  uint8_t command = 0;  // low 6 bits of the command byte
  Bytes payload;        // as received, command byte first
  Clock::time_point when;
};

class RadioLinkEmulator : public PtyDevice {
 public:
  static constexpr uint8_t kAnyCommand = 0xFF;
  static constexpr uint8_t kRequestFlag = 0x80;
  static constexpr uint8_t kNackFlag = 0x40;
  static constexpr uint8_t kCommandMask = 0x3F;
  static constexpr uint8_t kUnflaggedCommand = 0x35;

  // Starts receiving at once. A command set derived from this class passes
  // kStartLater, calls Start() at the end of its own constructor and Stop()
  // at the start of its destructor, so the receive thread never calls into
  // an object that is not built yet or already gone.
  enum StartMode { kStartNow, kStartLater };
  explicit RadioLinkEmulator(StartMode mode = kStartNow);
  ~RadioLinkEmulator() override;

  // Fault for requests with this command (low 6 bits), or for every command
  // (kAnyCommand) where none is set for the command itself.
  void SetFault(uint8_t command, const FaultSwitch& fault);
  void ClearFaults();

  // Frames the program sent, decoded.
  std::vector<RadioRequest> Requests() const;
  // Waits until at least `count` requests were decoded.
  bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;
  // Frames with a wrong check byte, and request frames without bit 7 set on
  // their command (except 0x35).
  size_t MalformedFrames() const;

  // A frame the radio sends of its own accord (application packet, status).
  void SendFrame(const Bytes& payload);

  // ZYL-I: sends an enquiry (AA 09 or AA 49) and expects the program's
  // acknowledgement 03 03 01 00 F8 49 CC.
  void SendEnquiry(uint8_t command = 0x09);
  void SendZylIFrame(const Bytes& payload, uint8_t command, uint8_t type);
  size_t EnquiryAnswers() const;
  // Waits for the count of answers to reach `count`; on success `took` is
  // the time from the last enquiry to the answer.
  bool WaitForEnquiryAnswers(size_t count, std::chrono::milliseconds timeout, Clock::duration* took = nullptr) const;

 protected:
  // The command set, called on the receive thread for each request.
  // `command` is the low 6 bits of the command byte, `args` the request's
  // bytes after it. Returns the reply, or nullopt for none. The fault
  // switches are applied to what it returns. The base answers a command
  // given with SetReply, and otherwise echoes the arguments. A command that
  // moves the device to another rate may do so here: the reply still goes
  // out at the rate the request came at.
  virtual std::optional<RadioReply> HandleRequest(uint8_t command, const Bytes& args);
  void OnReceive(const uint8_t* data, size_t count) override;

 public:
  void SetReply(uint8_t command, const Bytes& data);

 private:
  FaultSwitch TakeFault(uint8_t command);
  // Sends the reply paced at `rate`, the rate the request was heard at.
  void Answer(const Bytes& replyPayload, const FaultSwitch& fault, uint32_t rate);
  void WatchForAcknowledge(const uint8_t* data, size_t count);

  radio_wire::ZylIIDecoder decoder_;  // receive thread only

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<uint8_t, FaultSwitch> faults_;
  std::map<uint8_t, Bytes> replies_;
  std::vector<RadioRequest> requests_;
  size_t malformed_ = 0;
  size_t rejectedFrames_ = 0;
  Bytes ackWindow_;
  size_t enquiryAnswers_ = 0;
  Clock::time_point lastEnquiry_;
  Clock::duration lastAnswerDelay_{};
};

}  // namespace emulators
