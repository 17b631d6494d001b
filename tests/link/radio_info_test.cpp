/*
 * Tests the radio-identity decoding: the model table and its lookups by product id, options and
 * format, the texts and numbers taken from the type byte, the pairing of PC baud rates with radio
 * link rates, and the TradioInfo record built on them. Any lookup that matches no model answers
 * with row 0.
 */
#include "link/RadioInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RadioModelTableTest, EveryRowAndItsLookup) {
  struct Row {
    uint16_t productId;
    uint8_t flags;
    const char* name;
    const char* description;
  };
  // Each real row pairs a product id with bit 0 of the options byte, 1 meaning P25; row 0 is the
  // fallback and is not looked up by its own id.
  const Row expected[] = {
      {0x00FF, 0, "", "-"},
      {0x3900, 1, "KT70", "P25 digital radio (25W)"},
      {0x3900, 0, "KT30", "Commercial radio (25W)"},
      {0x3700, 1, "KT70", "P25 digital radio (5W)"},
      {0x3700, 0, "KT20", "Commercial radio (5W)"},
  };
  ASSERT_EQ(RadioModelTable.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(RadioModelTable[i].productId, expected[i].productId);
    EXPECT_EQ(RadioModelTable[i].flags, expected[i].flags);
    EXPECT_EQ(RadioModelTable[i].name, expected[i].name);
    EXPECT_EQ(RadioModelTable[i].description, expected[i].description);
    EXPECT_LE(RadioModelTable[i].name.size(), 6u);
    // Every real model is found by its own id and P25 flag; options bits
    // other than bit 0 do not matter.
    if (i > 0) {
      EXPECT_EQ(FindRadioModel(expected[i].productId, expected[i].flags), i);
      EXPECT_EQ(FindRadioModel(expected[i].productId, expected[i].flags | 0xFE), i);
    }
  }
  // No row has 0x3800 or 0x0000 with either flag, so these lookups fall back to index 0.
  EXPECT_EQ(FindRadioModel(0x3800, 0), 0);
  EXPECT_EQ(FindRadioModel(0x3800, 1), 0);
  EXPECT_EQ(FindRadioModel(0x0000, 0), 0);
}

TEST(RadioModelTableTest, FormatsWithoutOptionsCountAsP25) {
  // Formats 1, 4 and 0xFF pick the P25 row even with options 0x00, while formats 5 and 6 go by bit
  // 0. For example, 0x3700 with options 0 gives row 3 under format 4 but row 4, KT20, under format
  // 5.
  EXPECT_EQ(FindRadioModelForFormat(0x3700, 0x00, 4), 3);
  EXPECT_EQ(FindRadioModelForFormat(0x3700, 0x00, 0xFF), 3);
  EXPECT_EQ(FindRadioModelForFormat(0x3700, 0x00, 5), 4);
  EXPECT_EQ(FindRadioModelForFormat(0x3900, 0x01, 6), 1);
  EXPECT_EQ(FindRadioModelForFormat(0x3900, 0x00, 1), 1);
}

TEST(TypeDecodingTest, EveryTypeByteDecodes) {
  struct Case {
    uint8_t typeBits;
    const char* band;
    const char* plainModel;
    int watts;
    int bandIndex;
  };
  const Case cases[] = {
      {0x00, "Unknown Type", "Unknown Model", 5, 0},  {0x20, "Unknown Type", "Unknown Model", 5, 1},
      {0x40, "5W, UHF 403-480MHz", "KT20", 5, 2},     {0x60, "5W, UHF 450-520MHz", "KT20", 5, 3},
      {0x80, "Unknown Type", "Unknown Model", 25, 0}, {0xA0, "25W, VHF 136-174MHz", "KT30", 25, 1},
      {0xC0, "25W, UHF 403-480MHz", "KT30", 25, 2},   {0xE0, "25W, UHF 450-520MHz", "KT30", 25, 3},
  };
  for (const Case& c : cases) {
    // The low five bits never change the decoding.
    for (uint8_t low : {0x00, 0x1F, 0x05}) {
      // Bit 7 picks 25 W over 5 W, and bits 5 and 6 give the band index. For example, 0xC5 gives
      // 25 W and index (0xC5 & 0x60) >> 5 = 2.
      const uint8_t type = c.typeBits | low;
      SCOPED_TRACE(static_cast<int>(type));
      EXPECT_EQ(RadioBandText(type), c.band);
      EXPECT_EQ(RadioModelName(type, 0x00), c.plainModel);
      EXPECT_EQ(RadioModelName(type, 0xFE), c.plainModel);
      const bool known = std::string(c.plainModel) != "Unknown Model";
      // Options bit 0 turns any known type into KT70, while an unknown band stays Unknown Model
      // whatever the options are.
      EXPECT_EQ(RadioModelName(type, 0x01), known ? "KT70" : "Unknown Model");
      EXPECT_EQ(BandIndex(type), c.bandIndex);

      TradioInfo info;
      info.Set(0x3900, type, 0);
      EXPECT_EQ(info.GetPowerWatts(), c.watts);
      EXPECT_EQ(info.GetBandBits(), type & 0x60);
    }
  }
  EXPECT_EQ(RadioBandText(0x9F), "Unknown Type");
  EXPECT_EQ(BandIndex(0x20), 1);
  EXPECT_EQ(BandIndex(0x60), 3);
}

TEST(LinkRateTest, OnlyThePairedRatesMap) {
  EXPECT_EQ(LinkRateForBaud(115200), 125000u);
  EXPECT_EQ(LinkRateForBaud(230400), 250000u);
  for (uint32_t other : {0u, 9600u, 57600u, 125000u, 250000u, 460800u}) {
    EXPECT_EQ(LinkRateForBaud(other), 0u) << other;
  }
}

TEST(TradioInfoTest, InitialRecordIsA25WattP25RadioOfUnknownModel) {
  TradioInfo info;
  // The name still reads KT70 at model index 0, because it comes from type 0xE0 and options 0xFF,
  // not from table row 0.
  EXPECT_EQ(info.GetModelIndex(), 0);
  EXPECT_EQ(info.GetProductId(), 0x3900);
  EXPECT_EQ(info.GetType(), 0xE0);
  EXPECT_EQ(info.GetOptions(), 0xFF);
  EXPECT_EQ(info.GetSerialText(), "");
  EXPECT_EQ(info.GetModelName(), "KT70");
  EXPECT_EQ(info.GetBandText(), "25W, UHF 450-520MHz");
  EXPECT_EQ(info.GetModelEntry().description, "-");
  EXPECT_TRUE(info.HasMsm());
  EXPECT_TRUE(info.HasBluetooth());
  EXPECT_TRUE(info.HasWifi());
}

TEST(TradioInfoTest, SetFindsTheModelAndEmptiesTheSerialText) {
  TradioInfo info;
  info.SetSerialText("ABC");
  EXPECT_EQ(info.Set(0x3900, 0xE0, 0x00), 2);
  EXPECT_EQ(info.GetModelEntry().name, "KT30");
  EXPECT_EQ(info.GetSerialText(), "");
  EXPECT_FALSE(info.HasMsm());
  EXPECT_EQ(info.Set(0x3900, 0xE0, 0x01), 1);
  EXPECT_EQ(info.GetModelEntry().name, "KT70");
  EXPECT_EQ(info.Set(0x3800, 0xE0, 0x00), 0);
  EXPECT_EQ(info.GetModelEntry().description, "-");

  // Options 0x0C leave the MSM answer false while both the Bluetooth and Wi-Fi answers are true.
  EXPECT_EQ(info.Set(0x3700, 0x60, 0x0C), 4);
  EXPECT_FALSE(info.HasMsm());
  EXPECT_TRUE(info.HasBluetooth());
  EXPECT_TRUE(info.HasWifi());
  EXPECT_EQ(info.GetPowerWatts(), 5);
}

TEST(TradioInfoTest, OldFormatsTakeEveryOption) {
  TradioInfo info;
  for (uint8_t format : {uint8_t{4}, uint8_t{0xFF}}) {
    // Formats 4 and 0xFF replace the options with 0xFF, which selects the P25 row 3; format 5
    // keeps the given 0x00.
    EXPECT_EQ(info.SetWithFormat(0x3700, 0x60, 0x00, format), 3);
    EXPECT_EQ(info.GetOptions(), 0xFF);
    EXPECT_EQ(info.GetFormat(), format);
  }
  EXPECT_EQ(info.SetWithFormat(0x3700, 0x60, 0x00, 5), 4);
  EXPECT_EQ(info.GetOptions(), 0x00);
  EXPECT_EQ(info.GetFormat(), 5);
}

TEST(TradioInfoTest, SerialTextKeepsTwentyCharacters) {
  TradioInfo info;
  EXPECT_EQ(info.SetAll(0x3900, 0xA0, 0x00, 6, "1234567890123456789012345"), 2);
  EXPECT_EQ(info.GetSerialText(), "12345678901234567890");
  info.SetSerialText("KT-30/77");
  EXPECT_EQ(info.GetSerialText(), "KT-30/77");
  // The stored text ends at the first NUL as well as after 20 characters.
  info.SetSerialText(std::string("AB\0CD", 5));
  EXPECT_EQ(info.GetSerialText(), "AB");
}

}  // namespace
