/*
 * Builds the four image-service requests and drives one upload through them on a worker thread.
 * StartImageUpdate checks the image, resets the shared stop state and starts ImageUpdateThread.
 * That thread's Run object steps a state machine: the update request, then numbered blocks each
 * awaited before the next, then verify, then commit with its progress reports. Every wait goes
 * through WaitFor, which listens to the layer's abort event, the awaited confirm events and the
 * private stop_ event, so Stop() or an abort ends the walk at its next wait. Results come from the
 * layer's per-confirm atomic slots, read after the matching event fires, and steps are posted
 * through Notify, which goes quiet once stopping_ is set.
 */
#include "link/MsmImageUpload.h"

#include <algorithm>
#include <system_error>

#include "image/Crc32.h"
#include "link/AppLayer.h"
#include "platform/Messages.h"

namespace radiolink {
namespace {

// Every request opens with these two bytes and then its 16-bit request id (see RciHead), so the
// head is always 4 bytes.
constexpr uint8_t kRciMessage = 0xFF;
constexpr uint8_t kImageService = 0x28;
constexpr uint16_t kImageUpdateReqId = 141;
constexpr uint16_t kImageCommitReqId = 143;
constexpr uint16_t kImageBlockDownloadReqId = 145;
constexpr uint16_t kImageVerifyReqId = 147;
// The commit progress percentage at or above which AwaitCommitProgress stops reading progress and
// waits only for the commit confirm.
constexpr uint8_t kCommitDone = 100;

// Most significant byte first: 0x1234 goes out as 0x12, 0x34. PutU32 builds on this, so 0x01020304
// goes out as 01 02 03 04.
void PutU16(std::vector<uint8_t>& m, uint16_t v) {
  m.push_back(static_cast<uint8_t>(v >> 8));
  m.push_back(static_cast<uint8_t>(v));
}

void PutU32(std::vector<uint8_t>& m, uint32_t v) {
  PutU16(m, static_cast<uint16_t>(v >> 16));
  PutU16(m, static_cast<uint16_t>(v));
}

std::vector<uint8_t> RciHead(uint16_t id) {
  std::vector<uint8_t> m = {kRciMessage, kImageService};
  PutU16(m, id);
  return m;
}

// Verify and commit share this 13-byte layout: 4-byte head, image type, 4-byte CRC, 4-byte length.
std::vector<uint8_t> CheckRequest(uint16_t id, uint8_t imageType, uint32_t imageCrc, uint32_t imageLength) {
  std::vector<uint8_t> m = RciHead(id);
  m.push_back(imageType);
  PutU32(m, imageCrc);
  PutU32(m, imageLength);
  return m;
}

// Truncates toward zero and never returns less than 1, so a tiny factor cannot make a wait of 0.
// For example, 3000 ms at 0.001 gives 3, and 2000 ms at 0.0001 gives 0.2, which truncates to 0 and
// is raised to 1.
int Scale(int ms, double factor) { return std::max(1, static_cast<int>(ms * factor)); }

}  // namespace

MsmUploadTimings MsmUploadTimings::Scaled(double factor) const {
  MsmUploadTimings t;
  t.updateConfirmMs = Scale(updateConfirmMs, factor);
  t.blockConfirmMs = Scale(blockConfirmMs, factor);
  t.verifyConfirmMs = Scale(verifyConfirmMs, factor);
  t.commitWaitMs = Scale(commitWaitMs, factor);
  t.afterCommitMs = Scale(afterCommitMs, factor);
  return t;
}

// 19 bytes: the 4-byte head, the image type, four 16-bit versions in the order given, a 32-bit
// image length, then the 16-bit block length being asked for.
std::vector<uint8_t> MsmImageUpload::ImageUpdateReq(uint8_t imageType, const std::array<uint16_t, 4>& versions,
                                                    uint32_t imageLength, uint16_t blockLength) {
  std::vector<uint8_t> m = RciHead(kImageUpdateReqId);
  m.push_back(imageType);
  for (uint16_t v : versions) PutU16(m, v);
  PutU32(m, imageLength);
  PutU16(m, blockLength);
  return m;
}

// Layout: head (bytes 0..3), CRC (4..7), image type (8), block number (9..10), data length
// (11..12), then the data. The CRC goes in last, because it covers bytes already placed after it.
std::vector<uint8_t> MsmImageUpload::ImageBlockDownloadReq(uint8_t imageType, uint16_t blockNumber,
                                                           std::span<const uint8_t> data) {
  std::vector<uint8_t> m = RciHead(kImageBlockDownloadReqId);
  PutU32(m, 0);  // the block's CRC, once the rest is in place
  m.push_back(imageType);
  PutU16(m, blockNumber);
  PutU16(m, static_cast<uint16_t>(data.size()));
  m.insert(m.end(), data.begin(), data.end());
  // Over block number, length and data; not over the image type.
  constexpr size_t kCheckedFrom = 9;
  // For 200 data bytes the message is 213 bytes long and the CRC runs over the 204 bytes from
  // offset 9.
  const uint32_t crc = image::Crc32Update(m.data() + kCheckedFrom, m.size() - kCheckedFrom, 0xFFFFFFFFu);
  // Writes the CRC into bytes 4..7 most significant byte first, overwriting the zeros reserved
  // above.
  for (int i = 0; i < 4; ++i) m[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  return m;
}

std::vector<uint8_t> MsmImageUpload::ImageVerifyReq(uint8_t imageType, uint32_t imageCrc, uint32_t imageLength) {
  return CheckRequest(kImageVerifyReqId, imageType, imageCrc, imageLength);
}

std::vector<uint8_t> MsmImageUpload::ImageCommitReq(uint8_t imageType, uint32_t imageCrc, uint32_t imageLength) {
  return CheckRequest(kImageCommitReqId, imageType, imageCrc, imageLength);
}

// Uses the same CRC routine and start value as the block CRC, over the whole image; verify and
// commit each compute it afresh.
uint32_t MsmImageUpload::ImageCrc(std::span<const uint8_t> image) {
  return image::Crc32Update(image.data(), image.size(), 0xFFFFFFFFu);
}

MsmImageUpload::MsmImageUpload(TES_AppLayer& layer) : layer_(layer) {}

MsmImageUpload::~MsmImageUpload() { Stop(); }

uint32_t MsmImageUpload::StartImageUpdate(std::span<const uint8_t> image, uint32_t /*value*/) {
  if (image.empty()) return kMsmImageEmpty;
  // Refused before anything is sent: at the longest block the radio may
  // grant, the block numbers would wrap and blocks land in the wrong place.
  if (image.size() > kMaxImageLength) return kMsmImageTooLarge;
  // An earlier upload has ended (the caller waits for its last status); its
  // thread is collected here.
  if (thread_.joinable()) thread_.join();
  // Only the span is kept. The Run reads the caller's bytes through it for the whole upload.
  image_ = image;
  {
    std::lock_guard<std::mutex> lock(textLock_);
    failureText_.clear();
  }
  // Both stop signals are cleared before the thread exists. A stop left over from an earlier
  // Stop() would otherwise end the new upload at its first wait and suppress its notices.
  stopping_ = false;
  stop_.Reset();
  // Set before the thread starts, so Running() is already true when this returns 21, even if the
  // thread ends at once.
  running_ = true;
  try {
    thread_ = std::thread(&MsmImageUpload::ImageUpdateThread, this);
  } catch (const std::system_error&) {
    running_ = false;
    return kMsmThreadFailed;
  }
  return kMsmWritingInProgress;
}

// stopping_ goes first so that no notice is posted after Stop() begins. stop_ then wakes any wait
// in progress. Both stay set until the next StartImageUpdate clears them.
void MsmImageUpload::Stop() {
  stopping_ = true;
  stop_.Set();
  if (thread_.joinable()) thread_.join();
  running_ = false;
}

std::string MsmImageUpload::FailureText() const {
  std::lock_guard<std::mutex> lock(textLock_);
  return failureText_;
}

void MsmImageUpload::Notify(uintptr_t status, intptr_t value) {
  if (stopping_) return;
  platform::PostMessage(layer_.NotifyTarget(), layer_.NotifyMessageId(), status, value);
}

bool MsmImageUpload::Send(const std::vector<uint8_t>& message) {
  return layer_.SendPacket(message.data(), message.size());
}

// Index 0 is the abort event (or stop_ when the layer has none), the confirms follow from index 1
// in the order passed, and stop_ is always last. With one confirm and an abort event, that is the
// list [abort, confirm, stop_].
int MsmImageUpload::WaitFor(std::vector<platform::Event*> confirms, int timeoutMs) {
  platform::Event* abort = layer_.AbortEventHandle();
  std::vector<platform::Event*> events;
  // Without an abort event only Stop() ends a wait early.
  events.push_back(abort != nullptr ? abort : &stop_);
  events.insert(events.end(), confirms.begin(), confirms.end());
  events.push_back(&stop_);
  const int which = platform::Event::WaitAny(events, timeoutMs);
  // Any negative result from WaitAny is reported as a time-out.
  if (which < 0) return -1;
  // Stop is checked even when another event won the wait, so a stop always takes precedence over a
  // confirm that arrived at the same moment.
  if (static_cast<size_t>(which) == events.size() - 1 || stop_.IsSet()) return -2;
  return which;
}

// One upload's walk through its states, on the upload's thread.
class MsmImageUpload::Run {
 public:
  explicit Run(MsmImageUpload& upload);
  void Walk();

 private:
  // Where the upload stands. Each request is sent in one state and its
  // confirm awaited in the next, so that a resend starts over at the sending
  // state.
  enum class UploadState {
    SendUpdateRequest,
    AwaitUpdateConfirm,
    SendBlock,
    AwaitBlockConfirm,
    SendVerifyRequest,
    AwaitVerifyConfirm,
    SendCommitRequest,
    AwaitCommitProgress,
    AwaitCommitConfirm,
    AfterCommit,
  };

  void Step();
  void SendUpdateRequest();
  void AwaitUpdateConfirm();
  void SendBlock();
  void AwaitBlockConfirm();
  void SendVerifyRequest();
  void AwaitVerifyConfirm();
  void SendCommitRequest();
  void AwaitCommitProgress();
  void AwaitCommitConfirm();
  void AfterCommit();
  void CommitConfirmed();
  // Acts on a wait that brought no confirm; true when a confirm came.
  bool Confirmed(int which);
  void End(uint32_t code);
  void KeepFailureText(const std::string& text);
  void Notify(uintptr_t status, intptr_t value) { upload_.Notify(status, value); }

  MsmImageUpload& upload_;
  TES_AppLayer& layer_;
  std::array<std::atomic<uint32_t>, kConfirmKindCount>& results_;
  platform::Event& updateCnf_;
  platform::Event& blockCnf_;
  platform::Event& verifyCnf_;
  platform::Event& progressInd_;
  platform::Event& commitCnf_;
  const uint32_t imageLength_;
  const std::array<uint16_t, 4> versions_;

  // Each upload gets a fresh Run, so all of these start from their initial values.
  UploadState state_ = UploadState::SendUpdateRequest;
  // Counts repeated update requests over the whole upload; it is never reset, so at most
  // kUpdateRepeats + 1 requests go out.
  int requestRepeats_ = 0;
  // Resends of the current block only; it returns to 0 when a block is acknowledged and when the
  // update is granted.
  int blockResends_ = 0;
  // Byte offset in the image of the block being sent; it advances by blockLength_ only after that
  // block's acknowledge.
  uint32_t offset_ = 0;
  // Starts as the configured length, becomes the radio's grant, and shrinks once more for a short
  // last block.
  uint16_t blockLength_ = kConfiguredBlockLength;
  uint16_t blockNumber_ = 1;
  uint16_t percent_ = 0;
  // The code reported in the closing notice: an End() code, a radio result code, or the commit
  // result.
  uint32_t result_ = kMsmUploadOk;
  bool ended_ = false;
  // The upload went all the way: its last notice is the commit's result.
  bool finished_ = false;
};

// The confirm events and result slots belong to the layer and are bound once, so every state reads
// the same slot its dispatcher fills.
MsmImageUpload::Run::Run(MsmImageUpload& upload)
    : upload_(upload),
      layer_(upload.layer_),
      results_(layer_.ConfirmResult),
      updateCnf_(layer_.ConfirmEvent[kConfirmUpdateRequest]),
      blockCnf_(layer_.ConfirmEvent[kConfirmBlockAck]),
      verifyCnf_(layer_.ConfirmEvent[kConfirmVerify]),
      progressInd_(layer_.ConfirmEvent[kConfirm149]),
      commitCnf_(layer_.ConfirmEvent[kConfirmCommit]),
      imageLength_(static_cast<uint32_t>(upload.image_.size())),
      versions_{layer_.NewestProtocolVersion, layer_.OldestProtocolVersion, layer_.NewestSchemaVersion,
                layer_.OldestSchemaVersion} {}

// Loops until some state calls End() or AfterCommit finishes. An upload that did not reach the
// commit posts its closing status 20 here. A finished one has already posted 20 from
// CommitConfirmed and does not post it again.
void MsmImageUpload::Run::Walk() {
  layer_.SetImageTransfer(imageLength_, kConfiguredBlockLength, blockNumber_);
  while (!ended_) Step();
  if (!finished_) Notify(kMsmStatusEnded, result_);
}

void MsmImageUpload::Run::Step() {
  switch (state_) {
    case UploadState::SendUpdateRequest:
      return SendUpdateRequest();
    case UploadState::AwaitUpdateConfirm:
      return AwaitUpdateConfirm();
    case UploadState::SendBlock:
      return SendBlock();
    case UploadState::AwaitBlockConfirm:
      return AwaitBlockConfirm();
    case UploadState::SendVerifyRequest:
      return SendVerifyRequest();
    case UploadState::AwaitVerifyConfirm:
      return AwaitVerifyConfirm();
    case UploadState::SendCommitRequest:
      return SendCommitRequest();
    case UploadState::AwaitCommitProgress:
      return AwaitCommitProgress();
    case UploadState::AwaitCommitConfirm:
      return AwaitCommitConfirm();
    case UploadState::AfterCommit:
      return AfterCommit();
  }
  // Reached only for a state value the switch does not name, which ends the upload with a code
  // instead of looping forever.
  End(kMsmBadWaitResult);
}

void MsmImageUpload::Run::End(uint32_t code) {
  result_ = code;
  ended_ = true;
}

void MsmImageUpload::Run::KeepFailureText(const std::string& text) {
  std::lock_guard<std::mutex> lock(upload_.textLock_);
  upload_.failureText_ = text;
}

// Translates WaitFor's result. -2 (stopping) and 0 (abort) both end with a user abort. A time-out
// while a block is awaited sends that same block again, up to kBlockResends times. Any other
// time-out ends the upload. Only a positive index, meaning a confirm event, returns true.
bool MsmImageUpload::Run::Confirmed(int which) {
  if (which == -2) {
    End(kMsmUserAbort);
    return false;
  }
  if (which == 0) {
    // The thread that stops on the abort event resets it.
    if (platform::Event* abort = layer_.AbortEventHandle()) abort->Reset();
    End(kMsmUserAbort);
    return false;
  }
  if (which == -1) {
    if (state_ == UploadState::AwaitBlockConfirm && blockResends_ < kBlockResends) {
      ++blockResends_;
      state_ = UploadState::SendBlock;
      Notify(kMsmStatusBlock, blockNumber_);
    } else {
      End(kMsmReplyTimeout);
    }
    return false;
  }
  return true;
}

// Resets the block length and offset on every attempt, so a repeated request asks for the
// configured length again, not the last grant.
void MsmImageUpload::Run::SendUpdateRequest() {
  updateCnf_.Reset();
  blockLength_ = kConfiguredBlockLength;
  offset_ = 0;
  if (!upload_.Send(ImageUpdateReq(kFirmwareImageType, versions_, imageLength_, blockLength_))) {
    return End(kMsmUpdateNotSent);
  }
  Notify(kMsmStatusRequestSent, kMsmInProgress);
  state_ = UploadState::AwaitUpdateConfirm;
}

// The setup notice before the wait still carries the count from the last grant, which is 0 before
// any grant.
void MsmImageUpload::Run::AwaitUpdateConfirm() {
  Notify(kMsmStatusSetup, upload_.blockCount_);
  if (!Confirmed(upload_.WaitFor({&updateCnf_}, upload_.timings_.updateConfirmMs))) return;
  updateCnf_.Reset();
  uint32_t r = results_[kConfirmUpdateRequest].load();
  uint64_t count = 0;
  if (r == kAppOk) {
    const uint16_t granted = layer_.ImageServiceSnapshot().blockLength;
    // The parser refuses a grant of 0; a grant that would need more blocks
    // than 16 bits count is refused here, like any refusal.
    count = granted == 0 ? 0 : (uint64_t{imageLength_} + granted - 1) / granted;
    // A grant smaller than the configured 200 can push an image that passed StartImageUpdate's
    // check past 65535 blocks. At a grant of 100, the largest such image needs 131070 blocks and
    // is refused here.
    if (granted == 0 || count > kMaxBlocks) {
      r = kAppUpdateBlockTooLong;
    } else {
      blockLength_ = granted;
    }
  }
  if (r == kAppOk) {
    upload_.blockCount_ = static_cast<uint16_t>(count);
    blockResends_ = 0;
    state_ = UploadState::SendBlock;
    Notify(kMsmStatusSetup, upload_.blockCount_);
  } else if (requestRepeats_ < kUpdateRepeats) {
    ++requestRepeats_;
    state_ = UploadState::SendUpdateRequest;
    Notify(kMsmStatusSetup, upload_.blockCount_);
  } else {
    End(kMsmUpdateRefused);
  }
}

// Only the last block is shortened. For 1000 bytes at 300 per block, the lengths are 300, 300,
// 300, then 1000 - 900 = 100.
void MsmImageUpload::Run::SendBlock() {
  blockCnf_.Reset();
  if (imageLength_ - offset_ < blockLength_) blockLength_ = static_cast<uint16_t>(imageLength_ - offset_);
  // The layer is told of each block's number before it is sent, presumably so its dispatcher can
  // match the acknowledge to the block.
  layer_.SetImageTransfer(imageLength_, kConfiguredBlockLength, blockNumber_);
  if (!upload_.Send(
          ImageBlockDownloadReq(kFirmwareImageType, blockNumber_, upload_.image_.subspan(offset_, blockLength_)))) {
    return End(kMsmBlockNotSent);
  }
  Notify(kMsmStatusBlock, blockNumber_);
  state_ = UploadState::AwaitBlockConfirm;
}

void MsmImageUpload::Run::AwaitBlockConfirm() {
  Notify(kMsmStatusBlock, blockNumber_);
  if (!Confirmed(upload_.WaitFor({&blockCnf_}, upload_.timings_.blockConfirmMs))) return;
  blockCnf_.Reset();
  // A negative acknowledge ends the upload at once; only a missing acknowledge leads to a resend.
  if (results_[kConfirmBlockAck].load() != kAppOk) return End(kMsmBlockFailed);
  blockResends_ = 0;
  ++blockNumber_;
  offset_ += blockLength_;
  // Ends the blocks when the offset reaches the image length exactly, which the shortened last
  // block guarantees.
  if (offset_ < imageLength_) {
    state_ = UploadState::SendBlock;
    Notify(kMsmStatusBlock, blockNumber_);
  } else {
    state_ = UploadState::SendVerifyRequest;
    Notify(kMsmStatusVerify, kMsmUpdateVerify);
  }
}

void MsmImageUpload::Run::SendVerifyRequest() {
  verifyCnf_.Reset();
  // The verify carries the CRC and length of the whole image, not of any single block.
  if (!upload_.Send(ImageVerifyReq(kFirmwareImageType, ImageCrc(upload_.image_), imageLength_))) {
    return End(kMsmVerifyNotSent);
  }
  Notify(kMsmStatusVerify, 0);
  state_ = UploadState::AwaitVerifyConfirm;
}

void MsmImageUpload::Run::AwaitVerifyConfirm() {
  Notify(kMsmStatusVerify, kMsmInProgress);
  if (!Confirmed(upload_.WaitFor({&verifyCnf_}, upload_.timings_.verifyConfirmMs))) return;
  verifyCnf_.Reset();
  const uint32_t r = results_[kConfirmVerify].load();
  // On a failed verify, the radio's own result code becomes the upload's result, and its text is
  // kept for FailureText().
  if (r != kAppOk) {
    KeepFailureText(layer_.ImageServiceSnapshot().verifyText);
    return End(r);
  }
  state_ = UploadState::SendCommitRequest;
  Notify(kMsmStatusCommitting, 1);
}

// Both commit events are cleared before the request goes out, so a stale progress report or
// confirm cannot be taken for this commit's.
void MsmImageUpload::Run::SendCommitRequest() {
  progressInd_.Reset();
  commitCnf_.Reset();
  percent_ = 0;
  if (!upload_.Send(ImageCommitReq(kFirmwareImageType, ImageCrc(upload_.image_), imageLength_))) {
    return End(kMsmCommitNotSent);
  }
  Notify(kMsmStatusCommitting, 0);
  state_ = UploadState::AwaitCommitProgress;
}

void MsmImageUpload::Run::AwaitCommitProgress() {
  Notify(kMsmStatusCommitProgress, percent_);
  // Index 1 is a progress report and index 2 the commit confirm. Each report restarts the
  // commitWaitMs time-out, so a slow commit that keeps reporting never times out.
  const int which = upload_.WaitFor({&progressInd_, &commitCnf_}, upload_.timings_.commitWaitMs);
  if (!Confirmed(which)) return;
  // The confirm can come before progress reaches 100; it is then handled without waiting for
  // further reports.
  if (which != 1) return CommitConfirmed();
  progressInd_.Reset();
  percent_ = layer_.ImageServiceSnapshot().commitProgress;
  // Once the progress is complete only the confirm is awaited.
  if (percent_ >= kCommitDone) state_ = UploadState::AwaitCommitConfirm;
  Notify(kMsmStatusCommitProgress, percent_);
}

void MsmImageUpload::Run::AwaitCommitConfirm() {
  Notify(kMsmStatusCommitWait, 0);
  if (Confirmed(upload_.WaitFor({&commitCnf_}, upload_.timings_.commitWaitMs))) CommitConfirmed();
}

// Posts status 20 with the commit's result, success or not, before the pause in AfterCommit, so
// status 21 can only follow it.
void MsmImageUpload::Run::CommitConfirmed() {
  commitCnf_.Reset();
  result_ = results_[kConfirmCommit].load();
  if (result_ != kAppOk) KeepFailureText(layer_.ImageServiceSnapshot().commitText);
  Notify(kMsmStatusEnded, result_);
  state_ = UploadState::AfterCommit;
}

void MsmImageUpload::Run::AfterCommit() {
  // A stop during the pause ends the upload without its last notice.
  if (!upload_.stop_.Wait(upload_.timings_.afterCommitMs)) Notify(kMsmStatusFinished, result_);
  // Set even when a stop cut the pause short, so Walk does not post a second status 20.
  finished_ = true;
  ended_ = true;
}

// Clears running_ only after the walk has posted its last notice. A caller seeing Running() false
// can therefore start the next upload, whose StartImageUpdate joins this thread.
void MsmImageUpload::ImageUpdateThread() {
  Run(*this).Walk();
  running_ = false;
}

}  // namespace radiolink
