#pragma once
// Builds a configuration image for a test through the image models (zones,
// channels, lists, the table directory) and the image's own accessors at
// the named places of ImageLayout.h and the rows of the image field table,
// so that a test says what the configuration holds rather than which bytes
// to set. Only bytes that no field describes are written by address (Byte,
// Word).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/EEPROM.h"
#include "image/ImageFields.h"
#include "image/ImageFwd.h"
#include "image/ImageLayout.h"

namespace msm {
class TES_MSMDatabase;
}

namespace testing_support {

class ConfigBuilder {
 public:
  using IdentDigits = std::array<uint8_t, 4>;  // eight packed selcall digits

  // An erased working image (every byte 0xFF) of ImageSize bytes.
  ConfigBuilder();
  // Starts from these bytes; past their end the image stays erased.
  explicit ConfigBuilder(const std::vector<uint8_t>& bytes);

  // The radio the configuration is for: its type code (product id), type
  // byte and options byte.
  ConfigBuilder& Radio(uint16_t productId, uint8_t type, uint8_t options);
  ConfigBuilder& FormatVersion(uint8_t version = image::kCurrentConfigFormatVersion);
  // The serial number field, padded with 0xFF as a radio leaves it.
  ConfigBuilder& SerialNumber(const std::string& serial);
  // The user storage area, byte i being first + i.
  ConfigBuilder& UserStoragePattern(uint8_t first);
  ConfigBuilder& Zones(const image::ZoneData& zones);
  // The channel records, with their zone maps.
  ConfigBuilder& Channels(image::ChData& channels, msm::TES_MSMDatabase& database);
  ConfigBuilder& Lists(image::T_EELists& lists, uint16_t version);
  ConfigBuilder& TableDirectory(uint16_t channelRecordsInUse, uint16_t enabledZones);
  // User-interface areas that the user-interface editor stores as they
  // are: no menu item, no key function (the lone-worker action, which must
  // have one, dials DTMF), no hook option, no custom logo, and
  // every time inside its range. The other bits of the shared option bytes
  // stay as they were.
  ConfigBuilder& SettledUserInterface();
  // The function code of a programmable key's entry; its parameters stay.
  ConfigBuilder& KeyFunction(int action, int slot, uint8_t code);
  // The packed digit bytes of one selcall ident entry (0: the radio's own),
  // its alpha text left as it was.
  ConfigBuilder& SelcallIdent(int entry, const IdentDigits& digits);
  // One row of the image field table; a bit row keeps the other bits of its
  // bytes.
  ConfigBuilder& Field(image::ImageField field, uint32_t value);
  // A byte that no field describes.
  ConfigBuilder& Byte(int32_t address, uint8_t value);
  ConfigBuilder& Word(int32_t address, uint16_t value);

  image::EEPROM& Image() { return *image_; }
  // Hands the image over; the builder is empty afterwards.
  std::unique_ptr<image::EEPROM> Take() { return std::move(image_); }
  // The first `size` bytes of the working image.
  std::vector<uint8_t> Bytes(size_t size = image::ImageSize) const;

 private:
  std::unique_ptr<image::EEPROM> image_;
};

}  // namespace testing_support
