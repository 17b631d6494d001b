/*
 * Answers the editor's questions about key functions from fixed tables: the catalogue name of a
 * code, which codes a key's press or hold action may carry and which of those its list offers, the
 * parameter columns a function shows, and where a "Recall - save" points. IsKeyFunctionPermitted
 * holds the per-slot rules, and OfferedKeyFunctions filters the catalogue through it and
 * IsKeyFunctionOffered. ToKeyTableFor picks a slot's target table, and ToKeyAddress, FindToKeyRow
 * and DefaultToKeyRow move between rows of that table and stored entry addresses.
 */
#include "editors/userinterface/UserInterfaceTables.h"

#include <algorithm>
#include <cctype>

#include "image/UserInterfaceLayout.h"

namespace editors {

namespace {

// The only codes slots 14, 15 and 17 may carry, apart from the press-only Monitor and Emergency
// rules checked before this list.
constexpr std::array<uint8_t, 10> kRestrictedCodes = {0, 11, 10, 9, 12, 13, 3, 4, 40, 39};
// The only codes the lone-worker slot may carry, again apart from the press-only rules.
constexpr std::array<uint8_t, 4> kLoneWorkerCodes = {11, 10, 12, 13};
// Codes any other slot may carry; Backlight, Monitor and Emergency are absent because each has its
// own rule.
constexpr std::array<uint8_t, 31> kGeneralCodes = {0,  7,  19, 14, 21, 11, 10, 34, 6,  20, 27, 1,  33, 8,  9, 32,
                                                   12, 13, 25, 5,  31, 40, 39, 3,  18, 28, 4,  16, 45, 46, 47};
constexpr std::array<uint8_t, 10> kNeverOffered = {22, 23, 29, 35, 36, 37, 38, 41, 43, 44};
constexpr uint8_t kBacklight = 17;
constexpr int kLoneWorkerSlot = 24;

template <size_t N>
bool Contains(const std::array<uint8_t, N>& codes, int code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// An unknown action or a slot outside 0..kKeySlotCount-1 permits no code and has no function list.
bool ValidKey(int action, int slot) {
  return (action == image::kKeyActionPress || action == image::kKeyActionHold) && slot >= 0 &&
         slot < image::kKeySlotCount;
}

}  // namespace

std::optional<std::string_view> KeyFunctionName(int code) {
  for (const KeyFunction& f : kKeyFunctionCatalogue)
    if (f.code == code) return f.name;
  return std::nullopt;
}

bool IsKeyFunctionOffered(int code) { return !Contains(kNeverOffered, code); }

// The press-only checks come first, so they override the slot lists: press Emergency on slot 15 is
// permitted though 26 is not in kRestrictedCodes, while hold Emergency on slot 15 falls to that
// list and is refused.
bool IsKeyFunctionPermitted(int action, int slot, int code) {
  if (!ValidKey(action, slot)) return false;
  if (action == image::kKeyActionPress) {
    if (code == kFunctionMonitor) return slot != kLoneWorkerSlot;
    if (code == kFunctionEmergency) return slot != 3 && slot != image::kKeyOptionsSlot && slot != 12 && slot != 16;
  }
  if (slot == 14 || slot == 15 || slot == 17) return Contains(kRestrictedCodes, code);
  if (slot == kLoneWorkerSlot) return Contains(kLoneWorkerCodes, code);
  // Reached only for slots outside 14, 15, 17 and 24, so Backlight is allowed on slots 0..3 alone.
  if (code == kBacklight) return slot <= 3;
  return Contains(kGeneralCodes, code);
}

bool HasFunctionList(int action, int slot) {
  if (!ValidKey(action, slot) || slot == image::kKeyOptionsSlot) return false;
  return !(action == image::kKeyActionHold && slot == kLoneWorkerSlot);
}

// count never passes the array size, because each catalogue entry adds at most one code.
OfferedFunctions OfferedKeyFunctions(int action, int slot) {
  OfferedFunctions offered;
  for (const KeyFunction& f : kKeyFunctionCatalogue)
    if (IsKeyFunctionPermitted(action, slot, f.code) && IsKeyFunctionOffered(f.code))
      offered.codes[static_cast<size_t>(offered.count++)] = f.code;
  return offered;
}

bool IsDialSelcallFunction(std::string_view name) { return name == "Recall, dial selcall" || name == "Dial selcall"; }

// Compares on an uppercased copy, so "Recall PRI" and "recall" both match; only the exact name
// "Recall - save" is excluded.
bool IsRecallFunctionName(std::string_view name) {
  if (name == "Recall - save") return false;
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper.find("RECALL") != std::string::npos;
}

// At most three columns: "Recall, dial selcall" with zones on gives Zone, Channel and Selcall ID.
// With zones off, Recall has only a Channel column.
ParamColumns KeyFunctionParams(int code, bool zonesOn) {
  ParamColumns p;
  auto add = [&p](std::string_view label, ParamKind kind) {
    p.columns[static_cast<size_t>(p.count++)] = {label, kind};
  };
  switch (code) {
    case kFunctionRecall:
      if (zonesOn) add("Zone", ParamKind::Zone);
      add("Channel", ParamKind::Channel);
      break;
    case kFunctionDialSelcall:
      add("Selcall ID", ParamKind::SelcallId);
      break;
    case kFunctionDialDtmf:
      add("DTMF ID", ParamKind::DtmfId);
      break;
    case kFunctionRecallDialSelcall:
    case kFunctionRecallDtmf:
      if (zonesOn) add("Zone", ParamKind::AnalogZone);
      add("Channel", ParamKind::AnalogChannel);
      if (code == kFunctionRecallDialSelcall) {
        add("Selcall ID", ParamKind::SelcallId);
      } else {
        add("DTMF ID", ParamKind::DtmfId);
      }
      break;
    case kFunctionRecallSave:
      add("To key", ParamKind::ToKey);
      add("Zone", ParamKind::SaveZone);
      break;
    default:
      break;
  }
  return p;
}

bool IsSpecialIdentName(std::string_view text) {
  return text == "Radio Ident" || text == "Alarm Monitor" || text == "Alarm Send Selcall";
}

// Codes 10..13: the two dial functions and the two recall-and-dial functions.
bool HasConfirm(int slot, int code) {
  return slot != kLoneWorkerSlot && code >= kFunctionDialSelcall && code <= kFunctionRecallDtmf;
}

bool CarriesNoParameters(int code) {
  // Codes 26 and 29 have an empty first parameter list, which can never be
  // longer than a flag byte, so they are cleared as well.
  if (code <= 5 || code == 7 || code == 8) return true;
  if (code >= 14 && code <= 23) return true;
  if (code == 25 || code == kFunctionEmergency || code == 29) return true;
  if (code >= 33 && code <= 40) return true;
  return code >= 44 && code <= 47;
}

// Every slot outside the listed ranges, including an invalid one, gets the VOK800 table.
ToKeyTable ToKeyTableFor(int slot) {
  if ((slot >= 0 && slot <= 3) || slot == 13)
    return {kRemoteHeadToKeys.data(), static_cast<int>(kRemoteHeadToKeys.size())};
  if (slot >= 18 && slot <= 23) return {kVok300ToKeys.data(), static_cast<int>(kVok300ToKeys.size())};
  if (slot == kLoneWorkerSlot) return {kLoneWorkerToKeys.data(), static_cast<int>(kLoneWorkerToKeys.size())};
  return {kVok800ToKeys.data(), static_cast<int>(kVok800ToKeys.size())};
}

// Row 13 of the remote-head table is "Call - hold". A press stores that row's own address (1772),
// while a hold stores row 12's (192), the CALL entry of the other action. The table is recognised
// by its row pointer.
std::optional<int32_t> ToKeyAddress(int action, int slot, int row) {
  const ToKeyTable table = ToKeyTableFor(slot);
  if (row < 0 || row >= table.count) return std::nullopt;
  constexpr int kRemoteCallHoldRow = 13;
  if (table.rows == kRemoteHeadToKeys.data() && row == kRemoteCallHoldRow)
    return action == image::kKeyActionPress ? kRemoteHeadToKeys[13].address : kRemoteHeadToKeys[12].address;
  return table.rows[row].address;
}

// Linear search returning the first match; an address can appear in several tables but only once
// within each.
int FindToKeyRow(ToKeyTable table, int32_t address) {
  for (int i = 0; i < table.count; ++i)
    if (table.rows[i].address == address) return i;
  return -1;
}

// Press rows are even and hold rows odd, so p selects the other action's row: slot 2 press gives
// 2*2+1 = 5, "F3 - hold".
int DefaultToKeyRow(int action, int slot) {
  const int p = action == image::kKeyActionPress ? 1 : 0;
  if (slot >= 0 && slot <= 3) return 2 * slot + p;
  if (slot == 13 || slot == 11) return 12 + p;
  if (slot >= 4 && slot <= 10) return 2 * slot - 8 + p;
  if (slot >= 18 && slot <= 23) return 2 * slot - 36 + p;
  if (slot == kLoneWorkerSlot) return 0;
  return 14 + p;  // the B rows: of slots 12 and 14..17 only B/CLR may save
}

// Checks only upper bounds, so a negative slot gets "Remote Head: ".
std::string_view KeyGroupPrefix(int slot) {
  if (slot <= 3) return "Remote Head: ";
  if (slot <= 10) return "VOK800: ";
  if (slot <= 17) return "Common: ";
  if (slot <= 23) return "VOK300: ";
  return "Lone Worker: ";
}

}  // namespace editors
