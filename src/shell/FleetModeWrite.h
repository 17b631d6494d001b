#pragma once
// The fleet-mode part of Write Radio: the unit ID the user types decides the
// radio's start-up string and its selcall own ident, which are written into
// the working image before the transfer. The rules live here so that the
// unit-ID dialog only shows their results.

#include <cstdint>
#include <string>

#include "editors/common/HelpTable.h"
#include "image/ImageFwd.h"

namespace shell {

inline constexpr uint32_t kMaxFleetUnitId = 16777211;  // 0xFFFFFB
inline constexpr const char* kUnitIdInvalidText = "Unit ID invalid";
inline constexpr int kStartupStringFieldSize = 12;  // 11 characters and a 0
inline constexpr int kIdentDigits = 8;              // digits an ident entry holds

// The selcall ident format (image byte 517): how many digits the ident has
// and how many of them carry the unit ID.
struct IdentFormat {
  int length = 8;
  int unitIdDigits = 5;
};
// High nibble: the length, 2..8, else 8. Low nibble: the unit-ID digits,
// 2..8, else 5. A byte that cannot be read gives both defaults.
IdentFormat DecodeIdentFormat(int byte517);
IdentFormat ReadIdentFormat(const image::EEbuffer& image);

// The unit-ID text as a number: -1 when it is not a decimal number.
int64_t UnitIdValue(const std::string& text);

struct UnitIdCheck {
  bool valid = false;
  // The text is no number: the user is told "Unit ID invalid".
  bool showInvalid = false;
  // The derived start-up string (empty unless valid and its writing is on).
  std::string startupString;
};
// 1..16777211 is valid. When writeStartupString is set the start-up string
// is the prefix followed by the value with leading zeros to `digits` digits.
// 0 and values above the limit are invalid without a message.
UnitIdCheck CheckUnitId(const std::string& text, bool writeStartupString, const std::string& prefix, int digits);

// Writes the derived values into the working image:
// - selcallOwnIdent: the ident text into the radio's own selcall ident (540).
//   The entry holds 8 digits of which the radio uses the last n (the ident
//   length), so an ident of n < 8 digits goes into the last n digits and the
//   leading digits keep what the entry held.
// - writeStartupString: the first 11 characters of the start-up string into
//   the 12-byte field at 264, the rest zeros.
// The unit ID itself is not stored. Always answers true.
bool WriteFleetModeData(image::EEPROM& image, const std::string& unitId, const std::string& startupString,
                        bool selcallOwnIdent, bool writeStartupString, const std::string& identText);

// The help of the unit-ID dialog's controls, by object name: one line each.
const editors::HelpTable& FleetUnitIdHelp();
// That line for a control; empty for a control without help.
std::string FleetUnitIdHelpText(const std::string& controlName);

}  // namespace shell
