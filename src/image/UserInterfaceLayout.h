#pragma once
// Image areas of the radio's user interface that other parts of the program
// read or change besides the user-interface editor: the menu-enable bitmap
// and where the programmable-key entries lie.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "image/EEbuffer.h"
#include "image/ImageLayout.h"

namespace image {

// ---- Menu-enable bitmap ----------------------------------------------------
// A version word at 300 and 144 item flags in 18 bytes from 302: flag n is
// bit n mod 8 of byte 302 + n div 8; a set flag offers the item in the
// radio's menu.
inline constexpr int kMenuEnableFlagCount = kMenuEnableBitmapSize * 8;
inline constexpr int kBluetoothMenuFlag = 46;
inline constexpr int kLoneWorkerMenuFlag = 59;
inline constexpr std::array<uint8_t, kMenuEnableBitmapSize> kDefaultMenuEnableFlags = {
    0xFF, 0x1B, 0x1F, 0x00, 0x00, 0x3F, 0x00, 0x80, 0xA1, 0x6A, 0x01, 0x00, 0x00, 0x1F, 0x02, 0x00, 0x00, 0x00};

struct MenuEnableBitmap {
  uint16_t version = kCurrentMenuEnableVersion;
  std::array<uint8_t, kMenuEnableBitmapSize> flags = kDefaultMenuEnableFlags;

  // Version word and flags as they stand in the bank.
  static MenuEnableBitmap Read(const EEbuffer& image, bool bank);
  // Writes the version word and the 18 flag bytes.
  void Write(EEbuffer& image, bool bank) const;
  // Writes the 18 flag bytes only.
  void WriteFlags(EEbuffer& image, bool bank) const;

  // A flag beyond 143 reads as clear and is never set.
  bool Flag(int n) const;
  void SetFlag(int n, bool on);
};

// ---- Programmable-key table ------------------------------------------------
// 25 key slots per action (0 press, 1 hold); each slot's entry is 12 bytes.
// The entries lie in nine blocks of consecutive slots; the hold action has
// no entries for slots 17 and 24.
inline constexpr int kKeyActionPress = 0;
inline constexpr int kKeyActionHold = 1;
inline constexpr int kKeySlotCount = 25;
inline constexpr int32_t kKeyFunctionEntrySize = 12;
inline constexpr int kKeyOptionsSlot = 10;  // holds the hook options, not a function

struct KeyFunctionBlock {
  int action;
  int firstSlot;
  int slotCount;
  int32_t address;  // of the first slot's entry
};
inline constexpr std::array<KeyFunctionBlock, 9> KeyFunctionTable = {{
    {kKeyActionPress, 0, 4, 120},
    {kKeyActionPress, 4, 7, 320},
    {kKeyActionPress, 11, 7, 168},
    {kKeyActionPress, 18, 6, 632},
    {kKeyActionPress, 24, 1, 704},
    {kKeyActionHold, 0, 4, 1700},
    {kKeyActionHold, 4, 7, 1820},
    {kKeyActionHold, 11, 6, 1748},
    {kKeyActionHold, 18, 6, 2296},
}};

// Fields of an entry.
inline constexpr int32_t kKeyEntryCodeOffset = 0;     // u8 function code
inline constexpr int32_t kKeyEntryFlagsOffset = 1;    // u8
inline constexpr int32_t kKeyEntryParam1Offset = 2;   // u16
inline constexpr int32_t kKeyEntryParam2Offset = 4;   // u16
inline constexpr int32_t kKeyEntryConfirmOffset = 6;  // u16, bit 0

// The key functions that dial: selcall, DTMF, and both after a recall.
inline constexpr int kKeyFunctionDialSelcall = 10;
inline constexpr int kKeyFunctionDialDtmf = 11;
inline constexpr int kKeyFunctionRecallDialSelcall = 12;
inline constexpr int kKeyFunctionRecallDtmf = 13;

// Slot names as messages show them.
inline constexpr std::array<std::string_view, kKeySlotCount> kKeySlotNames = {"F1 (RH)",
                                                                              "F2 (RH)",
                                                                              "F3 (RH)",
                                                                              "F4 (RH)",
                                                                              "Emergency (VOK)",
                                                                              "F1 (VOK)",
                                                                              "F2 (VOK)",
                                                                              "F3 (VOK)",
                                                                              "F4 (VOK)",
                                                                              "F5 (VOK)",
                                                                              "Hook",
                                                                              "A",
                                                                              "MIC_A",
                                                                              "CALL",
                                                                              "GPIO 0",
                                                                              "GPIO 1",
                                                                              "B",
                                                                              "Alarm In",
                                                                              "Emergency (VOK300)",
                                                                              "F1 (VOK300)",
                                                                              "F2 (VOK300)",
                                                                              "F3 (VOK300)",
                                                                              "F4 (VOK300)",
                                                                              "F5 (VOK300)",
                                                                              "Lone Worker"};

// Image address of the entry of (action, slot), or nothing when the slot has
// no entry for that action or either is out of range.
std::optional<int32_t> KeyFunctionEntryAddress(int action, int slot);

// Number of entries the table holds (48).
int KeyFunctionEntryCount();

}  // namespace image
