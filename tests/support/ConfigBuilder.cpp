/*
 * A fluent builder over one owned EEPROM image, for tests that want a configuration described by
 * meaning rather than by byte. Each setter writes through the image models, the field table or the
 * image's byte and word accessors, always passing kWorking, and returns the builder so calls
 * chain. Later calls overwrite earlier ones where their bytes overlap, so the order of a chain
 * matters (SettledUserInterface, for one, clears every key entry it reaches). Bytes reads the
 * result back, and Take hands the image away, after which the builder holds no image.
 */
#include "ConfigBuilder.h"

#include <algorithm>

#include "image/ChData.h"
#include "image/EELists.h"
#include "image/UserInterfaceLayout.h"
#include "image/ZoneData.h"

namespace testing_support {

namespace {
// The flag given to every read and write here; false addresses the working image that the header's
// comments speak of.
constexpr bool kWorking = false;
}

ConfigBuilder::ConfigBuilder() : image_(std::make_unique<image::EEPROM>(image::ImageSize)) {}

ConfigBuilder::ConfigBuilder(const std::vector<uint8_t>& bytes) : ConfigBuilder() {
  // At most ImageSize bytes are copied: a longer vector loses its tail, and a shorter one leaves
  // the rest of the image as the default constructor made it.
  image_->WriteBlock(0, bytes.data(), kWorking, static_cast<int32_t>(std::min<size_t>(bytes.size(), image::ImageSize)));
}

ConfigBuilder& ConfigBuilder::Radio(uint16_t productId, uint8_t type, uint8_t options) {
  using image::ImageField;

  // Three rows of the field table in turn, each Field call returning this builder, so the chain's
  // result is the builder itself.
  return Field(ImageField::RadioTypeCode, productId)
      .Field(ImageField::RadioTypeByte, type)
      .Field(ImageField::RadioOptionsByte, options);
}

ConfigBuilder& ConfigBuilder::FormatVersion(uint8_t version) {
  return Field(image::ImageField::ConfigFormatVersion, version);
}

ConfigBuilder& ConfigBuilder::SerialNumber(const std::string& serial) {
  // Pre-filled with 0xFF so that a serial shorter than the field keeps the padding a radio leaves;
  // a longer one is cut to the field size.
  std::vector<uint8_t> field(image::kRadioSerialNumberSize, 0xFF);
  std::copy_n(serial.begin(), std::min<size_t>(serial.size(), field.size()), field.begin());
  image_->WriteBlock(image::kRadioSerialNumberAddr, field.data(), kWorking, image::kRadioSerialNumberSize);
  return *this;
}

ConfigBuilder& ConfigBuilder::UserStoragePattern(uint8_t first) {
  for (int32_t i = 0; i < image::kUserStorageSize; ++i) {
    // The cast wraps modulo 256: with first 0xF0, byte 16 of the area holds 0x00.
    image_->WriteByte(image::kUserStorageAddr + i, static_cast<uint8_t>(first + i), kWorking);
  }
  return *this;
}

ConfigBuilder& ConfigBuilder::Zones(const image::ZoneData& zones) {
  zones.WriteToImage(*image_);
  return *this;
}

ConfigBuilder& ConfigBuilder::Channels(image::ChData& channels, msm::TES_MSMDatabase& database) {
  channels.WriteToImage(*image_, database);
  // The zone channel maps are written after the records, from the same ChData.
  channels.WriteZoneChannelMaps(*image_);
  return *this;
}

ConfigBuilder& ConfigBuilder::Lists(image::T_EELists& lists, uint16_t version) {
  lists.Write(*image_, version, kWorking);
  return *this;
}

ConfigBuilder& ConfigBuilder::TableDirectory(uint16_t channelRecordsInUse, uint16_t enabledZones) {
  image::WriteTableDirectory(*image_, channelRecordsInUse, enabledZones, kWorking);
  return *this;
}

ConfigBuilder& ConfigBuilder::SettledUserInterface() {
  image::EEbuffer& config = *image_;
  using image::ImageField;

  image::MenuEnableBitmap menu;
  menu.flags.fill(0);
  menu.Write(config, kWorking);
  // An all-zero entry, written over every press and hold slot that has an address.
  const std::array<uint8_t, image::kKeyFunctionEntrySize> none{};
  for (int action : {image::kKeyActionPress, image::kKeyActionHold})
    for (int slot = 0; slot < image::kKeySlotCount; ++slot)
      if (const auto address = image::KeyFunctionEntryAddress(action, slot))
        config.WriteBlock(*address, none.data(), kWorking, image::kKeyFunctionEntrySize);
  // The lone-worker action has no "-- None --": it starts at "Dial DTMF".
  constexpr int kLoneWorkerSlot = image::kKeySlotCount - 1;
  // Must follow the clearing loop above, which would otherwise zero this slot's code again.
  KeyFunction(image::kKeyActionPress, kLoneWorkerSlot, image::kKeyFunctionDialDtmf);
  return Field(ImageField::MenuInactivityTimeout, 30)
      .Field(ImageField::EmergencyFunctionHold, 3)
      .Field(ImageField::EmergencyKeyHold, 255)
      .Field(ImageField::CustomLogoEnabled, 0)
      .Field(ImageField::LoneWorkerPromptMinutes, 10)
      .Field(ImageField::LoneWorkerActivationSeconds, 10);
}

ConfigBuilder& ConfigBuilder::KeyFunction(int action, int slot, uint8_t code) {
  // The optional address is dereferenced unchecked, so the action and slot must be ones
  // KeyFunctionEntryAddress gives an address for.
  image_->WriteByte(*image::KeyFunctionEntryAddress(action, slot) + image::kKeyEntryCodeOffset, code, kWorking);
  return *this;
}

ConfigBuilder& ConfigBuilder::SelcallIdent(int entry, const IdentDigits& digits) {
  // Entry n starts n entry sizes past the table; only the four digit bytes are written, e.g. entry
  // 0 is the table's first four bytes.
  image_->WriteBlock(image::kSelcallIdentTableAddr + image::kSelcallIdentEntrySize * entry, digits.data(), kWorking,
                     static_cast<int32_t>(digits.size()));
  return *this;
}

ConfigBuilder& ConfigBuilder::Field(image::ImageField field, uint32_t value) {
  image::WriteField(*image_, field, value, kWorking);
  return *this;
}

ConfigBuilder& ConfigBuilder::Byte(int32_t address, uint8_t value) {
  image_->WriteByte(address, value, kWorking);
  return *this;
}

ConfigBuilder& ConfigBuilder::Word(int32_t address, uint16_t value) {
  image_->WriteWord(address, value, kWorking);
  return *this;
}

std::vector<uint8_t> ConfigBuilder::Bytes(size_t size) const {
  std::vector<uint8_t> out(size);
  // Reads from address 0 of the working image, through the same kWorking flag the setters use.
  image_->ReadBlock(0, out.data(), kWorking, static_cast<int32_t>(size));
  return out;
}

}  // namespace testing_support
