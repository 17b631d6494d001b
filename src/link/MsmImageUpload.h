#pragma once
// The upload of a new firmware image into the radio's MSM, beside the
// application layer and over its packets: an update request, the image in
// numbered blocks (one in flight), a verify request and a commit request,
// each answered by a confirm that the layer's dispatcher parses into its
// result slot and event. One thread per upload walks its states and posts
// every step to the layer's notify window as a status (message 2231 in the
// flash tool). The layer's abort event stops it at its next wait.
//
// The image is borrowed: the caller keeps it alive until the upload has
// ended (status 20, or 20 then 21) or Stop() returned.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/Event.h"

class TES_AppLayer;

namespace radiolink {

// The upload's waits, in one place so tests can shorten them.
struct MsmUploadTimings {
  int updateConfirmMs = 6000;
  int blockConfirmMs = 3000;
  int verifyConfirmMs = 15000;
  int commitWaitMs = 30000;  // each progress report and the commit confirm
  int afterCommitMs = 2000;
  // Every value multiplied by `factor`, at least 1 ms.
  MsmUploadTimings Scaled(double factor) const;
};

// wParam of the status notices; lParam is the value named with each.
enum MsmUploadStatus : uintptr_t {
  kMsmStatusRequestSent = 12,     // 56
  kMsmStatusSetup = 13,           // the block count
  kMsmStatusBlock = 14,           // the block number
  kMsmStatusVerify = 15,          // 60, 0, 56
  kMsmStatusCommitting = 16,      // 1 (verified), 0 (commit sent)
  kMsmStatusCommitProgress = 17,  // percent
  kMsmStatusCommitWait = 18,      // 0
  kMsmStatusEnded = 20,           // the result code
  kMsmStatusFinished = 21,        // the commit result
};

// Result codes of the upload: rows of msm::MsmStatusText.
enum MsmUploadCode : uint32_t {
  kMsmUploadOk = 0,
  kMsmReplyInvalid = 18,
  kMsmWritingInProgress = 21,
  kMsmBlockNotSent = 22,
  kMsmWrongImageType = 29,
  kMsmWaitAbandoned = 43,
  kMsmWaitFailed = 45,
  kMsmThreadFailed = 53,
  kMsmUserAbort = 54,
  kMsmReplyTimeout = 55,
  kMsmInProgress = 56,
  kMsmUpdateVerify = 60,
  kMsmVerifyFailed = 61,
  kMsmVerifyNotSent = 62,
  kMsmUpdateNotSent = 63,
  kMsmUpdateRefused = 64,
  kMsmImageEmpty = 68,
  kMsmBlockFailed = 69,
  kMsmCommitNotSent = 71,
  kMsmImageTooLarge = 72,
  kMsmCommitFailed = 77,
  kMsmBadWaitResult = 86,
};

class MsmImageUpload {
 public:
  static constexpr uint16_t kConfiguredBlockLength = 200;
  static constexpr uint8_t kFirmwareImageType = 0;
  // Block numbers and the block count travel as 16 bits.
  static constexpr uint32_t kMaxBlocks = 0xFFFF;
  static constexpr uint64_t kMaxImageLength = uint64_t{kMaxBlocks} * kConfiguredBlockLength;
  static constexpr int kUpdateRepeats = 3;  // after the first request
  static constexpr int kBlockResends = 5;   // after the first send of a block

  explicit MsmImageUpload(TES_AppLayer& layer);
  // Stops a running upload first.
  ~MsmImageUpload();
  MsmImageUpload(const MsmImageUpload&) = delete;
  MsmImageUpload& operator=(const MsmImageUpload&) = delete;

  void SetTimings(const MsmUploadTimings& timings) { timings_ = timings; }

  // Starts the upload of `image` (its length is the span's) and returns at
  // once: 21 when the thread runs, 68 for an empty image, 72 for one that
  // needs more blocks than a block number can count, 53 when no thread could
  // be made. `value` (the release's image parameter) is taken and not used:
  // nothing the radio is sent carries it. The caller starts the next upload
  // only after the last one ended.
  uint32_t StartImageUpdate(std::span<const uint8_t> image, uint32_t value);
  // Ends a running upload at once, without further notices, and waits for
  // its thread: the window closes.
  void Stop();
  bool Running() const { return running_; }
  // The radio's account of a failed verify or commit ("Verify FAIL: ...",
  // "Commit Fail: ..."), empty otherwise.
  std::string FailureText() const;

  // The requests, as the radio receives them.
  static std::vector<uint8_t> ImageUpdateReq(uint8_t imageType, const std::array<uint16_t, 4>& versions,
                                             uint32_t imageLength, uint16_t blockLength);
  static std::vector<uint8_t> ImageBlockDownloadReq(uint8_t imageType, uint16_t blockNumber,
                                                    std::span<const uint8_t> data);
  static std::vector<uint8_t> ImageVerifyReq(uint8_t imageType, uint32_t imageCrc, uint32_t imageLength);
  static std::vector<uint8_t> ImageCommitReq(uint8_t imageType, uint32_t imageCrc, uint32_t imageLength);
  static uint32_t ImageCrc(std::span<const uint8_t> image);

 private:
  class Run;
  void ImageUpdateThread();
  void Notify(uintptr_t status, intptr_t value);
  // Waits on the abort event and `confirms`: 0 abort, 1.. a confirm, -1 the
  // time-out, -2 the upload is being stopped.
  int WaitFor(std::vector<platform::Event*> confirms, int timeoutMs);
  bool Send(const std::vector<uint8_t>& message);

  TES_AppLayer& layer_;
  MsmUploadTimings timings_;
  std::span<const uint8_t> image_;
  uint16_t blockCount_ = 0;  // of the last granted update, 0 before any

  mutable std::mutex textLock_;
  std::string failureText_;

  std::atomic<bool> running_{false};
  std::atomic<bool> stopping_{false};
  platform::Event stop_{true};
  std::thread thread_;
};

}  // namespace radiolink
