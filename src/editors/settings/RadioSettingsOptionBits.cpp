#include "editors/settings/RadioSettingsOptionBits.h"

#include <algorithm>
#include <stdexcept>

#include "image/EEbuffer.h"

namespace editors {

namespace {

constexpr bool Working = false;

size_t IndexOf(int32_t address) {
  const auto* it = std::find(OptionByteCopies::Addresses.begin(), OptionByteCopies::Addresses.end(), address);
  if (it == OptionByteCopies::Addresses.end()) throw std::out_of_range("not an option byte: " + std::to_string(address));
  return static_cast<size_t>(it - OptionByteCopies::Addresses.begin());
}

uint8_t Held(int32_t address, uint8_t imageByte) {
  return address == OptionByteCopies::InvertedAddress ? static_cast<uint8_t>(~imageByte) : imageByte;
}

}  // namespace

OptionByteCopies OptionByteCopies::Read(const EEbuffer& image) {
  OptionByteCopies copies;
  for (size_t i = 0; i < Addresses.size(); ++i) {
    const int value = image.ReadByte(Addresses[i], Working);
    copies.bytes_[i] = Held(Addresses[i], static_cast<uint8_t>(value < 0 ? 0xFF : value));
  }
  return copies;
}

void OptionByteCopies::WriteTo(EEbuffer& image) const {
  for (size_t i = 0; i < Addresses.size(); ++i) image.WriteByte(Addresses[i], Held(Addresses[i], bytes_[i]), Working);
}

uint8_t& OptionByteCopies::At(int32_t address) { return bytes_[IndexOf(address)]; }
uint8_t OptionByteCopies::At(int32_t address) const { return bytes_[IndexOf(address)]; }

void OptionByteCopies::SetBit(int32_t address, int bit, bool on) {
  uint8_t& byte = At(address);
  byte = static_cast<uint8_t>(on ? (byte | (1u << bit)) : (byte & ~(1u << bit)));
}

const OptionBitRow* FindOptionBit(std::string_view control) {
  for (const OptionBitRow& row : OptionBitTable) {
    if (row.control == control) return &row;
  }
  return nullptr;
}

bool OptionBitValue(const OptionByteCopies& copies, const OptionBitRow& row) {
  return copies.Bit(row.address, row.bit) != row.inverted;
}

void SetOptionBitValue(OptionByteCopies& copies, const OptionBitRow& row, bool on) {
  copies.SetBit(row.address, row.bit, on != row.inverted);
}

}  // namespace editors
