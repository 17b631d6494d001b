/*
 * Checks the two text builders behind the file menu: the elapsed-time label and the two-line
 * summary of the loaded image versions.
 */
#include "flashupdate/FileMenu.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using flashupdate::ElapsedTimeText;
using flashupdate::FileFirmwareText;

// Minutes are never rolled into hours (3600 s gives 60:00), and seconds are always padded to two
// digits (9 s gives 0:09).
TEST(FileMenuTexts, ElapsedTimeKeepsTwoDigitSeconds) {
  const std::vector<std::pair<int, const char*>> cases = {{0, "Elapsed time: 0:00"},     {9, "Elapsed time: 0:09"},
                                                          {65, "Elapsed time: 1:05"},    {600, "Elapsed time: 10:00"},
                                                          {3599, "Elapsed time: 59:59"}, {3600, "Elapsed time: 60:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(ElapsedTimeText(seconds), text) << seconds;
}

// An empty version string shows as a dash, on its own line for each image.
TEST(FileMenuTexts, FileFirmwareShowsADashForWhatIsNotLoaded) {
  EXPECT_EQ(FileFirmwareText("", ""), "dsPIC image: -\nMSM image: -");
  EXPECT_EQ(FileFirmwareText("v2.05", ""), "dsPIC image: v2.05\nMSM image: -");
  EXPECT_EQ(FileFirmwareText("v2.05", "v4.3.0"), "dsPIC image: v2.05\nMSM image: v4.3.0");
}

}  // namespace
