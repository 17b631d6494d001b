/*
 * Keeps an editable copy of each option byte, taken from the image by Read and written back in
 * full by WriteTo, so that check boxes change single bits without touching the image directly.
 * Copies are reached by byte address or by image field, and a bit row that aliases a byte resolves
 * to that byte. A check box is tied to its bit row by its control name, and its state is read or
 * set through the copies. An address that is not one of the held bytes throws std::out_of_range.
 */
#include "editors/settings/RadioSettingsOptionBits.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "image/EEbuffer.h"

namespace editors {

namespace {

// Both ReadField and WriteField get this bank selector, so the copies are read from the same bank
// they are written back to.
constexpr bool kWorking = false;

// Linear search over the 18 held addresses, so an address outside kAddresses throws instead of
// indexing past bytes_.
size_t IndexOf(int32_t address) {
  const auto* it = std::find(OptionByteCopies::kAddresses.begin(), OptionByteCopies::kAddresses.end(), address);
  if (it == OptionByteCopies::kAddresses.end())
    throw std::out_of_range("not an option byte: " + std::to_string(address));
  // kAddresses is built from kFields in the same order, so this position is also the index of the
  // field in kFields and of its copy in bytes_.
  return static_cast<size_t>(it - OptionByteCopies::kAddresses.begin());
}

// The held byte a field lies in: a bit row's byte is the row it aliases.
image::ImageField HoldingByte(image::ImageField field) {
  const image::ImageFieldRow& row = image::FieldRow(field);
  return row.aliasOf == image::ImageField::None ? field : row.aliasOf;
}

}  // namespace

OptionByteCopies OptionByteCopies::Read(const image::EEbuffer& image) {
  OptionByteCopies copies;
  for (size_t i = 0; i < kFields.size(); ++i) {
    const int64_t value = image::ReadField(image, kFields[i], kWorking);
    // A negative read means the byte could not be read, and its copy then starts at the row's
    // erased value.
    copies.bytes_[i] = static_cast<uint8_t>(value < 0 ? image::FieldRow(kFields[i]).erasedValue : value);
  }
  return copies;
}

void OptionByteCopies::WriteTo(image::EEbuffer& image) const {
  for (size_t i = 0; i < kFields.size(); ++i) image::WriteField(image, kFields[i], bytes_[i], kWorking);
}

uint8_t& OptionByteCopies::At(int32_t address) { return bytes_[IndexOf(address)]; }
uint8_t OptionByteCopies::At(int32_t address) const { return bytes_[IndexOf(address)]; }
// A bit row is first mapped to the byte it aliases, and that byte's address then picks the copy.
uint8_t& OptionByteCopies::At(image::ImageField field) { return At(image::FieldAddress(HoldingByte(field))); }
uint8_t OptionByteCopies::At(image::ImageField field) const { return At(image::FieldAddress(HoldingByte(field))); }

void OptionByteCopies::SetField(image::ImageField bits, uint32_t value) {
  uint8_t& byte = At(bits);
  // WithField replaces only the bits of `bits` within the byte, so the other settings held in the
  // same copy are kept.
  byte = image::WithField(bits, byte, value);
}

const OptionBitRow* FindOptionBit(std::string_view control) {
  for (const OptionBitRow& row : OptionBitTable()) {
    if (row.control == control) return &row;
  }
  return nullptr;
}

// Any nonzero field value counts as on.
bool OptionBitValue(const OptionByteCopies& copies, const OptionBitRow& row) { return copies.Field(row.field) != 0; }

void SetOptionBitValue(OptionByteCopies& copies, const OptionBitRow& row, bool on) {
  copies.SetField(row.field, on ? 1u : 0u);
}

}  // namespace editors
