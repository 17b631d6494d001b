// A whole controller update through the updater against the emulated KT70:
// Start, the image choice, the bootloader connect, the rate, erase, every
// block, the rate back, verify and run; then the faults and cancels.

#include <gtest/gtest.h>

#include "ScriptedDialogs.h"
#include "UpdaterRig.h"

namespace {

using flash_test::Bytes;
using flash_test::Kt70Rig;
using testing_support::ScriptedDialogs;
using testing_support::WaitUntil;

const Bytes kImage = flash_test::Pattern(1200, 3);  // three blocks

std::vector<std::vector<uint8_t>> RateCommands(const std::vector<std::vector<uint8_t>>& commands) {
  std::vector<std::vector<uint8_t>> rates;
  for (const auto& c : commands) {
    if (!c.empty() && c[0] == 0x0A) rates.push_back(c);
  }
  return rates;
}

TEST(FlashUpdate, ControllerFirmwareEndToEnd) {
  Kt70Rig rig;
  ScriptedDialogs dialogs;
  const std::string file = rig.Release(kImage, "v2.05");
  dialogs.ExpectOpenFile(file);
  rig.AcceptChoice();

  rig.RunUpdate();

  EXPECT_EQ(rig.defaults().dsPicRadio, "v2.04");
  EXPECT_EQ(rig.defaults().dsPicFile, "v2.05");
  EXPECT_TRUE(rig.defaults().dsPicTicked);
  EXPECT_FALSE(rig.defaults().msmEnabled) << "the MSM half is not offered";

  EXPECT_TRUE(rig.view().LogHasInOrder({
      "Radio: KT70",
      "Radio dsPIC Firmware: v2.04",
      "No MSM detected",
      "Radio MSM Firmware: ",
      "Read ZEB file requested...",
      "About to update:",
      " - dsPIC firmware",
      "Initialising connection to radio bootloader...",
      "Connected to radio bootloader",
      "Bootloader: v1.7",
      "Setting baud-rate to 57600",
      "Set dsPIC baud-rate OK",
      "Changed COM-port baud-rate OK",
      "Erasing dsPIC flash: OK",
      "Writing commenced...",
      "Started writing...",
      "Write complete OK",
      "Restoring default baud-rate: OK",
      "Verify 1 ...",
      "Verify 2 ...",
      "Resetting radio from bootloader",
      "===================================",
  }));
  EXPECT_TRUE(rig.view().Failures().empty());
  const auto captions = rig.view().Captions();
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Updated dsPIC flash OK"), captions.end());

  // The emulator holds the image, runs it and answers at 9600 again.
  EXPECT_EQ(rig.device().WrittenBlocks(), kImage);
  EXPECT_EQ(rig.device().EraseCount(), 1);
  EXPECT_EQ(rig.device().RunCount(), 1);
  EXPECT_TRUE(rig.device().ApplicationValid());
  EXPECT_EQ(RateCommands(rig.device().Commands()),
            (std::vector<std::vector<uint8_t>>{{0x0A, 0x00, 0xE1}, {0x0A, 0x80, 0x25}}));
  EXPECT_TRUE(rig.updater().DsPicWriteOk());
  EXPECT_TRUE(rig.updater().DsPicVerifyOk());
  EXPECT_EQ(rig.updater().CurrentBaud(), 9600u);
  EXPECT_FALSE(rig.port().IsOpen());
  EXPECT_TRUE(rig.view().Controls().start);
  EXPECT_FALSE(rig.view().Controls().cancel);
  // v2.04 to v2.05: the calibration format was upgraded first.
  EXPECT_EQ(rig.device().EepromWrites(), (std::map<uint16_t, uint8_t>{{0x001F, 2}}));
  EXPECT_TRUE(WaitUntil([&] { return !rig.device().InBootloader(); }));
}

}  // namespace
