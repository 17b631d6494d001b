// The MSM image upload against the emulated KT70's MSM over a
// pseudo-terminal: the real serial port, ZYL-II protocol, radio object and
// application layer carry every message. Each case checks the statuses the
// upload posts and the exact bytes of every request the MSM received.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RadioTestSupport.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "emulators/DspicBootloaderEmulator.h"
#include "image/Crc32.h"
#include "link/AppLayer.h"
#include "link/MsmImageUpload.h"
#include "link/Radio.h"
#include "link/SerialPort.h"
#include "msm/MsmStatusText.h"
#include "platform/ComPorts.h"
#include "platform/Messages.h"

namespace {

using Bytes = std::vector<uint8_t>;
using radiolink::MsmImageUpload;
using radiolink::MsmUploadTimings;
using namespace std::chrono_literals;

constexpr unsigned kNotice = 2231;
constexpr unsigned kPortNumber = 3;

Bytes Pattern(size_t count) {
  Bytes b(count);
  for (size_t i = 0; i < count; ++i) b[i] = static_cast<uint8_t>(i * 31 + i / 253 + 5);
  return b;
}

// The requests as the image service's message table lays them out, built
// here byte by byte rather than with the upload's own builders.
void Be(Bytes& m, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) m.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
Bytes UpdateRequest(uint32_t imageLength) {
  Bytes m = {0xFF, 0x28, 0x00, 0x8D, 0x00};
  // The link confirm's first four words, as the emulated MSM sends them.
  for (uint16_t v : {0x0102, 0x0100, 0x0105, 0x0100}) Be(m, v, 2);
  Be(m, imageLength, 4);
  Be(m, 200, 2);
  return m;
}
Bytes BlockRequest(uint16_t number, const Bytes& data) {
  Bytes tail;
  Be(tail, number, 2);
  Be(tail, static_cast<uint32_t>(data.size()), 2);
  tail.insert(tail.end(), data.begin(), data.end());
  Bytes m = {0xFF, 0x28, 0x00, 0x91};
  Be(m, image::Crc32Update(tail.data(), tail.size(), 0xFFFFFFFFu), 4);
  m.push_back(0x00);
  m.insert(m.end(), tail.begin(), tail.end());
  return m;
}
Bytes CheckRequest(uint8_t id, const Bytes& image) {
  Bytes m = {0xFF, 0x28, 0x00, id, 0x00};
  Be(m, image::Crc32Update(image.data(), image.size(), 0xFFFFFFFFu), 4);
  Be(m, static_cast<uint32_t>(image.size()), 4);
  return m;
}
constexpr uint8_t kVerifyId = 0x93, kCommitId = 0x8F;

using Notice = std::pair<uintptr_t, intptr_t>;

class MsmUploadRig {
 public:
  explicit MsmUploadRig(const emulators::Kt70MsmConfig& msm) : env_("KT_COMPORT_DIR", dir_.Path()) {
    emulators::DspicBootloaderConfig config;
    config.radioApplication = true;
    config.startInBootloader = false;
    config.identity.msmPresent = true;
    device_ = std::make_unique<emulators::DspicBootloaderEmulator>(config);
    device_->SetMsm(msm);
    EXPECT_TRUE(platform::LinkComPort(kPortNumber, device_->SlavePath()));
    SerialPortTimings fast;
    fast.settleAfterOpen = 1ms;
    port_.SetTimings(fast);
    EXPECT_TRUE(port_.Open(kPortNumber, 9600));
    radio_ = std::make_unique<TRadio>(nullptr, port_);
    // The MSM answers every radio request: only the upload's own waits are
    // ever exhausted.
    testing_support::KeepReplyWaits(*radio_);
    layer_ = std::make_unique<TES_AppLayer>(radio_.get());
    layer_->SetNotifyWindow(&notices_, kNotice);
    layer_->SetAbortEvent(&abort_);
    upload_ = std::make_unique<MsmImageUpload>(*layer_);
    uint8_t status = 0xFF;
    EXPECT_TRUE(radio_->SendMsmChannelCommand(TRadio::kMsmOpenChannel, status));
    EXPECT_EQ(layer_->EstablishRciLink(), kAppOk);
  }
  ~MsmUploadRig() {
    upload_.reset();
    layer_.reset();
    radio_.reset();
  }

  // The notices up to the upload's end: status 20, and 21 after a commit
  // confirm. Empty when the end did not come in time.
  std::vector<Notice> Run(const Bytes& image, const MsmUploadTimings& timings) {
    upload_->SetTimings(timings);
    EXPECT_EQ(upload_->StartImageUpdate(image, 0x1234), 21u);
    return Collect();
  }
  std::vector<Notice> Collect() {
    std::vector<Notice> seen;
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < until) {
      const std::optional<platform::Message> m = notices_.WaitTake(50);
      if (!m) continue;
      EXPECT_EQ(m->id, kNotice);
      seen.emplace_back(m->wParam, m->lParam);
      // A commit confirm ends with 20 then 21; every other end with 20.
      if (m->wParam == 21) return seen;
      if (m->wParam == 20) {
        EXPECT_TRUE(testing_support::WaitUntil([&] { return !upload_->Running(); }));
        while (std::optional<platform::Message> late = notices_.Take()) seen.emplace_back(late->wParam, late->lParam);
        return seen;
      }
    }
    ADD_FAILURE() << "the upload did not end";
    return seen;
  }
  // Starts an upload of `image` (kept alive by the caller) whose confirm
  // the MSM withholds, with a wait long enough that only the test ends it,
  // and waits until the MSM has received `requests` requests.
  void StartWithheld(const Bytes& image, size_t requests) {
    MsmUploadTimings slow;
    slow.blockConfirmMs = 20000;
    upload_->SetTimings(slow);
    ASSERT_EQ(upload_->StartImageUpdate(image, 0), 21u);
    ASSERT_TRUE(testing_support::WaitUntil([&] { return Requests().size() >= requests; }));
  }
  // The image-service messages the MSM received (the link request left out).
  std::vector<Bytes> Requests() const {
    std::vector<Bytes> all = device_->MsmMessages();
    std::vector<Bytes> service;
    for (const Bytes& m : all) {
      if (!m.empty() && m[0] == 0xFF) service.push_back(m);
    }
    return service;
  }

  testing_support::TempDir dir_;
  testing_support::ScopedEnv env_;
  std::unique_ptr<emulators::DspicBootloaderEmulator> device_;
  SerialPort port_;
  std::unique_ptr<TRadio> radio_;
  std::unique_ptr<TES_AppLayer> layer_;
  platform::QueueMessageTarget notices_;
  platform::Event abort_{true};
  std::unique_ptr<MsmImageUpload> upload_;
};

// A run meant to succeed keeps the real reply waits.
MsmUploadTimings Real() {
  MsmUploadTimings t;
  t.afterCommitMs = 20;
  return t;
}
// A run whose MSM leaves a block unconfirmed: only the block-confirm wait it
// exhausts is short; the update request and the blocks the MSM does confirm
// keep the real waits.
MsmUploadTimings BlockConfirmShort() {
  MsmUploadTimings t = Real();
  t.blockConfirmMs = 600;
  return t;
}

std::vector<Notice> CommitTail() {
  return {{15, 60}, {15, 0}, {15, 56}, {16, 1}, {16, 0}, {17, 0}, {17, 100}, {18, 0}, {20, 0}, {21, 0}};
}

// Each commit wait posts the percent before it waits and after a report;
// reports that arrive together count once. The run of 17s becomes its first
// and last value, once its percentages are checked to rise.
std::vector<Notice> FoldProgress(const std::vector<Notice>& notices) {
  std::vector<Notice> folded;
  for (const Notice& n : notices) {
    if (n.first == 17 && folded.size() >= 2 && folded.back().first == 17 && folded[folded.size() - 2].first == 17) {
      EXPECT_GE(n.second, folded.back().second);
      folded.back() = n;
    } else if (n.first == 17 && !folded.empty() && folded.back().first == 17 && folded.back().second == 0) {
      folded.push_back(n);
    } else if (n.first == 17 && !folded.empty() && folded.back().first == 17) {
      EXPECT_GE(n.second, folded.back().second);
      folded.back() = n;
    } else {
      folded.push_back(n);
    }
  }
  return folded;
}

struct UploadCase {
  const char* name;
  size_t imageLength;
  emulators::Kt70MsmConfig msm;
  MsmUploadTimings timings;
  std::vector<size_t> blockLengths;  // of the blocks the MSM took, in order
  uint32_t endCode;                  // status 20's value
  int updateRequests;
};

emulators::Kt70MsmConfig Msm(void (*change)(emulators::Kt70MsmConfig&) = nullptr) {
  emulators::Kt70MsmConfig c;
  c.progressPace = 1ms;
  if (change) change(c);
  return c;
}

TEST(MsmImageUpload, UploadCases) {
  const std::vector<UploadCase> cases = {
      {"one whole block", 200, Msm(), Real(), {200}, 0, 1},
      {"one byte past a block", 201, Msm(), Real(), {200, 1}, 0, 1},
      {"two whole blocks", 400, Msm(), Real(), {200, 200}, 0, 1},
      {"a shorter grant", 250, Msm([](auto& c) { c.grant = 100; }), Real(), {100, 100, 50}, 0, 1},
      {"two refusals, then a grant", 300, Msm([](auto& c) { c.refusals = 2; }), Real(), {200, 100}, 0, 3},
      {"a longer grant is refused four times", 300, Msm([](auto& c) { c.grant = 250; }), Real(), {}, 64, 4},
      {"a grant of 0 is refused four times", 300, Msm([](auto& c) { c.grant = 0; }), Real(), {}, 64, 4},
  };
  for (const UploadCase& c : cases) {
    SCOPED_TRACE(c.name);
    MsmUploadRig rig(c.msm);
    const Bytes image = Pattern(c.imageLength);
    const std::vector<Notice> notices = rig.Run(image, c.timings);

    // The requests, byte for byte.
    std::vector<Bytes> expected(static_cast<size_t>(c.updateRequests),
                                UpdateRequest(static_cast<uint32_t>(image.size())));
    size_t offset = 0;
    for (size_t i = 0; i < c.blockLengths.size(); ++i) {
      const Bytes data(image.begin() + static_cast<long>(offset),
                       image.begin() + static_cast<long>(offset + c.blockLengths[i]));
      expected.push_back(BlockRequest(static_cast<uint16_t>(i + 1), data));
      offset += c.blockLengths[i];
    }
    if (c.endCode == 0) {
      expected.push_back(CheckRequest(kVerifyId, image));
      expected.push_back(CheckRequest(kCommitId, image));
    }
    EXPECT_EQ(rig.Requests(), expected);

    // The statuses: each update request 12 then 13 twice; each block 14
    // three times (sent, waiting, next); then verify and commit.
    std::vector<Notice> statuses;
    for (int r = 0; r < c.updateRequests; ++r) {
      const bool granted = c.endCode == 0 && r + 1 == c.updateRequests;
      statuses.insert(statuses.end(), {{12, 56}, {13, 0}, {13, granted ? intptr_t(c.blockLengths.size()) : 0}});
    }
    if (c.endCode == 0) {
      for (size_t b = 1; b <= c.blockLengths.size(); ++b) {
        statuses.insert(statuses.end(), {{14, intptr_t(b)}, {14, intptr_t(b)}});
        if (b < c.blockLengths.size()) statuses.push_back({14, intptr_t(b + 1)});
      }
      const auto tail = CommitTail();
      statuses.insert(statuses.end(), tail.begin(), tail.end());
    } else {
      statuses.back() = {20, intptr_t(c.endCode)};
    }
    EXPECT_EQ(FoldProgress(notices), statuses);
    if (c.endCode == 0) {
      EXPECT_EQ(rig.device_->MsmImage(), image);
      EXPECT_TRUE(rig.device_->MsmCommitted());
    }
  }
}

TEST(MsmImageUpload, AMissingBlockConfirmSendsTheBlockSixTimesThenTimesOut) {
  MsmUploadRig rig(Msm([](auto& c) { c.silentBlock = 2; }));
  const Bytes image = Pattern(450);
  const std::vector<Notice> notices = rig.Run(image, BlockConfirmShort());
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), (Notice{20, 55}));
  const std::vector<Bytes> requests = rig.Requests();
  const Bytes second = BlockRequest(2, Bytes(image.begin() + 200, image.begin() + 400));
  EXPECT_EQ(std::count(requests.begin(), requests.end(), second), 6);
  EXPECT_EQ(requests.size(), 1u + 1u + 6u) << "no third block, no verify";
}

TEST(MsmImageUpload, ALineThatHangsUpMidUploadEndsIt) {
  MsmUploadRig rig(Msm([](auto& c) { c.hangUpAtBlock = 2; }));
  const std::vector<Notice> notices = rig.Run(Pattern(600), BlockConfirmShort());
  ASSERT_FALSE(notices.empty());
  // The block goes unanswered; its next send fails once the port has seen
  // the hang-up (22), or, should it not have yet, the sends time out (55).
  EXPECT_TRUE(notices.back() == (Notice{20, 22}) || notices.back() == (Notice{20, 55}))
      << notices.back().first << " " << notices.back().second;
  EXPECT_TRUE(rig.device_->IsHungUp());
}

TEST(MsmImageUpload, AConfirmForAnotherBlockEndsAtOnce) {
  MsmUploadRig rig(Msm([](auto& c) { c.wrongNumberAtBlock = 3; }));
  const std::vector<Notice> notices = rig.Run(Pattern(1000), Real());
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), (Notice{20, 69}));
  EXPECT_EQ(rig.Requests().size(), 1u + 3u);
}

TEST(MsmImageUpload, ACommitConfirmBeforeProgressReachesTheEndIsTakenAtOnce) {
  MsmUploadRig rig(Msm([](auto& c) { c.confirmBeforeDone = true; }));
  const std::vector<Notice> notices = rig.Run(Pattern(100), Real());
  const std::vector<Notice> tail = {{16, 0}, {17, 0}, {17, 25}, {17, 25}, {20, 0}, {21, 0}};
  ASSERT_GE(notices.size(), tail.size());
  EXPECT_EQ(std::vector<Notice>(notices.end() - static_cast<long>(tail.size()), notices.end()), tail);
}

TEST(MsmImageUpload, TheRadiosAccountOfAFailedVerifyOrCommitIsKept) {
  {
    MsmUploadRig rig(Msm([](auto& c) { c.verifyMismatch = true; }));
    const std::vector<Notice> notices = rig.Run(Pattern(300), Real());
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), (Notice{20, 61}));
    EXPECT_EQ(rig.upload_->FailureText().rfind("Verify FAIL: Correct image type: 0; Correct image length: 300; "
                                               "Mismatched CRC: expected ",
                                               0),
              0u)
        << rig.upload_->FailureText();
  }
  {
    MsmUploadRig rig(Msm([](auto& c) {
      c.commitCause = 0x12;
      c.commitFailureFlag = 1;
    }));
    const std::vector<Notice> notices = rig.Run(Pattern(300), Real());
    ASSERT_GE(notices.size(), 2u);
    EXPECT_EQ(notices[notices.size() - 2], (Notice{20, 77}));
    EXPECT_EQ(notices.back(), (Notice{21, 77}));
    EXPECT_EQ(rig.upload_->FailureText(), "Commit Fail: Cause=0x00000012, ItemID=7, SubItemID=1, FieldID=2");
  }
}

TEST(MsmImageUpload, ImagesWithoutRoomInSixteenBitBlockNumbersAreRefused) {
  MsmUploadRig rig(Msm());
  // Nothing to send, and too much to number at the longest block: refused
  // before any message.
  EXPECT_EQ(rig.upload_->StartImageUpdate({}, 0), 68u);
  Bytes huge(MsmImageUpload::kMaxImageLength + 1, 0x11);
  EXPECT_EQ(rig.upload_->StartImageUpdate(huge, 0), 72u);
  EXPECT_TRUE(rig.Requests().empty());
  EXPECT_EQ(rig.notices_.Size(), 0u);

  // It fits at 200 bytes, but the radio grants 100: 131070 blocks would wrap
  // the block number, so the grant is refused like any refusal.
  rig.device_->SetMsm(Msm([](auto& c) { c.grant = 100; }));
  huge.resize(MsmImageUpload::kMaxImageLength);
  const std::vector<Notice> notices = rig.Run(huge, Real());
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), (Notice{20, 64}));
  EXPECT_EQ(rig.Requests().size(), 4u) << "four update requests, no block";
}

TEST(MsmImageUpload, TheAbortEventStopsTheUploadAndIsResetByIt) {
  MsmUploadRig rig(Msm([](auto& c) { c.silentBlock = 2; }));
  const Bytes image = Pattern(600);
  ASSERT_NO_FATAL_FAILURE(rig.StartWithheld(image, 3));
  rig.abort_.Set();
  const std::vector<Notice> notices = rig.Collect();
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), (Notice{20, 54}));
  EXPECT_FALSE(rig.abort_.IsSet());
}

TEST(MsmImageUpload, StopEndsARunningUploadWithoutAnotherNotice) {
  MsmUploadRig rig(Msm([](auto& c) { c.silentBlock = 1; }));
  const Bytes image = Pattern(600);
  ASSERT_NO_FATAL_FAILURE(rig.StartWithheld(image, 2));
  const auto before = std::chrono::steady_clock::now();
  rig.upload_->Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
  EXPECT_FALSE(rig.upload_->Running());
  while (std::optional<platform::Message> m = rig.notices_.Take()) EXPECT_NE(m->wParam, 20u);
}

TEST(MsmStatusText, HasATextForEveryCodeTheLayerAndTheUploadReturn) {
  EXPECT_EQ(msm::kMsmStatusTextTable.size(), 87u);
  EXPECT_EQ(msm::kMsmStatusTextTable[0], "SUCCESS");
  EXPECT_EQ(msm::MsmStatusText(0), "");
  EXPECT_EQ(msm::MsmStatusText(87), "");
  EXPECT_EQ(msm::MsmStatusText(86), "Invalid error code?");
  EXPECT_EQ(msm::MsmStatusText(67), "MSM increated blocklen in image update cnf");
  EXPECT_EQ(msm::MsmStatusText(55), "Timeout waiting for MSM reply");
  for (uint32_t code : {kAppLinkSendFailed,      kAppLinkReplySendFailed, kAppLinkTimedOut,
                        kAppSchemaTextTooLong,   kAppReservedByteSet,     kAppReadRefused,
                        kAppStatusError,         kAppReadBlockTooLong,    kAppTransferIdMismatch,
                        kAppBlockNumberMismatch, kAppBlockOutOfRoom,      kAppBlockNumberZero,
                        kAppBlockCheckMismatch,  kAppBlockRefused,        kAppMalformed,
                        kAppIdNotAccepted,       kAppServiceNotAccepted,  kAppAccepted,
                        kAppAwaitingConfirm,     kAppCheckValueMismatch,  kAppVerifyFailed,
                        kAppDatabaseParseFailed, kAppUpdateRefused,       kAppUpdateBlockTooLong,
                        kAppAckBlockMismatch,    kAppStatusZero155,       kAppStatusZero157,
                        kAppCommitFailed,        kAppUnexpectedType}) {
    EXPECT_NE(msm::MsmStatusText(code), "") << code;
    EXPECT_NE(msm::MsmStatusText(code), "Reserved") << code;
  }
  for (uint32_t code = 12; code <= 86; ++code) {
    if (code == 20) continue;
    EXPECT_LE(msm::kMsmStatusTextTable[code].size(), 49u) << code;
  }
}

}  // namespace
