// The built-in default configuration, used when no template file for the
// model can be read.

#include "image/DefaultConfig.h"

#include <array>
#include <cstdint>
#include <vector>

#include "image/DefaultConfigTable.h"
#include "image/EELists.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"

namespace image {

namespace {

// The two recent-call lists get room for 20 records each in a new
// configuration.
constexpr int kRecentCallsListType = 9;
constexpr int kRecentMessagesListType = 10;
constexpr uint16_t kDefaultRecentListLength = 20;
constexpr uint16_t kDefaultListsVersion = 2;

// Sizes the recent lists of an existing lists layout; an image without one
// (a freshly cleared image) keeps its lists area as it is.
void WriteDefaultLists(EEbuffer& image) {
  T_EELists lists;
  int32_t position = 0;
  if (!lists.Read(image, position, false)) return;
  lists.SetListLen(kRecentCallsListType, kDefaultRecentListLength);
  lists.SetListLen(kRecentMessagesListType, kDefaultRecentListLength);
  lists.Write(image, kDefaultListsVersion, false);
}

void WriteField(EEbuffer& image, const DefaultConfigField& field) {
  for (int32_t i = 0; i < field.count; ++i) {
    const int32_t address = field.address + i * field.width;
    switch (field.width) {
      case 1:
        image.WriteByte(address, field.value, false);
        break;
      case 2:
        image.WriteWord(address, static_cast<uint16_t>(field.value), false);
        break;
      case 3:
        image.WriteTriple(address, field.value, false);
        break;
      case 4:
        image.WriteDword(address, field.value, false);
        break;
      default:
        break;
    }
  }
}

}  // namespace

void WriteDefaultConfig(EEbuffer& image) {
  for (const DefaultConfigField& field : kDefaultConfigFields) WriteField(image, field);
  for (const DefaultConfigBytes& block : kDefaultConfigByteBlocks) {
    image.WriteBlock(block.address, block.bytes.data(), false, static_cast<int32_t>(block.bytes.size()));
  }
  WriteField(image, kDefaultSetBit, 1, false);
  WriteDefaultLists(image);
}

void BuildDefaultImage(EEbuffer& image, uint16_t productId, uint8_t type, uint8_t options) {
  image.Fill(0xFF, false);
  image.WriteWord(kRadioTypeCodeAddr, productId, false);
  image.WriteByte(kRadioTypeByteAddr, type, false);
  image.WriteByte(kRadioOptionsByteAddr, options, false);
  WriteTableDirectory(image, 0, 0, false);
  const std::vector<uint8_t> noIdents(kSelcallIdentEntrySize * kSelcallIdentEntryCount, 0);
  image.WriteBlock(kSelcallIdentTableAddr, noIdents.data(), false, static_cast<int32_t>(noIdents.size()));
  WriteDefaultConfig(image);
}

}  // namespace image
