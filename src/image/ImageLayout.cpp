#include "image/ImageLayout.h"

#include "image/EEbuffer.h"

namespace image {

void WriteTableDirectory(EEbuffer& image, uint16_t channelRecordsInUse, uint16_t enabledZones, bool bank) {
  image.WriteByte(TableDirectoryMarkerAddr, 1, bank);
  image.WriteWord(TableDirectoryChannelStartAddr, static_cast<uint16_t>(ChannelTableAddr), bank);
  image.WriteWord(TableDirectoryChannelCountAddr, channelRecordsInUse, bank);
  image.WriteWord(TableDirectoryZoneStartAddr, static_cast<uint16_t>(ZoneTableAddr), bank);
  image.WriteWord(TableDirectoryZoneCountAddr, enabledZones, bank);
}

}  // namespace image
