/*
 * Reads and writes a single ImageFields row in one bank of an EEbuffer. The row's width picks the
 * typed EEbuffer accessor, and FieldFromRaw and FieldIntoRaw in the header do all the masking,
 * shifting and inversion.
 */
#include "image/ImageFields.h"

#include "image/EEbuffer.h"

namespace image {

namespace {

int64_t ReadRaw(const EEbuffer& image, const ImageFieldRow& row, bool bank) {
  switch (row.width) {
    case 1:
      return image.ReadByte(row.address, bank);
    case 2:
      return image.ReadWord(row.address, bank);
    case 3:
      return image.ReadTriple(row.address, bank);
    case 4:
      // ReadDword cannot tell a refused read from 0xFFFFFFFF.
      if (image.ReadByte(row.address, bank) < 0 || image.ReadByte(row.address + 3, bank) < 0) return -1;
      return image.ReadDword(row.address, bank);
    default:
      // A width of 0, as in the None row, or any width above 4 is refused.
      return -1;
  }
}

int WriteRaw(EEbuffer& image, const ImageFieldRow& row, uint32_t raw, bool bank) {
  switch (row.width) {
    case 1:
      return image.WriteByte(row.address, raw, bank);
    case 2:
      return image.WriteWord(row.address, static_cast<uint16_t>(raw), bank);
    case 3:
      return image.WriteTriple(row.address, raw, bank);
    case 4:
      return image.WriteDword(row.address, raw, bank);
    default:
      return -1;
  }
}

}  // namespace

int64_t ReadField(const EEbuffer& image, ImageField id, bool bank) {
  const ImageFieldRow& row = FieldRow(id);
  const int64_t raw = ReadRaw(image, row, bank);
  // A refused read goes out as -1 before any bit extraction.
  if (raw < 0) return -1;
  return FieldFromRaw(row, static_cast<uint32_t>(raw));
}

int WriteField(EEbuffer& image, ImageField id, uint32_t value, bool bank) {
  const ImageFieldRow& row = FieldRow(id);
  uint32_t raw = 0;
  // A bit row is read, changed and written back, so the other bits in its bytes survive. A whole
  // row starts from 0, because its mask covers every byte.
  if (row.bitCount != 0) {
    const int64_t old = ReadRaw(image, row, bank);
    // If the read is refused, nothing is written.
    if (old < 0) return -1;
    raw = static_cast<uint32_t>(old);
  }
  return WriteRaw(image, row, FieldIntoRaw(row, raw, value), bank);
}

}  // namespace image
