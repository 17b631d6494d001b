#pragma once
// The window's three programming steps around a dsPIC write, run on the
// calling thread: erase the flash, verify the programmed image by its CRC,
// and show the bootloader's version. They write their progress to the info
// log and report failures; the window adds the cursor and progress bar.

#include <cstdint>

#include "flashupdate/FlashProg.h"
#include "flashupdate/UpdateLog.h"

namespace flashupdate {

bool EraseFlash(FlashProg& prog, UpdateLog& log);

// Reads the first word of the general segment (program address 0x200): an
// erased (FF FF) or zero (00 00) start means nothing was programmed. Then
// compares the bootloader's CRC with the one the firmware file gave.
bool VerifyFlash(FlashProg& prog, uint16_t dsPicImageCrc, bool debugMode, UpdateLog& log);

bool ReadBootloaderVersion(FlashProg& prog, UpdateLog& log, uint8_t* major = nullptr, uint8_t* minor = nullptr);

// The word whose programming VerifyFlash checks.
inline constexpr uint32_t kGeneralSegmentStart = 0x000200;

}  // namespace flashupdate
