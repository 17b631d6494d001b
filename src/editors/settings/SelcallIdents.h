#pragma once
// The radio's own selcall idents: five 16-byte entries at 540 in the image,
// each eight packed hexadecimal digits (first digit in the high nibble of
// byte 0) and a 12-byte alpha text. How many of the eight digits are in use
// is the selcall ident length, the high nibble of byte 517.
//
// Shared by the radio settings editor, the contacts editor and the
// user-interface editor; reads the working image.

#include <cstdint>
#include <string>

#include "image/EEbuffer.h"
#include "image/ImageLayout.h"

namespace editors {

// Entries of the SelcallIdentTable.
enum SelcallIdentEntry : int {
  SelcallIdentRadio = 0,  // the radio's own ident
  SelcallIdentPager = 1,
  SelcallIdentAlarmMonitor = 2,
  SelcallIdentAlarmSend = 3,
  SelcallIdentSupervisor = 4,
};
inline constexpr int32_t kSelcallIdentDigitBytes = 4;   // bytes 0..3 of an entry
inline constexpr int32_t kSelcallIdentAlphaOffset = 4;  // bytes 4..15
inline constexpr int32_t kSelcallIdentAlphaSize = 12;

// The selcall ident format byte (image::ImageField::SelcallIdentFormat):
// high nibble the selcall ident length (2..8, anything else counts as 8),
// low nibble the appended ANI length.
// The digital selcall options byte (image::ImageField::DigitalSelcallOptions):
// bit 0 set means the digital selcall ident starts at an offset within the
// selcall digits; bits 1..2, read as 0..3, give that offset as 4 minus the
// number.

// Address of entry k (0..4), or -1 outside the table.
int32_t SelcallIdentAddress(int k);

// The selcall ident length from byte 517: 2..8, any other value gives 8.
int SelcallIdentLength(const image::EEbuffer& image);

// Eight upper-case hexadecimal digits of four packed ident bytes, high
// nibble of the first byte first.
std::string SelcallIdentDigits(const uint8_t* identBytes);
// The other way: eight digits into four packed bytes; a character that is
// no hexadecimal digit (or missing) packs as 0.
void PackSelcallIdentDigits(const std::string& digits, uint8_t* identBytes);

}  // namespace editors

// Sets text to the last N digits of entry k, N being the selcall ident
// length, and answers N. An entry outside 0..4 is not an ident: the text
// becomes empty and the answer is 0.
int ReadSelcallIdentText(const image::EEbuffer& image, int k, std::string& text);

namespace editors {

// Where the digital selcall ident starts within the selcall digits, or -1
// when byte 505 bit 0 is clear.
int DigitalSelcallIdentOffset(const image::EEbuffer& image);

}  // namespace editors
