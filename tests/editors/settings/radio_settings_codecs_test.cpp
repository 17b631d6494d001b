/*
 * Checks the pure codecs that turn raw image bytes, words and blocks into the values the radio
 * settings pages show, and back again. Each Decode function maps stored bits to a shown item and
 * each Encode function rebuilds the stored form; most take the loaded byte so that bits they do
 * not own are carried through. The cases pin down how unlisted or erased patterns read and how
 * they are written back.
 */
#include "editors/settings/RadioSettingsCodecs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace editors;

TEST(AuxConfigWordCodec, DecodesEachFieldAndRebuildsFromNothing) {
  // 0x0000: PTT enabled (bit 0 clear), mic select value 0 -> "Aux audio".
  EXPECT_TRUE(DecodeAuxConfigWord(0x0000).pttEnabled);
  EXPECT_FALSE(DecodeAuxConfigWord(0x0001).pttEnabled);
  // Mic select sits in bits 2-3: only the value 2 shows item 1, while 0, 1 and 3 all show item 0.
  for (auto [word, mic] : std::vector<std::pair<uint16_t, int>>{{0x0, 0}, {0x4, 0}, {0x8, 1}, {0xC, 0}}) {
    EXPECT_EQ(DecodeAuxConfigWord(word).pttMicSelect, mic) << word;
  }
  // The GPIO 0 option in bits 9-10 knows values 0 and 1; 2 and 3 show 0.
  for (auto [gpio, shown] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 0}, {3, 0}}) {
    EXPECT_EQ(DecodeAuxConfigWord(static_cast<uint16_t>(gpio << 9)).gpio0Option, shown) << gpio;
  }
  // The GPIO 1 option in bits 11-12 knows 0 to 2; 3 shows 0.
  for (auto [gpio, shown] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 0}}) {
    EXPECT_EQ(DecodeAuxConfigWord(static_cast<uint16_t>(gpio << 11)).gpio1Option, shown) << gpio;
  }
  // Erased word: every listed field at its "on" reading, rebuilt with the
  // unlisted bits 0 and bit 1 set; mic select 3 reads "Aux audio" and is
  // written back as 3.
  const AuxConfig erased = DecodeAuxConfigWord(0xFFFF);
  EXPECT_FALSE(erased.pttEnabled);
  EXPECT_EQ(erased.gpio0Option, 0);
  EXPECT_EQ(erased.gpio1Option, 0);
  EXPECT_EQ(EncodeAuxConfigWord(erased), 0xE1FF);
  AuxConfig enabled;
  enabled.pttEnabled = true;
  // Mic select item 0 is written as 3 in bits 2-3 and item 1 as 2, with bit 1 set and bit 0 clear
  // for PTT enabled.
  EXPECT_EQ(EncodeAuxConfigWord(enabled), 0x000E);
  enabled.pttMicSelect = 1;
  EXPECT_EQ(EncodeAuxConfigWord(enabled), 0x000A);
}

// After one encode the word is settled: decoding and encoding it again changes nothing for all
// 65536 inputs, and bit 1 is set in every stored word.
TEST(AuxConfigWordCodec, EveryRepresentableWordSurvivesDecodeEncode) {
  for (uint32_t word = 0; word <= 0xFFFF; ++word) {
    const AuxConfig once = DecodeAuxConfigWord(static_cast<uint16_t>(word));
    const uint16_t stored = EncodeAuxConfigWord(once);
    ASSERT_EQ(DecodeAuxConfigWord(stored), once) << word;
    ASSERT_EQ(EncodeAuxConfigWord(DecodeAuxConfigWord(stored)), stored) << word;
    ASSERT_TRUE(stored & 2u);
  }
}

TEST(BusyOptionsCodec, ChangesTwoBitsAndCarriesTheRest) {
  // Only bits 0 and 1 are written: from 0xFFFF, indicator 0 and mute off clear both; from 0,
  // indicator 1 and mute on set both. Bit 1 alone reads as mute on with indicator 0.
  EXPECT_EQ(EncodeBusyOptions(0xFFFF, {0, false}), 0xFFFC);
  EXPECT_EQ(EncodeBusyOptions(0x0000, {1, true}), 0x0003);
  EXPECT_EQ(DecodeBusyOptions(0x0002).auxBusyMute, true);
  EXPECT_EQ(DecodeBusyOptions(0x0002).analogBusyIndicator, 0);
}

// One row for a choice held in a few bits of an option byte: the stored bits, the item shown, and
// what encoding that item writes.
struct ByteChoiceCase {
  uint8_t stored;
  int shown;
  uint8_t storedBack;  // from a background of 0x00
};

TEST(OptionByteChoiceCodecs, RecoveryGroupSizePttAniAndIdentOffset) {
  // Recovery lives in bits 1-2: both set is item 1 and bit 1 alone is item 2, while none or bit 2
  // alone is item 0, which is written as 0.
  for (const ByteChoiceCase& c :
       std::vector<ByteChoiceCase>{{0x00, 0, 0x00}, {0x04, 0, 0x00}, {0x06, 1, 0x06}, {0x02, 2, 0x02}}) {
    EXPECT_EQ(DecodeRecovery(c.stored), c.shown) << int(c.stored);
    EXPECT_EQ(EncodeRecovery(0, c.shown), c.storedBack) << int(c.stored);
  }
  EXPECT_EQ(EncodeRecovery(0xFF, 0), 0xF9) << "other bits carried";
  EXPECT_EQ(EncodeRecovery(0, 7), 0x06) << "any other index sets both";

  // Each two-bit group size pattern at either field's position survives decode then encode, with
  // the high nibble carried unchanged.
  for (int bits = 0; bits < 4; ++bits) {
    for (int first : {kTxGroupSizeBit, kRxGroupSizeBit}) {
      const uint8_t byte = static_cast<uint8_t>(0xF0 | (bits << first));
      EXPECT_EQ(EncodeGroupSize(0xF0, first, DecodeGroupSize(byte, first)), byte);
    }
  }
  // The shown size is not the raw bits: 0b11 reads 2 and 0b10 reads 3.
  EXPECT_EQ(DecodeGroupSize(0b11, kTxGroupSizeBit), 2);
  EXPECT_EQ(DecodeGroupSize(0b10, kTxGroupSizeBit), 3);
  EXPECT_EQ(DecodeGroupSize(0b0100, kRxGroupSizeBit), 1);

  for (const ByteChoiceCase& c :
       std::vector<ByteChoiceCase>{{0x00, 0, 0x00}, {0x08, 1, 0x08}, {0x18, 1, 0x08}, {0x10, 2, 0x10}}) {
    EXPECT_EQ(DecodePttAni(c.stored), c.shown);
    EXPECT_EQ(EncodePttAni(0, c.shown), c.storedBack);
  }
  EXPECT_EQ(EncodePttAni(0xFF, 0), 0xE7);

  // Ident offset uses bits 0-2, from 0b110 as item 0 down to 0b001 as item 4; the unlisted 0b000
  // and 0b100 read as item 0 and are rewritten as 0b110.
  for (const ByteChoiceCase& c : std::vector<ByteChoiceCase>{{0b110, 0, 0b110},
                                                             {0b111, 1, 0b111},
                                                             {0b101, 2, 0b101},
                                                             {0b011, 3, 0b011},
                                                             {0b001, 4, 0b001},
                                                             {0b000, 0, 0b110},
                                                             {0b100, 0, 0b110}}) {
    EXPECT_EQ(DecodeDigitalIdentOffset(c.stored), c.shown) << int(c.stored);
    EXPECT_EQ(EncodeDigitalIdentOffset(0, c.shown), c.storedBack) << int(c.stored);
  }
  EXPECT_EQ(EncodeDigitalIdentOffset(0xF8, 9), 0xF9) << "any other offset is 4; bits 3-7 carried";
}

TEST(OptionByteChoiceCodecs, AlarmInPinAcrossBytes43And503) {
  struct Case {
    uint8_t b43, b503;
    int shown;
  };
  // Bit 5 of byte 503 means Activate Emergency whatever byte 43 holds; otherwise bit 0 of byte 43
  // means None, bit 1 alone Ignition Sense, and neither Function Key.
  for (const Case& c : std::vector<Case>{{0x00, 0x20, AlarmInActivateEmergency},
                                         {0x01, 0x00, AlarmInNone},
                                         {0x03, 0x00, AlarmInNone},
                                         {0x02, 0x00, AlarmInIgnitionSense},
                                         {0x00, 0x00, AlarmInFunctionKey},
                                         {0xFF, 0xFF, AlarmInActivateEmergency}}) {
    EXPECT_EQ(DecodeAlarmInPin(c.b43, c.b503), c.shown);
    uint8_t b43 = c.b43, b503 = c.b503;
    EncodeAlarmInPin(c.shown, b43, b503);
    EXPECT_EQ(DecodeAlarmInPin(b43, b503), c.shown);
  }
  // Ignition Sense sets bit 1 and clears bit 0 of byte 43 and clears bit 5 of byte 503, leaving
  // their other bits.
  uint8_t b43 = 0xFC, b503 = 0xFF;
  EncodeAlarmInPin(AlarmInIgnitionSense, b43, b503);
  EXPECT_EQ(b43, 0xFE);
  EXPECT_EQ(b503, 0xDF);
  // Each choice touches only its own bits; "None" keeps bit 1, other values keep everything.
  struct Written {
    int option;
    uint8_t b43Before, b43, b503;
  };
  // Rows start with bit 5 of byte 503 set. None sets bit 0, Function Key clears bits 0-1 and
  // Ignition Sense clears bit 0, and these three clear bit 5; Activate Emergency and the
  // out-of-range 4 and -1 leave byte 43 alone and keep bit 5.
  for (const Written& w : std::vector<Written>{{AlarmInNone, 0x02, 0x03, 0x00},
                                               {AlarmInFunctionKey, 0xFF, 0xFC, 0x00},
                                               {AlarmInIgnitionSense, 0xFF, 0xFE, 0x00},
                                               {AlarmInActivateEmergency, 0x02, 0x02, 0x20},
                                               {4, 0x02, 0x02, 0x20},
                                               {-1, 0x02, 0x02, 0x20}}) {
    SCOPED_TRACE(w.option);
    b43 = w.b43Before;
    b503 = 0x20;
    EncodeAlarmInPin(w.option, b43, b503);
    EXPECT_EQ(b43, w.b43);
    EXPECT_EQ(b503, w.b503);
  }
}

TEST(ValueByteCodecs, PowerRoutingLengthsVolumeSubtoneTonePeriodAndTaps) {
  EXPECT_EQ(PowerItemCount(5), 2);
  EXPECT_EQ(PowerItemCount(25), 4);
  // A stored index past the list reads as its last item: 0x07 shows 3 of four items but 1 of two,
  // and 0x02 shows 1 of two.
  EXPECT_EQ(DecodePowerIndex(0x07, 4), 3);
  EXPECT_EQ(DecodePowerIndex(0x07, 2), 1);
  EXPECT_EQ(DecodePowerIndex(0x02, 2), 1);
  EXPECT_EQ(DecodePowerIndex(0xFC, 4), 0);
  EXPECT_EQ(EncodePowerIndex(3), 3);

  // Only a low nibble of 1 gives routing item 1, and anything else reads as item 0; encoding sets
  // the high nibble to 0xF.
  EXPECT_EQ(DecodeAtRouting(0xF1), 1);
  EXPECT_EQ(DecodeAtRouting(0x10), 0);
  EXPECT_EQ(DecodeAtRouting(0xFF), 0);
  EXPECT_EQ(EncodeAtRouting(1), 0xF1);
  EXPECT_EQ(EncodeAtRouting(0), 0xF0);

  // Ident length is the high nibble and ANI length the low one; a nibble out of range falls back
  // to 8 for ident and 5 for ANI, as 0x21 and 0x92 show.
  EXPECT_EQ(DecodeIdentLengths(0xFF).identLength, 8);
  EXPECT_EQ(DecodeIdentLengths(0xFF).aniLength, 5);
  EXPECT_EQ(DecodeIdentLengths(0x21).identLength, 2);
  EXPECT_EQ(DecodeIdentLengths(0x21).aniLength, 5);
  EXPECT_EQ(DecodeIdentLengths(0x92).identLength, 8);
  EXPECT_EQ(DecodeIdentLengths(0x92).aniLength, 2);
  EXPECT_EQ(EncodeIdentLengths({6, 3}), 0x63);

  // 254 means use the beep volume and 255 reads as volume 9 without it, while other bytes are the
  // volume itself; encoding with the flag on writes 254 whatever the volume.
  EXPECT_TRUE(DecodeEmergencyBeepVolume(254).useBeepVolume);
  EXPECT_EQ(DecodeEmergencyBeepVolume(255).volume, 9);
  EXPECT_FALSE(DecodeEmergencyBeepVolume(255).useBeepVolume);
  EXPECT_EQ(DecodeEmergencyBeepVolume(4).volume, 4);
  EXPECT_EQ(EncodeEmergencyBeepVolume({true, 3}), 254);
  EXPECT_EQ(EncodeEmergencyBeepVolume({false, 3}), 3);

  // Second subtone bytes 0-50 are items as stored, 51-155 show no item and are stored back as 255,
  // and 156 and above read as item 0.
  for (auto [stored, shown, back] : std::vector<std::tuple<int, int, int>>{{0, 0, 0},
                                                                           {50, 50, 50},
                                                                           {51, kNoItem, 255},
                                                                           {60, kNoItem, 255},
                                                                           {155, kNoItem, 255},
                                                                           {156, 0, 0},
                                                                           {200, 0, 0}}) {
    EXPECT_EQ(DecodeSecondSubtone(static_cast<uint8_t>(stored)), shown) << stored;
    EXPECT_EQ(EncodeSecondSubtone(shown), back) << stored;
  }

  // Tone period stores the listed value itself and encodes by list index; any other byte reads as
  // 40, and no item stores 40.
  for (size_t i = 0; i < kTonePeriodItems.size(); ++i) {
    EXPECT_EQ(DecodeTonePeriod(static_cast<uint8_t>(kTonePeriodItems[i])), kTonePeriodItems[i]);
    EXPECT_EQ(EncodeTonePeriod(static_cast<int>(i)), kTonePeriodItems[i]);
  }
  EXPECT_EQ(DecodeTonePeriod(255), 40);
  EXPECT_EQ(DecodeTonePeriod(60), 40);
  EXPECT_EQ(EncodeTonePeriod(kNoItem), 40);

  // Tap level 0-3 is shown as stored; tap points 1-4 show items 0-3, and 0 or 5 show no item. No
  // item encodes as -1 for both.
  EXPECT_EQ(DecodeTapLevel(3), 3);
  EXPECT_EQ(DecodeTapLevel(4), kNoItem);
  EXPECT_EQ(DecodeTapPoint(0), kNoItem);
  EXPECT_EQ(DecodeTapPoint(1), 0);
  EXPECT_EQ(DecodeTapPoint(4), 3);
  EXPECT_EQ(DecodeTapPoint(5), kNoItem);
  EXPECT_EQ(EncodeTapLevel(kNoItem), -1);
  EXPECT_EQ(EncodeTapPoint(kNoItem), -1);
  EXPECT_EQ(EncodeTapPoint(3), 4);
}

// Lays text over a filled block, cut at the block size, with no terminator added.
StartupTextBytes Block(const char* text, uint8_t fill = 0) {
  StartupTextBytes block;
  block.fill(fill);
  std::memcpy(block.data(), text, std::min<size_t>(std::strlen(text), block.size()));
  return block;
}

TEST(StartupTextCodec, LoadsFilteredBoundedTextAndStoresKeepingTheTail) {
  StartupTextBytes erased;
  erased.fill(255);
  // An all-erased block loads as a fixed default text rather than as empty.
  EXPECT_EQ(DecodeStartupText(erased), "- ZYL  KT -");

  StartupTextBytes full = Block("ABCDEFGHIJKLMNOP");
  EXPECT_EQ(DecodeStartupText(full), "ABCDEFGHIJK") << "never past 11 characters";
  EXPECT_EQ(full[11], 0);

  StartupTextBytes odd = Block("AB#CD");
  EXPECT_EQ(DecodeStartupText(odd), "AB") << "a character the name filter drops ends the text";

  StartupTextBytes loaded = Block("HELLO", 0x41);
  loaded[5] = 0;
  // Encoding HI writes its terminator at byte 2 and keeps bytes from 3 on as the loaded block held
  // them, while byte 11 is written 0 and longer text is cut at 11 characters.
  const StartupTextBytes stored = EncodeStartupText(loaded, "HI");
  EXPECT_EQ(stored[0], 'H');
  EXPECT_EQ(stored[1], 'I');
  EXPECT_EQ(stored[2], 0);
  EXPECT_EQ(stored[3], 'L') << "bytes after the terminator keep what the load read";
  EXPECT_EQ(stored[11], 0);
  const StartupTextBytes longText = EncodeStartupText(loaded, "0123456789ABCDEF");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(longText.data()), 11), "0123456789A");
  EXPECT_EQ(longText[11], 0);
}

// Builds a lock block with PIN characters from byte 0 and the given bytes at 11 to 14; byte 15 is
// fixed at 0x77 so tests can see it carried.
RadioLockBytes LockBlock(const char* pin, uint8_t written, uint8_t lockout, uint8_t b13, uint8_t flags) {
  RadioLockBytes block{};
  std::memcpy(block.data(), pin, std::strlen(pin));
  block[11] = written;
  block[12] = lockout;
  block[13] = b13;
  block[14] = flags;
  block[15] = 0x77;
  return block;
}

TEST(RadioLockCodec, LoadsOnlyAWholeValidPin) {
  struct Case {
    RadioLockBytes block;
    std::string pin;
  };
  RadioLockBytes tenDigits = LockBlock("0123456789", 1, 5, 0, 0);
  RadioLockBytes erased;
  erased.fill(255);
  // A PIN loads only when byte 11 is 1 and the PIN is 4 to 10 digits; a letter, a short PIN or an
  // erased block give empty text.
  for (const Case& c : std::vector<Case>{{LockBlock("1234", 1, 5, 0, 0), "1234"},
                                         {LockBlock("1234", 0, 5, 0, 0), ""},
                                         {LockBlock("12a4", 1, 5, 0, 0), ""},
                                         {LockBlock("123", 1, 5, 0, 0), ""},
                                         {tenDigits, "0123456789"},
                                         {erased, ""}}) {
    EXPECT_EQ(DecodeRadioLock(c.block).pin, c.pin);
  }
  // An eleventh digit at byte 10 is not read, so the PIN stays ten digits.
  tenDigits[10] = '9';
  EXPECT_EQ(DecodeRadioLock(tenDigits).pin, "0123456789") << "never more than ten bytes";
  // An erased lockout byte reads 10 minutes, and so does 1, while 2 is kept; flags 0x03 show
  // while-locked item 2, and 0x05 shows item 1 with lock on start-up.
  EXPECT_EQ(DecodeRadioLock(erased).lockoutMinutes, 10);
  EXPECT_FALSE(DecodeRadioLock(erased).lockOnStartup);
  EXPECT_EQ(DecodeRadioLock(erased).whileLocked, 0);
  EXPECT_EQ(DecodeRadioLock(LockBlock("", 1, 1, 0, 0)).lockoutMinutes, 10);
  EXPECT_EQ(DecodeRadioLock(LockBlock("", 1, 2, 0, 0)).lockoutMinutes, 2);
  EXPECT_EQ(DecodeRadioLock(LockBlock("", 1, 2, 0, 0x03)).whileLocked, 2);
  EXPECT_EQ(DecodeRadioLock(LockBlock("", 1, 2, 0, 0x05)).whileLocked, 1);
  EXPECT_TRUE(DecodeRadioLock(LockBlock("", 1, 2, 0, 0x05)).lockOnStartup);
}

TEST(RadioLockCodec, StoresThePinAndClearsOffset13OnlyWhenThePinChanges) {
  const RadioLockBytes loaded = LockBlock("4321", 1, 7, 0x5A, 0xF8);
  RadioLock same{"4321", 7, false, 0};
  // With the PIN unchanged, bytes 11, 13, 14 and 15 come back as loaded.
  RadioLockBytes stored = EncodeRadioLock(loaded, "4321", same);
  EXPECT_EQ(stored[13], 0x5A);
  EXPECT_EQ(stored[14], 0xF8);
  EXPECT_EQ(stored[15], 0x77);
  EXPECT_EQ(stored[11], 1);

  RadioLock changed{"99999", 3, true, 2};
  // A changed PIN is written with zeros after it through byte 10, clears byte 13, and stores the
  // new lockout at 12 and the flags at 14; from 0xF8, start-up lock on with item 2 gives 0xFE.
  stored = EncodeRadioLock(loaded, "4321", changed);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.data())), "99999");
  EXPECT_EQ(stored[5], 0);
  EXPECT_EQ(stored[10], 0);
  EXPECT_EQ(stored[12], 3);
  EXPECT_EQ(stored[13], 0);
  EXPECT_EQ(stored[14], 0xFE);
  // Clearing the PIN also counts as a change and clears byte 13.
  EXPECT_EQ(EncodeRadioLock(loaded, "4321", RadioLock{"", 7, false, 1})[13], 0);

  RadioLockBytes erased;
  erased.fill(255);
  // From an erased block, flags of 255 are written as 0 while byte 15 keeps its 255.
  stored = EncodeRadioLock(erased, "", RadioLock{});
  EXPECT_EQ(stored[0], 0);
  EXPECT_EQ(stored[14], 0) << "255 carried as 0";
  EXPECT_EQ(stored[15], 255);
}

TEST(RadioLockCodec, PinRule) {
  // A valid PIN is 4 to 10 characters, all digits.
  for (auto [pin, ok] : std::vector<std::pair<std::string, bool>>{{"1234", true},
                                                                  {"0123456789", true},
                                                                  {"123", false},
                                                                  {"01234567890", false},
                                                                  {"12a4", false},
                                                                  {"", false}}) {
    EXPECT_EQ(IsValidPin(pin), ok) << pin;
  }
}

TEST(AtInitStringCodec, LoadStopsAtTheFirstUnprintableAndStoreRefusesWhatCannotBeKept) {
  AtInitStringBytes block;
  block.fill('A');
  // A full block of letters loads only 127 characters, since byte 127 is not read as text; a byte
  // above the printable range ends the text early, and an erased block loads empty.
  EXPECT_EQ(DecodeAtInitString(block), std::string(127, 'A')) << "byte 127 is never text";
  block[3] = 0x80;
  EXPECT_EQ(DecodeAtInitString(block), "AAA");
  block.fill(255);
  EXPECT_EQ(DecodeAtInitString(block), "");

  // Store accepts up to 127 printable characters and ends them with a zero at byte 127; longer
  // text and control bytes such as 0x01 or 0x7F are refused.
  EXPECT_TRUE(EncodeAtInitString(std::string(127, 'x'), block));
  EXPECT_EQ(block[126], 'x');
  EXPECT_EQ(block[127], 0);
  EXPECT_FALSE(EncodeAtInitString(std::string(128, 'x'), block));
  EXPECT_FALSE(EncodeAtInitString("AT\x01", block));
  EXPECT_FALSE(EncodeAtInitString("AT\x7F", block));
  // A short store clears the rest of the block, so byte 100, left over from the long store, reads
  // 0.
  EXPECT_TRUE(EncodeAtInitString("ATZ", block));
  EXPECT_EQ(block[3], 0);
  EXPECT_EQ(block[100], 0);
}

}  // namespace
