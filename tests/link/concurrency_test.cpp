// One exchange at a time: a worker's block reads and the GUI thread's
// commands on the same radio object, with application packets arriving.
#include <atomic>
#include <thread>

#include "RadioTestSupport.h"

namespace {

using link_test::WaitUntil;
using radio_test::Bytes;
using radio_test::RadioOnPty;

class Concurrency : public RadioOnPty {};

// The worker reads 0x2000 bytes in 128-byte blocks while this thread issues byte, channel and
// version reads and the device pushes 20 application packets. A reply handed to the wrong caller
// shows up as a data or value mismatch.
TEST_F(Concurrency, WorkerAndGuiCommandsDoNotMixTheirReplies) {
  Bytes memory(0x2000);
  // The i >> 8 term makes each 256-byte page differ, so a block read from the wrong address does
  // not match.
  for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
  device().Poke(0, memory);
  device().SetChannel(5);
  device().SetVersion({3, 1, 0, 4, ""});

  std::atomic<int> packets{0};
  radio().SetAppPacketHandler([&](const TPacket&) { ++packets; });

  std::atomic<int> workerFailures{0};
  std::thread worker([&] {
    Bytes block(128);
    for (uint32_t a = 0; a < memory.size(); a += 128) {
      // Odd blocks use ReadBytesWide, which takes the address without the 16-bit cast.
      const bool wide = (a / 128) % 2 == 1;
      const int n = wide ? radio().ReadBytesWide(128, a, block.data())
                         : radio().ReadBytes(128, static_cast<uint16_t>(a), block.data());
      if (n != 128 || !std::equal(block.begin(), block.end(), memory.begin() + a)) ++workerFailures;
    }
  });
  std::thread radioSide([&] {
    for (int i = 0; i < 20; ++i) device().SendAppPacket({static_cast<uint8_t>(i)});
  });

  int guiFailures = 0;
  for (int i = 0; i < 40; ++i) {
    uint8_t value = 0;
    // i * 97 stays below 3800 for i under 40, inside the memory image.
    const uint16_t a = static_cast<uint16_t>(i * 97);
    if (!radio().ReadByte(a, value) || value != memory[a]) ++guiFailures;
    if (radio().ReadCurrentChannel() != 5) ++guiFailures;
    std::string text;
    // Version 3, 1, 0, 4 is expected back as the text v3.01.04.
    if (!radio().ReadVersion() || !radio().GetVersionText(text) || text != "v3.01.04") ++guiFailures;
  }
  worker.join();
  radioSide.join();
  EXPECT_EQ(workerFailures, 0);
  EXPECT_EQ(guiFailures, 0);
  // The handler counts packets apart from this thread, so the count is waited for and not read at
  // once.
  EXPECT_TRUE(WaitUntil([&] { return packets == 20; }));
  EXPECT_EQ(device().MalformedFrames(), 0u);
}

TEST_F(Concurrency, AppPacketsGoOutBetweenExchanges) {
  std::thread sender([&] {
    for (uint8_t i = 0; i < 30; ++i) {
      const uint8_t message[] = {0x00, 0x01, i};
      EXPECT_TRUE(radio().SendAppPacket(message, sizeof message));
    }
  });
  int failures = 0;
  for (int i = 0; i < 30; ++i) {
    // KeepAlive exchanges run here while the other thread sends packets, and all 30 must succeed.
    if (!radio().KeepAlive()) ++failures;
  }
  sender.join();
  EXPECT_EQ(failures, 0);
  ASSERT_TRUE(WaitUntil([&] { return device().AppPackets().size() == 30; }));
  EXPECT_EQ(device().AppPackets()[29], (Bytes{0x00, 0x01, 29}));
}

// Each round builds a TRadio on the port and destroys it while the emulator keeps sending packets
// and enquiries. The radio must go before the event and the counter it was given.
TEST(ConcurrencyLifetime, TheRadioObjectGoesWhilePacketsArrive) {
  link_test::PortOnPty<emulators::EmulatedRadio> pty;
  ASSERT_TRUE(pty.Open());
  std::atomic<bool> stop{false};
  std::thread radioSide([&] {
    while (!stop) {
      pty.device().SendAppPacket({0x01});
      pty.device().SendEnquiry();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  for (int round = 0; round < 10; ++round) {
    std::atomic<int> packets{0};
    platform::Event event(true);
    auto radio = std::make_unique<TRadio>(nullptr, pty.port());
    radio->SetAppPacketHandler([&](const TPacket&) { ++packets; });
    radio->SetAppPacketEvent(&event);
    EXPECT_TRUE(WaitUntil([&] { return packets > 0; }));
    radio.reset();  // before the event and the counter go
  }
  stop = true;
  radioSide.join();
}

}  // namespace
