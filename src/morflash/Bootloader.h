#pragma once
// The commands of the M16C/R8C serial bootloader and of the control head's
// bootloader (head mode). One function per command or procedure; the request
// bytes are built in the command's function and the reply checked there.
// Results are 0 for success and -1 for failure unless said otherwise.

#include <cstdint>
#include <string>
#include <vector>

#include "morflash/Console.h"
#include "morflash/FlashImage.h"
#include "morflash/Port.h"
#include "morflash/RunSettings.h"

namespace morflash {

struct BaudRateEntry {
  uint32_t baud;
  uint8_t command;
};

inline constexpr BaudRateEntry kBaudRateTable[] = {
    {9600, 0xB0}, {19200, 0xB1}, {38400, 0xB2}, {57600, 0xB3}, {115200, 0xB4},
};
constexpr int kBaudCodeCount = 5;

namespace command {
constexpr uint8_t kVersion = 0xFB;
constexpr uint8_t kClearStatus = 0x50;
constexpr uint8_t kReadStatus = 0x70;
constexpr uint8_t kIdCheck = 0xF5;
constexpr uint8_t kIdLength = 0x07;
constexpr uint8_t kErase = 0xA7;
constexpr uint8_t kEraseConfirm = 0xD0;
constexpr uint8_t kPageProgram = 0x41;
constexpr uint8_t kPageRead = 0xFF;
constexpr uint8_t kReset = 0xC9;
constexpr uint8_t kHeadUpdateRequest = 0x42;
// The head's own command that starts its update mode.
constexpr uint8_t kVokFlashUpdate = 0x91;
}  // namespace command

namespace status {
constexpr uint8_t kEraseError = 0x20;      // SRD
constexpr uint8_t kProgramError = 0x10;    // SRD
constexpr uint8_t kIdCheckPassed = 0x0C;   // SRD1, both bits
constexpr uint8_t kFramingFailure = 0x01;  // SRD1, head mode
}  // namespace status

// The head announces its restart with these two unframed bytes.
constexpr uint8_t kRestartNotice[2] = {0x80, 0x00};

// The radio-link frame that switches the head into its update mode, with the
// head command, its CRC-8 and the check byte filled in.
std::vector<uint8_t> HeadCommandFrame(uint8_t headCommand);

class Bootloader {
 public:
  Bootloader(RunSettings& settings, FlashImage& image, Port& port, Console& console)
      : settings_(settings), image_(image), port_(port), console_(console) {}

  int NegotiateBaudRate(int wantedCode);
  int ReadBootloaderVersion();
  const std::string& VersionText() const { return version_; }
  void ClearStatus();
  int ReadStatus();
  void SendIdCheck(uint32_t idCheckAddress, uint8_t fill);
  int UnlockDevice();
  int EraseAll();
  void ProgramPage(uint32_t pageOffset);
  // 1 when the page was read (into `destination`, or, without one, matched
  // the flash image), else 0.
  int ReadPage(uint32_t pageOffset, uint8_t* destination);
  void SendResetRequest();
  void SendZylIIVokCommand(uint8_t headCommand);
  // Compares the pages the head reads back with the image: 0 when every
  // page matched, -1 at the first page that did not or could not be read.
  int VokReadBackCompare();
  int VokRequestUpdate();
  int VokWaitRestart();

  uint8_t Srd() const { return srd_; }
  uint8_t Srd1() const { return srd1_; }
  void ResetVokCrc() { vokCrc_ = 0; }
  uint32_t VokCrc() const { return vokCrc_; }

 private:
  const Device& Target() const { return DeviceAt(settings_.device); }
  const Timing& Time() const { return settings_.timing; }
  // Sends a baud command and reads its echo: 1 the echo, 0 nothing, -1
  // another reply (its first byte in `got`).
  int ExchangeBaudCommand(uint8_t baudCommand, const char* debugPrompt, uint8_t& got);
  // The debug prompts that wait for a key, and the diagnostic lines.
  void DebugPrompt(const char* text);
  void DebugNote(const char* format, ...) __attribute__((format(printf, 2, 3)));

  RunSettings& settings_;
  FlashImage& image_;
  Port& port_;
  Console& console_;
  std::string version_;
  uint8_t srd_ = 0;
  uint8_t srd1_ = 0;
  uint32_t vokCrc_ = 0;
};

}  // namespace morflash
