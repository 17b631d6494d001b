#pragma once
// The targets the flasher knows: where their flash lies and where the
// bootloader's ID check address is.

#include <cstdint>

namespace morflash {

struct Device {
  const char* name;
  uint32_t flashBase;
  uint32_t flashTop;  // last flash address
  uint32_t idCheckAddress;
};

enum DeviceIndex : int { kDeviceM16C = 0, kDeviceR8C = 1 };

inline constexpr Device kDeviceTable[] = {
    {"M16C", 0x0C0000, 0x0FFFFF, 0x0FFFDF},
    {"R8C", 0x004000, 0x023FFF, 0x00FFDF},
};

inline const Device& DeviceAt(int index) { return kDeviceTable[index == kDeviceR8C ? 1 : 0]; }

}  // namespace morflash
