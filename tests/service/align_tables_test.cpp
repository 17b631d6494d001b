// The alignment tables and encodings: the calibration area, the signed byte
// encodings, frequency captions and the edits' number parsing.

#include <gtest/gtest.h>

#include "service/AlignTables.h"

namespace service {
namespace {

// The low block is 0..31 and the high block 900..994. A value is inside only if every one of its
// bytes is, so words at 31 or 994 spill out, and width 0 is never inside.
TEST(AlignTables, CalibrationAreaHoldsWholeValuesOnly) {
  struct Case {
    int32_t address;
    int width;
    bool inside;
  };
  const Case cases[] = {
      {0, 1, true},   {31, 1, true},   {32, 1, false},  {899, 1, false}, {900, 1, true},
      {994, 1, true}, {995, 1, false}, {-1, 1, false},  {30, 2, true},   {31, 2, false},
      {942, 2, true}, {993, 2, true},  {994, 2, false}, {899, 2, false}, {20, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InCalibrationArea(c.address, c.width), c.inside) << c.address << " width " << c.width;
}

TEST(AlignTables, SignedCalibrationBytes) {
  // Balance: ones' complement below zero, 0xFF as 0.
  EXPECT_EQ(BalanceToByte(-1), 0xFE);
  EXPECT_EQ(BalanceToByte(-32), 0xDF);
  EXPECT_EQ(BalanceToByte(80), 80);
  EXPECT_EQ(BalanceFromByte(0xFF), 0);
  EXPECT_EQ(BalanceFromByte(0xFE), -1);
  EXPECT_EQ(BalanceFromByte(0xDF), -32);
  EXPECT_EQ(BalanceFromByte(127), 127);
  // The round trip holds for every value from -32 to 80.
  for (int v = -32; v <= 80; ++v) EXPECT_EQ(BalanceFromByte(BalanceToByte(v)), v) << v;
  // Fine-tune: shown + 63.
  EXPECT_EQ(FineTuneToByte(0), 63);
  // -63 and 64 are the values that land on the byte ends 0 and 127.
  EXPECT_EQ(FineTuneToByte(64), 127);
  EXPECT_EQ(FineTuneToByte(-63), 0);
  EXPECT_EQ(FineTuneFromByte(127), 64);
  // Modulation: two's complement.
  EXPECT_EQ(ModulationToByte(-1), 0xFF);
  EXPECT_EQ(ModulationToByte(-127), 0x81);
  EXPECT_EQ(ModulationFromByte(0x81), -127);
  EXPECT_EQ(ModulationFromByte(0x7F), 127);
}

TEST(AlignTables, FrequencyTexts) {
  EXPECT_EQ(FormatAlignFrequency(10880), "136 MHz");
  // With 12.5 kHz steps, 12481 is 156.0125 MHz. Trailing zeros are trimmed, as in 156.025 and 136.
  EXPECT_EQ(FormatAlignFrequency(12481), "156.0125 MHz");
  EXPECT_EQ(FormatAlignFrequency(12482), "156.025 MHz");
  EXPECT_EQ(FormatAlignFrequency(36004), "450.05 MHz");
  EXPECT_EQ(FormatChannelMHz(0), "-");
  // Hz values show with three whole digits, padded with zeros as in 066, and five decimals; 0
  // shows as "-".
  EXPECT_EQ(FormatChannelMHz(476425000), "476.42500");
  EXPECT_EQ(FormatChannelMHz(66000050), "066.00005");
  const uint16_t vhf[] = {10880, 12480, 13280, 13920};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(DefaultAlignSteps(1, i), vhf[i]);
  EXPECT_EQ(DefaultAlignSteps(3, 3), 41600);
  // Band 4 has no defaults, so it gives 0.
  EXPECT_EQ(DefaultAlignSteps(4, 0), 0);
}

TEST(AlignTables, EditNumbers) {
  EXPECT_EQ(ParseEditInteger("42"), 42);
  EXPECT_EQ(ParseEditInteger("-5"), -5);
  EXPECT_EQ(ParseEditInteger("0"), 0);
  // Only an optional minus sign and digits are accepted. A lone sign, a plus, spaces, a decimal
  // point, a percent sign or a value too large all fail.
  for (const char* bad : {"", "-", "abc", "1.5", "+3", " 7", "7 ", "99999999999", "12%"})
    EXPECT_FALSE(ParseEditInteger(bad).has_value()) << bad;
}

TEST(AlignTables, LabelTables) {
  EXPECT_EQ(RxTuneColumnLabels(1)[3], "T4");
  EXPECT_EQ(RxTuneColumnLabels(2)[0], "notch");
  // Index 0 and type codes 7 and 15 fall outside the tables and get placeholder texts.
  EXPECT_EQ(RxTuneColumnLabels(0)[0], "--");
  EXPECT_EQ(ChannelTypeName(1), "Analog");
  EXPECT_EQ(ChannelTypeName(6), "MSM Group");
  EXPECT_EQ(ChannelTypeName(7), "(unknown)");
  EXPECT_EQ(ChannelTypeName(15), "(unknown)");
}

}  // namespace
}  // namespace service
