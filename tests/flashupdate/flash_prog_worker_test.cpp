// The programming worker: blocks, notices, cancel, refusal, the one-run
// rule, and a whole program-and-verify against the emulated dsPIC.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "FlashTestSupport.h"
#include "TempDir.h"
#include "flashupdate/DspicSteps.h"
#include "flashupdate/FirmwareContainer.h"
#include "flashupdate/FlashProg.h"

namespace {

using flash_test::BootloaderRig;
using flash_test::Bytes;
using testing_support::KeepReplyWaits;
using testing_support::ShortenReplyWaits;
using Waits = flashupdate::DspicBootloaderTimeouts;
using Notice = std::pair<uintptr_t, intptr_t>;
using Notices = std::vector<Notice>;

// A window that records the worker's notices and may act on one, on the
// worker's thread, the moment it is posted.
class RecordingWindow : public platform::MessageTarget {
 public:
  // The notice is recorded under the lock, but onPost runs after the lock is released, so a hook
  // can set the cancel or change the client's waits on the worker's thread without holding mutex_.
  void Post(const platform::Message& m) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      EXPECT_EQ(m.id, WM_FLASHPROG_STATUS);
      notices_.emplace_back(m.wParam, m.lParam);
    }
    if (onPost) onPost(m);
  }
  // Returns a copy taken under the lock, so the test can compare it while the worker may still be
  // posting.
  Notices Get() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return notices_;
  }
  // Optional hook, set before StartWrite. It runs on whichever thread posts, after the notice is
  // recorded.
  std::function<void(const platform::Message&)> onPost;

 private:
  mutable std::mutex mutex_;
  Notices notices_;
};

// The update worker's queue: every notice up to and including the end one.
Notices CollectUntilEnd(platform::ThreadMessageQueue& queue) {
  // Each wait lasts up to 10 s. The loop ends at the first kFlashProgEnded notice, or when GetFor
  // gives back an empty result. Either way, a run that never ends shows up as a short list in the
  // comparison rather than as a hang.
  Notices notices;
  platform::Message m;
  while (auto got = queue.GetFor(m, 10000)) {
    EXPECT_TRUE(*got);
    EXPECT_EQ(m.id, UM_UPDATE_STATUS);
    notices.emplace_back(m.wParam, m.lParam);
    if (m.wParam == kFlashProgEnded) break;
  }
  return notices;
}

// Builds the expected sequence for one run. Steps({0, 400, 800}, kFlashProgOk) gives five notices:
// the start, three steps and the end.
Notices Steps(std::initializer_list<intptr_t> offsets, intptr_t result) {
  Notices n = {{kFlashProgStarted, kFlashProgEncryptedWrite}};
  for (intptr_t o : offsets) n.emplace_back(kFlashProgStep, o);
  n.emplace_back(kFlashProgEnded, result);
  return n;
}

// Half-open range [from, to) with no bounds check; callers keep to at or below b.size().
Bytes Slice(const Bytes& b, size_t from, size_t to) { return Bytes(b.begin() + from, b.begin() + to); }
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(FlashProgWorker, ProgramsAndVerifiesAWholeImage) {
  testing_support::TempDir files;
  const Bytes image = flash_test::Pattern(1200, 3);
  ASSERT_FALSE(image[0x400] == image[0x401] && (image[0x400] == 0xFF || image[0x400] == 0));

  // The release file, its CRC the one the bootloader will compute.
  image::TZYCFile release;
  // The dsPIC section is the CRC, low byte first, followed by the image: 2 + 1200 = 1202 bytes.
  const uint16_t crc = emulators::DspicBootloaderEmulator::ImageCrc(image);
  Bytes dsPic = {static_cast<uint8_t>(crc), static_cast<uint8_t>(crc >> 8)};
  dsPic.insert(dsPic.end(), image.begin(), image.end());
  // Five bytes, the version text without its terminator.
  release.SetSection(7, 5, reinterpret_cast<const uint8_t*>("v2.05"));
  release.SetSection(3, dsPic.size(), dsPic.data());
  uint64_t written = 0;
  ASSERT_EQ(release.WriteFile(files.File("kt70.zeb"), written), image::kZycSuccess);

  platform::ThreadMessageQueue updateWorker;
  RecordingWindow window;
  platform::Event cancel(true);
  BootloaderRig rig;
  FlashProg& prog = rig.prog();
  flash_test::RecordingLog log;

  image::TZYCFile zeb;
  flashupdate::FirmwareImages images;
  flashupdate::FirmwareLoadOptions options;
  options.cmdLineFile = files.File("kt70.zeb");
  flashupdate::LoadFirmwareFile(zeb, rig.memory(), options, log, images);
  ASSERT_TRUE(images.dsPicImageValid);
  prog.SetRowSize(128);

  ASSERT_TRUE(rig.Open());
  // The bootloader is told its new rate before the port moves, so both ends agree on 57600 before
  // the erase and the write.
  ASSERT_TRUE(flashupdate::ReadBootloaderVersion(prog, log));
  ASSERT_TRUE(prog.SetBaudRate(57600));
  ASSERT_TRUE(prog.SetPortBaud(57600));
  ASSERT_TRUE(flashupdate::EraseFlash(prog, log));

  // StartWrite takes the end before the start. Here both a window and a queue are given, and each
  // receives the same notices.
  ASSERT_TRUE(prog.StartWrite(cancel, &window, rig.memory().ImageEnd(), rig.memory().ImageStart(), &updateWorker));
  // 1200 bytes in 400-byte blocks give offsets 0, 400 and 800.
  const Notices expected = Steps({0, 400, 800}, kFlashProgOk);
  EXPECT_EQ(CollectUntilEnd(updateWorker), expected);
  EXPECT_EQ(window.Get(), expected);
  // The worker may still be running just after its end notice, so the test waits for it before it
  // reads the device.
  ASSERT_TRUE(flash_test::WaitUntil([&] { return !prog.WorkerRunning(); }));
  EXPECT_EQ(rig.device().WrittenBlocks(), image);

  log.lines.clear();
  EXPECT_TRUE(flashupdate::VerifyFlash(prog, images.dsPicImageCrc, false, log));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Verify 1 ...", "OK", "Verify 2 ...", "OK"}));
  ASSERT_TRUE(prog.WriteConfigByte(0xF80004, 0xFC));
  EXPECT_EQ(rig.device().ConfigBytes().at(0xF80004), 0xFC);
  ASSERT_TRUE(prog.Run());
  ASSERT_TRUE(flash_test::WaitUntil([&] { return !rig.device().InBootloader(); }));
}

// Which blocks go out for an image range, and what fills a block past the image.
TEST(FlashProgWorker, SendsWholeBlocksFromStartToEnd) {
  const Bytes image = flash_test::Pattern(1200, 5);
  struct Case {
    const char* what;
    size_t imageLength;
    uint32_t start, end;
    std::vector<intptr_t> offsets;
    Bytes written;
  } cases[] = {
      {"1000 bytes: the last block ends with the previous block's tail",
       1000,
       0,
       1000,
       {0, 400, 800},
       Cat({Slice(image, 0, 1000), Slice(image, 600, 800)})},
      {"shorter than a block: 0x4B fills it", 300, 0, 300, {0}, Cat({Slice(image, 0, 300), Bytes(100, 0x4B)})},
      {"start equal to end still sends one block", 1200, 0, 0, {0}, Slice(image, 0, 400)},
      {"from an offset", 1200, 400, 1200, {400, 800}, Slice(image, 400, 1200)},
  };
  // Each case gets a fresh rig, queue and cancel, so no block count or state carries over from the
  // case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ThreadMessageQueue queue;
    platform::Event cancel(true);
    BootloaderRig rig;
    ASSERT_TRUE(rig.memory().LoadImage(image.data(), c.imageLength));
    ASSERT_TRUE(rig.Open());
    // With no window, the notices go only to the queue.
    ASSERT_TRUE(rig.prog().StartWrite(cancel, nullptr, c.end, c.start, &queue));
    Notices expected = {{kFlashProgStarted, kFlashProgEncryptedWrite}};
    for (intptr_t o : c.offsets) expected.emplace_back(kFlashProgStep, o);
    expected.emplace_back(kFlashProgEnded, kFlashProgOk);
    EXPECT_EQ(CollectUntilEnd(queue), expected);
    EXPECT_EQ(rig.device().WrittenBlocks(), c.written);
  }
}

TEST(FlashProgWorker, CancelStopsAtTheNextBlock) {
  struct Case {
    const char* what;
    Notice cancelOn;
    Notices expected;
    int blocks;
  } cases[] = {
      {"before the first block",
       {kFlashProgStarted, kFlashProgEncryptedWrite},
       {{kFlashProgStarted, kFlashProgEncryptedWrite}, {kFlashProgEnded, kFlashProgCancelled}},
       0},
      {"after the first block",
       {kFlashProgStep, 0},
       {{kFlashProgStarted, kFlashProgEncryptedWrite}, {kFlashProgStep, 0}, {kFlashProgEnded, kFlashProgCancelled}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingWindow window;
    platform::Event cancel(true);
    // The hook sets the cancel on the worker's thread while the matching notice is being posted.
    // This fixes where the run stops: after Started, no block goes out; after step 0, exactly one
    // does.
    window.onPost = [&](const platform::Message& m) {
      if (Notice(m.wParam, m.lParam) == c.cancelOn) cancel.Set();
    };
    BootloaderRig rig;
    const Bytes image = flash_test::Pattern(1200);
    ASSERT_TRUE(rig.memory().LoadImage(image.data(), image.size()));
    ASSERT_TRUE(rig.Open());
    ASSERT_TRUE(rig.prog().StartWrite(cancel, &window, 1200, 0, nullptr));
    ASSERT_TRUE(flash_test::WaitUntil([&] { return !rig.prog().WorkerRunning(); }));
    EXPECT_EQ(window.Get(), c.expected);
    EXPECT_EQ(rig.device().BlockCount(), c.blocks);
    // The worker does not reset the event, so its owner has to.
    EXPECT_TRUE(cancel.IsSet()) << "the cancel holds until its owner resets it";
  }
}

TEST(FlashProgWorker, ACancelSetBeforeTheStartStopsTheRunBeforeItsFirstBlock) {
  // A cancel during the erase comes before the write starts; the write must
  // not wipe it out and send the whole image.
  RecordingWindow window;
  platform::Event cancel(true);
  BootloaderRig rig;
  const Bytes image = flash_test::Pattern(1200);
  ASSERT_TRUE(rig.memory().LoadImage(image.data(), image.size()));
  ASSERT_TRUE(rig.Open());
  // The cancel is set before StartWrite is called, as it would be if it came during the erase.
  cancel.Set();
  ASSERT_TRUE(rig.prog().StartWrite(cancel, &window, 1200, 0, nullptr));
  ASSERT_TRUE(flash_test::WaitUntil([&] { return !rig.prog().WorkerRunning(); }));
  EXPECT_EQ(window.Get(),
            (Notices{{kFlashProgStarted, kFlashProgEncryptedWrite}, {kFlashProgEnded, kFlashProgCancelled}}));
  EXPECT_EQ(rig.device().BlockCount(), 0);
  EXPECT_TRUE(cancel.IsSet());
}

TEST(FlashProgWorker, ARefusedBlockEndsTheRun) {
  enum Fault { kRefused, kUnanswered, kHungUp };
  for (Fault fault : {kRefused, kUnanswered, kHungUp}) {
    SCOPED_TRACE(fault);
    platform::ThreadMessageQueue queue;
    platform::Event cancel(true);
    BootloaderRig rig;
    const Bytes image = flash_test::Pattern(2000);
    ASSERT_TRUE(rig.memory().LoadImage(image.data(), image.size()));
    ASSERT_TRUE(rig.Open());
    // Block index 2 is the third block, at offset 800. For every fault, the expected sequence
    // still lists step 800 before the BlockRefused end.
    if (fault == kRefused) rig.device().SetErrorAtBlock(2);
    if (fault == kUnanswered) rig.device().SetSilentAtBlock(2);
    // Unanswered or cut off, the third block waits out its time-out: once
    // the second block has been answered its wait is short (the worker
    // reports on its own thread, between two blocks). The line goes dead then.
    RecordingWindow window;
    if (fault != kRefused) {
      // rig is captured by reference and fault by value. The hook acts only on the step-400
      // notice, on the worker's thread.
      window.onPost = [&rig, fault](const platform::Message& m) {
        if (m.wParam != kFlashProgStep || m.lParam != 400) return;
        ShortenReplyWaits(rig.prog(), {&Waits::encryptedBlockMs});
        if (fault == kHungUp) rig.device().HangUp();
      };
    }
    ASSERT_TRUE(rig.prog().StartWrite(cancel, &window, 2000, 0, &queue));
    EXPECT_EQ(CollectUntilEnd(queue), Steps({0, 400, 800}, kFlashProgBlockRefused));
    ASSERT_TRUE(flash_test::WaitUntil([&] { return !rig.prog().WorkerRunning(); }));
  }
}

TEST(FlashProgWorker, OneRunAtATime) {
  platform::ThreadMessageQueue queue;
  platform::Event cancel(true);
  RecordingWindow window;
  BootloaderRig rig;
  const Bytes image = flash_test::Pattern(800);
  ASSERT_TRUE(rig.memory().LoadImage(image.data(), image.size()));
  ASSERT_TRUE(rig.Open());
  // The silent first block waits out only a short time-out. This keeps the run busy while the
  // later starts are tried, without slowing the test.
  ShortenReplyWaits(rig.prog(), {&Waits::encryptedBlockMs});
  rig.device().SetSilentAtBlock(0);  // the first block hangs until its time-out

  // The window and the update worker both try to start.
  std::atomic<int> started{0};
  // Two threads race to start. The atomic sum shows that exactly one of them won.
  std::thread other([&] { started += rig.prog().StartWrite(cancel, nullptr, 800, 0, &queue) ? 1 : 0; });
  started += rig.prog().StartWrite(cancel, &window, 800, 0, nullptr) ? 1 : 0;
  other.join();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(rig.prog().WorkerRunning());
  EXPECT_FALSE(rig.prog().StartWrite(cancel, &window, 800, 0, &queue)) << "refused while a run is under way";

  ASSERT_TRUE(flash_test::WaitUntil([&] { return !rig.prog().WorkerRunning(); }));
  Notices all = window.Get();
  platform::Message m;
  while (auto got = queue.GetFor(m, 0)) all.emplace_back(m.wParam, m.lParam);
  // The winning run posted either to the window or to the queue, so together they must hold one
  // run's notices and no others.
  EXPECT_EQ(all, Steps({0}, kFlashProgBlockRefused)) << "one run's notices, and nothing from the refused starts";

  // -1 turns the silent block off. 800 bytes then give two blocks, at offsets 0 and 400.
  rig.device().SetSilentAtBlock(-1);
  KeepReplyWaits(rig.prog());
  ASSERT_TRUE(rig.prog().StartWrite(cancel, nullptr, 800, 0, &queue)) << "a new run once the last has ended";
  EXPECT_EQ(CollectUntilEnd(queue), Steps({0, 400}, kFlashProgOk));
}

TEST(FlashProgWorker, ShutdownWaitsForARunningWorker) {
  // The queue and the window are declared outside the scope, so they outlive the rig and the
  // worker that posts to them.
  platform::ThreadMessageQueue queue;
  platform::Event cancel(true);
  RecordingWindow window;
  {
    BootloaderRig rig;
    const Bytes image = flash_test::Pattern(4000);
    ASSERT_TRUE(rig.memory().LoadImage(image.data(), image.size()));
    ASSERT_TRUE(rig.Open());
    rig.device().SetSilentAtBlock(1);
    // The second block waits out a short time-out; the first, answered, the
    // stretched one (the worker reports on its own thread, between blocks,
    // and the client it belongs to waits for it before going).
    FlashProg* prog = &rig.prog();
    // The raw pointer stays usable because the client waits for its worker before it goes away, so
    // no hook outlives the rig.
    window.onPost = [prog](const platform::Message& m) {
      if (m.wParam == kFlashProgStep && m.lParam == 0) ShortenReplyWaits(*prog, {&Waits::encryptedBlockMs});
    };
    ASSERT_TRUE(rig.prog().StartWrite(cancel, &window, 4000, 0, &queue));
  }
  // The run stopped at its next block instead of going on with a port that is gone.
  const Notices notices = CollectUntilEnd(queue);
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back().first, kFlashProgEnded);
  // At most Started, step 0, step 400 and Ended. A full run of 4000 bytes would post ten steps.
  EXPECT_LE(notices.size(), 4u);
}

}  // namespace
