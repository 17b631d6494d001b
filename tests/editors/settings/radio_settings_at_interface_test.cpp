/*
 * Exercises the AT interface page. CheckRange and CheckEditRange guard single values,
 * ReadAtInterface and WriteAtInterface move an AtInterface struct to and from an image buffer, and
 * CheckAtInterface repairs a loaded struct and reports a routing conflict. ScriptedDialogs records
 * or expects every message box, so a test that creates one also proves which repairs are announced
 * and which stay silent.
 */
#include "editors/settings/RadioSettingsAtInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "image/EEbuffer.h"
#include "image/ImageFields.h"
#include "image/ImageLayout.h"

namespace {

using image::ImageField;
using namespace editors;
using testing_support::ScriptedDialogs;

// Passed as the last argument of every image fill, read and write in these tests.
constexpr bool kWorking = false;

TEST(AtInterfaceCheckRange, ErasedFailsSilentlyAndAMessageNamesTheValueSet) {
  ScriptedDialogs dialogs;
  // Arguments run name, caption, value, minimum, maximum, whether to warn, default and erased
  // value; the erased value fails without a prompt, and so does any failure when the warn flag is
  // false.
  EXPECT_TRUE(CheckRange("MTU", kAtPageCaption, 7, 7, 254, true, 254, kErasedByte));
  EXPECT_FALSE(CheckRange("MTU", kAtPageCaption, 255, 7, 254, true, 254, kErasedByte));
  EXPECT_TRUE(CheckRange("NAC", kAtPageCaption, 255, 1, 4095, true, 4096, kErasedWord)) << "255 is a value in a word";
  EXPECT_FALSE(CheckRange("NAC", kAtPageCaption, 65535, 1, 4095, true, 4096, kErasedWord));
  EXPECT_FALSE(CheckRange("NAC", kAtPageCaption, 0, 1, 4095, false, 4096, kErasedWord));
  EXPECT_TRUE(dialogs.Prompts().empty());
  dialogs.ExpectMessage("'MTU' value not in range - 6 defaulting to 254", platform::DialogResult::Ok, "AT Interface");
  // With warning on, an out-of-range value shows one warning naming the value and the default.
  EXPECT_FALSE(CheckRange("MTU", kAtPageCaption, 6, 7, 254, true, 254, kErasedByte));
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].icon, platform::DialogIcon::Warning);
}

TEST(AtInterfaceCheckEditRange, TableOfTheFieldHandlers) {
  struct Case {
    std::string text, reset;
    int64_t maximum, minimum, erased;
    std::string kept;
  };
  // Each case gives typed text, reset text, maximum, minimum and erased value; text out of range,
  // equal to the erased value or not a number comes back as the reset text, while blank text is
  // kept as typed.
  for (const Case& c :
       std::vector<Case>{{"3000", "1000", 2540, 0, 2550, "1000"},  // escape guard while typing
                         {"2550", "1000", 2540, 0, 2550, "1000"},
                         {"990", "1000", 2540, 1000, 2550, "1000"},  // escape guard on exit
                         {"1500", "1000", 2540, 1000, 2550, "1500"},
                         {"255", "180", 65534, 0, kErasedWord, "255"},  // auto disconnect: 255 s is a delay
                         {"65535", "180", 65534, 0, kErasedWord, "180"},
                         {"6", "254", 254, 7, kErasedByte, "254"},
                         {"  ", "254", 254, 7, kErasedByte, "  "},
                         {"abc", "254", 254, 7, kErasedByte, "254"}}) {
    EXPECT_EQ(CheckEditRange(c.text, c.reset, c.maximum, c.minimum, c.erased), c.kept) << c.text;
  }
}

TEST(AtInterfacePage, ErasedImageLoadsQuietlyAsTheDefaults) {
  ScriptedDialogs dialogs;
  image::EEbuffer image(image::ImageSize);
  // Filling with 255 erases every field, which must then read back as the default struct.
  image.Fill(255, kWorking);
  AtInterface at = ReadAtInterface(image);
  EXPECT_EQ(CheckAtInterface(at, kAtRoutingAuxConnector, true), std::nullopt);
  EXPECT_EQ(at, AtInterface{});
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST(AtInterfacePage, StoredEscapeGuardTimesLoadWithinTheUpDown) {
  ScriptedDialogs dialogs;
  image::EEbuffer image(image::ImageSize);
  image.Fill(255, kWorking);
  for (auto [stored, shown] : std::vector<std::pair<uint32_t, int32_t>>{
           {0, 1000}, {50, 1000}, {99, 1000}, {100, 1000}, {101, 1010}, {254, 2540}, {255, 1000}}) {
    image::WriteField(image, ImageField::AtEscapeGuardTime, stored, kWorking);
    AtInterface at = ReadAtInterface(image);
    EXPECT_EQ(CheckAtInterface(at, kAtRoutingAuxConnector, true), std::nullopt);
    EXPECT_EQ(at.escapeGuardMs, shown) << stored;
  }
  EXPECT_TRUE(dialogs.Prompts().empty()) << "nothing is announced";
}

TEST(AtInterfacePage, RepairsAreAnnouncedAndTheConflictIsReported) {
  AtInterface at;
  at.mtu = 3;
  at.txNac = 5000;
  at.rxNac = 255;
  at.escapeGuardMs = 2550;
  at.autoDisconnectSeconds = 65535;
  at.escapeChar = 10;
  at.autoAnswer = 255;
  at.flowControl = kAtFlowHardware;
  ScriptedDialogs dialogs;
  // Only the MTU and Tx NAC repairs are expected as messages; the guard time, auto disconnect,
  // escape character and auto answer go back to their defaults without one.
  dialogs.ExpectMessage("'P25 Data MTU' value not in range - 3 defaulting to 254")
      .ExpectMessage("'Tx NAC' value not in range - 5000 defaulting to 4096");
  // Peripheral routing with hardware flow control returns the conflict text; the same repaired
  // struct with aux connector routing returns nothing.
  EXPECT_EQ(CheckAtInterface(at, kAtRoutingPeripheral, true), std::string(kAtRoutingConflictMessage));
  EXPECT_EQ(at.mtu, 254);
  EXPECT_EQ(at.txNac, kAtNacUseChannel);
  EXPECT_EQ(at.rxNac, 255) << "a NAC of 255 is kept";
  EXPECT_EQ(at.escapeGuardMs, 1000);
  EXPECT_EQ(at.autoDisconnectSeconds, 180);
  EXPECT_EQ(at.escapeChar, '+');
  EXPECT_EQ(at.autoAnswer, 0);
  EXPECT_EQ(CheckAtInterface(at, kAtRoutingAuxConnector, true), std::nullopt);
}

TEST(AtInterfacePage, WriteThenReadKeepsEveryField) {
  image::EEbuffer image(image::ImageSize);
  image.Fill(0, kWorking);
  AtInterface at;
  at.mtu = 100;
  at.txNac = 255;
  at.rxNac = kAtNacAcceptAll;
  at.flowControl = kAtFlowSoftware;
  at.autoAnswer = 1;
  at.escapeChar = '#';
  at.autoDisconnectSeconds = 65534;
  at.escapeGuardMs = 1234;  // stored rounded up to 1240
  at.baudIndex = 7;
  at.extendedResultCodes = false;
  WriteAtInterface(image, at);
  // 1240 ms is stored as 124 at offset 863, and baud index 7 as the rate 115200 in the three bytes
  // at 864.
  EXPECT_EQ(image.ReadByte(863, kWorking), 124);
  EXPECT_EQ(image.ReadTriple(864, kWorking), 115200);
  EXPECT_EQ(image.ReadByte(875, kWorking), 0xBF);
  AtInterface back = ReadAtInterface(image);
  // Only the rounded guard time differs from what was written.
  at.escapeGuardMs = 1240;
  EXPECT_EQ(back, at);
}

TEST(AtInterfaceNacFields, DecimalAndHexKeptInStep) {
  // NacHexText turns decimal text into upper-case hex and NacDecimalText does the reverse,
  // accepting either case; decimal 0 and any text that does not parse give empty text.
  EXPECT_EQ(NacHexText("10"), "A");
  EXPECT_EQ(NacHexText("0"), "");
  EXPECT_EQ(NacHexText("x"), "");
  EXPECT_EQ(NacHexText("4095"), "FFF");
  EXPECT_EQ(NacDecimalText("FFF"), "4095");
  EXPECT_EQ(NacDecimalText("fff"), "4095");
  EXPECT_EQ(NacDecimalText("G"), "");
  EXPECT_EQ(NacDecimalText(""), "");
}

}  // namespace
