/*
 * Tests the fleet-mode write path. It decodes the selcall ident format byte into an ident length
 * and a unit-ID digit count, validates a typed unit ID while building the start-up string, and
 * writes that string and the radio's selcall ident into the EEPROM image. The image tests read raw
 * bytes back at fixed addresses, 264 for the start-up string and 540 for the ident. They also
 * check that the transfer bank and neighbouring bytes keep their erased 0xFF. Help texts looked up
 * by control name close the file.
 */
#include "shell/FleetModeWrite.h"

#include <gtest/gtest.h>

#include <vector>

#include "editors/settings/SelcallIdents.h"
#include "image/EEPROM.h"
#include "image/ImageFields.h"
#include "shell/Workspace.h"

namespace shell {
namespace {

using image::ImageField;

// Reads count consecutive bytes as ints, so they compare directly against 0xFF. It reads the
// working image by default, or the other bank when bank is true.
std::vector<int> Bytes(const image::EEPROM& image, int32_t address, int count, bool bank = false) {
  std::vector<int> bytes;
  for (int i = 0; i < count; ++i) bytes.push_back(image.ReadByte(address + i, bank));
  return bytes;
}

TEST(FleetIdentFormatTest, Byte517NibblesOutsideTwoToEightFallBack) {
  const struct {
    int byte;
    int length;
    int unitIdDigits;
  } cases[] = {{0x55, 5, 5}, {0x83, 8, 3}, {0x22, 2, 2}, {0x88, 8, 8}, {0x11, 8, 5},
               {0x90, 8, 5}, {0x09, 8, 5}, {0xFF, 8, 5}, {0x34, 3, 4}, {-1, 8, 5}};
  // The high nibble is the ident length and the low nibble the unit-ID digits, so 0x83 gives 8 and
  // 3. If either nibble lies outside 2..8 (0x11, 0x90, 0x09, 0xFF), or the byte is -1, the result
  // falls back to 8 and 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byte);
    const IdentFormat format = DecodeIdentFormat(c.byte);
    EXPECT_EQ(format.length, c.length);
    EXPECT_EQ(format.unitIdDigits, c.unitIdDigits);
  }
  image::EEPROM image(kImageSize);
  image::WriteField(image, ImageField::SelcallIdentFormat, 0x63, true);  // the transfer image does not count
  image::WriteField(image, ImageField::SelcallIdentFormat, 0x46, false);
  // The working image's 0x46 is read, giving length 4 and 6 digits; the 0x63 in the other bank is
  // ignored.
  EXPECT_EQ(ReadIdentFormat(image).length, 4);
  EXPECT_EQ(ReadIdentFormat(image).unitIdDigits, 6);
}

TEST(FleetUnitIdTest, ValidationTable) {
  const struct {
    const char* text;
    bool startupOn;
    const char* prefix;
    int digits;
    bool valid;
    bool message;
    const char* startup;
  } cases[] = {
      {"42", true, "MOB ", 5, true, false, "MOB 00042"},
      {"42", false, "MOB ", 5, true, false, ""},
      {"1", true, "", 8, true, false, "00000001"},
      {"16777211", true, "", 8, true, false, "16777211"},
      {"16777212", true, "", 8, false, false, ""},
      {"99999999", true, "", 8, false, false, ""},
      {"0", true, "MOB ", 5, false, false, ""},
      {"00000", true, "MOB ", 5, false, false, ""},
      {"", true, "MOB ", 5, false, false, ""},
      {"12a", true, "MOB ", 5, false, true, ""},
      {"-5", true, "MOB ", 5, false, true, ""},
      {" 42", true, "MOB ", 5, false, true, ""},
      {"123456", true, "CAR", 3, true, false, "CAR123456"},  // padding never cuts
      {"9", true, "ABCDEFGHIJK", 5, true, false, "ABCDEFGHIJK00009"},
  };
  // Valid IDs run from 1 to 16777211. Zero, all zeros, empty and too-large values fail without the
  // invalid-ID message, while text with letters, a sign or a leading space also sets showInvalid.
  // With startupOn false a valid ID still yields an empty start-up string. Padding fills up to the
  // digit count but never truncates, as 123456 with 3 digits shows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const UnitIdCheck check = CheckUnitId(c.text, c.startupOn, c.prefix, c.digits);
    EXPECT_EQ(check.valid, c.valid);
    EXPECT_EQ(check.showInvalid, c.message);
    EXPECT_EQ(check.startupString, c.startup);
  }
}

class FleetWriteTest : public testing::Test {
 protected:
  image::EEPROM image_{kImageSize};
};

TEST_F(FleetWriteTest, StartupStringGoesTo264ZeroPadded) {
  const UnitIdCheck check = CheckUnitId("42", true, "MOB ", 5);
  // Arguments after the image are the unit ID, the start-up string, the ident flag (off here), the
  // start-up flag (on) and the ident text.
  EXPECT_TRUE(WriteFleetModeData(image_, "42", check.startupString, false, true, ""));
  // These are the ASCII codes of "MOB 00042", followed by zeros up to the 12-byte field's end.
  // Byte 276, just past the field, keeps 0xFF.
  EXPECT_EQ(Bytes(image_, 264, 12),
            (std::vector<int>{0x4D, 0x4F, 0x42, 0x20, 0x30, 0x30, 0x30, 0x34, 0x32, 0x00, 0x00, 0x00}));
  EXPECT_EQ(image_.ReadByte(276, false), 0xFF);
  EXPECT_EQ(Bytes(image_, 264, 12, true), std::vector<int>(12, 0xFF));  // working image only
  EXPECT_EQ(Bytes(image_, 540, 4), std::vector<int>(4, 0xFF));          // ident flag off
}

TEST_F(FleetWriteTest, LongStartupStringKeepsElevenCharacters) {
  WriteFleetModeData(image_, "9", "ABCDEFGHIJK00009", false, true, "");
  // A 16-character string is cut to its first 11 characters. Byte 275, the field's twelfth, is
  // still written as 0.
  EXPECT_EQ(image_.ReadText(264, 12), "ABCDEFGHIJK");
  EXPECT_EQ(image_.ReadByte(275, false), 0);
  EXPECT_EQ(image_.ReadByte(276, false), 0xFF);
}

TEST_F(FleetWriteTest, StartupCheckBoxOffWritesNothingThere) {
  image_.WriteText(264, "OLD TEXT", 12);
  // With the start-up flag off the 12-byte field is not written, so the earlier text survives even
  // though the string passed is empty.
  WriteFleetModeData(image_, "42", "", false, false, "");
  EXPECT_EQ(image_.ReadText(264, 12), "OLD TEXT");
}

TEST_F(FleetWriteTest, FullLengthIdentFillsTheEntry) {
  WriteFleetModeData(image_, "42", "", true, false, "12300042");
  // Two digits go into each byte, so 12300042 fills bytes 540..543 and byte 544 stays 0xFF.
  EXPECT_EQ(Bytes(image_, 540, 5), (std::vector<int>{0x12, 0x30, 0x00, 0x42, 0xFF}));
}

// The radio and the settings editor use the last n of the 8 digits, so a
// short ident has to end the entry; the leading digits stay as they were.
TEST_F(FleetWriteTest, ShortIdentIsRightAlignedInTheEntry) {
  image::WriteField(image_, ImageField::SelcallIdentFormat, 0x52, false);  // ident length 5, 2 unit-ID digits
  image_.WriteBlock(editors::SelcallIdentAddress(editors::SelcallIdentRadio),
                    std::vector<uint8_t>{0x98, 0x76, 0x54, 0x32}.data(), false, 4);
  // The entry already holds 98765432. A 5-digit ident replaces only its last five digits, giving
  // 987 + 12342 = 98712342, stored as 0x98 0x71 0x23 0x42.
  WriteFleetModeData(image_, "42", "", true, false, "12342");
  EXPECT_EQ(Bytes(image_, 540, 4), (std::vector<int>{0x98, 0x71, 0x23, 0x42}));
  std::string shown;
  // The return value is the ident length from the format byte, and the shown text is the entry's
  // last five digits.
  EXPECT_EQ(ReadSelcallIdentText(image_, editors::SelcallIdentRadio, shown), 5);
  EXPECT_EQ(shown, "12342");
  EXPECT_EQ(Bytes(image_, 544, 4), std::vector<int>(4, 0xFF));  // the alpha text is not touched
}

TEST(FleetUnitIdHelpTest, TextsByControl) {
  EXPECT_EQ(FleetUnitIdHelpText("cxTextEdit_SerialNumber"), "Serial Number of radio currently connected");
  EXPECT_EQ(FleetUnitIdHelpText("cxLabel_UnitId"), "Enter Unit ID (max value is 0xFFFFFB or 16777211)");
  EXPECT_EQ(FleetUnitIdHelpText("cxCheckBox_StartupString"), "Startup string for the radio");
  EXPECT_EQ(FleetUnitIdHelpText("chkRadioIdent"), "Selcall own ident for the radio");
  // A control with no help maps to the empty string.
  EXPECT_EQ(FleetUnitIdHelpText("btnContinue"), "");
}

}  // namespace
}  // namespace shell
