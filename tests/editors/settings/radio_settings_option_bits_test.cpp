/*
 * Checks the option bit table against the bytes that OptionByteCopies holds. Each row must name
 * its own control and its own (address, bit) pair, and FindOptionBit must lead back to it. The
 * tests then read the held bytes from an image filled with one background value and flip one row's
 * bit. They write the bytes back and check that only that bit of that byte changed. Byte 30 is
 * held as its complement and written back unchanged, and a few rows are pinned to places in the
 * image map.
 */
#include "editors/settings/RadioSettingsOptionBits.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "image/EEbuffer.h"
#include "image/ImageLayout.h"

namespace {

using editors::OptionBitRow;
using editors::OptionBitTable;
using editors::OptionByteCopies;

// Passed as the bank flag of Fill, ReadByte and WriteByte; false is the working bank, and true is
// the transfer bank used in the selcall tests.
constexpr bool kWorking = false;

// Duplicates are found through insert().second, which is false when the pair or the name is
// already in the set.
TEST(RadioSettingsOptionBits, EveryRowNamesOneHeldBitOfItsOwn) {
  std::set<std::pair<int32_t, int>> bits;
  std::set<std::string_view> controls;
  for (const OptionBitRow& row : OptionBitTable()) {
    SCOPED_TRACE(std::string(row.control));
    EXPECT_TRUE(bits.insert({row.address, row.bit}).second) << "bit named twice";
    EXPECT_TRUE(controls.insert(row.control).second) << "control named twice";
    EXPECT_GE(row.bit, 0);
    EXPECT_LE(row.bit, 7);
    OptionByteCopies copies;
    // This relies on At throwing for an address that is not one of the held bytes.
    EXPECT_NO_THROW(copies.At(row.address)) << "bit of a byte that is not held";
    // Pointer equality asks that the lookup give back the table's own row and not a copy. Because
    // names are unique, no other row can match first.
    EXPECT_EQ(editors::FindOptionBit(row.control), &row);
  }
  // An unknown control gives nullptr rather than a throw.
  EXPECT_EQ(editors::FindOptionBit("noSuchControl"), nullptr);
}

// Each control changes its own bit only, in its own sense, and a store
// carries every other bit of the held bytes, byte 30 included.
TEST(RadioSettingsOptionBits, SettingOneControlChangesOnlyItsBit) {
  // The backgrounds are all clear, all set and a mixed pattern, so each bit is tried as both 0 and
  // 1 next to neighbours of either value.
  for (uint8_t background : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x5A}}) {
    image::EEbuffer image(image::ImageSize);
    image.Fill(background, kWorking);
    for (const OptionBitRow& row : OptionBitTable()) {
      SCOPED_TRACE(std::string(row.control) + " on background " + std::to_string(background));
      OptionByteCopies copies = OptionByteCopies::Read(image);
      const bool before = editors::OptionBitValue(copies, row);
      // The expected value is the raw bit, flipped for an inverted row. For example, background
      // 0xFF, bit 3 and inverted give raw 1, so the value is false.
      EXPECT_EQ(before, (((background >> row.bit) & 1) != 0) != row.inverted);
      editors::SetOptionBitValue(copies, row, !before);
      // A second image with the same background means any byte that WriteTo disturbs, other than
      // the row's own, shows up below.
      image::EEbuffer stored(image::ImageSize);
      stored.Fill(background, kWorking);
      copies.WriteTo(stored);
      for (int32_t address : OptionByteCopies::kAddresses) {
        // Only the row's byte may differ, and only by its bit. For example, 0x5A with bit 1
        // flipped gives 0x58; every other held byte stays at the background.
        const int expected = address == row.address ? (background ^ (1 << row.bit)) : background;
        EXPECT_EQ(stored.ReadByte(address, kWorking), expected) << "byte " << address;
      }
      // Reading the stored image again gives the flipped value, so SetOptionBitValue and
      // OptionBitValue agree through a store.
      EXPECT_EQ(editors::OptionBitValue(OptionByteCopies::Read(stored), row), !before);
    }
  }
}

// Byte 30 written as 0x3C is held as 0xC3, so WriteTo must complement it again to give 0x3C, even
// on a fresh image.
TEST(RadioSettingsOptionBits, ByteThirtyIsHeldAsItsComplementAndWrittenBackUnchanged) {
  image::EEbuffer image(image::ImageSize);
  image.Fill(0, kWorking);
  image.WriteByte(30, 0x3C, kWorking);
  OptionByteCopies copies = OptionByteCopies::Read(image);
  EXPECT_EQ(copies.At(30), 0xC3);
  image::EEbuffer stored(image::ImageSize);
  copies.WriteTo(stored);
  EXPECT_EQ(stored.ReadByte(30, kWorking), 0x3C);
}

// A few rows spelt out against the image map, so a slipped bit or sense in
// the table is caught by something other than the table itself.
TEST(RadioSettingsOptionBits, SampleRowsMatchTheImageMap) {
  const std::map<std::string_view, std::tuple<int32_t, int, bool>> expected = {
      {"chkALCP25Tx", {34, 3, true}},
      {"chkSavePowerWhileSilent", {38, 5, true}},
      {"cbEmergPTTAction", {41, 1, true}},
      {"RadioGroup_EmergDeact", {41, 0, false}},
      {"chkSubtonesEnabled", {42, 7, false}},
      {"chkMuteWhileRxSelcall", {501, 6, true}},
      {"chkEnaVehicleTracking", {503, 6, true}},
      {"cxCheckBox_EnBCInOwnIdent", {504, 2, true}},
      {"chkSendAlarmSelcallID", {505, 4, true}},
      {"chkMDCRemMonSilentOpEn", {525, 7, false}},
  };
  // ASSERT_NE ends the whole test at the first missing control, because the dereference below
  // needs the row.
  for (const auto& [control, place] : expected) {
    const OptionBitRow* row = editors::FindOptionBit(control);
    ASSERT_NE(row, nullptr) << control;
    EXPECT_EQ(std::make_tuple(row->address, row->bit, row->inverted), place) << control;
  }
}

}  // namespace
