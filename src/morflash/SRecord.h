#pragma once
// Motorola S-record files: the reader that fills the flash image (S1 and S2
// data records) and the writer of read-back images (S2 records of 32 bytes).

#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>

#include "morflash/Console.h"
#include "morflash/DeviceTable.h"
#include "morflash/FlashImage.h"

namespace morflash {

constexpr size_t kMaxLineChars = 254;

// Value of n hexadecimal digits, first digit most significant; a character
// that is not a hexadecimal digit counts as 0, and so does a missing one.
uint32_t HexValue(std::string_view text, size_t n);

// Fills `image` from the file: 0 when every record was good, -1 at the first
// bad one (the line and the reason are printed) or when the file could not be
// read to its end. Clears the image first. A data record is refused whole
// when its digits fall short of its count or go on past it, when one is not
// hexadecimal, when any of its bytes lies outside the device's flash or when
// its checksum is wrong. Lines end in LF, CR LF or CR and are taken up to kMaxLineChars
// characters; the rest of a longer line is passed over.
int ReadSRecordFile(std::istream& in, const Device& device, bool verbose, FlashImage& image, Console& console);

// Writes the bytes for the addresses first..last (data[0] is the byte of
// `first`): 1 on success, 0 when the stream failed.
int WriteSRecordFile(std::ostream& out, const uint8_t* data, uint32_t first, uint32_t last);

// 0xFF minus the 8-bit sum of the n bytes.
uint8_t SRecordChecksum(const uint8_t* bytes, size_t n);

}  // namespace morflash
