#pragma once
// What the memory buffer window shows of the controller's memory image: 32
// rows of eight program words, a row per 16 program addresses, and how it
// reads the offset and fill texts the user types.

#include <cstdint>
#include <optional>
#include <string>

#include "flashupdate/FlashMem.h"

namespace flashupdate {

inline constexpr int kMemoryViewRows = 32;
inline constexpr uint32_t kWordsPerViewLine = 8;
inline constexpr uint32_t kAddressesPerViewLine = 16;

// Eight fields of " " and the word's cell as eight upper-case hex digits,
// "????????" for a word outside the map.
std::string MemoryViewRow(const FlashMem& memory, uint32_t line);
// The row's program address, five upper-case hex digits.
std::string MemoryViewLabel(uint32_t line);
// The offset box's text for a line: six upper-case hex digits.
std::string MemoryViewOffsetText(uint32_t line);

// One to six (offset) or eight (fill) hex digits, blanks around them
// allowed; anything else is not a value.
std::optional<uint32_t> ParseViewOffset(const std::string& text);
std::optional<uint32_t> ParseFillValue(const std::string& text);
// The line an offset leads to, the offset capped at the program end.
uint32_t ViewLineForOffset(uint32_t offset, uint32_t programEnd);
// The last line the scroll bar reaches.
uint32_t LastViewLine(uint32_t programEnd);

inline constexpr const char* kInvalidAddressText = "Invalid address";
inline constexpr const char* kInvalidAddressCaption = "Offset";
inline constexpr const char* kInvalidFillText = "Invalid fill value";
inline constexpr const char* kInvalidFillCaption = "Fill";

}  // namespace flashupdate
