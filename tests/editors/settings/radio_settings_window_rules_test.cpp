// What the radio settings window decides without widgets: key filters, the
// turn-off delay typed, the noise box, the pages and help tables, and the
// model's answers to edits made key by key.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ScriptedDialogs.h"
#include "editors/settings/RadioSettingsHelp.h"
#include "editors/settings/RadioSettingsKeys.h"
#include "editors/settings/RadioSettingsModel.h"
#include "editors/settings/RadioSettingsPages.h"
#include "editors/settings/SelcallIdents.h"
#include "image/EEbuffer.h"
#include "image/ImageFields.h"
#include "image/ImageLayout.h"
#include "msm/MsmDatabase.h"

namespace {

using editors::FieldValue;
using image::ImageField;
using testing_support::ScriptedDialogs;

// Bank flag for the buffer calls: false is the working bank.
constexpr bool kWorking = false;

// Each filter maps one typed character to the character kept, or to 0 to drop it. The loop keeps
// whatever is non-zero. FilterIdentKey keeps digits and a, b, c and f in either case, upper-cased,
// and drops d, e and other letters. FilterStartupKey keeps letters, digits, space and + - * . _
// but drops #, !, @ and the control characters 0x03 and 0x08.
TEST(RadioSettingsKeys, EachFilterKeepsOnlyWhatItsFieldHolds) {
  struct Case {
    // Returns 0 when the key is dropped; the if below tests exactly that.
    char (*filter)(char);
    const char* typed;
    const char* kept;  // what survives key by key
  };
  const std::vector<Case> cases = {
      {editors::FilterDigitKey, "0a9-+ ", "09"},
      {editors::FilterHexKey, "09afAFgG-", "09afAF"},
      {editors::FilterIdentKey, "0123456789abcdefABCDEFxz", "0123456789ABCFABCF"},
      {editors::FilterStartupKey, "Ab 1+-*._#!@\x03\x08", "Ab 1+-*._"},
  };
  for (const Case& c : cases) {
    std::string kept;
    for (const char* p = c.typed; *p; ++p)
      if (char k = c.filter(*p)) kept += k;
    EXPECT_EQ(kept, c.kept) << c.typed;
  }
  // FilterText runs the filter over a whole text. If every character is kept, it gives the result,
  // so "ab12" becomes "AB12". A single dropped character, such as d in "12d", refuses the whole
  // text.
  EXPECT_EQ(editors::FilterText("ab12", editors::FilterIdentKey), std::optional<std::string>("AB12"));
  EXPECT_EQ(editors::FilterText("12d", editors::FilterIdentKey), std::nullopt)
      << "a paste is taken whole or not at all";
}

// Text holding a number from 0 to 1440 is taken as it is. Anything above, negative, empty or with
// a trailing letter gives 1440.
TEST(RadioSettingsKeys, ATurnOffDelayOutsideItsRangeOrNoNumberIsTheLongest) {
  const std::vector<std::pair<std::string, int>> cases = {{"0", 0},       {"240", 240}, {"1440", 1440}, {"1441", 1440},
                                                          {"2000", 1440}, {"", 1440},   {"12a", 1440},  {"-5", 1440}};
  for (const auto& [text, minutes] : cases) EXPECT_EQ(editors::TurnOffDelayFromText(text), minutes) << text;
}

// Only 1000 to 2540 is taken as it is. 2550 is above the range and 990 below it, and both, like
// empty text or "1x", give 1000.
TEST(RadioSettingsKeys, AnEscapeGuardOutsideItsRangeOrNoNumberIsAThousand) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"1000", 1000}, {"2540", 2540}, {"2550", 1000}, {"3000", 1000}, {"990", 1000}, {"", 1000}, {"1x", 1000}};
  for (const auto& [text, ms] : cases) EXPECT_EQ(editors::EscapeGuardFromText(text), ms) << text;
}

TEST(RadioSettingsKeys, TheNoiseBoxShowsTheValueOrQuestionMarks) {
  EXPECT_EQ(editors::NoiseVoltsText(0), "0");
  EXPECT_EQ(editors::NoiseVoltsText(173), "173");
  EXPECT_EQ(editors::NoiseVoltsText(std::nullopt), "???");
}

// Every row's page must be one of the sheets. Control names, caption names and label names go into
// one set, so a caption named like some control also fails.
TEST(RadioSettingsPages, EveryRowHasACaptionAndASheetAndNoNameIsUsedTwice) {
  std::set<std::string> sheets;
  for (const editors::SettingsSheet& sheet : editors::kRadioSettingsSheets) sheets.insert(sheet.name);
  std::set<std::string> names;
  for (const editors::ControlRow& row : editors::RadioSettingsWindowRows()) {
    EXPECT_TRUE(sheets.count(row.page)) << row.name;
    // Only an ident's name edit, whose name ends in Alpha, stands without a caption; every other
    // row needs one and these rows must have none.
    const bool besideItsDigits = row.name.ends_with("Alpha");  // an ident's name edit
    EXPECT_EQ(row.caption.empty(), besideItsDigits) << row.name;
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    if (!row.captionName.empty()) {
      EXPECT_TRUE(names.insert(row.captionName).second) << row.captionName;
    }
    if (!row.labelName.empty()) {
      EXPECT_TRUE(names.insert(row.labelName).second) << row.labelName;
    }
  }
}

TEST(RadioSettingsHelp, QuotedLinesStandVerbatimAndDeviationsStateTheirRealRanges) {
  const editors::HelpTable& help = editors::RadioSettingsHelp();
  using Lines = std::vector<std::string>;
  EXPECT_EQ(help.Lines("edtDtmfTonePeriod"), Lines{"Set DTMF tone period in ms (0..4095)."});
  EXPECT_EQ(help.Lines("lblDtmfTonePeriod"), Lines{"Select the duration of each DTMF tone."});
  EXPECT_EQ(help.Lines("lblDtmfTonePeriodms"), help.Lines("lblDtmfTonePeriod"));
  EXPECT_EQ(help.Lines("edtTxTimeout"),
            Lines{"Radio will cease any transmission after this timeout expires (0..255sec)."});
  EXPECT_EQ(help.Lines("edtPIN"),
            (Lines{"Radio lock PIN is a 4-10 digit number that must be entered to unlock the radio.",
                   "A longer PIN is more secure, recommended length is 6 digits or greater."}));
  EXPECT_EQ(help.Lines("ud_CTCSS_Hz_WB"),
            Lines{"This is the CTCSS transmit deviation on wideband channels (300..800Hz)."});
  EXPECT_EQ(help.Lines("ud_DCS_Hz_NB"),
            Lines{"This is the DCS transmit deviation on narrowband channels (150..500Hz)."});
  EXPECT_EQ(help.Lines("gbEmergBeepToneVol").size(), 3u);
  EXPECT_EQ(help.Lines("gbEmergBeepToneVol")[1], "");
  EXPECT_EQ(help.Lines("cxMaskEdit_ATInitString").size(), 10u);
  EXPECT_EQ(help.Lines("cxMaskEdit_ATInitString")[8], "ATV1; +GMR?; D2002");
  // These controls have no help entry, and Has reports that rather than giving empty lines.
  for (const char* none : {"cbPageChannel", "chkMDCEnRemMonRx", "btnOK", "mmoUserStorageData", "edtATtxNAC"}) {
    EXPECT_FALSE(help.Has(none)) << none;
  }
}

// Fills the image with 255 in the working bank and points the model's context at the fixture's own
// image and database. Each test can therefore read the image directly after Ok. Members are built
// before the constructor body runs, so both addresses are valid here.
class RadioSettingsEditsTest : public ::testing::Test {
 protected:
  RadioSettingsEditsTest() {
    image.Fill(255, kWorking);
    context.image = &image;
    context.msmDatabase = &database;
  }
  image::EEbuffer image{image::ImageSize};
  msm::TES_MSMDatabase database;
  editors::RadioSettingsContext context;
};

// Starts from the all-255 image. Unticking chkATtxNAC puts 4095 in the edit. Emptying the edit
// neither ticks the box nor disables the edit, and a typed 4096 does not tick it either. Typing 0
// empties the field, and 5000 is accepted as text and judged only at Ok.
TEST_F(RadioSettingsEditsTest, EmptyingANacFieldToTypeAnotherNumberTicksNoBox) {
  ScriptedDialogs dialogs;
  editors::RadioSettingsModel model(context);
  model.Load();
  model.Set("chkATtxNAC", false);
  EXPECT_EQ(model.Get("edtATtxNAC"), FieldValue(std::string("4095")));
  model.Set("edtATtxNAC", std::string(""));
  EXPECT_EQ(model.Get("chkATtxNAC"), FieldValue(false));
  EXPECT_EQ(model.Get("edtATtxNAC"), FieldValue(std::string("")));
  EXPECT_TRUE(model.Enabled("edtATtxNAC"));
  model.Set("edtATtxNAC", std::string("4096"));
  EXPECT_EQ(model.Get("chkATtxNAC"), FieldValue(false)) << "a typed number is not the box";
  model.Set("edtATtxNAC", std::string("0"));
  EXPECT_EQ(model.Get("edtATtxNAC"), FieldValue(std::string(""))) << "0 empties the field";
  model.Set("edtATtxNAC", std::string("5000"));

  // The receive boxes exclude each other; neither offers 4095 again.
  model.Set("chkATrxNACAll", true);
  // Ticking the all box clears the single box and disables its edit.
  EXPECT_EQ(model.Get("chkATrxNAC"), FieldValue(false));
  EXPECT_FALSE(model.Enabled("edtATrxNAC"));
  model.Set("chkATrxNAC", true);
  EXPECT_EQ(model.Get("chkATrxNACAll"), FieldValue(false));
  model.Set("chkATrxNAC", false);
  // Unticking the single receive box fills its edit with 4095, like the transmit box did.
  EXPECT_EQ(model.Get("edtATrxNAC"), FieldValue(std::string("4095")));
  model.Set("edtATrxNAC", std::string(""));

  // Stored: 5000 is refused with a message, the empty field is the channel's setting.
  dialogs.ExpectMessage("'Tx NAC' value not in range - 5000 defaulting to 4096", platform::DialogResult::Ok,
                        std::string("AT Interface"));
  // Ok still succeeds after the out-of-range message. ASSERT stops the test before the image is
  // read if it does not.
  ASSERT_TRUE(model.Ok());
  // Both words read 4096: one from the refused 5000 and one from the emptied receive field.
  EXPECT_EQ(image.ReadWord(806, kWorking), 4096);
  EXPECT_EQ(image.ReadWord(808, kWorking), 4096);
}

// Loaded from the all-255 image the edit shows "+". Emptying it leaves it empty in the model, and
// only Ok writes '+' to byte 852. A later typed "#" is stored as it is.
TEST_F(RadioSettingsEditsTest, AnEmptiedEscapeCharacterStaysEmptyUntilOkStoresPlus) {
  ScriptedDialogs dialogs;
  editors::RadioSettingsModel model(context);
  model.Load();
  EXPECT_EQ(model.Get("edtATEscChar"), FieldValue(std::string("+")));
  model.Set("edtATEscChar", std::string(""));
  EXPECT_EQ(model.Get("edtATEscChar"), FieldValue(std::string("")));
  ASSERT_TRUE(model.Ok());
  EXPECT_EQ(image.ReadByte(852, kWorking), '+');
  model.Set("edtATEscChar", std::string("#"));
  ASSERT_TRUE(model.Ok());
  EXPECT_EQ(image.ReadByte(852, kWorking), '#');
}

// The radio ident holds 12 34 56 78, and format byte 0x55 gives length 5, so only "45678" shows.
// Shorter or longer typed text is shown as typed. When the length changes to 8, the hidden prefix
// "123" is put back in front of the last typed "99999", giving "12399999".
TEST_F(RadioSettingsEditsTest, IdentDigitsShowWhatIsTypedAfterTheHiddenPrefix) {
  ScriptedDialogs dialogs;
  const uint8_t digits[] = {0x12, 0x34, 0x56, 0x78};
  // WriteBlock takes the address, the bytes, the bank flag and the byte count.
  image.WriteBlock(editors::SelcallIdentAddress(editors::SelcallIdentRadio), digits, kWorking, 4);
  // 0x55 sets an ident length of 5 in the high nibble; the low nibble plays no part in the length.
  image::WriteField(image, ImageField::SelcallIdentFormat, 0x55, kWorking);
  editors::RadioSettingsModel model(context);
  model.Load();
  EXPECT_EQ(model.Get("edtRadioIdent"), FieldValue(std::string("45678")));
  for (const char* typed : {"", "9", "99", "99999"}) {
    model.Set("edtRadioIdent", std::string(typed));
    EXPECT_EQ(model.Get("edtRadioIdent"), FieldValue(std::string(typed)));
  }
  model.Set("cxSpinEdit_IdentLength", int64_t{8});
  EXPECT_EQ(model.Get("edtRadioIdent"), FieldValue(std::string("12399999")));
}

// Stored 601 loads as the shown value 600 labelled "1 min". After 600 is set, the same shown
// number is labelled "60 sec", so the label follows the stored value and not only the shown
// number. Setting 65534 shows 65400, labelled "109 min".
TEST_F(RadioSettingsEditsTest, AlarmTimesShowTheUnitOfTheirStoredValue) {
  ScriptedDialogs dialogs;
  image::WriteField(image, ImageField::AlarmOutOnTime, 601, kWorking);
  image::WriteField(image, ImageField::AlarmOutOffTime, 100, kWorking);
  editors::RadioSettingsModel model(context);
  model.Load();
  EXPECT_EQ(model.Get("udAlarmOnTime"), FieldValue(int64_t{600}));
  EXPECT_EQ(model.Get("lblAlarmOnTime"), FieldValue(std::string("1 min")));
  EXPECT_EQ(model.Get("lblAlarmOffTime"), FieldValue(std::string("10.0 sec")));
  model.Set("udAlarmOnTime", int64_t{600});
  EXPECT_EQ(model.Get("lblAlarmOnTime"), FieldValue(std::string("60 sec")));
  model.Set("udAlarmOffTime", int64_t{65534});
  EXPECT_EQ(model.Get("udAlarmOffTime"), FieldValue(int64_t{65400}));
  EXPECT_EQ(model.Get("lblAlarmOffTime"), FieldValue(std::string("109 min")));
}

}  // namespace
