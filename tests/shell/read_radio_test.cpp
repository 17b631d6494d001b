// Read Radio end to end: the radio's whole image arrives in the working
// image, over the requests the link needs and in their order.
#include <chrono>

#include "TransferFixture.h"
#include "shell/MainWindowLogic.h"

namespace transfer_test {
namespace {

using shell::DataEvent;
using shell::StatusPanel;

// For example, payload bytes 2..5 of 00 01 00 80 give 0x00010080.
uint32_t WideAddress(const emulators::RadioRequest& r) {
  // 30 04 a3 a2 a1 a0 n
  return (uint32_t(r.payload[2]) << 24) | (uint32_t(r.payload[3]) << 16) | (uint32_t(r.payload[4]) << 8) | r.payload[5];
}

// Bytes 1..3 hold the rate, most significant first; 250000 arrives as 03 D0 90.
uint32_t RateOf(const emulators::RadioRequest& r) {
  return (uint32_t(r.payload[1]) << 16) | (uint32_t(r.payload[2]) << 8) | r.payload[3];
}

// A 0x20000-byte image read in blocks of 128 bytes needs 1024 block requests, as listed below.
TEST_F(TransferTest, ReadRadioTakesTheRadioImage) {
  const std::vector<uint8_t> radioImage = MakeConfigImage(0x20000, 1);
  LoadRadio(radioImage);
  const std::vector<uint8_t> before = Working();

  engine().btnReadRadio_Click();

  EXPECT_EQ(Working(), radioImage) << "the working image is the radio's";
  EXPECT_NE(Working(), before);
  // The message is built only when the check fails, so front() is called only on a non-empty list.
  EXPECT_TRUE(progress_->reports.empty()) << progress_->reports.front();

  // The requests, in order: poll, programming mode, version, the handshake,
  // the rate change, the MSM check, the blocks, the rate back, leave.
  std::vector<uint8_t> expected = {0x00, 0x39, 0x00, 0x02, 0x01, 0x07, 0x01, 0x0B,
                                   0x0D, 0x00, 0x3A, 0x07, 0x3B, 0x11, 0x11};
  expected.insert(expected.end(), 1024, 0x30);
  expected.insert(expected.end(), {0x3B, 0x3F});
  EXPECT_EQ(RequestCommands(), expected);

  const auto requests = Requests();
  ASSERT_EQ(requests.size(), expected.size());
  // Each block request must continue at the address where the last one ended, starting at 0. The
  // blocks therefore cover the image with no gap or overlap.
  uint32_t next = 0;
  for (const auto& r : requests) {
    if (r.command != 0x30) continue;
    ASSERT_EQ(r.payload[1], 0x04);
    ASSERT_EQ(WideAddress(r), next);
    ASSERT_EQ(r.payload[6], 128);
    next += 128;
  }
  // In the expected list, index 12 is the first 0x3B and the second-to-last request is the one
  // that restores the rate. Indexes 13 and 14 are the two MSM requests that follow the raise.
  const emulators::RadioRequest& raise = requests[12];
  const emulators::RadioRequest& restore = requests[requests.size() - 2];
  EXPECT_EQ(RateOf(raise), 250000u);
  EXPECT_EQ(RateOf(restore), 9600u);
  EXPECT_GE(requests[13].when - raise.when, std::chrono::milliseconds(200)) << "the radio gets 200 ms to switch";
  EXPECT_EQ(requests[13].payload[1], 1) << "MSM channel opened";
  EXPECT_EQ(requests[14].payload[1], 2) << "and closed";

  // The radio and the line are back where they started.
  EXPECT_FALSE(device().InProgMode());
  EXPECT_EQ(device().DeviceBaudRate(), 9600u);
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_EQ(engine().Connection().LinkSpeed, 9600);

  // Status bar, dialog and window.
  EXPECT_EQ(host_.panels[StatusPanel::Port], "COM3");
  EXPECT_EQ(host_.panels[StatusPanel::Serial], "S/N: " + kSerial);
  EXPECT_EQ(host_.panels[StatusPanel::Mac], "MAC: 30:20:10:7A:1B:00");
  // rfind with position 0 is a prefix test, because the text after the model name may vary.
  EXPECT_EQ(host_.panels[StatusPanel::Radio].rfind("Radio: KT30 ", 0), 0u) << host_.panels[StatusPanel::Radio];
  EXPECT_EQ(progress_->minimum, 0);
  // 0x1FFFF is the last address of the 128 KiB image.
  EXPECT_EQ(progress_->maximum, 0x1FFFF);
  EXPECT_EQ(progress_->position, progress_->maximum) << "the bar ends full";
  // The whole log and every activity text, in order; the version upgrade's
  // log arrives as one entry.
  EXPECT_EQ(progress_->lines,
            (std::vector<std::string>{
                "Radio firmware: v2.05.03", "About to read EEPROM (128kB)", "Reading radio EEPROM",
                "Completed EEPROM read", "Radio configuration format v6",
                "No config upgrade needed\r\nNo EE lists upgrade needed\r\nMenu enable version is v5 (latest)\r\n",
                "Resetting radio"}));
  EXPECT_EQ(progress_->messages,
            (std::vector<std::string>{"", "Initialising", "Reading EEPROM", "Completed EEPROM read"}));
  EXPECT_EQ(progress_->runStates.front(), shell::kRunReading);
  EXPECT_FALSE(progress_->writeNextVisible);
  EXPECT_EQ(host_.fileNameClears, 1);
  EXPECT_EQ(host_.dataEvents, std::vector<DataEvent>{DataEvent::RadioRead});
  EXPECT_EQ(host_.modelCaptionUpdates, 1);
  EXPECT_EQ(host_.suggestedNames, std::vector<std::string>{kSerial});
  EXPECT_EQ(connectedRadio_.GetModelName(), "KT30");
}

// The radio answers the identity requests but holds no configuration. The reader takes it as
// format v1 and then migrates it up to byte 44 reading 6.
TEST_F(TransferTest, ReadRadioOfABlankRadioTakesItAsVersionOne) {
  device().SetProductId(kProductId);
  device().SetTypeByte(kType25WUhf);
  device().SetOptions(0);
  engine().btnReadRadio_Click();
  EXPECT_TRUE(progress_->HasLine("Blank format version, changed to v1"));
  EXPECT_EQ(image_->ReadByte(44, false), 6) << "migrated to the current format";
}

// The configured maximum equals the rate the link already uses, so no 0x3B rate change is sent,
// yet the image still arrives whole.
TEST_F(TransferTest, ReadRadioAtTheDefaultRateSendsNoRateCommands) {
  host_.settings.maxBdRate = 9600;
  LoadRadio(MakeConfigImage(0x20000, 3));
  engine().btnReadRadio_Click();
  const auto commands = RequestCommands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 0x3B), 0);
  EXPECT_EQ(Working(), MakeConfigImage(0x20000, 3));
}

class SmallRadioTransfer : public TransferTest {
 protected:
  // The base fixture is built around a 64K emulated radio instead of the default one.
  SmallRadioTransfer() : TransferTest(emulators::EmulatedRadio::k64K) {}
};

TEST_F(SmallRadioTransfer, ReadOfA64KRadioUsesTheNarrowCommands) {
  const std::vector<uint8_t> radioImage = MakeConfigImage(0x10000, 4);
  LoadRadio(radioImage);
  engine().btnReadRadio_Click();
  const auto commands = RequestCommands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 0x0B), 512 + 1) << "512 blocks and the serial number";
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 0x30), 0);
  EXPECT_EQ(progress_->maximum, 0xFFFF);
  EXPECT_TRUE(progress_->HasLine("About to read EEPROM (64kB)"));
  const std::vector<uint8_t> working = Working();
  // Only the first radioImage.size() bytes of the working image are compared.
  EXPECT_TRUE(std::equal(radioImage.begin(), radioImage.end(), working.begin()));
}

// Cancelling the poll must stop the read before any request reaches the radio. No progress dialog
// is shown, the port stays closed, and the port panel keeps its text.
TEST_F(TransferTest, ReadAfterCancelledPollNeverEntersProgrammingMode) {
  poll_->cancel = true;
  engine().btnReadRadio_Click();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(progress_->shows, 0);
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_EQ(host_.panels[StatusPanel::Port], "COM3");
}

}  // namespace
}  // namespace transfer_test
