#pragma once
// The fixed tables of the user-interface editor: the key-function catalogue
// and who may carry which function, the parameters each function takes, the
// radio menu tree and the menu bits it owns, the hook option bits and the
// "To key" targets of "Recall - save". The key-entry addresses themselves
// stay with the image layout (image/UserInterfaceLayout.h).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "image/ImageFields.h"

namespace editors {

// ---- Function catalogue ----------------------------------------------------
struct KeyFunction {
  uint8_t code;
  std::string_view name;
};

// Display order: "-- None --" first, then by name.
inline constexpr std::array<KeyFunction, 36> kKeyFunctionCatalogue = {{
    {0, "-- None --"},
    {17, "Backlight"},
    {19, "Beep level"},
    {14, "Call"},
    {21, "Channel"},
    {11, "Dial DTMF"},
    {10, "Dial selcall"},
    {34, "Display RSSI"},
    {26, "Emergency"},
    {15, "Keylock"},
    {6, "Lock/Unlock Radio"},
    {47, "Lone Worker toggle"},
    {20, "Menu"},
    {2, "Monitor"},
    {1, "Power level"},
    {33, "Quiet mem toggle"},
    {8, "Quiet mode toggle"},
    {9, "Recall"},
    {32, "Recall - save"},
    {12, "Recall, dial selcall"},
    {13, "Recall, DTMF"},
    {45, "Recall PRI"},
    {25, "Recent call"},
    {5, "Scan"},
    {31, "Scan toggle"},
    {7, "Send Alert"},
    {27, "Send Message"},
    {46, "Set PRI"},
    {30, "Silent (CB)"},
    {40, "Speaker mute: toggle aux"},
    {39, "Speaker mute: toggle main"},
    {3, "Squelch"},
    {18, "Squelch level"},
    {28, "Status menu"},
    {4, "Talkaround"},
    {16, "Zone"},
}};

inline constexpr int kKeyFunctionCodeCount = 48;  // valid codes 0..47

inline constexpr uint8_t kFunctionNone = 0;
inline constexpr uint8_t kFunctionMonitor = 2;
inline constexpr uint8_t kFunctionRecall = 9;
inline constexpr uint8_t kFunctionDialSelcall = 10;
inline constexpr uint8_t kFunctionDialDtmf = 11;
inline constexpr uint8_t kFunctionRecallDialSelcall = 12;
inline constexpr uint8_t kFunctionRecallDtmf = 13;
inline constexpr uint8_t kFunctionEmergency = 26;
inline constexpr uint8_t kFunctionRecallSave = 32;

// The catalogue name of a code, or nothing for a code without an entry.
std::optional<std::string_view> KeyFunctionName(int code);

// False for the codes no key is ever offered, catalogued or not.
bool IsKeyFunctionOffered(int code);

// Whether (action, slot) may carry the code.
bool IsKeyFunctionPermitted(int action, int slot, int code);

// The slots that have a function list of their own for the action: every
// slot but the hook, and for the hold action neither the lone-worker action.
bool HasFunctionList(int action, int slot);

// The functions a key's list offers, in catalogue order.
struct OfferedFunctions {
  std::array<uint8_t, kKeyFunctionCatalogue.size()> codes{};
  int count = 0;
};
OfferedFunctions OfferedKeyFunctions(int action, int slot);

// True for "Recall, dial selcall" and "Dial selcall".
bool IsDialSelcallFunction(std::string_view name);
// True for a function whose name contains "recall" in any case, except
// "Recall - save".
bool IsRecallFunctionName(std::string_view name);

// ---- Parameters -------------------------------------------------------------
// What a parameter column lists.
enum class ParamKind {
  Zone,           // zones of the recall tree
  AnalogZone,     // zones holding an analog recall channel
  Channel,        // channels of the chosen zone (zones on) or every recall channel
  AnalogChannel,  // the analog recall channels (zones off) or those of the chosen analog zone
  SelcallId,
  DtmfId,
  ToKey,
  SaveZone,  // "Any Zone", "Same Zone"
};

struct ParamDefinition {
  std::string_view label;
  ParamKind kind;
};

// The parameter columns of a code, in order; empty for a code without any.
struct ParamColumns {
  std::array<ParamDefinition, 3> columns{};
  int count = 0;
};
ParamColumns KeyFunctionParams(int code, bool zonesOn);

inline constexpr std::string_view kSelcallSeparator = "..............................";
inline constexpr std::string_view kAlarmSendSelcallItem = "Alarm Send Selcall";
inline constexpr std::array<std::string_view, 2> kSaveZoneItems = {"Any Zone", "Same Zone"};
// The SelcallIdentTable entry "Alarm Send Selcall" dials.
inline constexpr uint16_t kAlarmSendSelcallIdent = 3;

// True for "Radio Ident", "Alarm Monitor" and "Alarm Send Selcall".
bool IsSpecialIdentName(std::string_view text);

// The functions that show "Prompt to Confirm" (never on the lone-worker action).
bool HasConfirm(int slot, int code);

// Codes whose entry carries nothing but the code (bytes 1..11 cleared at load).
bool CarriesNoParameters(int code);

// ---- "Recall - save" targets ------------------------------------------------
struct ToKeyRow {
  int32_t address;  // of the target key entry
  std::string_view text;
};

inline constexpr std::array<ToKeyRow, 19> kRemoteHeadToKeys = {{
    {120, "F1 - press"},    {1700, "F1 - hold"},    {132, "F2 - press"},       {1712, "F2 - hold"},
    {144, "F3 - press"},    {1724, "F3 - hold"},    {156, "F4 - press"},       {1736, "F4 - hold"},
    {168, "A - press"},     {1748, "A - hold"},     {228, "B - press"},        {1808, "B - hold"},
    {192, "Call - press"},  {1772, "Call - hold"},  {204, "GPIO0 - press"},    {1784, "GPIO0 - hold"},
    {216, "GPIO1 - press"}, {1796, "GPIO1 - hold"}, {240, "Alarm In - press"},
}};
inline constexpr std::array<ToKeyRow, 23> kVok800ToKeys = {{
    {320, "Emergency - press"}, {1820, "Emergency - hold"}, {332, "F1 - press"},       {1832, "F1 - hold"},
    {344, "F2 - press"},        {1844, "F2 - hold"},        {356, "F3 - press"},       {1856, "F3 - hold"},
    {368, "F4 - press"},        {1868, "F4 - hold"},        {380, "F5 - press"},       {1880, "F5 - hold"},
    {168, "A - press"},         {1748, "A - hold"},         {228, "B - press"},        {1808, "B - hold"},
    {192, "Call - press"},      {1772, "Call - hold"},      {204, "GPIO0 - press"},    {1784, "GPIO0 - hold"},
    {216, "GPIO1 - press"},     {1796, "GPIO1 - hold"},     {240, "Alarm In - press"},
}};
inline constexpr std::array<ToKeyRow, 23> kVok300ToKeys = {{
    {632, "Emergency - press"}, {2296, "Emergency - hold"}, {644, "F1 - press"},       {2308, "F1 - hold"},
    {656, "F2 - press"},        {2320, "F2 - hold"},        {668, "F3 - press"},       {2332, "F3 - hold"},
    {680, "F4 - press"},        {2344, "F4 - hold"},        {692, "F5 - press"},       {2356, "F5 - hold"},
    {168, "A - press"},         {1748, "A - hold"},         {228, "B - press"},        {1808, "B - hold"},
    {192, "Call - press"},      {1772, "Call - hold"},      {204, "GPIO0 - press"},    {1784, "GPIO0 - hold"},
    {216, "GPIO1 - press"},     {1796, "GPIO1 - hold"},     {240, "Alarm In - press"},
}};
inline constexpr std::array<ToKeyRow, 1> kLoneWorkerToKeys = {{{704, "Loneworker - action"}}};

struct ToKeyTable {
  const ToKeyRow* rows;
  int count;
};
// The targets a slot's "Recall - save" offers.
ToKeyTable ToKeyTableFor(int slot);
// The address row `row` of the slot's table stores for the action: the
// remote-head row "Call - hold" names the CALL entry of the other action.
// Nothing for a row outside the table.
std::optional<int32_t> ToKeyAddress(int action, int slot, int row);
// The row of the table holding `address`, or -1.
int FindToKeyRow(ToKeyTable table, int32_t address);
// The row a newly chosen "Recall - save" starts at: the same key's other action.
int DefaultToKeyRow(int action, int slot);

// ---- Key groups --------------------------------------------------------------
// "Remote Head: ", "VOK800: ", "Common: ", "VOK300: " or "Lone Worker: ".
std::string_view KeyGroupPrefix(int slot);
inline constexpr std::array<std::string_view, 2> kKeyActionNames = {"Press", "Hold"};

// ---- Hook options ------------------------------------------------------------
struct HookOption {
  std::string_view control;
  uint16_t bit;
};
inline constexpr std::array<HookOption, 7> kOnHookOptions = {{
    {"chkOnHookMonitor", 0x01},
    {"chkOnHookStartScan", 0x02},
    {"chkOnHookEnterQuiet", 0x04},
    {"chkOnHookLockRadio", 0x08},
    {"chkOnHookTimeout", 0x10},
    {"chkOnHookBeep", 0x20},
    {"chkOnHookRecallChannel", 0x40},
}};
inline constexpr std::array<HookOption, 8> kOffHookOptions = {{
    {"chkOffHookMonitor", 0x01},
    {"chkOffHookStopScan", 0x02},
    {"chkOffHookExitQuiet", 0x04},
    {"chkOffHookUnlockRadio", 0x08},
    {"chkOffHookTimeout", 0x10},
    {"chkOffHookBeep", 0x20},
    {"chkOffHookANINextPTT", 0x40},
    {"chkOffHookDTMFNextPTT", 0x80},
}};
// Every bit a hook's check boxes name; a load drops the others.
template <size_t N>
constexpr uint16_t HookOptionBits(const std::array<HookOption, N>& options) {
  uint16_t bits = 0;
  for (const HookOption& option : options) bits = static_cast<uint16_t>(bits | option.bit);
  return bits;
}
inline constexpr uint16_t kOnHookOptionBits = HookOptionBits(kOnHookOptions);
inline constexpr uint16_t kOffHookOptionBits = HookOptionBits(kOffHookOptions);
inline constexpr uint16_t kOnHookStartScan = 0x02, kOnHookEnterQuiet = 0x04, kOnHookRecall = 0x40;
inline constexpr uint16_t kOffHookStopScan = 0x02, kOffHookExitQuiet = 0x04, kOffHookTimeout = 0x10,
                          kOffHookAniNextPtt = 0x40, kOffHookDtmfNextPtt = 0x80;

// ---- Option bits the editor shows ---------------------------------------------
// A control is on when its field reads 1.
struct UiOptionBit {
  std::string_view control;
  image::ImageField field;
};
inline constexpr std::array<UiOptionBit, 8> kUiOptionBits = {{
    {"chkQuietMemMod", image::ImageField::QuietMemoryModify},
    {"chkEnablePrgKeyInMenu", image::ImageField::ProgrammableKeysInMenus},
    {"chkLargerFont", image::ImageField::LargerHomeScreenFont},
    {"chkMonitorDisablesSquelch", image::ImageField::MonitorDisablesSquelch},
    {"chkClearTAOnChannelChange", image::ImageField::ClearTalkaroundOnChannelChange},
    {"chkCustomLogo", image::ImageField::CustomLogoEnabled},
    {"chkClearQuietOnChannelRecall", image::ImageField::ClearQuietOnChannelRecall},
    // Item 1 "Up key selects next channel" is on.
    {"cmbChannelOrder", image::ImageField::UpKeySelectsNextChannel},
}};

// ---- Menu tree ------------------------------------------------------------------
struct MenuNode {
  std::string_view text;
  int parent;          // index of the parent node, -1 at the top level
  int bit;             // of MenuEnableBitmap
  int secondBit = -1;  // a further bit the node sets and reads (MDC/Selcall ID)
};
inline constexpr std::array<MenuNode, 38> kMenuNodes = {{
    {"Channels", -1, 0},       {"Zones", -1, 1},          {"Recent Calls", -1, 2},  {"Recent Messages", -1, 3},
    {"Selcall", -1, 7},        {"Send DTMF", -1, 113},    {"Services", -1, 9},  // 6
    {"Send Msg", 6, 104},      {"Send Alert", 6, 105},    {"Send Status", 6, 106},  {"Set Status", 6, 107},
    {"Status Req", 6, 108},    {"Check Req", 6, 109},     {"Monitor Req", 6, 110},  {"Inhibit Req", 6, 111},
    {"Uninhibit Req", 6, 112}, {"Settings", -1, 12},  // 16
    {"Alert Level", 16, 40},                          // 17
    {"Beep Level", 17, 56},    {"Key Tones", 17, 57},     {"Channel Info", 16, 41}, {"Display", 16, 42},
    {"Functions", 16, 43},                                                                                   // 22
    {"Lock Radio", 22, 64},    {"Squelch Level", 22, 69}, {"Tx Power", 22, 71},     {"Radio Info", 16, 44},  // 26
    {"Change PIN", 26, 72},    {"F/W Version", 26, 73},   {"MAC Address", 26, 75},  {"MDC/Selcall ID", 26, 79, 76},
    {"Serial No.", 26, 80},    {"Speaker", 16, 45},       {"Aux. Device", 16, 60},  {"Lone Worker", 16, 59},
    {"Diagnostics", -1, 13},  // 35
    {"Frequency", 35, 48},     {"RSSI", 35, 49},
}};
inline constexpr int kLoneWorkerMenuNode = 34;

// Bits every store clears; bit 76 is cleared and then taken from its node.
inline constexpr std::array<int, 41> kForcedOffMenuBits = {4,  6,  8,  10, 11, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                                           32, 33, 34, 35, 36, 37, 46, 47, 50, 52, 53, 54, 55, 61,
                                                           62, 65, 66, 67, 68, 70, 74, 77, 78, 88, 89, 96, 97};

}  // namespace editors
