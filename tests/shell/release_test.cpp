/*
 * Checks the release-item table in four ways: the built-in set that RegisterReleaseItems adds, the
 * first-wins rule of AddItem, the overrides read from a release.cfg file, and the rows that
 * FeatureRows derives for display. The fixture writes the given text to release.cfg in a temporary
 * folder, or writes nothing for std::nullopt. It then registers into one TRelease, so each test
 * starts from the built-in items plus whatever that file adds.
 */
#include "shell/Release.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "TempDir.h"

namespace shell {
namespace {

class ReleaseTest : public testing::Test {
 protected:
  // With std::nullopt no release.cfg is written at all, while an empty string writes an empty
  // file. Binary mode keeps any \r\n in the text exactly as given.
  void Register(const std::optional<std::string>& cfg) {
    const std::string path = dir_.File("release.cfg");
    if (cfg) std::ofstream(path, std::ios::binary) << *cfg;
    RegisterReleaseItems(release_, path);
  }
  testing_support::TempDir dir_;
  TRelease release_;
};

TEST_F(ReleaseTest, TheItemsOfThisVersion) {
  Register(std::nullopt);
  // 54 is the count of built-in items, and the later tests count added items up from it.
  EXPECT_EQ(release_.Items().size(), 54u);
  EXPECT_TRUE(release_.IsReleased(3157));
  EXPECT_TRUE(release_.IsReleased(3154));
  EXPECT_TRUE(release_.IsReleased(3120));
  // Known but unreleased items and numbers with no item at all both answer false.
  for (int unreleased : {3146, 3151, 3156}) EXPECT_FALSE(release_.IsReleased(unreleased)) << unreleased;
  for (int unknown : {0, 4000, -1}) EXPECT_FALSE(release_.IsReleased(unknown)) << unknown;

  const ReleaseStruct& item = release_.Items().at(3157);
  EXPECT_EQ(item.version, "v1.17e");
  EXPECT_EQ(item.description, "KT-3157 Flash Tool Required for VOK800 in Dealer Programmer");
  EXPECT_FALSE(item.override);
  EXPECT_EQ(release_.Items().at(3151).description,
            "KT-3151 Hide 'alarm cancel' options for analog as we don't currently have a message type to send");
  // Item 3135 shares its version with 3134; every item is numbered in its text.
  EXPECT_EQ(release_.Items().at(3135).version, "v1.16i");
  // Each key is checked against its own text: rfind at position 0 is a prefix test, so the
  // description must begin with the prefix, that number and a space.
  for (const auto& [number, entry] : release_.Items()) {
    EXPECT_EQ(entry.description.rfind("KT-" + std::to_string(number) + " ", 0), 0u) << number;
  }
}

// A second AddItem with an existing number changes nothing. Item 10 keeps the released flag and
// version of its first call, and item 11 keeps its first description. In both, override comes out
// as the opposite of the first released argument.
TEST_F(ReleaseTest, AddItemKeepsTheFirstValues) {
  release_.AddItem(10, "v1", true, "KT-10 a");
  release_.AddItem(10, "v2", false, "KT-10 b");
  release_.AddItem(11, "v1", false, "KT-11 c");
  release_.AddItem(11, "v2", true, "KT-11 d");
  const auto& items = release_.Items();
  EXPECT_TRUE(items.at(10).released);
  EXPECT_EQ(items.at(10).version, "v1");
  EXPECT_FALSE(items.at(10).override);
  EXPECT_FALSE(items.at(11).released);  // marked, never released
  EXPECT_TRUE(items.at(11).override);
  EXPECT_EQ(items.at(11).description, "KT-11 c");
  EXPECT_FALSE(release_.IsReleased(11));
}

TEST_F(ReleaseTest, ReleaseCfgOverrides) {
  // The file mixes \r\n, spaces, a tab and a non-number line. 4000 is new and "abc" registers as
  // number 0, so two items are added (54 to 56). Listing the unreleased 3151 does not make it
  // released.
  Register(std::string("3151\r\n 4000 \nabc\n\t3157\n"));
  EXPECT_EQ(release_.Items().size(), 56u);  // 0 and 4000 added
  EXPECT_FALSE(release_.IsReleased(3151));
  EXPECT_TRUE(release_.Items().at(3151).override);
  EXPECT_TRUE(release_.IsReleased(4000));
  EXPECT_TRUE(release_.IsReleased(0));
  EXPECT_FALSE(release_.Items().at(3157).override);

  // FeatureRows gives five columns per item, sorted by number. Items that come only from the file
  // have empty second and third columns and "   Y   " in the fourth. For 3151 the third column
  // holds its version, the fourth "   N   " and the fifth "   Y   ".
  const auto rows = FeatureRows(release_);
  ASSERT_EQ(rows.size(), 56u);
  EXPECT_EQ(rows.front(), (std::array<std::string, 5>{"KT-0", "", "", "   Y   ", ""}));
  EXPECT_EQ(rows.back(), (std::array<std::string, 5>{"KT-4000", "", "", "   Y   ", ""}));
  const auto row3151 = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r[0] == "KT-3151"; });
  ASSERT_NE(row3151, rows.end());
  EXPECT_EQ((*row3151)[2], "v1.17b");
  EXPECT_EQ((*row3151)[3], "   N   ");
  EXPECT_EQ((*row3151)[4], "   Y   ");
  // The sort check drops the three-character prefix and compares the numbers, so 0 comes first and
  // 4000 last.
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return std::stoi(a[0].substr(3)) < std::stoi(b[0].substr(3));
  }));
}

TEST_F(ReleaseTest, EmptyOrMissingReleaseCfgChangesNothing) {
  // An empty file adds nothing. A TRelease given only a missing file stays empty, so LoadOverrides
  // on its own does not register the built-in items.
  Register(std::string());
  EXPECT_EQ(release_.Items().size(), 54u);
  TRelease other;
  other.LoadOverrides(dir_.File("absent.cfg"));
  EXPECT_TRUE(other.Items().empty());
}

TEST_F(ReleaseTest, NumbersOutOfRangeCountAsZero) {
  // 99999999999 does not fit an int and registers as 0, -5 keeps its sign, and +12 reads as 12.
  // That makes three new items, 54 to 57.
  Register(std::string("99999999999\n-5\n+12\n"));
  EXPECT_TRUE(release_.IsReleased(0));
  EXPECT_TRUE(release_.IsReleased(-5));
  EXPECT_TRUE(release_.IsReleased(12));
  EXPECT_EQ(release_.Items().size(), 57u);
}

}  // namespace
}  // namespace shell
