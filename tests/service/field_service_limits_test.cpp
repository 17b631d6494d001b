// The field-service limits: what the window shows for each stored word, what
// it announces, and what OK stores.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "image/EEbuffer.h"
#include "image/ImageFields.h"
#include "service/FieldServiceLimits.h"

namespace {

using image::ImageField;
using platform::DialogIcon;
using platform::DialogResult;
using service::FieldServiceLimits;
using testing_support::ScriptedDialogs;

// ScriptedDialogs matches message texts exactly, so these strings must match the window's word for
// word.
constexpr const char* kNbText = "Maximum NB audio transmit deviation is out of range";
constexpr const char* kWbText = "Maximum WB audio transmit deviation is out of range";

struct LoadCase {
  uint16_t narrowWord;
  uint16_t wideWord;
  int narrowShown;
  int wideShown;
  std::vector<std::string> announced;  // information messages, in order
};

// The narrow band accepts 1800-2200 (default 2000) and the wide band 3600-4400 (default 4000),
// both ends included. Only 0xFFFF is read as erased and silently replaced by the default. Any
// other out-of-range word, including 0 and 0xFFFE, is also replaced but announced, narrow band
// first. Words off the 5 Hz or 10 Hz step are shown as stored.
TEST(FieldService, StoredWordsAreShownOrReplacedByTheDefaultAndAnnounced) {
  const std::vector<LoadCase> cases = {
      {0xFFFF, 0xFFFF, 2000, 4000, {}},  // erased: defaults, silently
      {1800, 3600, 1800, 3600, {}},      // the lower ends stay
      {2200, 4400, 2200, 4400, {}},      // the upper ends stay
      {1799, 4401, 2000, 4000, {kNbText, kWbText}},
      {2201, 3599, 2000, 4000, {kNbText, kWbText}},
      {1700, 4000, 2000, 4000, {kNbText}},
      {0, 0, 2000, 4000, {kNbText, kWbText}},
      {2003, 3605, 2003, 3605, {}},  // off the step: shown as stored
      {0xFFFE, 0xFFFF, 2000, 4000, {kNbText}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.narrowWord << "/" << c.wideWord);
    image::EEbuffer image(0x20000);
    image::WriteField(image, ImageField::MaxTxDeviationNarrow, c.narrowWord, false);
    image::WriteField(image, ImageField::MaxTxDeviationWide, c.wideWord, false);
    ScriptedDialogs dialogs;
    // Queues one Information reply per expected message, in the order the window must raise them.
    for (const std::string& text : c.announced) dialogs.ExpectMessage(text, DialogResult::Ok, "Information");
    FieldServiceLimits limits(image);
    limits.Load();
    EXPECT_EQ(limits.NarrowBand(), c.narrowShown);
    EXPECT_EQ(limits.WideBand(), c.wideShown);
    // Every announcement on load uses the information icon, never the error icon.
    for (const auto& prompt : dialogs.Prompts()) EXPECT_EQ(prompt.icon, DialogIcon::Information);
    // Load only reads the image: the words at 102 and 104 keep their stored values even when the
    // window shows a default.
    EXPECT_EQ(image.ReadWord(102, false), c.narrowWord) << "showing stores nothing";
    EXPECT_EQ(image.ReadWord(104, false), c.wideWord);
  }
}

struct OkCase {
  uint16_t narrowWord, wideWord;     // stored before
  int narrow, wide;                  // the positions at OK
  std::optional<std::string> error;  // refused with this text
  bool changed;
};

// Ok checks the narrow band first and refuses on the first failure with a single Error message.
// With 2205 and 4410 both out of range, only kNbText appears. On success both words are written,
// and changed reports whether either word differs from before. An erased image at the default
// positions counts as changed because 0xFFFF becomes 2000 and 4000.
TEST(FieldService, OkChecksBothRangesThenStoresBothWordsAndSaysWhetherTheImageChanged) {
  const std::vector<OkCase> cases = {
      {0xFFFF, 0xFFFF, 2000, 4000, std::nullopt, true},  // an erased image gets the defaults
      {2000, 4000, 2000, 4000, std::nullopt, false},     // unchanged
      {2000, 4000, 1800, 4400, std::nullopt, true},
      {2000, 4000, 2200, 3600, std::nullopt, true},
      {2000, 4000, 1795, 4000, kNbText, false},
      {2000, 4000, 2205, 4410, kNbText, false},  // the narrow band is named first
      {2000, 4000, 2000, 3590, kWbText, false},
      {2000, 4000, 2000, 4410, kWbText, false},
  };
  for (const OkCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.narrow << "/" << c.wide);
    image::EEbuffer image(0x20000);
    image::WriteField(image, ImageField::MaxTxDeviationNarrow, c.narrowWord, false);
    image::WriteField(image, ImageField::MaxTxDeviationWide, c.wideWord, false);
    // The double word at 102 covers both stored words, so one comparison shows that a refusal
    // wrote neither.
    const auto before = image.ReadDword(102, false);
    ScriptedDialogs dialogs;
    if (c.error) dialogs.ExpectMessage(*c.error, DialogResult::Ok, "Error");
    FieldServiceLimits limits(image);
    limits.SetNarrowBand(c.narrow);
    limits.SetWideBand(c.wide);
    // Preset to true, so a refusal or an unchanged image must actively report false.
    bool changed = true;
    EXPECT_EQ(limits.Ok(changed), !c.error);
    EXPECT_EQ(changed, c.changed);
    if (c.error) {
      EXPECT_EQ(dialogs.Prompts().at(0).icon, DialogIcon::Error);
      EXPECT_EQ(image.ReadDword(102, false), before) << "a refusal stores nothing";
    } else {
      EXPECT_EQ(image.ReadWord(102, false), c.narrow);
      EXPECT_EQ(image.ReadWord(104, false), c.wide);
    }
  }
}

// Load shows the default 2000 in place of 1700 and announces it, but the image keeps 1700 and the
// erased wide word until Ok stores something.
TEST(FieldService, LeavingWithoutOkAfterAnAnnouncementKeepsTheStoredValue) {
  image::EEbuffer image(0x20000);
  image::WriteField(image, ImageField::MaxTxDeviationNarrow, 1700, false);
  image::WriteField(image, ImageField::MaxTxDeviationWide, 0xFFFF, false);
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(kNbText);
  FieldServiceLimits limits(image);
  limits.Load();
  EXPECT_EQ(limits.NarrowBand(), 2000);
  EXPECT_EQ(image.ReadWord(102, false), 1700);
  EXPECT_EQ(image.ReadWord(104, false), 0xFFFF);
}

// The label, edit box and up-down control of each band all return the same four help lines. The
// wide band's edit box also carries the direct modulation note, and the OK button has no help
// entry.
TEST(FieldService, EachGroupsControlsShareTheirHelpLines) {
  const auto& help = service::FieldServiceHelp();
  for (const char* key : {"lblNBTxDeviation", "edtNBTxDeviation", "udNBTxDeviation"}) {
    ASSERT_EQ(help.Lines(key).size(), 4u) << key;
    EXPECT_EQ(help.Lines(key)[3], "Narrow band range is 1800-2200Hz, in resolution of 5Hz steps.");
  }
  for (const char* key : {"lblWBTxDeviation", "edtWBTxDeviation", "udWBTxDeviation"}) {
    ASSERT_EQ(help.Lines(key).size(), 4u) << key;
    EXPECT_EQ(help.Lines(key)[3], "Wide band range is is 3600-4400Hz, in resolution of 10Hz steps.");
  }
  EXPECT_EQ(help.Lines("edtWBTxDeviation")[2],
            "For Aux inputs, if audio transmit line is configured as \"Direct Modulation\" this will not apply.");
  EXPECT_FALSE(help.Has("btnOK"));
}

}  // namespace
