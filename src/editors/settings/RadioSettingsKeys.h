#pragma once
// What the radio settings window lets the user type, one character at a
// time, and the few values it derives from typed text. Each filter answers
// the character to insert, or 0 to refuse the key.

#include <cstdint>
#include <optional>
#include <string>

namespace editors {

// The number the whole text holds, or nullopt (empty, stray characters, too large).
std::optional<int64_t> ParseWholeNumber(const std::string& text, int base = 10);

// Number fields: digits only.
char FilterDigitKey(char key);
// NAC fields in hexadecimal: hexadecimal digits of either case.
char FilterHexKey(char key);
// Selcall ident digits: 0-9, A, B, C and F; a to z are taken as capitals first.
char FilterIdentKey(char key);
// The start-up message: what the radio's name filter keeps, printable only.
char FilterStartupKey(char key);

// The whole text passes the filter, the characters as the filter gives them.
std::optional<std::string> FilterText(const std::string& text, char (*filter)(char));

// The turn-off delay taken from its edit on Enter: a number of minutes;
// none, or one outside 0..1440, gives 1440.
int TurnOffDelayFromText(const std::string& text);

// The AT escape guard time taken from its edit: milliseconds 1000..2540;
// none, or one outside that range, gives 1000.
int EscapeGuardFromText(const std::string& text);

// The noise volts box: the value read, or "???" when the read failed.
std::string NoiseVoltsText(std::optional<int> value);

}  // namespace editors
