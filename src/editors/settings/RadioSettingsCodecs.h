#pragma once
// The radio settings whose stored form is not a plain number: packed words,
// bit pairs that encode a choice, lists with their own fallbacks and the
// text blocks. Each codec turns the stored bytes into what the controls show
// and back, and nothing else; where a byte keeps bits no control names, the
// encoder takes the old byte and carries them.

#include <array>
#include <cstdint>
#include <string>

namespace editors {

// -1 where a choice shows no selected item.
inline constexpr int kNoItem = -1;

// --- the auxiliary connector word (90) ---
struct AuxConfig {
  bool pttEnabled = false;
  int pttMicSelect = 0;  // 0 "Aux audio", 1 "Front Mic"
  int busyLevel = 0;
  int busyP25Event = 0;
  int txAudioInputLevel = 0;
  int txLineOption = 0;
  int rxAudio = 0;
  int gpio0Option = 0;  // "None", "Function Key"
  int gpio1Option = 0;  // "None", "Function Key", "Ignition Sense"
  int gpio0Polarity = 0;
  int gpio1Polarity = 0;
  bool auxTonesEnabled = false;
  bool operator==(const AuxConfig&) const = default;
};
AuxConfig DecodeAuxConfigWord(uint16_t word);
// Built from nothing: bits no control names are 0, bit 1 is always 1.
uint16_t EncodeAuxConfigWord(const AuxConfig& config);

// --- the busy options word (482): bit 0 analog busy indicator, bit 1 aux busy mute ---
struct BusyOptions {
  int analogBusyIndicator = 0;
  bool auxBusyMute = false;
};
BusyOptions DecodeBusyOptions(uint16_t word);
uint16_t EncodeBusyOptions(uint16_t oldWord, const BusyOptions& options);

// --- option byte 40 bits 1-2: "None", "Reset", "Soft Recovery" ---
int DecodeRecovery(uint8_t byte40);
uint8_t EncodeRecovery(uint8_t byte40, int index);

// --- option byte 500: group sizes, two bits each (low bit first) ---
int DecodeGroupSize(uint8_t byte500, int firstBit);
uint8_t EncodeGroupSize(uint8_t byte500, int firstBit, int index);
inline constexpr int kTxGroupSizeBit = 0;
inline constexpr int kRxGroupSizeBit = 2;

// --- option byte 502 bits 3-4: PTT ANI "Disabled", "Leading Edge", "Trailing Edge" ---
int DecodePttAni(uint8_t byte502);
uint8_t EncodePttAni(uint8_t byte502, int index);

// --- option byte 505 bits 0-2: the digital selcall ident offset 0..4 ---
int DecodeDigitalIdentOffset(uint8_t byte505);
uint8_t EncodeDigitalIdentOffset(uint8_t byte505, int offset);

// --- option bytes 43 (bits 0-1) and 503 (bit 5): the alarm-in pin ---
enum AlarmInPinOption : int {
  AlarmInNone = 0,
  AlarmInFunctionKey = 1,
  AlarmInIgnitionSense = 2,
  AlarmInActivateEmergency = 3,
};
int DecodeAlarmInPin(uint8_t byte43, uint8_t byte503);
void EncodeAlarmInPin(int option, uint8_t& byte43, uint8_t& byte503);

// --- 72: the global power limit index, bits 0-1 ---
// `itemCount` is 2 for a radio below 25 W, else 4.
int PowerItemCount(int radioWatts);
int DecodePowerIndex(uint8_t byte72, int itemCount);
uint8_t EncodePowerIndex(int index);

// --- 62: AT interface routing, low nibble ---
int DecodeAtRouting(uint8_t byte62);
uint8_t EncodeAtRouting(int index);

// --- 517: selcall ident length (high nibble) and ANI length (low nibble) ---
struct IdentLengths {
  int identLength = 8;
  int aniLength = 5;
};
IdentLengths DecodeIdentLengths(uint8_t byte517);
uint8_t EncodeIdentLengths(const IdentLengths& lengths);

// --- 67: emergency beep volume, 254 = use the beep tone volume ---
inline constexpr uint8_t kUseBeepVolume = 254;
struct EmergencyBeepVolume {
  bool useBeepVolume = false;
  int volume = 9;  // 0..9
};
EmergencyBeepVolume DecodeEmergencyBeepVolume(uint8_t byte67);
uint8_t EncodeEmergencyBeepVolume(const EmergencyBeepVolume& volume);

// --- 114: second receive subtone code 0..50 ---
int DecodeSecondSubtone(uint8_t byte114);
uint8_t EncodeSecondSubtone(int index);

// --- 515: selcall tone period, ms ---
inline constexpr std::array<int, 6> kTonePeriodItems = {20, 30, 40, 50, 70, 100};
int DecodeTonePeriod(uint8_t byte515);  // the period in ms
uint8_t EncodeTonePeriod(int index);    // from the selected item; no selection: 40

// --- 478, 480: tap deviation levels (index 0..3); 479, 481: tap points 1..4 ---
int DecodeTapLevel(uint8_t byte);
int DecodeTapPoint(uint8_t byte);
// The byte to write, or -1 when nothing is selected and the byte is left alone.
int EncodeTapLevel(int index);
int EncodeTapPoint(int index);

// --- 264..275: the start-up text ---
inline constexpr int32_t kStartupTextSize = 12;
inline constexpr const char* kDefaultStartupText = "- ZYL  KT -";
using StartupTextBytes = std::array<uint8_t, kStartupTextSize>;
// The text shown, and the block as loaded (terminator forced, characters
// the name filter drops turned into 0).
std::string DecodeStartupText(StartupTextBytes& block);
StartupTextBytes EncodeStartupText(const StartupTextBytes& loaded, const std::string& text);

// --- 1364..1379: the radio lock block ---
inline constexpr int32_t kRadioLockBlockSize = 16;
using RadioLockBytes = std::array<uint8_t, kRadioLockBlockSize>;
struct RadioLock {
  std::string pin;  // empty: no PIN
  int lockoutMinutes = 10;
  bool lockOnStartup = false;
  int whileLocked = 0;  // "Default behaviour", "Disable message content", "Disable interaction"
};
RadioLock DecodeRadioLock(const RadioLockBytes& block);
// `loadedPin` is the PIN the block held when loaded: a changed or empty PIN clears offset 13.
RadioLockBytes EncodeRadioLock(const RadioLockBytes& loaded, const std::string& loadedPin, const RadioLock& lock);
// Four to ten decimal digits.
bool IsValidPin(const std::string& pin);

// --- 2000..2127: the AT initialisation string ---
inline constexpr int32_t kAtInitStringSize = 128;
using AtInitStringBytes = std::array<uint8_t, kAtInitStringSize>;
bool IsPrintableChar(uint8_t byte);
std::string DecodeAtInitString(const AtInitStringBytes& block);
// The block to store, or false when the text cannot be stored (too long or
// holding characters outside 32..126).
bool EncodeAtInitString(const std::string& text, AtInitStringBytes& block);

}  // namespace editors
