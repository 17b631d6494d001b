// The application layer against the emulated MSM over a pseudo-terminal: the
// real serial port, ZYL-II protocol and radio object carry every message.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "AppLayerTestSupport.h"
#include "LinkTestSupport.h"
#include "emulators/EmulatedMsm.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "link/SerialPort.h"
#include "platform/Messages.h"

namespace {

using namespace applayer_test;
using emulators::EmulatedMsm;
using emulators::MsmFault;
using emulators::MsmLinkInfo;
using link_test::WaitUntil;
using namespace std::chrono_literals;

// A short wait for the link confirm, only where the confirm never comes, so
// that silence shows quickly; a confirm on its way gets the real wait.
constexpr int kConfirmWaitMs = 300;

class AppLayerLink : public ::testing::Test {
 protected:
  AppLayerLink() {
    EXPECT_TRUE(pty.Open(EmulatedMsm::kPowerOnBaudRate));
    radio = std::make_unique<TRadio>(nullptr, pty.port());
    radio->SetTimeouts(TRadioTimeouts{}.Scaled(testing_support::kReplyWaitScale));
    layer = std::make_unique<TES_AppLayer>(radio.get());
  }
  ~AppLayerLink() override {
    layer.reset();
    radio.reset();
  }

  bool OpenChannel() {
    uint8_t status = 0xFF;
    return radio->SendMsmChannelCommand(TRadio::kMsmOpenChannel, status) && status == 0;
  }

  // The application messages the MSM has received, once `count` are there.
  std::vector<Bytes> MessagesToMsm(size_t count) {
    EXPECT_TRUE(WaitUntil([&] { return msm.AppPackets().size() >= count; }, 2s));
    return msm.AppPackets();
  }

  link_test::PortOnPty<EmulatedMsm> pty;
  EmulatedMsm& msm = pty.device();
  std::unique_ptr<TRadio> radio;
  std::unique_ptr<TES_AppLayer> layer;
};

TEST_F(AppLayerLink, EstablishesTheLinkAndAnswersWithProtocolAndSchema) {
  MsmLinkInfo info;
  info.newestProtocol = 0x0103;
  info.newestSchema = 0x0106;
  info.softwareVersion[0] = 5;
  msm.SetLinkInfo(info);
  ASSERT_TRUE(OpenChannel());

  EXPECT_EQ(layer->EstablishRciLink(), kAppOk);

  EXPECT_EQ(layer->NewestProtocolVersion, 0x0103);
  EXPECT_EQ(layer->NewestSchemaVersion, 0x0106);
  EXPECT_EQ(layer->HardwareInterfaceVersion, info.hardwareInterface);
  EXPECT_EQ(layer->SoftwareVersion, (std::array<uint8_t, 3>{5, 2, 17}));
  EXPECT_EQ(layer->HardwareSerialNumber, (std::array<uint8_t, 4>{0x00, 0x12, 0xD6, 0x87}));
  EXPECT_EQ(std::string(layer->SchemaText.begin(), layer->SchemaText.begin() + info.schemaText.size()),
            info.schemaText);
  EXPECT_EQ(layer->BuildYear, 2025);
  EXPECT_EQ(layer->BuildSecond, 7);
  EXPECT_EQ(layer->WorkingDatabase.Table1SchemaVersion, 0x0106);
  EXPECT_FALSE(layer->ConfirmEvent[kConfirmLink].IsSet());

  const auto sent = MessagesToMsm(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (Bytes{0x02}));
  EXPECT_EQ(sent[1], (Bytes{0x03, 0x01, 0x03, 0x01, 0x06}));
}

TEST_F(AppLayerLink, LinkSetUpFailures) {
  struct Case {
    const char* what;
    MsmFault fault;
    size_t schemaTextLength;
    uint8_t reserved;
    bool openChannel;
    uint32_t result;
    uint32_t frameErrors;
  } cases[] = {
      {"silent MSM", MsmFault::Silent, 10, 0, true, kAppLinkTimedOut, 0},
      {"channel not open", MsmFault::None, 10, 0, false, kAppLinkTimedOut, 0},
      {"schema text of 127 bytes", MsmFault::None, 127, 0, true, kAppSchemaTextTooLong, 0},
      {"reserved byte set", MsmFault::None, 10, 1, true, kAppReservedByteSet, 0},
      {"confirm cut short", MsmFault::ShortConfirm, 10, 0, true, kAppMalformed, 0},
      {"confirm with a wrong length field", MsmFault::WrongLength, 10, 0, true, kAppLinkTimedOut, 1},
      {"schema text of 126 bytes", MsmFault::None, 126, 0, true, kAppOk, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint8_t status = 0;
    ASSERT_TRUE(radio->SendMsmChannelCommand(TRadio::kMsmCloseChannel, status));
    if (c.openChannel) {
      ASSERT_TRUE(OpenChannel());
    }
    MsmLinkInfo info;
    info.schemaText = std::string(c.schemaTextLength, 'S');
    info.reserved = c.reserved;
    msm.SetLinkInfo(info);
    msm.SetMsmFault(c.fault);
    const size_t before = msm.AppPackets().size();
    const uint32_t errorsBefore = layer->RxFrameErrorCount.load();

    const bool timesOut = c.result == kAppLinkTimedOut;
    layer->SetTimings(timesOut ? AppLayerTimings{kConfirmWaitMs} : AppLayerTimings{});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(layer->EstablishRciLink(), c.result);
    if (timesOut) {
      EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kConfirmWaitMs));
    }

    // Only a link that came up is answered with the protocol/schema message.
    const size_t expected = before + (c.result == kAppOk ? 2 : 1);
    const auto sent = MessagesToMsm(expected);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(msm.AppPackets().size(), expected);
    EXPECT_EQ(sent.back()[0], c.result == kAppOk ? 0x03 : 0x02);
    // A damaged confirm may still be on its way when the short wait ends.
    WaitUntil([&] { return layer->RxFrameErrorCount.load() - errorsBefore >= c.frameErrors; }, 2s);
    EXPECT_EQ(layer->RxFrameErrorCount.load() - errorsBefore, c.frameErrors);
  }
}

TEST_F(AppLayerLink, WithoutAnOpenPortTheRequestCannotBeSent) {
  pty.port().Close();
  EXPECT_EQ(layer->EstablishRciLink(), kAppLinkSendFailed);
}

TEST_F(AppLayerLink, RepeatedSetUpsEachSeeTheirOwnConfirm) {
  // The MSM answers at once, so a confirm may be handled while the request
  // is still on its way out; every set-up must still see it.
  ASSERT_TRUE(OpenChannel());
  for (int i = 0; i < 20; ++i) ASSERT_EQ(layer->EstablishRciLink(), kAppOk) << "round " << i;
}

// Hands a link confirm to the layer while the link request is still being
// sent (from the port's notice that bytes are going out), the earliest a
// confirm could ever be handled.
class ConfirmWhileSending : public platform::MessageTarget {
 public:
  explicit ConfirmWhileSending(TES_AppLayer& layer) : layer_(layer) {}
  void Post(const platform::Message& message) override {
    if (message.wParam != kSerialMonitorSent || armed_.exchange(false) == false) return;
    dispatched_ = layer_.DispatchPacket(PacketOf(LinkConfirm()));
  }
  std::atomic<bool> armed_{true};
  std::atomic<uint32_t> dispatched_{0xFFFF};

 private:
  TES_AppLayer& layer_;
};

TEST_F(AppLayerLink, AConfirmHandledBeforeTheRequestIsOutStillCounts) {
  ASSERT_TRUE(OpenChannel());
  msm.SetMsmFault(MsmFault::Silent);  // only the confirm handed in answers
  ConfirmWhileSending target(*layer);
  pty.port().SetMonitorWindow(&target, 2034);

  EXPECT_EQ(layer->EstablishRciLink(), kAppOk);

  pty.port().ClearMonitorWindow();
  EXPECT_FALSE(target.armed_.load());
  EXPECT_EQ(target.dispatched_.load(), kAppOk);
  const auto sent = MessagesToMsm(2);
  EXPECT_EQ(sent.back()[0], 0x03);
}

TEST_F(AppLayerLink, SendPacketRefusesWhatOneFrameCannotCarry) {
  const Bytes longest(TES_AppLayer::kMaxSendMessage, 0x7E);
  const Bytes tooLong(TES_AppLayer::kMaxSendMessage + 1, 0x55);
  EXPECT_FALSE(layer->SendPacket(tooLong.data(), tooLong.size()));
  EXPECT_TRUE(layer->SendPacket(longest.data(), longest.size()));
  const auto sent = MessagesToMsm(1);
  std::this_thread::sleep_for(20ms);
  ASSERT_EQ(msm.AppPackets().size(), 1u);
  EXPECT_EQ(sent[0], longest);
}

TEST_F(AppLayerLink, WorkerDispatchesEveryPacketOfABurst) {
  // Back to back at the line rate, as a radio would send them.
  msm.SetPacing(true);
  constexpr uint16_t kReports = 20;
  for (uint16_t i = 0; i < kReports; ++i)
    msm.SendAppPacket(Rci(250, 5, Concat({U16(i), U16(1), U16(2), U16(3), U16(4)})));
  msm.SendAppPacketWithLength(30, Rci(217, 7));
  msm.SendAppPacket(Rci(217, 3, Concat({{1, 2}, U32(3), U16(1), {0x44}})));

  ASSERT_TRUE(WaitUntil([&] { return layer->ModuleNotificationsCopy().size() == 1; }, 3s));
  const auto stats = layer->RxStatisticsCopy();
  ASSERT_EQ(stats.size(), kReports);
  for (uint16_t i = 0; i < kReports; ++i) EXPECT_EQ(stats[i].values[0], i);
  EXPECT_EQ(layer->RxFrameErrorCount.load(), 1u);
  EXPECT_EQ(layer->ModuleNotificationsCopy()[0].data, (Bytes{0x44}));
}

TEST_F(AppLayerLink, LayerGoesWhilePacketsArrive) {
  msm.SetPacing(true);
  std::thread sender([&] {
    for (uint16_t i = 0; i < 15; ++i) msm.SendAppPacket(Rci(250, 5, Bytes(10, static_cast<uint8_t>(i))));
  });
  ASSERT_TRUE(WaitUntil([&] { return !layer->RxStatisticsCopy().empty(); }, 2s));
  layer.reset();  // stops and joins its worker, unhooks from the radio
  sender.join();
  // The radio keeps receiving with nobody to hand packets to.
  msm.SendAppPacket(Rci(250, 5, Bytes(10, 0)));
  uint8_t status = 0;
  EXPECT_TRUE(radio->SendMsmChannelCommand(TRadio::kMsmOpenChannel, status));
}

}  // namespace
