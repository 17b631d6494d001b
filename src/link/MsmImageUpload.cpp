#include "link/MsmImageUpload.h"

#include <algorithm>
#include <system_error>

#include "image/Crc32.h"
#include "link/AppLayer.h"
#include "platform/Messages.h"

namespace radiolink {
namespace {

constexpr uint8_t kRciMessage = 0xFF;
constexpr uint8_t kImageService = 0x28;
constexpr uint16_t kImageUpdateReqId = 141;
constexpr uint16_t kImageCommitReqId = 143;
constexpr uint16_t kImageBlockDownloadReqId = 145;
constexpr uint16_t kImageVerifyReqId = 147;
constexpr uint8_t kCommitDone = 100;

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

std::vector<uint8_t> CheckRequest(uint16_t id, uint8_t imageType, uint32_t imageCrc, uint32_t imageLength) {
  std::vector<uint8_t> m = RciHead(id);
  m.push_back(imageType);
  PutU32(m, imageCrc);
  PutU32(m, imageLength);
  return m;
}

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

std::vector<uint8_t> MsmImageUpload::ImageUpdateReq(uint8_t imageType, const std::array<uint16_t, 4>& versions,
                                                    uint32_t imageLength, uint16_t blockLength) {
  std::vector<uint8_t> m = RciHead(kImageUpdateReqId);
  m.push_back(imageType);
  for (uint16_t v : versions) PutU16(m, v);
  PutU32(m, imageLength);
  PutU16(m, blockLength);
  return m;
}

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
  const uint32_t crc = Crc32Update(m.data() + kCheckedFrom, m.size() - kCheckedFrom, 0xFFFFFFFFu);
  for (int i = 0; i < 4; ++i) m[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  return m;
}

std::vector<uint8_t> MsmImageUpload::ImageVerifyReq(uint8_t imageType, uint32_t imageCrc, uint32_t imageLength) {
  return CheckRequest(kImageVerifyReqId, imageType, imageCrc, imageLength);
}

std::vector<uint8_t> MsmImageUpload::ImageCommitReq(uint8_t imageType, uint32_t imageCrc, uint32_t imageLength) {
  return CheckRequest(kImageCommitReqId, imageType, imageCrc, imageLength);
}

uint32_t MsmImageUpload::ImageCrc(std::span<const uint8_t> image) {
  return Crc32Update(image.data(), image.size(), 0xFFFFFFFFu);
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
  image_ = image;
  {
    std::lock_guard<std::mutex> lock(textLock_);
    failureText_.clear();
  }
  stopping_ = false;
  stop_.Reset();
  running_ = true;
  try {
    thread_ = std::thread(&MsmImageUpload::ImageUpdateThread, this);
  } catch (const std::system_error&) {
    running_ = false;
    return kMsmThreadFailed;
  }
  return kMsmWritingInProgress;
}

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

bool MsmImageUpload::Send(const std::vector<uint8_t>& message) { return layer_.SendPacket(message.data(), message.size()); }

int MsmImageUpload::WaitFor(std::vector<platform::Event*> confirms, int timeoutMs) {
  platform::Event* abort = layer_.AbortEventHandle();
  std::vector<platform::Event*> events;
  // Without an abort event only Stop() ends a wait early.
  events.push_back(abort != nullptr ? abort : &stop_);
  events.insert(events.end(), confirms.begin(), confirms.end());
  events.push_back(&stop_);
  const int which = platform::Event::WaitAny(events, timeoutMs);
  if (which < 0) return -1;
  if (static_cast<size_t>(which) == events.size() - 1 || stop_.IsSet()) return -2;
  return which;
}

void MsmImageUpload::ImageUpdateThread() {
  auto& events = layer_.ConfirmEvent;
  auto& results = layer_.ConfirmResult;
  platform::Event& updateCnf = events[kConfirmUpdateRequest];
  platform::Event& blockCnf = events[kConfirmBlockAck];
  platform::Event& verifyCnf = events[kConfirmVerify];
  platform::Event& progressInd = events[kConfirm149];
  platform::Event& commitCnf = events[kConfirmCommit];

  const auto imageLength = static_cast<uint32_t>(image_.size());
  const uint16_t requestedLength = kConfiguredBlockLength;
  const std::array<uint16_t, 4> versions = {layer_.NewestProtocolVersion, layer_.OldestProtocolVersion,
                                            layer_.NewestSchemaVersion, layer_.OldestSchemaVersion};
  int state = 0;
  int requestRepeats = 0;
  int blockResends = 0;
  uint32_t offset = 0;
  uint16_t blockLength = requestedLength;
  uint16_t blockNumber = 1;
  uint16_t percent = 0;
  uint32_t result = kMsmUploadOk;
  bool ended = false;

  auto end = [&](uint32_t code) {
    result = code;
    ended = true;
  };
  auto keepFailureText = [this](const std::string& text) {
    std::lock_guard<std::mutex> lock(textLock_);
    failureText_ = text;
  };
  // Acts on a wait that brought no confirm; true when a confirm came.
  auto confirmed = [&](int which) {
    if (which == -2) {
      end(kMsmUserAbort);
      return false;
    }
    if (which == 0) {
      // The thread that stops on the abort event resets it.
      if (platform::Event* abort = layer_.AbortEventHandle()) abort->Reset();
      end(kMsmUserAbort);
      return false;
    }
    if (which == -1) {
      if (state == 3 && blockResends < kBlockResends) {
        ++blockResends;
        state = 2;
        Notify(kMsmStatusBlock, blockNumber);
      } else {
        end(kMsmReplyTimeout);
      }
      return false;
    }
    return true;
  };

  layer_.SetImageTransfer(imageLength, requestedLength, blockNumber);
  while (!ended) {
    switch (state) {
      case 0: {
        updateCnf.Reset();
        blockLength = requestedLength;
        offset = 0;
        if (!Send(ImageUpdateReq(kFirmwareImageType, versions, imageLength, blockLength))) {
          end(kMsmUpdateNotSent);
          break;
        }
        Notify(kMsmStatusRequestSent, kMsmInProgress);
        state = 1;
        break;
      }
      case 1: {
        Notify(kMsmStatusSetup, blockCount_);
        const int which = WaitFor({&updateCnf}, timings_.updateConfirmMs);
        if (!confirmed(which)) break;
        updateCnf.Reset();
        uint32_t r = results[kConfirmUpdateRequest].load();
        uint64_t count = 0;
        if (r == kAppOk) {
          const uint16_t granted = layer_.ImageServiceSnapshot().blockLength;
          // The parser refuses a grant of 0; a grant that would need more
          // blocks than 16 bits count is refused here, like any refusal.
          count = granted == 0 ? 0 : (uint64_t{imageLength} + granted - 1) / granted;
          if (granted == 0 || count > kMaxBlocks) {
            r = kAppUpdateBlockTooLong;
          } else {
            blockLength = granted;
          }
        }
        if (r == kAppOk) {
          blockCount_ = static_cast<uint16_t>(count);
          blockResends = 0;
          state = 2;
          Notify(kMsmStatusSetup, blockCount_);
        } else if (requestRepeats < kUpdateRepeats) {
          ++requestRepeats;
          state = 0;
          Notify(kMsmStatusSetup, blockCount_);
        } else {
          end(kMsmUpdateRefused);
        }
        break;
      }
      case 2: {
        blockCnf.Reset();
        if (imageLength - offset < blockLength) blockLength = static_cast<uint16_t>(imageLength - offset);
        layer_.SetImageTransfer(imageLength, requestedLength, blockNumber);
        if (!Send(ImageBlockDownloadReq(kFirmwareImageType, blockNumber, image_.subspan(offset, blockLength)))) {
          end(kMsmBlockNotSent);
          break;
        }
        Notify(kMsmStatusBlock, blockNumber);
        state = 3;
        break;
      }
      case 3: {
        Notify(kMsmStatusBlock, blockNumber);
        const int which = WaitFor({&blockCnf}, timings_.blockConfirmMs);
        if (!confirmed(which)) break;
        blockCnf.Reset();
        if (results[kConfirmBlockAck].load() != kAppOk) {
          end(kMsmBlockFailed);
          break;
        }
        blockResends = 0;
        ++blockNumber;
        offset += blockLength;
        if (offset < imageLength) {
          state = 2;
          Notify(kMsmStatusBlock, blockNumber);
        } else {
          state = 4;
          Notify(kMsmStatusVerify, kMsmUpdateVerify);
        }
        break;
      }
      case 4: {
        verifyCnf.Reset();
        if (!Send(ImageVerifyReq(kFirmwareImageType, ImageCrc(image_), imageLength))) {
          end(kMsmVerifyNotSent);
          break;
        }
        Notify(kMsmStatusVerify, 0);
        state = 5;
        break;
      }
      case 5: {
        Notify(kMsmStatusVerify, kMsmInProgress);
        const int which = WaitFor({&verifyCnf}, timings_.verifyConfirmMs);
        if (!confirmed(which)) break;
        verifyCnf.Reset();
        const uint32_t r = results[kConfirmVerify].load();
        if (r != kAppOk) {
          keepFailureText(layer_.ImageServiceSnapshot().verifyText);
          end(r);
          break;
        }
        state = 6;
        Notify(kMsmStatusCommitting, 1);
        break;
      }
      case 6: {
        progressInd.Reset();
        commitCnf.Reset();
        percent = 0;
        if (!Send(ImageCommitReq(kFirmwareImageType, ImageCrc(image_), imageLength))) {
          end(kMsmCommitNotSent);
          break;
        }
        Notify(kMsmStatusCommitting, 0);
        state = 7;
        break;
      }
      case 7:
      case 8: {
        if (state == 7) {
          Notify(kMsmStatusCommitProgress, percent);
        } else {
          Notify(kMsmStatusCommitWait, 0);
        }
        std::vector<platform::Event*> confirms;
        if (state == 7) confirms.push_back(&progressInd);
        confirms.push_back(&commitCnf);
        const int which = WaitFor(confirms, timings_.commitWaitMs);
        if (!confirmed(which)) break;
        if (state == 7 && which == 1) {
          progressInd.Reset();
          percent = layer_.ImageServiceSnapshot().commitProgress;
          if (percent >= kCommitDone) state = 8;
          Notify(kMsmStatusCommitProgress, percent);
          break;
        }
        commitCnf.Reset();
        result = results[kConfirmCommit].load();
        if (result != kAppOk) keepFailureText(layer_.ImageServiceSnapshot().commitText);
        Notify(kMsmStatusEnded, result);
        state = 9;
        break;
      }
      case 9:
        if (stop_.Wait(timings_.afterCommitMs)) {
          running_ = false;
          return;
        }
        Notify(kMsmStatusFinished, result);
        running_ = false;
        return;
      default:
        end(kMsmBadWaitResult);
        break;
    }
  }
  Notify(kMsmStatusEnded, result);
  running_ = false;
}

}  // namespace radiolink
