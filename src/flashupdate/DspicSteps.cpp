/*
 * Runs the erase, verify and version steps through FlashProg, logging each outcome and returning
 * false on failure. Erase and verify also raise an error report when they fail. VerifyFlash checks
 * two things in order: first that the general segment's first word is neither FF FF nor 00 00,
 * then that the CRC read from the bootloader equals the one from the firmware file.
 */
#include "flashupdate/DspicSteps.h"

#include <string>
#include <vector>

#include "platform/Hex.h"

namespace flashupdate {

using platform::HexNumber;

bool EraseFlash(FlashProg& prog, UpdateLog& log) {
  log.Log("Erasing...");
  const bool erased = prog.Erase();
  if (erased) {
    log.Log("OK");
  } else {
    log.Log("Failed");
    log.ReportError("Could not erase the Flash.");
  }
  return erased;
}

bool VerifyFlash(FlashProg& prog, uint16_t dsPicImageCrc, bool debugMode, UpdateLog& log) {
  // Debug mode logs the detailed text; otherwise the short numbered one is logged.
  auto say = [&](const char* debugText, const char* plainText) { log.Log(debugMode ? debugText : plainText); };

  say("Verify General Segment - read...", "Verify 1 ...");
  std::vector<uint8_t> word;
  if (!prog.ReadWords(1, kGeneralSegmentStart, word)) {
    say("GS verify failed to read", "failed");
    log.ReportError("Could not verify the Flash.");
    return false;
  }
  const uint8_t b0 = word[0], b1 = word[1];
  if (debugMode) log.Log("Read location 0x200 = 0x" + HexNumber(b0, 2) + HexNumber(b1, 2));
  // Example: a word read as FF FF (erased) or 00 00 fails here, while any other pair, such as 12
  // 34, goes on to the CRC check.
  if ((b0 == 0xFF && b1 == 0xFF) || (b0 == 0x00 && b1 == 0x00)) {
    if (debugMode) {
      log.Log("GS verify read incorrect 0x" + HexNumber(b0, 2) + " 0x" + HexNumber(b1, 2));
    } else {
      log.Log("incorrect");
    }
    log.ReportError("Could not verify the Flash.");
    return false;
  }
  say("GS verify read OK", "OK");
  say("Verify General Segment - CRC...", "Verify 2 ...");

  uint16_t targetCrc = 0;
  // A failed CRC read logs the same text in both modes.
  if (!prog.ReadCrc(targetCrc)) {
    log.Log("failed to read");
    log.ReportError("Could not read the Flash.");
    return false;
  }
  if (debugMode)
    log.Log("Image CRC = 0x" + HexNumber(dsPicImageCrc, 4) + ", target CRC = 0x" + HexNumber(targetCrc, 4));
  if (dsPicImageCrc == targetCrc) {
    say("Target CRC pass", "OK");
    return true;
  }
  say("Target CRC fail", "fail");
  log.ReportError("Could not read the Flash.");
  return false;
}

bool ReadBootloaderVersion(FlashProg& prog, UpdateLog& log, uint8_t* major, uint8_t* minor) {
  uint8_t hi = 0, lo = 0;
  if (!prog.ReadVersion(hi, lo)) {
    log.Log("Bootloader version ?");
    return false;
  }
  log.Log("Bootloader: v" + std::to_string(hi) + "." + std::to_string(lo));
  // major and minor are optional and are written only when the version was read.
  if (major) *major = hi;
  if (minor) *minor = lo;
  return true;
}

}  // namespace flashupdate
