/*
 * Tests that building a new configuration either fills the image with built-in defaults or copies
 * a model's template and stamps only the new identity onto it. The tests also cover how template
 * file names are chosen and which configuration types each model enables. The ConfigDocumentTest
 * fixture supplies the byte image (image_), the working database (working_), the document that
 * writes into both (document_), and the recorded UI events (events_). The two tables below list
 * the expected defaults. Only the blank-configuration test walks through them.
 */
#include <gtest/gtest.h>

#include "ConfigDocumentFixture.h"
#include "image/EELists.h"
#include "image/ImageFields.h"
#include "shell/NewConfigChoices.h"

namespace config_test {
namespace {

using image::ImageField;

// One expected byte at an absolute image address. Multi-byte defaults appear as separate entries,
// one per byte, lowest byte first.
struct ByteCheck {
  int32_t address;
  uint8_t value;
};

// The built-in defaults, byte by byte (little-endian words and triples).
const ByteCheck kDefaultBytes[] = {
    {44, 6},
    {32, 3},
    {48, 80},
    {49, 50},
    {1375, 1},
    {1376, 5},
    {110, 3},
    {111, 3},
    {33, 180},
    {46, 2},
    {47, 2},
    {50, 5},
    {51, 3},
    {52, 255},
    {54, 1},
    {55, 5},
    {59, 0},
    {60, 240},
    {61, 0},
    {63, 2},
    {64, 10},
    {65, 3},
    {77, 30},
    {78, 8},
    {79, 20},
    {88, 0},
    {89, 0},
    {90, 14},
    {91, 0},
    {92, 0},
    {106, 0},
    {107, 0},
    {108, 60},
    {109, 60},
    {112, 30},
    {113, 30},
    {114, 0},
    {510, 50},
    {512, 0},
    {513, 0},
    {515, 40},
    {516, 8},
    {517, 0x55},
    {518, 8},
    {519, 1},
    {520, 0},
    {521, 5},
    {522, 5},
    {524, 0},
    {530, 3},
    {531, 0},
    {532, 17},
    {533, 0},
    {534, 5},
    {536, 100},
    {537, 0},
    {1005, 45},
    {1008, 50},
    {1010, 5},
    {1011, 10},
    {1012, 180},
    {1014, 0xEF},
    {1015, 0xFF},
    {1016, 100},
    {1017, 0},
    {1018, 0x2C},
    {1019, 0x01},
    {1020, 2},
    {1021, 5},
    {804, 254},
    {860, 180},
    {861, 0},
    {863, 100},
    {852, 43},
    {810, 0},
    {850, 0},
    {806, 0x00},
    {807, 0x10},
    {808, 0x00},
    {809, 0x10},
    {875, 255},
    {864, 0x80},
    {865, 0x25},
    {866, 0x00},
    {116, 0},
    {117, 0},
    {118, 0},
    {119, 0},
    {525, 0},
    {300, 5},
    {301, 0},
    // The start-up text "- ZYL  KT -".
    {264, '-'},
    {265, ' '},
    {266, 'Z'},
    {267, 'Y'},
    {268, 'L'},
    {269, ' '},
    {270, ' '},
    {271, 'K'},
    {272, 'T'},
    {273, ' '},
    {274, '-'},
    {275, 0},
    {34, 0xFF},
    {35, 0xF7},
    {36, 0xBE},
    {37, 0xFF},
    {38, 0xF7},
    {39, 0xFF},
    {40, 0xDE},
    {41, 0x3F},
    {42, 0xD8},
    {43, 0xFB},
    {500, 0xF0},
    {501, 0xEF},
    {502, 0x67},
    {503, 0x8F},
    {504, 0xFC},
    {505, 0xFF},
    // The menu-enable bitmap.
    {302, 0xFF},
    {303, 0x1B},
    {304, 0x1F},
    {305, 0x00},
    {306, 0x00},
    {307, 0x3F},
    {308, 0x00},
    {309, 0x80},
    {310, 0xA1},
    {311, 0x6A},
    {312, 0x01},
    {313, 0x00},
    {314, 0x00},
    {315, 0x1F},
    {316, 0x02},
    {317, 0x00},
    {318, 0x00},
    {319, 0x00},
    // Table directory and identity of a new configuration.
    {1024, 1},
    {1026, 0x00},
    {1027, 0x70},
    {1028, 0},
    {1029, 0},
    {1030, 0x90},
    {1031, 0x65},
    {1032, 0},
    {1033, 0},
};

// An inclusive span: both first and last are checked, so {120, 263, 0} covers 144 bytes.
struct RangeCheck {
  int32_t first;
  int32_t last;
  uint8_t value;
};
// Every span here must read 0 except 2000..2127, which must stay 0xFF.
const RangeCheck kDefaultRanges[] = {
    {120, 263, 0}, {320, 403, 0}, {1700, 1903, 0}, {1364, 1374, 0}, {1377, 1379, 0}, {2000, 2127, 0xFF}, {540, 619, 0},
};

// The starting config is loaded and the database item is changed first, so that the database
// comparison below can only pass if creating the configuration replaced both. The empty path means
// no template is used. The three identity arguments must land at word 0, byte 950 and byte 952.
TEST_F(ConfigDocumentTest, BlankConfigurationHoldsTheDefaults) {
  LoadStartingConfig();
  working_.SetItemValue(1, 99, 0);
  document_.CreateNewConfig(0x3900, 0xE0, 2, "");

  EXPECT_EQ(image_.ReadWord(0, false), 0x3900);
  EXPECT_EQ(image_.ReadByte(950, false), 0xE0);
  EXPECT_EQ(image_.ReadByte(952, false), 2);
  // Streaming the address means a failure names the byte that differs.
  for (const ByteCheck& c : kDefaultBytes) EXPECT_EQ(image_.ReadByte(c.address, false), c.value) << c.address;
  for (const RangeCheck& r : kDefaultRanges) {
    for (int32_t a = r.first; a <= r.last; ++a) EXPECT_EQ(image_.ReadByte(a, false), r.value) << a;
  }
  // Everything the defaults do not name is blank: the image was cleared first.
  EXPECT_EQ(image_.ReadWord(482, false), 0xFFFF);
  // Areas outside the defaults keep 0xFF, the value left when the image is cleared.
  EXPECT_EQ(image_.ReadByte(image::kUserStorageAddr, false), 0xFF);
  EXPECT_EQ(image_.ReadByte(0x1F000, false), 0xFF);
  // ASSERT stops at the first wrong byte, so a wholly wrong lists area reports one failure instead
  // of one for every byte.
  for (int32_t a = image::ListsArea; a < image::ListsArea + image::kListsAreaSize; ++a)
    ASSERT_EQ(image_.ReadByte(a, false), 0xFF) << a;

  EXPECT_EQ(DatabaseImage(working_), DefaultDatabaseImage());
  EXPECT_EQ(document_.FileHeader(), "");
  EXPECT_EQ(document_.CurrentFileName(), "");
  // Creating the configuration gives exactly one state change and one caption refresh, in that
  // order.
  EXPECT_EQ(events_, (std::vector<std::string>{"state 5", "caption"}));
}

// 0x1234 goes in and 0x1236 comes out, so the defaults only set the 0x0002 bit and keep the rest.
// The selcall list keeps its length of 3. The recent-call list grows from 5 to 20, and the
// recent-message list gets 20 as well.
TEST_F(ConfigDocumentTest, DefaultsKeepTheOtherFlagBitsAndSizeExistingRecentLists) {
  image::WriteField(image_, ImageField::BusyOptions, 0x1234, false);
  image::T_EELists lists;
  lists.SetListLen(image::ListSelcall, 3);
  lists.SetListLen(image::ListRecentCall, 5);
  ASSERT_TRUE(lists.Write(image_, 1, false));

  document_.WriteDefaultConfig();
  EXPECT_EQ(image_.ReadWord(482, false), 0x1236);
  image::T_EELists after;
  int32_t position = 0;
  // Read advances position as it parses; it starts at 0 because the lists are read from the
  // beginning of their area.
  ASSERT_TRUE(after.Read(image_, position, false));
  EXPECT_EQ(after.version, 2);
  EXPECT_EQ(after.RecordCount(image::ListSelcall), 3u);
  EXPECT_EQ(after.RecordCount(image::ListRecentCall), 20u);
  EXPECT_EQ(after.RecordCount(image::ListRecentMessage), 20u);
}

// The template container holds a header text (section 0), an image (section 1) and a database
// (section 2). Type 3 uses type byte 0x60, which maps to the defKT20.zyc file written here.
TEST_F(ConfigDocumentTest, TemplateGetsOnlyTheNewIdentity) {
  // A template saved from a configuration of this program, with a header.
  const std::vector<uint8_t> templateImage = Kt30Config(0x33).Radio(0x3900, 0xE0, 0x08).Bytes();
  WriteContainer(dir_.File("defKT20.zyc"), {{0, Bytes("template")}, {1, templateImage}, {2, DefaultDatabaseImage()}});
  std::vector<std::string> upgradesSeen;
  // The hook only counts calls. It is cleared after loading, so the count covers only the upgrade
  // applied to the copied template.
  document_.hooks.upgradeConfigVersions = [&](image::EEbuffer&, std::string&, int) {
    upgradesSeen.push_back("upgrade");
  };
  LoadStartingConfig();
  upgradesSeen.clear();

  ASSERT_TRUE(shell::ApplyNewConfigChoice(document_, 3, dir_.Path()));
  // Only bytes 0 and 1 and the type and options bytes may differ from the template; every other
  // byte must be copied unchanged.
  std::vector<uint8_t> expected = templateImage;
  expected[0] = 0x00;
  expected[1] = 0x37;
  expected[image::kRadioTypeByteAddr] = 0x60;
  expected[image::kRadioOptionsByteAddr] = 0x00;
  EXPECT_EQ(Bank(image_, false), expected);
  EXPECT_EQ(upgradesSeen.size(), 1u);
  // The template's header text is not carried over into the new document.
  EXPECT_EQ(document_.FileHeader(), "");
  EXPECT_EQ(document_.CurrentFileName(), "");
  EXPECT_EQ(events_, (std::vector<std::string>{"state 2", "caption", "state 5", "caption"}));

  // No template for the KT30 types: built-in defaults.
  ASSERT_TRUE(shell::ApplyNewConfigChoice(document_, 2, dir_.Path()));
  // Type 2 maps to the defKT30.zyc name, and no such file was written. The document therefore
  // falls back to the defaults, which include format version 6 and a blank user storage byte.
  EXPECT_EQ(image_.ReadWord(0, false), 0x3900);
  EXPECT_EQ(image_.ReadByte(image::kRadioTypeByteAddr, false), 0xA0);
  EXPECT_EQ(image_.ReadByte(image::kRadioOptionsByteAddr, false), 0x00);
  EXPECT_EQ(image_.ReadByte(image::kUserStorageAddr, false), 0xFF);
  EXPECT_EQ(image_.ReadByte(image::kConfigFormatVersionAddr, false), 6);
}

// Nine bytes that are not a container cannot be read as a template. The type byte still comes from
// the arguments, and the default start-up text appears. The events show only the defaults path.
TEST_F(ConfigDocumentTest, AnUnreadableTemplateFallsBackToDefaults) {
  WriteBytes(dir_.File("defKT30.zyc"), {1, 2, 3, 4, 5, 6, 7, 8, 9});
  document_.CreateNewConfig(0x3900, 0xE0, 0, dir_.File("defKT30.zyc"));
  EXPECT_EQ(image_.ReadByte(image::kRadioTypeByteAddr, false), 0xE0);
  EXPECT_EQ(image_.ReadByte(264, false), '-');
  EXPECT_EQ(events_, (std::vector<std::string>{"state 5", "caption"}));
}

TEST_F(ConfigDocumentTest, TypesWithoutAnIdentityBuildNothing) {
  LoadStartingConfig();
  const Snapshot before = Take();
  // Each of these types returns false, and the snapshot proves that nothing in the document
  // changed.
  for (int type : {-1, 1, 4, 5}) EXPECT_FALSE(shell::ApplyNewConfigChoice(document_, type, dir_.Path())) << type;
  ExpectUnchanged(before);
}

TEST(NewConfigChoicesTest, TemplateNamesFollowTheModel) {
  // The directory and file name are joined with a single separator: a trailing slash is not
  // doubled, and an empty directory gives the bare name. Type bytes 0xE0 and 0xA0 share one
  // template file.
  EXPECT_EQ(shell::NewConfigTemplatePath("/opt/kt", 0xE0), "/opt/kt/defKT30.zyc");
  EXPECT_EQ(shell::NewConfigTemplatePath("/opt/kt/", 0xA0), "/opt/kt/defKT30.zyc");
  EXPECT_EQ(shell::NewConfigTemplatePath("", 0x60), "defKT20.zyc");
}

TEST(NewConfigChoicesTest, EnablingRule) {
  using shell::TypeChoices;
  const std::array<bool, 5> kt30{true, false, true, false, false};
  const std::array<bool, 5> kt20{false, false, false, true, false};
  struct Case {
    int model;
    int selectedBefore;
    std::array<bool, 5> enabled;
    int selectedAfter;
  };
  // Under kNewConfigModelKT30, a selection of 0, 1 or 2 is kept, while 3, 4 and -1 go to 0. Under
  // kNewConfigModelKT20, every selection becomes 3.
  const Case cases[] = {
      {shell::kNewConfigModelKT30, 0, kt30, 0},  {shell::kNewConfigModelKT30, 1, kt30, 1},
      {shell::kNewConfigModelKT30, 2, kt30, 2},  {shell::kNewConfigModelKT30, 3, kt30, 0},
      {shell::kNewConfigModelKT30, 4, kt30, 0},  {shell::kNewConfigModelKT30, -1, kt30, 0},
      {shell::kNewConfigModelKT20, 0, kt20, 3},  {shell::kNewConfigModelKT20, 2, kt20, 3},
      {shell::kNewConfigModelKT20, -1, kt20, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " type " << c.selectedBefore);
    TypeChoices before;
    // All types start enabled, so the enabled array that comes back can only have been set by the
    // model.
    before.enabled.fill(true);
    before.selected = c.selectedBefore;
    const TypeChoices after = shell::UpdateTypeChoices(c.model, before);
    EXPECT_EQ(after.enabled, c.enabled);
    EXPECT_EQ(after.selected, c.selectedAfter);
  }
  // KT20 and back to KT30 lands on the first type.
  TypeChoices choices;
  choices.selected = 2;
  choices = shell::UpdateTypeChoices(shell::kNewConfigModelKT20, choices);
  choices = shell::UpdateTypeChoices(shell::kNewConfigModelKT30, choices);
  EXPECT_EQ(choices.selected, 0);
}

}  // namespace
}  // namespace config_test
