/*
 * Finds each selcall ident entry in the image, reads the ident length from the format byte, and
 * converts between four packed bytes and eight hexadecimal digits. ReadSelcallIdentText chains
 * these steps: the entry's address, a read of its four digit bytes, the length, and then only the
 * trailing digits. DigitalSelcallIdentOffset decodes the offset only when the options byte has bit
 * 0 set.
 */
#include "editors/settings/SelcallIdents.h"

#include <algorithm>

#include "editors/settings/RadioSettingsCodecs.h"
#include "image/ImageFields.h"
#include "platform/Hex.h"

int32_t editors::SelcallIdentAddress(int k) {
  // An index outside the table gives -1, never an address past it; with the table at 540 and
  // 16-byte entries, k = 2 gives 572.
  if (k < 0 || k >= image::kSelcallIdentEntryCount) return -1;
  return image::kSelcallIdentTableAddr + image::kSelcallIdentEntrySize * k;
}

int editors::SelcallIdentLength(const image::EEbuffer& image) {
  const int64_t byte = image::ReadField(image, image::ImageField::SelcallIdentFormat, false);
  // A negative read means the field could not be read, and that counts as the full eight digits.
  return byte < 0 ? 8 : editors::DecodeIdentLengths(static_cast<uint8_t>(byte)).identLength;
}

std::string editors::SelcallIdentDigits(const uint8_t* identBytes) {
  return platform::HexBytes(identBytes, editors::kSelcallIdentDigitBytes);
}

void editors::PackSelcallIdentDigits(const std::string& digits, uint8_t* identBytes) {
  for (size_t i = 0; i < 2 * static_cast<size_t>(editors::kSelcallIdentDigitBytes); ++i) {
    // Positions past the end of `digits` and characters HexDigitValue rejects (negative) both
    // become nibble 0.
    const int nibble = i < digits.size() ? std::max(platform::HexDigitValue(digits[i]), 0) : 0;
    uint8_t& byte = identBytes[i / 2];
    // An even position writes the high half and clears the low half, and the next odd position ORs
    // into the low half, so "1A" packs as 0x1A whatever the byte held before.
    byte = static_cast<uint8_t>(i % 2 == 0 ? nibble << 4 : (byte & 0xF0) | nibble);
  }
}

int ReadSelcallIdentText(const image::EEbuffer& image, int k, std::string& text) {
  text.clear();
  int32_t address = editors::SelcallIdentAddress(k);
  if (address < 0) return 0;
  uint8_t bytes[editors::kSelcallIdentDigitBytes] = {0xFF, 0xFF, 0xFF, 0xFF};
  image.ReadBlock(address, bytes, false, editors::kSelcallIdentDigitBytes);
  int n = editors::SelcallIdentLength(image);
  std::string digits = editors::SelcallIdentDigits(bytes);
  // The eight digits keep only their last n, e.g. n = 5 turns "00012345" into "12345".
  text = digits.substr(digits.size() - static_cast<size_t>(n));
  return n;
}

int editors::DigitalSelcallIdentOffset(const image::EEbuffer& image) {
  const int64_t byte = image::ReadField(image, image::ImageField::DigitalSelcallOptions, false);
  // An unreadable byte and a clear bit 0 both mean there is no offset.
  if (byte < 0 || (byte & 0x01) == 0) return -1;
  return editors::DecodeDigitalIdentOffset(static_cast<uint8_t>(byte));
}
