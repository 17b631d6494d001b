#pragma once
// The option bytes of the radio settings: the editor holds a copy of each
// while it is open, every check box edits its bit in the copy, and the store
// writes all copies back last, so bits that no control names are carried.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "image/ImageFields.h"
#include "image/ImageFwd.h"

namespace editors {

class OptionByteCopies {
 public:
  // The held bytes in image order. Byte 30 is an inverted row, so its copy
  // is its complement and is written back complemented again.
  static constexpr std::array<image::ImageField, 18> kFields = {image::ImageField::InvertedOptions,
                                                                image::ImageField::TransmitAudioOptions,
                                                                image::ImageField::ZoneOptions,
                                                                image::ImageField::SwitchOnOptions,
                                                                image::ImageField::StartupOptions,
                                                                image::ImageField::AudioOptions,
                                                                image::ImageField::EmergencyOptions,
                                                                image::ImageField::SystemOptions,
                                                                image::ImageField::EmergencyActionOptions,
                                                                image::ImageField::SubtoneOptions,
                                                                image::ImageField::AlarmInPinOptions,
                                                                image::ImageField::SelcallGroupOptions,
                                                                image::ImageField::SelcallRxOptions,
                                                                image::ImageField::SelcallTxOptions,
                                                                image::ImageField::SelcallAlarmOptions,
                                                                image::ImageField::SelcallIdentOptions,
                                                                image::ImageField::DigitalSelcallOptions,
                                                                image::ImageField::DigitalSelcallStatusOptions};
  static constexpr std::array<int32_t, kFields.size()> kAddresses = [] {
    std::array<int32_t, kFields.size()> addresses{};
    for (size_t i = 0; i < kFields.size(); ++i) addresses[i] = image::FieldAddress(kFields[i]);
    return addresses;
  }();

  // Reads the copies from the working bank; a byte that cannot be read counts as erased.
  static OptionByteCopies Read(const image::EEbuffer& image);
  // Writes every copy back to the working bank.
  void WriteTo(image::EEbuffer& image) const;

  uint8_t& At(int32_t address);
  uint8_t At(int32_t address) const;
  // The copy of the byte that holds `field`: the byte itself, or the byte a
  // bit row is an alias of.
  uint8_t& At(image::ImageField field);
  uint8_t At(image::ImageField field) const;

  // The value of a bit row in its copy, and the copy with it replaced.
  uint32_t Field(image::ImageField bits) const { return image::FieldIn(bits, At(bits)); }
  void SetField(image::ImageField bits, uint32_t value);

  bool operator==(const OptionByteCopies&) const = default;

 private:
  std::array<uint8_t, kAddresses.size()> bytes_{};
};

// One check box (or two-item choice) held in one bit of an option byte,
// named by its bit row in the image field table. An inverted row is clear
// in the image when the control is on; for a choice, "on" is item 1.
struct OptionBitRow {
  constexpr OptionBitRow(std::string_view name, image::ImageField bits)
      : control(name),
        field(bits),
        address(image::FieldAddress(bits)),
        bit(image::FieldRow(bits).firstBit),
        inverted(image::FieldRow(bits).inverted) {}

  std::string_view control;
  image::ImageField field;
  // Where the row lies, as the field table says.
  int32_t address;
  int bit;
  bool inverted;
};

// The rows of the settings held in option bits, in the order of the
// settings table (RadioSettingsTable.h), which declares them.
const std::vector<OptionBitRow>& OptionBitTable();
const OptionBitRow* FindOptionBit(std::string_view control);
bool OptionBitValue(const OptionByteCopies& copies, const OptionBitRow& row);
void SetOptionBitValue(OptionByteCopies& copies, const OptionBitRow& row, bool on);

}  // namespace editors
