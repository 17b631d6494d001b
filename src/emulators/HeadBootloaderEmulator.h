#pragma once
// An emulated Renesas M16C/R8C serial bootloader on a pseudo-terminal, and,
// in head mode, the VOK control head's bootloader built on it: the head first
// waits for its radio-link update command, then takes every packet in SLIP
// framing with a CRC-8 trailer, reads pages back through a cursor instead of
// an address, checks a CRC-32 over the update and announces its restart.
//
// It is written from the protocol tables on its own (its own framing decoder
// and checksums), so that a fault shared with the flasher cannot hide.

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "emulators/PtyDevice.h"

namespace emulators {

struct HeadBootloaderConfig {
  // The chip: R8C unless told otherwise (M16C: 0x0C0000, 0x40000, 0x0FFFDF).
  uint32_t flashBase = 0x004000;
  uint32_t flashSize = 0x20000;
  uint32_t idCheckAddress = 0x00FFDF;
  // The chip's ID. All zero bytes pass the first ID check; anything else
  // locks the chip to that ID.
  std::array<uint8_t, 7> id{};
  // The control head: update command first, framed packets, head commands.
  bool headMode = false;
  std::string version = "VER.1.00";  // sent as 8 bytes
  int initialBaudCode = 0;           // 0..4: 9600..115200
  // How long the head takes to install an accepted update before it
  // announces its restart.
  std::chrono::milliseconds restartDelay{300};
};

class HeadBootloaderEmulator : public PtyDevice {
 public:
  explicit HeadBootloaderEmulator(HeadBootloaderConfig config = {});
  ~HeadBootloaderEmulator() override;

  static HeadBootloaderConfig M16C();
  static HeadBootloaderConfig R8CHead();

  // Faults.
  void SetNoEchoAtBaudCode(int code, bool noEcho);  // ignores that rate's baud command
  void SetNoVersionReply(bool silent);
  void SetEraseFails(bool fails);
  // The index (0 = first) of the page program that fails with the program
  // error bit; -1 for none.
  void SetProgramErrorAtPage(int index);
  // From this page program on (0 = first), status requests go unanswered; -1 for never.
  void SetStatusSilentFromPage(int index);
  // The page read with this index (0 = first since the last clear status in
  // head mode, since start otherwise) comes back with one byte changed; -1 for none.
  void SetWrongPageOnReadBack(int index);
  // The page read with this index goes unanswered; -1 for none.
  void SetNoReplyToPageRead(int index);
  void SetRefuseCrc(bool refuse);
  // Head mode: framed packets that begin with this command arrive garbled
  // (a wrong CRC-8), which the status reports; -1 for none.
  void SetGarbledCommand(int command);

  // State, for the test to look at.
  std::vector<uint8_t> Flash() const;
  void LoadFlash(uint32_t offset, const std::vector<uint8_t>& bytes);
  int BaudCode() const;
  bool InBootloader() const;
  // Every command packet decoded, in order (framing and CRC removed).
  std::vector<std::vector<uint8_t>> Commands() const;
  // The raw reply bytes sent, in order.
  std::vector<uint8_t> SentBytes() const;
  int EraseCount() const;
  int ResetCount() const;
  int ProgrammedPageCount() const;
  int FramingFailures() const;
  bool UpdateAccepted() const;
  bool RestartAnnounced() const;

 protected:
  void OnReceive(const uint8_t* data, size_t count) override;

 private:
  struct Deferred {
    bool restart = false;
  };
  void TakeUnframed(uint8_t byte, std::vector<uint8_t>& out);
  void TakeFramed(uint8_t byte, std::vector<std::vector<uint8_t>>& packets);
  void TakeLinkByte(uint8_t byte);
  // Handles one command; returns the reply payload (empty for none) and
  // whether a reply is due at all.
  bool Handle(const std::vector<uint8_t>& command, std::vector<uint8_t>& reply, int& newBaudCode, Deferred& deferred);
  void Reply(const std::vector<uint8_t>& payload, uint32_t paceRate);
  size_t UnframedLength(uint8_t first) const;

  const HeadBootloaderConfig config_;
  mutable std::mutex mutex_;
  std::vector<uint8_t> flash_;
  int baudCode_ = 0;
  bool inBootloader_ = false;
  bool unlocked_ = false;
  uint8_t srd_ = 0x80;
  uint8_t srd1_ = 0x00;
  // Unframed command being collected.
  std::vector<uint8_t> pending_;
  // Framed decoder: outside a frame, inside one, after an escape byte.
  enum class FrameState { Idle, InFrame, Escape } frameState_ = FrameState::Idle;
  std::vector<uint8_t> frame_;
  // Radio-link frame of the head's normal mode.
  std::vector<uint8_t> linkFrame_;
  // Head mode: pages in the order programmed, the read cursor, the running CRC.
  std::vector<uint32_t> programmedPages_;
  size_t readCursor_ = 0;
  uint32_t crc_ = 0;
  int pageReads_ = 0;
  int pagePrograms_ = 0;

  std::array<bool, 5> noEcho_{};
  bool noVersion_ = false;
  bool eraseFails_ = false;
  int programErrorAt_ = -1;
  int statusSilentFrom_ = -1;
  int wrongPageAt_ = -1;
  int silentPageReadAt_ = -1;
  bool refuseCrc_ = false;
  int garbledCommand_ = -1;

  std::vector<std::vector<uint8_t>> commands_;
  std::vector<uint8_t> sent_;
  int erases_ = 0;
  int resets_ = 0;
  int framingFailures_ = 0;
  bool updateAccepted_ = false;
  bool restartAnnounced_ = false;
};

}  // namespace emulators
