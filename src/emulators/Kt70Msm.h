#pragma once
// The KT70's MSM as the flash tool meets it behind the radio's MSM channel:
// the RCI link set-up (link request, link confirm) and the image service of
// a firmware upload: update request and its grant, numbered blocks with
// their CRC, verify with its mismatch report, commit with paced progress
// and the commit confirm. After a committed image and a restart it reports
// the new software version.
//
// Faults, each switched by its configuration field: refusals of the update
// request, a grant of 0 or longer than asked, silence on a chosen block, a
// confirm naming the wrong block, a hang-up of the line at a chosen block, a
// verify that reports a mismatch, a commit that fails or stalls, and no
// answer to the link request after a number of answers.
//
// Pure logic on messages (the bytes after command 0x12's length field):
// Kt70Application feeds it while the channel is open and frames what it
// answers.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "emulators/EmulatedMsm.h"

namespace emulators {

struct Kt70MsmConfig {
  MsmLinkInfo link{};
  int linkAnswers = -1;  // link requests answered before it falls silent; -1: all
  // The block length granted; nullopt: the length asked for.
  std::optional<uint16_t> grant;
  int refusals = 0;                 // update requests refused (status 1) before one is granted
  uint16_t silentBlock = 0;         // this block number is never answered; 0 none
  uint16_t wrongNumberAtBlock = 0;  // this block's confirm names the block before it
  uint16_t hangUpAtBlock = 0;       // the line hangs up when this block arrives
  bool verifyMismatch = false;      // the verify reports a CRC mismatch whatever arrived
  std::vector<uint8_t> commitProgress = {25, 50, 75, 100};
  std::chrono::milliseconds progressPace{5};
  bool commitStalls = false;       // progress up to the first half, then nothing
  bool confirmBeforeDone = false;  // the commit confirm follows the first progress report
  uint32_t commitCause = 0;
  uint8_t commitFailureFlag = 0;
  bool updateTakesEffect = true;  // false: the old version stays after the restart
  uint8_t newVersion[3] = {4, 3, 0};
};

struct Kt70MsmReply {
  Bytes message;
  std::chrono::milliseconds delay{0};
};

struct Kt70MsmOutput {
  std::vector<Kt70MsmReply> replies;
  bool hangUp = false;
};

class Kt70Msm {
 public:
  void SetConfig(const Kt70MsmConfig& config) { config_ = config; }
  const Kt70MsmConfig& Config() const { return config_; }

  Kt70MsmOutput Take(const Bytes& message);
  // The radio restarted: a committed image now runs.
  void Restarted();

  std::vector<Bytes> Messages() const { return messages_; }  // every message received, in order
  Bytes ReceivedImage() const { return image_; }
  bool Committed() const { return committed_; }
  int UpdateRequests() const { return updateRequests_; }

 private:
  void UpdateRequest(const Bytes& m, Kt70MsmOutput& out);
  void Block(const Bytes& m, Kt70MsmOutput& out);
  void Verify(const Bytes& m, Kt70MsmOutput& out);
  void Commit(const Bytes& m, Kt70MsmOutput& out);

  Kt70MsmConfig config_;
  std::vector<Bytes> messages_;
  Bytes image_;
  uint32_t expectedLength_ = 0;
  uint16_t blockLength_ = 0;
  uint16_t nextBlock_ = 1;
  int updateRequests_ = 0;
  int linkRequests_ = 0;
  bool committed_ = false;
  bool pendingVersion_ = false;
};

}  // namespace emulators
