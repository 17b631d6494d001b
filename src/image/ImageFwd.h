#pragma once
// The image's classes, for headers that only pass them on by reference or
// pointer and need not pull in the image itself.

namespace image {
class ChData;
class EEPROM;
class EEbuffer;
class T_EELists;
class ZoneData;
}  // namespace image
