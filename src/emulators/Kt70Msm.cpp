/*
 * Plays the MSM's side of an image upload. Take logs every message, answers link requests, and
 * routes image-service messages (0xFF 0x28 and a big-endian id) to one handler each. An update
 * request clears the image and restarts block numbering at 1, blocks append in order, verify
 * checks CRC and lengths, and a good commit marks a pending version that Restarted installs.
 * Handlers drop messages of the wrong size and append replies to the caller's output.
 */
#include "emulators/Kt70Msm.h"

#include <algorithm>

#include "image/Crc32.h"

namespace emulators {
namespace {

constexpr uint8_t kRci = 0xFF, kImageService = 0x28;
constexpr uint16_t kUpdateReq = 141, kUpdateCnf = 142, kCommitReq = 143, kCommitCnf = 144, kBlockReq = 145,
                   kBlockCnf = 146, kVerifyReq = 147, kVerifyCnf = 148, kCommitProgress = 149;
constexpr uint8_t kOk = 0, kRefused = 1, kInvalid = 2;

// Big-endian with no bounds check; callers check the size first.
uint16_t U16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] << 8 | b[at + 1]); }
uint32_t U32(const Bytes& b, size_t at) { return static_cast<uint32_t>(U16(b, at)) << 16 | U16(b, at + 2); }
void PutU16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
void PutU32(Bytes& b, uint32_t v) {
  PutU16(b, static_cast<uint16_t>(v >> 16));
  PutU16(b, static_cast<uint16_t>(v));
}
Bytes Rci(uint16_t id) {
  Bytes m = {kRci, kImageService};
  PutU16(m, id);
  return m;
}

}  // namespace

Kt70MsmOutput Kt70Msm::Take(const Bytes& message) {
  Kt70MsmOutput out;
  messages_.push_back(message);
  if (message.empty()) return out;
  if (message[0] == EmulatedMsm::kLinkRequest) {
    ++linkRequests_;
    // With linkAnswers 2, the first two requests are answered and later ones get nothing.
    if (config_.linkAnswers < 0 || linkRequests_ <= config_.linkAnswers) {
      out.replies.push_back({EmulatedMsm::LinkConfirmMessage(config_.link), {}});
    }
    return out;
  }
  if (message.size() < 4 || message[0] != kRci || message[1] != kImageService) return out;
  switch (U16(message, 2)) {
    case kUpdateReq:
      UpdateRequest(message, out);
      break;
    case kBlockReq:
      Block(message, out);
      break;
    case kVerifyReq:
      Verify(message, out);
      break;
    case kCommitReq:
      Commit(message, out);
      break;
    default:
      break;
  }
  return out;
}

void Kt70Msm::Restarted() {
  // Only a commit that succeeded since the last restart changes the reported version; the flag
  // clears either way.
  if (pendingVersion_ && config_.updateTakesEffect) std::copy_n(config_.newVersion, 3, config_.link.softwareVersion);
  pendingVersion_ = false;
}

void Kt70Msm::UpdateRequest(const Bytes& m, Kt70MsmOutput& out) {
  if (m.size() != 19) return;
  ++updateRequests_;
  Bytes reply = Rci(kUpdateCnf);
  // With refusals 2, requests 1 and 2 get status 1 and length 0, and the third is granted.
  if (updateRequests_ <= config_.refusals) {
    reply.push_back(kRefused);
    PutU16(reply, 0);
    out.replies.push_back({reply, {}});
    return;
  }
  expectedLength_ = U32(m, 13);
  const uint16_t asked = U16(m, 17);
  // A configured grant overrides the asked length, even with 0 or a larger value.
  blockLength_ = config_.grant.value_or(asked);
  image_.clear();
  nextBlock_ = 1;
  committed_ = false;
  reply.push_back(kOk);
  PutU16(reply, blockLength_);
  out.replies.push_back({reply, {}});
}

void Kt70Msm::Block(const Bytes& m, Kt70MsmOutput& out) {
  if (m.size() < 13) return;
  const uint16_t number = U16(m, 9);
  const uint16_t length = U16(m, 11);
  // These faults come before any check, so that block is never confirmed.
  if (number == config_.hangUpAtBlock) {
    out.hangUp = true;
    return;
  }
  if (number == config_.silentBlock) return;
  uint8_t status = kOk;
  // The payload follows a 13-byte header, so a 256-byte block needs a 269-byte message. The CRC at
  // bytes 4..7 covers everything from byte 9 on.
  const bool whole = m.size() == 13u + length;
  if (!whole || image::Crc32Update(m.data() + 9, m.size() - 9, 0xFFFFFFFFu) != U32(m, 4)) {
    status = kInvalid;
  } else if (number != nextBlock_ || length > blockLength_) {
    status = kRefused;
  } else {
    image_.insert(image_.end(), m.begin() + 13, m.end());
    ++nextBlock_;
  }
  Bytes reply = Rci(kBlockCnf);
  PutU16(reply, number == config_.wrongNumberAtBlock ? static_cast<uint16_t>(number - 1) : number);
  reply.push_back(status);
  out.replies.push_back({reply, {}});
}

void Kt70Msm::Verify(const Bytes& m, Kt70MsmOutput& out) {
  if (m.size() != 13) return;
  const uint8_t type = m[4];
  const uint32_t expectedCrc = U32(m, 5);
  const uint32_t expectedLength = U32(m, 9);
  uint32_t crc = image::Crc32Update(image_.data(), image_.size(), 0xFFFFFFFFu);
  if (config_.verifyMismatch) crc ^= 0x5A5A5A5Au;
  const auto length = static_cast<uint32_t>(image_.size());
  Bytes reply = Rci(kVerifyCnf);
  // The length must also match the one the update request declared.
  if (crc == expectedCrc && length == expectedLength && length == expectedLength_) {
    reply.push_back(kOk);
  } else {
    reply.push_back(kRefused);
    reply.push_back(type);
    reply.push_back(type);
    PutU32(reply, expectedLength);
    PutU32(reply, length);
    PutU32(reply, expectedCrc);
    PutU32(reply, crc);
  }
  out.replies.push_back({reply, {}});
}

void Kt70Msm::Commit(const Bytes& m, Kt70MsmOutput& out) {
  if (m.size() != 13) return;
  for (uint8_t percent : config_.commitProgress) {
    // With the default {25, 50, 75, 100}, a stall sends 25 and 50, then neither a confirm nor a
    // change to committed_.
    if (config_.commitStalls && percent > 50) return;
    Bytes progress = Rci(kCommitProgress);
    progress.push_back(percent);
    out.replies.push_back({progress, config_.progressPace});
    if (config_.confirmBeforeDone) break;
  }
  if (config_.commitStalls) return;
  Bytes reply = Rci(kCommitCnf);
  reply.push_back(m[4]);
  PutU32(reply, config_.commitCause);
  PutU16(reply, 7);  // item, sub-item and field of a failure
  PutU16(reply, 1);
  PutU16(reply, 2);
  reply.push_back(config_.commitFailureFlag);
  out.replies.push_back({reply, config_.progressPace});
  // Any nonzero cause or flag leaves the image uncommitted and the version unchanged.
  const bool good = config_.commitCause == 0 && config_.commitFailureFlag == 0;
  committed_ = good;
  pendingVersion_ = good;
}

}  // namespace emulators
