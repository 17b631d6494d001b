/*
 * Writes the five fields of the table directory at 1024 into the given bank: marker 1, both table
 * starts from the layout constants, and the caller's two counts.
 */
#include "image/ImageLayout.h"

#include "image/EEbuffer.h"

namespace image {

void WriteTableDirectory(EEbuffer& image, uint16_t channelRecordsInUse, uint16_t enabledZones, bool bank) {
  image.WriteByte(kTableDirectoryMarkerAddr, 1, bank);
  image.WriteWord(kTableDirectoryChannelStartAddr, static_cast<uint16_t>(ChannelTableAddr), bank);
  image.WriteWord(kTableDirectoryChannelCountAddr, channelRecordsInUse, bank);
  image.WriteWord(kTableDirectoryZoneStartAddr, static_cast<uint16_t>(ZoneTableAddr), bank);
  image.WriteWord(kTableDirectoryZoneCountAddr, enabledZones, bank);
}

}  // namespace image
