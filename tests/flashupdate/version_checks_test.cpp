/*
 * Checks the flash updater's pure helpers with fixed inputs: version comparison with trailing
 * letters, parsing of three-number version texts, the MSM downgrade and calibration-format
 * decisions, default image choices, MSM version and MAC texts, and which controls each updater
 * state enables. Each test calls the helpers directly, so no device, port or window is involved.
 */
#include "flashupdate/VersionChecks.h"

#include <gtest/gtest.h>

#include "flashupdate/FlashUpdater.h"

namespace flashupdate {
namespace {

TEST(VersionChecks, NewerVersionTreatsATrailingLetterAsAPreRelease) {
  // Each entry reads "old -> new" then Y if the new one counts as newer. A trailing letter ranks
  // below the bare number: v1.00a -> v1.00 is Y, while v1.00 -> v1.00a is N. Letters compare
  // without case: v1.01A -> v1.01b is Y.
  EXPECT_EQ(
      VersionComparisonSelfTest(),
      (std::vector<std::string>{"v1.00 -> v1.01 Y", "v1.01 -> v1.00 N", "v1.00a -> v1.01a Y", "v1.00 -> v1.00a N",
                                "v1.00a -> v1.00 Y", "v1.00a -> v1.01 Y", "v1.00a -> v1.00a N", "v1.00a -> v1.00b Y",
                                "v1.00b -> v1.00a N", "v1.01A -> v1.01b Y", "v1.01B -> v1.01a N"}));
  EXPECT_FALSE(IsNewerVersion("V2.05", "v2.05")) << "letter case does not count";
}

TEST(VersionChecks, VersionTextsReadOnlyWithAllThreeNumbers) {
  // For v300.1.2 the expected major is 300 & 0xFF, which is 44, so only the low byte of a number
  // is kept. Text without its leading v, or with two numbers, is refused.
  const struct {
    const char* text;
    bool ok;
    int major, minor, build;
  } cases[] = {
      {"V2.05.1", true, 2, 5, 1}, {"v1.2.3 (0x0A)", true, 1, 2, 3},
      {"2.05.1", false, 0, 0, 0}, {"V2.05", false, 0, 0, 0},
      {"", false, 0, 0, 0},       {"v300.1.2", true, 300 & 0xFF, 1, 2},
  };
  for (const auto& c : cases) {
    // The fields start at 9 so a refused text can be seen to leave the output untouched.
    ParsedVersion v{9, 9, 9};
    EXPECT_EQ(ParseVersionText(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v.major, c.major) << c.text;
      EXPECT_EQ(v.minor, c.minor) << c.text;
      EXPECT_EQ(v.build, c.build) << c.text;
    } else {
      EXPECT_EQ(v.major, 9) << "untouched: " << c.text;
    }
  }
}

TEST(VersionChecks, MsmDowngradeComparesMajorAndMinorOnly) {
  // Only major and minor count: v1.3.0 against 1.4 or 2.0 is a downgrade, against 1.3 it is not.
  // Unreadable file text is never a downgrade.
  EXPECT_TRUE(IsMsmDowngrade("v1.3.0", 1, 4));
  EXPECT_FALSE(IsMsmDowngrade("v1.3.0", 1, 3)) << "patch ignored";
  EXPECT_TRUE(IsMsmDowngrade("v1.3.0", 2, 0));
  EXPECT_FALSE(IsMsmDowngrade("1.3.0", 9, 9)) << "unreadable file text";
}

TEST(VersionChecks, CalibrationFormatUpgrade) {
  // The table is the rule. Note that v10.0 over v2.04 gives no upgrade, and neither does an empty
  // radio text or v2.05 over v2.05a.
  const struct {
    const char* file;
    const char* radio;
    bool upgrade;
  } cases[] = {
      {"v2.05", "v2.04", true},    {"v2.05E", "v2.05B", true}, {"v2.06", "v2.05D", true}, {"v3.00", "v2.04", true},
      {"v2.05E", "v2.05E", false}, {"v2.05C", "v2.04", false}, {"v2.04", "v2.04", false}, {"v10.0", "v2.04", false},
      {"v2.05", "", false},        {"v2.05", "v2.05a", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NeedsCalibrationFormatUpgrade(c.file, c.radio), c.upgrade) << c.file << " over " << c.radio;
  }
}

TEST(VersionChecks, ImageChoiceDefaults) {
  // Same version in another letter case: not proposed; an empty file text: proposed.
  EXPECT_FALSE(PrepareImageChoice(true, "V2.05", "v2.05", false, "", "").dsPicTicked);
  EXPECT_TRUE(PrepareImageChoice(true, "v2.05", "v2.05D", false, "", "").dsPicTicked);
  EXPECT_FALSE(PrepareImageChoice(true, "v2.05D", "v2.05", false, "", "").dsPicTicked);
  EXPECT_TRUE(PrepareImageChoice(true, "", "v2.05", false, "", "").dsPicTicked);
  const ImageChoiceDefaults none = PrepareImageChoice(false, "v9", "v1", false, "v9.0.0", "v1.0.0");
  EXPECT_FALSE(none.dsPicEnabled || none.dsPicTicked || none.msmEnabled || none.msmTicked);
  EXPECT_TRUE(none.dsPicFile.empty());
  // MSM texts compare as text: v1.10.0 does not beat v1.9.0.
  EXPECT_FALSE(PrepareImageChoice(false, "", "", true, "v1.10.0", "v1.9.0").msmTicked);
  EXPECT_TRUE(PrepareImageChoice(false, "", "", true, "v1.4.0", "v1.3.9").msmTicked);
}

TEST(VersionChecks, MsmVersionTextAndMacAddress) {
  EXPECT_EQ(MsmVersionText(1, 2, 3, 0x1A), "v1.2.3 (0x1A)");
  EXPECT_EQ(MsmVersionText(1, 2, 3, 0), "v1.2.3");
  const std::array<uint8_t, 6> ours = {0x10, 0x20, 0x30, 0x7A, 0x1B, 0x00};
  // The bytes are printed in reverse order as lowercase hex, so the last array byte comes first.
  EXPECT_EQ(MacAddressText(ours), "00:1b:7a:30:20:10");
  EXPECT_TRUE(CheckMacVendorPrefix(ours));
  EXPECT_FALSE(CheckMacVendorPrefix({0x10, 0x20, 0x30, 0x7A, 0x1B, 0x01}));
}

TEST(ControlStates, EachStateEnablesItsControls) {
  // Three groups of states: idle enables everything except cancel and reset; connected and boot
  // mode allow reset, firmware check and port setup; the busy states allow only cancel.
  const ControlEnables idle = EnablesFor(kStateIdle);
  EXPECT_TRUE(idle.start && idle.connect && idle.checkFirmware && idle.serialPortSetup && idle.fileOpen);
  EXPECT_FALSE(idle.cancel || idle.reset);
  for (int state : {kStateConnected, kStateBootMode}) {
    const ControlEnables e = EnablesFor(state);
    EXPECT_TRUE(e.reset && e.checkFirmware && e.serialPortSetup);
    EXPECT_FALSE(e.start || e.cancel || e.connect || e.fileOpen);
  }
  for (int state : {kStateBusy, kStateUpdating, kStateBusyOther}) {
    const ControlEnables e = EnablesFor(state);
    EXPECT_TRUE(e.cancel);
    EXPECT_FALSE(e.start || e.reset || e.connect || e.checkFirmware || e.serialPortSetup || e.fileOpen);
  }
}

}  // namespace
}  // namespace flashupdate
