// The built-in default configuration, used when no template file for the
// model can be read.

#include <array>
#include <cstdint>

#include "image/EELists.h"
#include "image/EEPROM.h"
#include "shell/ConfigDocument.h"
#include "shell/DefaultConfigTable.h"

namespace shell {

namespace {

// The two recent-call lists get room for 20 records each in a new
// configuration.
constexpr int RecentCallsListType = 9;
constexpr int RecentMessagesListType = 10;
constexpr uint16_t DefaultRecentListLength = 20;
constexpr uint16_t DefaultListsVersion = 2;

// Sizes the recent lists of an existing lists layout; an image without one
// (a freshly cleared image) keeps its lists area as it is.
void WriteDefaultLists(EEbuffer& image) {
  T_EELists lists;
  int32_t position = 0;
  if (!lists.Read(image, position, false)) return;
  lists.SetListLen(RecentCallsListType, DefaultRecentListLength);
  lists.SetListLen(RecentMessagesListType, DefaultRecentListLength);
  lists.Write(image, DefaultListsVersion, false);
}

void WriteField(EEbuffer& image, const DefaultConfigField& field) {
  for (int32_t i = 0; i < field.count; ++i) {
    const int32_t address = field.address + i * field.width;
    switch (field.width) {
      case 1: image.WriteByte(address, field.value, false); break;
      case 2: image.WriteWord(address, static_cast<uint16_t>(field.value), false); break;
      case 3: image.WriteTriple(address, field.value, false); break;
      case 4: image.WriteDword(address, field.value, false); break;
      default: break;
    }
  }
}

}  // namespace

void ConfigDocument::WriteDefaultConfig() {
  for (const DefaultConfigField& field : DefaultConfigFields) WriteField(image_, field);
  for (const DefaultConfigBytes& block : DefaultConfigByteBlocks) {
    image_.WriteBlock(block.address, block.bytes.data(), false, static_cast<int32_t>(block.bytes.size()));
  }
  const int flags = image_.ReadWord(DefaultFlagsWordAddr, false);
  image_.WriteWord(DefaultFlagsWordAddr, static_cast<uint16_t>(flags | DefaultFlagsWordSetBits), false);
  WriteDefaultLists(image_);
}

}  // namespace shell
