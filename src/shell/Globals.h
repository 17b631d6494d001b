#pragma once
// The process-wide objects of KT20_KT30. The main window makes them when it
// is created and frees them when it closes; everything else only uses them.
// The serial port (g_SerialPort) and the radio (g_Radio) are declared with
// their classes.

#include <cstdint>

#include "image/ImageLayout.h"

class EEPROM;
class TradioInfo;
class TES_AppLayer;

namespace shell {
// The configuration image: 0x20000 bytes, both banks.
inline constexpr int32_t kImageSize = ImageSize;
}  // namespace shell

// The configuration image.
extern EEPROM* g_EEPROM;
// The radio the loaded configuration is for.
extern TradioInfo* g_ConfigRadioInfo;
// The radio last identified on the cable.
extern TradioInfo* g_ConnectedRadioInfo;
// The application layer that speaks with the radio's P25 module; owns the
// working and received MSM databases.
extern TES_AppLayer* g_ES_AppLayer;
