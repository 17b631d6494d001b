/*
 * Converts settings bytes, words and blocks of the radio image to and from the editor's values:
 * list indexes, flags, lengths and texts. Most encoders take the loaded byte or block and change
 * only the bits of their own setting, so neighbouring settings survive. The functions keep no
 * state. Stored values that are out of range, or erased, decode to a default or to kNoItem rather
 * than failing. Callers decode what was loaded, let the page edit it, and encode against the
 * loaded bytes again.
 */
#include "editors/settings/RadioSettingsCodecs.h"

#include <algorithm>
#include <cstring>

#include "image/KeyFilters.h"

namespace editors {

namespace {

bool BitOf(uint32_t value, int bit) { return ((value >> bit) & 1u) != 0; }

uint8_t WithBit(uint8_t byte, int bit, bool on) {
  return static_cast<uint8_t>(on ? (byte | (1u << bit)) : (byte & ~(1u << bit)));
}

}  // namespace

AuxConfig DecodeAuxConfigWord(uint16_t word) {
  AuxConfig c;
  // Bit 0 is inverted: set means PTT is disabled.
  c.pttEnabled = !BitOf(word, 0);
  // Bits 2-3 reading 2 mean microphone select item 1; every other pattern is item 0.
  // EncodeAuxConfigWord writes 3 for item 0 and 2 for item 1.
  c.pttMicSelect = ((word >> 2) & 3u) == 2 ? 1 : 0;
  c.busyLevel = BitOf(word, 4);
  c.busyP25Event = BitOf(word, 5);
  c.txAudioInputLevel = BitOf(word, 6);
  c.txLineOption = BitOf(word, 7);
  c.rxAudio = BitOf(word, 8);
  const int gpio0 = (word >> 9) & 3;
  // GPIO 0 has two items and GPIO 1 has three, so unused bit patterns fall back to item 0.
  c.gpio0Option = gpio0 <= 1 ? gpio0 : 0;
  const int gpio1 = (word >> 11) & 3;
  c.gpio1Option = gpio1 <= 2 ? gpio1 : 0;
  c.gpio0Polarity = BitOf(word, 13);
  c.gpio1Polarity = BitOf(word, 14);
  c.auxTonesEnabled = BitOf(word, 15);
  return c;
}

uint16_t EncodeAuxConfigWord(const AuxConfig& c) {
  // Bit 1 is always written set, whatever was loaded.
  uint32_t word = 1u << 1;
  if (!c.pttEnabled) word |= 1u;
  word |= static_cast<uint32_t>(3 - std::clamp(c.pttMicSelect, 0, 1)) << 2;
  word |= static_cast<uint32_t>(c.busyLevel & 1) << 4;
  word |= static_cast<uint32_t>(c.busyP25Event & 1) << 5;
  word |= static_cast<uint32_t>(c.txAudioInputLevel & 1) << 6;
  word |= static_cast<uint32_t>(c.txLineOption & 1) << 7;
  word |= static_cast<uint32_t>(c.rxAudio & 1) << 8;
  word |= static_cast<uint32_t>(c.gpio0Option & 3) << 9;
  word |= static_cast<uint32_t>(c.gpio1Option & 3) << 11;
  word |= static_cast<uint32_t>(c.gpio0Polarity & 1) << 13;
  word |= static_cast<uint32_t>(c.gpio1Polarity & 1) << 14;
  if (c.auxTonesEnabled) word |= 1u << 15;
  return static_cast<uint16_t>(word);
}

BusyOptions DecodeBusyOptions(uint16_t word) { return {BitOf(word, 0) ? 1 : 0, BitOf(word, 1)}; }

uint16_t EncodeBusyOptions(uint16_t oldWord, const BusyOptions& options) {
  // Bits 2..15 of the loaded word are kept, and only bits 0 and 1 are rebuilt.
  uint32_t word = oldWord & ~3u;
  if (options.analogBusyIndicator == 1) word |= 1u;
  if (options.auxBusyMute) word |= 2u;
  return static_cast<uint16_t>(word);
}

int DecodeRecovery(uint8_t byte40) {
  // Bit 1 clear gives item 0. Bits 1 and 2 both set give item 1, and bit 1 alone gives item 2. The
  // encoder writes the same patterns, and any index other than 0 or 2 is written as item 1.
  if (!BitOf(byte40, 1)) return 0;
  return BitOf(byte40, 2) ? 1 : 2;
}

uint8_t EncodeRecovery(uint8_t byte40, int index) {
  const bool bit1 = index != 0;
  const bool bit2 = index != 0 && index != 2;
  return WithBit(WithBit(byte40, 1, bit1), 2, bit2);
}

// Item order against (high bit, low bit): 00, 01, 11, 10.
int DecodeGroupSize(uint8_t byte500, int firstBit) {
  // Bits 10 (value 2) read as item 3. The table is its own inverse, so the encoder uses the same
  // numbers.
  static constexpr std::array<int, 4> kItemOfBits = {0, 1, 3, 2};
  return kItemOfBits[(byte500 >> firstBit) & 3u];
}

uint8_t EncodeGroupSize(uint8_t byte500, int firstBit, int index) {
  static constexpr std::array<uint8_t, 4> kBitsOfItem = {0, 1, 3, 2};
  const uint8_t bits = kBitsOfItem[static_cast<size_t>(std::clamp(index, 0, 3))];
  return static_cast<uint8_t>((byte500 & ~(3u << firstBit)) | (static_cast<uint32_t>(bits) << firstBit));
}

int DecodePttAni(uint8_t byte502) {
  // Bit 3 wins over bit 4 when both are set; the encoder sets at most one of them.
  if (BitOf(byte502, 3)) return 1;
  return BitOf(byte502, 4) ? 2 : 0;
}

uint8_t EncodePttAni(uint8_t byte502, int index) { return WithBit(WithBit(byte502, 3, index == 1), 4, index == 2); }

int DecodeDigitalIdentOffset(uint8_t byte505) {
  // With bit 0 clear the offset is 0; otherwise it is 4 minus bits 1-2, so bits 1-2 of 3 give
  // offset 1.
  if (!BitOf(byte505, 0)) return 0;
  return 4 - ((byte505 >> 1) & 3);
}

uint8_t EncodeDigitalIdentOffset(uint8_t byte505, int offset) {
  uint32_t bits = 0;  // offset 4 and anything else: 4 - 4 = 0 in bits 1-2, in use
  // Each pattern is checked against DecodeDigitalIdentOffset. For example, 0b101 has bit 0 set and
  // bits 1-2 equal to 2, which decodes as 4 - 2 = 2.
  switch (offset) {
    case 0:
      bits = 0b110;
      break;
    case 1:
      bits = 0b111;
      break;
    case 2:
      bits = 0b101;
      break;
    case 3:
      bits = 0b011;
      break;
    default:
      bits = 0b001;
      break;
  }
  return static_cast<uint8_t>((byte505 & ~7u) | bits);
}

int DecodeAlarmInPin(uint8_t byte43, uint8_t byte503) {
  // Bit 5 of byte 503 takes precedence, then bit 0 of byte 43, then bit 1.
  if (BitOf(byte503, 5)) return AlarmInActivateEmergency;
  if (BitOf(byte43, 0)) return AlarmInNone;
  if (BitOf(byte43, 1)) return AlarmInIgnitionSense;
  return AlarmInFunctionKey;
}

void EncodeAlarmInPin(int option, uint8_t& byte43, uint8_t& byte503) {
  // An option outside the list leaves both bytes untouched.
  if (option < AlarmInNone || option > AlarmInActivateEmergency) return;
  byte503 = WithBit(byte503, 5, option == AlarmInActivateEmergency);
  if (option == AlarmInActivateEmergency) return;  // bits 0-1 of 43 are not consulted then
  byte43 = WithBit(byte43, 0, option == AlarmInNone);
  // "None" wins over bit 1 when read, so it leaves bit 1 as it was.
  if (option != AlarmInNone) byte43 = WithBit(byte43, 1, option == AlarmInIgnitionSense);
}

int PowerItemCount(int radioWatts) { return radioWatts < 25 ? 2 : 4; }

// The stored item is clamped to the last one offered: a stored 3 on a radio below 25 W reads as
// item 1. The encoder writes the index as the whole byte.
int DecodePowerIndex(uint8_t byte72, int itemCount) { return std::min<int>(byte72 & 3, itemCount - 1); }

uint8_t EncodePowerIndex(int index) { return static_cast<uint8_t>(std::clamp(index, 0, 3)); }

int DecodeAtRouting(uint8_t byte62) {
  const int nibble = byte62 & 0x0F;
  // Only 0 and 1 in the low nibble are routing items; the encoder writes the high nibble set.
  return nibble <= 1 ? nibble : 0;
}

uint8_t EncodeAtRouting(int index) { return static_cast<uint8_t>((index & 0x0F) | 0xF0); }

IdentLengths DecodeIdentLengths(uint8_t byte517) {
  IdentLengths lengths;
  const int ident = byte517 >> 4;
  const int ani = byte517 & 0x0F;
  // Lengths outside 2..8 fall back to 8 for the ident and 5 for ANI, so an erased 0xFF reads as 8
  // and 5.
  lengths.identLength = ident >= 2 && ident <= 8 ? ident : 8;
  lengths.aniLength = ani >= 2 && ani <= 8 ? ani : 5;
  return lengths;
}

uint8_t EncodeIdentLengths(const IdentLengths& lengths) {
  return static_cast<uint8_t>(((lengths.identLength & 0x0F) << 4) | (lengths.aniLength & 0x0F));
}

EmergencyBeepVolume DecodeEmergencyBeepVolume(uint8_t byte67) {
  // The use-beep marker reads with volume 9, and stored volumes above 9 read as 9.
  if (byte67 == kUseBeepVolume) return {true, 9};
  return {false, byte67 <= 9 ? byte67 : 9};
}

uint8_t EncodeEmergencyBeepVolume(const EmergencyBeepVolume& volume) {
  return volume.useBeepVolume ? kUseBeepVolume : static_cast<uint8_t>(std::clamp(volume.volume, 0, 9));
}

int DecodeSecondSubtone(uint8_t byte114) {
  // Stored values 0..50 are items, 51..155 give no item, and anything above 155 (including an
  // erased 255) gives item 0.
  if (byte114 > 155) return 0;
  return byte114 <= 50 ? byte114 : kNoItem;
}

uint8_t EncodeSecondSubtone(int index) { return index < 0 || index > 50 ? 255 : static_cast<uint8_t>(index); }

int DecodeTonePeriod(uint8_t byte515) {
  // The period value itself is returned, not its item index, while EncodeTonePeriod takes an item
  // index. Unknown bytes read as 40.
  for (int period : kTonePeriodItems) {
    if (period == byte515) return period;
  }
  return 40;
}

uint8_t EncodeTonePeriod(int index) {
  if (index < 0 || index >= static_cast<int>(kTonePeriodItems.size())) return 40;
  return static_cast<uint8_t>(kTonePeriodItems[static_cast<size_t>(index)]);
}

int DecodeTapLevel(uint8_t byte) { return byte <= 3 ? byte : kNoItem; }
// Tap points are stored 1..4 and shown as items 0..3; tap levels are stored as the item itself.
// The encoders give -1 for no item.
int DecodeTapPoint(uint8_t byte) { return byte >= 1 && byte <= 4 ? byte - 1 : kNoItem; }
int EncodeTapLevel(int index) { return index >= 0 && index <= 3 ? index : -1; }
int EncodeTapPoint(int index) { return index >= 0 && index <= 3 ? index + 1 : -1; }

std::string DecodeStartupText(StartupTextBytes& block) {
  // The block is changed in place: the last byte is forced to 0 so the text always ends inside the
  // block.
  block[kStartupTextSize - 1] = 0;
  // An erased first byte is replaced in the caller's block by the default text, zero-padded.
  if (block[0] == 255) {
    const std::string text = kDefaultStartupText;
    std::fill(block.begin(), block.end(), 0);
    std::memcpy(block.data(), text.data(), text.size());
  }
  for (int i = 0; i < kStartupTextSize - 1; ++i) {
    // Every byte goes through FilterNameKey before the text is taken, and the text stops at the
    // first 0.
    block[static_cast<size_t>(i)] =
        static_cast<uint8_t>(image::FilterNameKey(static_cast<char>(block[static_cast<size_t>(i)])));
  }
  std::string text;
  for (int i = 0; i < kStartupTextSize - 1 && block[static_cast<size_t>(i)] != 0; ++i) {
    text += static_cast<char>(block[static_cast<size_t>(i)]);
  }
  return text;
}

StartupTextBytes EncodeStartupText(const StartupTextBytes& loaded, const std::string& text) {
  StartupTextBytes block = loaded;
  // The text is cut to leave room for the final 0, and a terminator is written only when the text
  // is shorter. Bytes after that terminator keep their loaded values.
  const size_t length = std::min<size_t>(text.size(), kStartupTextSize - 1);
  std::memcpy(block.data(), text.data(), length);
  if (length < kStartupTextSize - 1) block[length] = 0;
  block[kStartupTextSize - 1] = 0;
  return block;
}

bool IsValidPin(const std::string& pin) {
  return pin.size() >= 4 && pin.size() <= 10 &&
         std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; });
}

RadioLock DecodeRadioLock(const RadioLockBytes& block) {
  RadioLock lock;
  // A PIN is taken only when byte 11 is 1. It is read until 0, 255 or ten bytes, and it must be at
  // least four characters, all digits, or it is left empty.
  if (block[11] == 1) {
    std::string pin;
    bool bad = false;
    for (size_t i = 0; i < 10 && block[i] != 0 && block[i] != 255; ++i) {
      if (block[i] < '0' || block[i] > '9') bad = true;
      pin += static_cast<char>(block[i]);
    }
    if (!bad && pin.size() >= 4) lock.pin = pin;
  }
  // Lockout times outside 2..254 read as 10 minutes, and an erased flags byte reads as all clear.
  lock.lockoutMinutes = block[12] >= 2 && block[12] <= 254 ? block[12] : 10;
  const uint8_t flags = block[14] == 255 ? 0 : block[14];
  lock.lockOnStartup = BitOf(flags, 2);
  // Bit 1 wins over bit 0.
  lock.whileLocked = BitOf(flags, 1) ? 2 : (BitOf(flags, 0) ? 1 : 0);
  return lock;
}

RadioLockBytes EncodeRadioLock(const RadioLockBytes& loaded, const std::string& loadedPin, const RadioLock& lock) {
  RadioLockBytes block = loaded;
  // Bytes 0..10 are cleared before the PIN is copied, and byte 11 is written as 1 even when the
  // PIN is empty.
  std::fill(block.begin(), block.begin() + 11, 0);
  std::memcpy(block.data(), lock.pin.data(), std::min<size_t>(lock.pin.size(), 10));
  block[11] = 1;
  block[12] = static_cast<uint8_t>(std::clamp(lock.lockoutMinutes, 2, 254));
  // Byte 13 keeps its loaded value only when the PIN is unchanged and not empty.
  if (lock.pin.empty() || lock.pin != loadedPin) block[13] = 0;
  // The flags start from the loaded byte 14, so its other bits survive; an erased byte starts from
  // 0.
  uint8_t flags = loaded[14] == 255 ? 0 : loaded[14];
  flags = WithBit(flags, 2, lock.lockOnStartup);
  flags = WithBit(flags, 0, lock.whileLocked == 1);
  flags = WithBit(flags, 1, lock.whileLocked == 2);
  block[14] = flags;
  return block;
}

bool IsPrintableChar(uint8_t byte) { return byte >= 32 && byte <= 126; }

std::string DecodeAtInitString(const AtInitStringBytes& block) {
  std::string text;
  // The text ends at the first non-printable byte or at the last byte of the block.
  for (int i = 0; i < kAtInitStringSize - 1 && IsPrintableChar(block[static_cast<size_t>(i)]); ++i) {
    text += static_cast<char>(block[static_cast<size_t>(i)]);
  }
  return text;
}

bool EncodeAtInitString(const std::string& text, AtInitStringBytes& block) {
  // The block is zeroed first, so it comes back all zeros when the function returns false. Text
  // must leave room for a final 0 and may hold only printable characters.
  block.fill(0);
  if (text.size() >= static_cast<size_t>(kAtInitStringSize)) return false;
  for (char c : text) {
    if (!IsPrintableChar(static_cast<uint8_t>(c))) return false;
  }
  std::memcpy(block.data(), text.data(), text.size());
  return true;
}

}  // namespace editors
