/*
 * Answers the KT70 radio's ZYL-II commands as a state machine with no I/O of its own. Take feeds
 * bytes to the ZYL-II decoder and turns each frame into encoded replies, each with its own delay,
 * along with requests to change rate, restart or hang up, all gathered in one output. Control-head
 * pass-through frames are handled before the radio commands, and TakeForHead gives the head port a
 * decoder of its own. Application packets reach the MSM model only while the MSM channel is open,
 * and Restarted resets the decoder and the session state.
 */
#include "emulators/Kt70Application.h"

#include "platform/Crc8.h"

namespace emulators {
namespace {

// A command is the low six bits of its first byte, so 0x7B is handled as 0x3B; a refusal echoes
// the command with kNackFlag set.
constexpr uint8_t kCommandMask = 0x3F;
constexpr uint8_t kNackFlag = 0x40;
constexpr uint8_t kHeadSetRate = 0x05;
constexpr uint8_t kHeadReply = 0x06;

// Big-endian: 0x00 0x96 0x00 reads as 38400.
uint32_t Be24(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 16 | static_cast<uint32_t>(b[at + 1]) << 8 | b[at + 2];
}

void Reply(Kt70ApplicationOutput& out, uint8_t command, const Bytes& data,
           std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
  // Sized once, so the reply takes one allocation (GCC 12 also warns of a
  // bogus array bound when the insert has to grow a one-byte vector).
  Bytes payload;
  payload.reserve(1 + data.size());
  payload.push_back(command);
  payload.insert(payload.end(), data.begin(), data.end());
  // Each reply is pushed together with its delay, so the replies and delays lists stay the same
  // length, entry for entry.
  out.replies.push_back(radio_wire::EncodeZylII(payload));
  out.delays.push_back(delay);
}

}  // namespace

// Masked like the commands Handle sees, so silencing 0x3B also silences 0x7B.
void Kt70Application::SetSilentCommand(uint8_t command, bool silent) { silent_[command & kCommandMask] = silent; }

void Kt70Application::Restarted() {
  decoder_ = radio_wire::ZylIIDecoder();
  progMode_ = false;
  msmChannelOpen_ = false;
  msm_.Restarted();
}

void Kt70Application::ToMsm(const Bytes& args, Kt70ApplicationOutput& out) {
  // The radio passes application messages on only while the channel is open.
  if (!msmChannelOpen_ || args.size() < 2) return;
  const size_t length = static_cast<size_t>(args[0] << 8 | args[1]);
  if (args.size() != 2 + length) return;
  const Kt70MsmOutput answer = msm_.Take(Bytes(args.begin() + 2, args.end()));
  for (const Kt70MsmReply& reply : answer.replies) {
    // Each MSM reply goes back with its own 2-byte length, high byte first, and its own delay.
    Bytes data = {static_cast<uint8_t>(reply.message.size() >> 8), static_cast<uint8_t>(reply.message.size())};
    data.insert(data.end(), reply.message.begin(), reply.message.end());
    Reply(out, kCmdAppPacket, data, reply.delay);
  }
  // Combined with OR, so a hang-up from an earlier packet in the same call is kept.
  out.hangUp = out.hangUp || answer.hangUp;
}

Kt70ApplicationOutput Kt70Application::Take(const uint8_t* data, size_t count) {
  Kt70ApplicationOutput out;
  decoder_.Append(data, count);
  // Empty frames are skipped, and pass-through frames never reach Handle.
  while (std::optional<Bytes> frame = decoder_.Next()) {
    if (frame->empty()) continue;
    if (HandleHead(*frame, out)) continue;
    Handle(*frame, out);
    if (out.restart) break;  // what follows reaches the restarted radio
  }
  return out;
}

Kt70ApplicationOutput Kt70Application::TakeForHead(const uint8_t* data, size_t count) {
  Kt70ApplicationOutput out;
  if (head_ == ControlHead::None) return out;
  headDecoder_.Append(data, count);
  while (std::optional<Bytes> frame = headDecoder_.Next()) {
    if (!frame->empty()) HandleHead(*frame, out);
  }
  return out;
}

bool Kt70Application::HandleHead(const Bytes& frame, Kt70ApplicationOutput& out) {
  if (frame[0] != kCmdHeadPassThrough) return false;
  commands_.push_back(kCmdHeadPassThrough);
  // Pass-through frames are logged and taken even with no head, so they never get a NACK.
  if (head_ == ControlHead::None) return true;  // nobody on the back port
  // Only a 6-byte set-rate request whose byte 5 is the CRC-8 of bytes 1 to 4 gets an answer.
  if (frame.size() != 6 || frame[1] != kHeadSetRate) return true;
  if (platform::Crc8(frame.data() + 1, 4) != frame[5]) return true;
  const uint32_t rate = Be24(frame, 2);
  // IgnoresNewRate acknowledges only 9600; StaysRaised acknowledges nothing once its rate has left
  // 9600.
  if (head_ == ControlHead::IgnoresNewRate && rate != 9600) return true;
  if (head_ == ControlHead::StaysRaised && headRate_ != 9600) return true;
  Reply(out, kCmdHeadPassThrough, {kHeadReply, frame[2], frame[3], frame[4]});
  headRate_ = rate;
  out.headRate = rate;
  return true;
}

void Kt70Application::Handle(const Bytes& frame, Kt70ApplicationOutput& out) {
  const uint8_t command = frame[0] & kCommandMask;
  const Bytes args(frame.begin() + 1, frame.end());
  commands_.push_back(command);
  // A silenced command is still logged.
  if (silent_[command]) return;
  switch (command) {
    case 0x00: {  // version
      Bytes r = {identity_.versionMajor, identity_.versionMinor, identity_.versionLetter, identity_.versionPatch};
      r.insert(r.end(), identity_.versionText.begin(), identity_.versionText.end());
      r.push_back(0);
      return Reply(out, command, r);
    }
    case 0x0D:
      return Reply(out, command, Bytes(identity_.mac.begin(), identity_.mac.end()));
    case kCmdMsmChannel: {
      if (args.empty()) return Reply(out, command | kNackFlag, {});
      const uint8_t sub = args[0];
      const uint8_t status = identity_.msmPresent ? kMsmChannelOk : kMsmChannelNotDetected;
      // The op is the low five bits, and the reply echoes the whole sub byte. Open opens the
      // channel only when an MSM is present; close always reports OK.
      switch (sub & 0x1F) {
        case 1:
          msmChannelOpen_ = identity_.msmPresent;
          return Reply(out, command, {sub, status});
        case 8:
          return Reply(out, command, {sub, status});
        case 2:
          msmChannelOpen_ = false;
          return Reply(out, command, {sub, kMsmChannelOk});
        default:
          return Reply(out, command, {sub, kMsmChannelOpCodeError});
      }
    }
    case kCmdAppPacket:
      return ToMsm(args, out);
    case 0x21:  // one EEPROM byte: address high, low, value
      if (args.size() < 3) return Reply(out, command | kNackFlag, {});
      // Bytes after the value are ignored.
      eeprom_[static_cast<uint16_t>(args[0] << 8 | args[1])] = args[2];
      return Reply(out, command, {});
    case 0x39:
      progMode_ = true;
      return Reply(out, command, {});
    case 0x3A: {
      Bytes r(identity_.typeText.begin(), identity_.typeText.end());
      r.push_back(0);
      return Reply(out, command, r);
    }
    case 0x3B:  // link speed: answered at the old rate
      // A rate of 0 is refused; otherwise the new rate goes to the caller and the three rate bytes
      // are echoed.
      if (args.size() < 3 || Be24(args, 0) == 0) return Reply(out, command | kNackFlag, {});
      out.newRate = Be24(args, 0);
      return Reply(out, command, {args[0], args[1], args[2]});
    case kCmdExitProgMode:  // the radio restarts on leaving programming mode
      // Exit is answered before the restart is flagged; a boot mode request below restarts with no
      // reply.
      Reply(out, command, {});
      out.restart = true;
      return;
    case kCmdBootModeRequest:
      out.restart = true;
      return;
    default:
      return Reply(out, command | kNackFlag, {});
  }
}

}  // namespace emulators
