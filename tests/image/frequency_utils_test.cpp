/*
 * Checks three frequency helpers. ParseFrequencyText turns typed text into an integer frequency in
 * Hz. RoundToStepAndClamp moves a value onto a step raster within limits and reports which way it
 * clamped. UhfCbChannelFrequency maps a channel number to its frequency. One test chains the first
 * two helpers.
 */
#include "image/FrequencyUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Unit 0 scales by 1,000,000 and unit 1 by 1,000, as '152.5' gives 152500000 and '12.5' gives
// 12500; any other unit fails. Results are truncated, negatives become 0, values past 32 bits
// saturate at 0xFFFFFFFF, and empty text succeeds with 0.
TEST(ParseFrequencyText, ConvertsAndTruncates) {
  struct Case {
    std::string text;
    int unit;
    bool ok;
    uint32_t value;  // expected when ok; the untouched sentinel otherwise
  };
  constexpr uint32_t kUntouched = 0xDEADBEEF;
  const Case cases[] = {
      {"152.5", 0, true, 152500000},
      {"146.0125", 0, true, 146012499},  // the double just below 146.0125
      {"476.425", 0, true, 476425000},
      {"12.5", 1, true, 12500},
      {"0.0005", 1, true, 0},  // 0.5 Hz truncated
      {"", 0, true, 0},
      {"", 1, true, 0},
      {"-5", 0, true, 0},
      {"-0.001", 1, true, 0},
      {"  150 ", 0, true, 150000000},
      {"+150", 0, true, 150000000},
      {".5", 0, true, 500000},
      {"1.5e2", 0, true, 150000000},
      {"4294.967295", 0, true, 4294967295u},
      {"4294.967296", 0, true, 0xFFFFFFFFu},  // beyond 32 bits: saturated
      {"1e300", 0, true, 0xFFFFFFFFu},
      {"1e999", 0, true, 0xFFFFFFFFu},  // beyond a double
      {"-1e999", 0, true, 0},
      {"1e-999", 0, true, 0},
      {"abc", 0, false, kUntouched},
      {"150,5", 0, false, kUntouched},  // no locale decimal comma
      {"150.5MHz", 0, false, kUntouched},
      {"1.2.3", 0, false, kUntouched},
      {" ", 0, false, kUntouched},
      {"+-5", 0, false, kUntouched},
      {"inf", 0, false, kUntouched},
      {"nan", 0, false, kUntouched},
      {"0x10", 0, false, kUntouched},
      {"1e", 0, false, kUntouched},
      {"150", 2, false, kUntouched},
      {"", -1, false, kUntouched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "' unit " + std::to_string(c.unit));
    // The output starts at the sentinel each time, so a failing parse that still wrote a value
    // would be caught.
    uint32_t value = kUntouched;
    EXPECT_EQ(image::ParseFrequencyText(c.text, value, c.unit), c.ok);
    EXPECT_EQ(value, c.value);
  }
}

// Rounds to the nearest multiple of step, halves going up, then clamps into minimum..maximum.
// Direction is 0 inside the range, 1 when lowered to the maximum and -1 when raised to the
// minimum. With step 0 the value comes back unchanged and direction is not written. For example,
// 146006250 is 6250 above 146000000, exactly half of 12500, so it becomes 146012500.
TEST(RoundToStepAndClamp, RoundsHalfUpAndClamps) {
  struct Case {
    uint32_t value, step, minimum, maximum;
    uint32_t expected;
    int direction;
  };
  constexpr int kUnwritten = 99;
  const Case cases[] = {
      {146012499, 12500, 136000000, 174000000, 146012500, 0},
      {180000000, 12500, 136000000, 174000000, 174000000, 1},
      {100000000, 12500, 136000000, 174000000, 136000000, -1},
      {146006250, 12500, 136000000, 174000000, 146012500, 0},  // exactly half: up
      {146006249, 12500, 136000000, 174000000, 146000000, 0},
      {476425125, 250, 0, 0xFFFFFFFFu, 476425250, 0},
      {476425124, 250, 0, 0xFFFFFFFFu, 476425000, 0},
      {135993750, 12500, 136000000, 174000000, 136000000, 0},  // rounds onto the limit
      {146012499, 0, 136000000, 174000000, 146012499, kUnwritten},
      {5, 0, 136000000, 174000000, 5, kUnwritten},  // step 0: not even clamped
      // Near the top of 32 bits the sum and the result need 64 bits.
      {0xFFFFFFFFu, 12500, 0, 0xFFFFFFFFu, 4294962500u, 0},
      {0xFFFFFFFFu, 10, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 1},  // 4294967300 in 64 bits, 4 if it wrapped
      {0xFFFFFFFFu, 0x80000000u, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 1},
      {0xFFFFF000u, 0x1000, 0, 0xFFFFFFFFu, 0xFFFFF000u, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("value " + std::to_string(c.value) + " step " + std::to_string(c.step));
    int direction = kUnwritten;
    EXPECT_EQ(image::RoundToStepAndClamp(c.value, c.step, c.minimum, c.maximum, direction), c.expected);
    EXPECT_EQ(direction, c.direction);
  }
}

TEST(RoundToStepAndClamp, TypedFrequenciesComeOutOnTheChannelRaster) {
  // What the channel editors do with a typed frequency.
  struct Case {
    const char* text;
    uint32_t expected;
  };
  // 146.0125 parses to 146012499 and rounds back up to 146012500. 150.00624 lies 6240 Hz above 150
  // MHz, under half a step, so it goes down; 150.0063 lies 6300 Hz above and goes up.
  const Case cases[] = {{"146.0125", 146012500}, {"150.00624", 150000000}, {"150.0063", 150012500}};
  for (const auto& c : cases) {
    uint32_t hz = 0;
    ASSERT_TRUE(image::ParseFrequencyText(c.text, hz, 0));
    int direction = 0;
    EXPECT_EQ(image::RoundToStepAndClamp(hz, 12500, 136000000, 174000000, direction), c.expected) << c.text;
  }
}

// Channels 1..40 are 25 kHz apart starting at 476425000, and 41..80 use the same spacing 12.5 kHz
// higher, starting at 476437500; 81..255 return 0.
TEST(UhfCbChannelFrequency, CoversThe80ChannelPlan) {
  for (int n = 1; n <= 40; ++n) {
    EXPECT_EQ(image::UhfCbChannelFrequency(static_cast<uint8_t>(n)), 476400000u + 25000u * static_cast<uint32_t>(n))
        << "channel " << n;
  }
  for (int n = 41; n <= 80; ++n) {
    EXPECT_EQ(image::UhfCbChannelFrequency(static_cast<uint8_t>(n)),
              476412500u + 25000u * static_cast<uint32_t>(n - 40))
        << "channel " << n;
  }
  EXPECT_EQ(image::UhfCbChannelFrequency(1), 476425000u);
  EXPECT_EQ(image::UhfCbChannelFrequency(40), 477400000u);
  EXPECT_EQ(image::UhfCbChannelFrequency(41), 476437500u);
  EXPECT_EQ(image::UhfCbChannelFrequency(80), 477412500u);
  // Channel 0 follows the second formula with n - 40 = -40: 476412500 - 1000000 = 475412500.
  EXPECT_EQ(image::UhfCbChannelFrequency(0), 475412500u);  // counted like the 41..80 half
  for (int n = 81; n <= 255; ++n) EXPECT_EQ(image::UhfCbChannelFrequency(static_cast<uint8_t>(n)), 0u) << n;
}

}  // namespace
