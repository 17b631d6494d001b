#pragma once
// The client of the serial bootloader on the radio's dsPIC. It frames and
// sends the bootloader's commands, parses reply frames on a receive thread of
// its own, waits for and checks each reply, sends the unframed strings that
// bring the radio into its bootloader, and keeps the last 32 frames of each
// direction for the bootloader packet monitor. A programming worker sends the
// loaded image to the bootloader in 400-byte blocks.
//
// One conversation at a time: the reply queue and reply event are shared, so
// only one thread (the window, the update worker or the programming worker)
// may send commands and wait for replies at any moment.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "flashupdate/DspicBootloaderTimeouts.h"
#include "flashupdate/DspicFrame.h"
#include "flashupdate/FlashMem.h"
#include "flashupdate/FlashMessages.h"
#include "link/MTdeque.h"
#include "link/SerialPort.h"
#include "platform/Event.h"
#include "platform/Messages.h"

// Sets a port up the way the flash tool drives it: 1024-byte write chunks,
// port-state monitor notices and no pause after opening.
namespace flashupdate {
void ConfigureFlashToolPort(SerialPort& port);
}  // namespace flashupdate

class FlashProg {
 public:
  static constexpr size_t kMaxFrameBytes = 1000;  // a whole escaped frame
  static constexpr size_t kHistorySlots = 32;
  static constexpr size_t kHistorySlotBytes = 1000;
  static constexpr size_t kEncryptedBlockBytes = 400;
  static constexpr uint32_t kDefaultRowWords = 64;
  // Bootloader command bytes.
  static constexpr uint8_t kCmdVersion = 0x00;
  static constexpr uint8_t kCmdReadWords = 0x01;
  static constexpr uint8_t kCmdConfigWrite = 0x07;
  static constexpr uint8_t kCmdCrc = 0x08;
  static constexpr uint8_t kCmdErase = 0x09;
  static constexpr uint8_t kCmdBaudRate = 0x0A;
  static constexpr uint8_t kCmdEncryptedBlock = 0x82;
  static constexpr uint8_t kCmdRun = 0xFF;
  static constexpr uint8_t kAck = 0xA5;  // the bootloader's answer to one 0x55

  // Registers a listener with the port and starts the receive thread. The
  // port and the image must outlive this object.
  FlashProg(SerialPort& port, FlashMem& memory);
  // Waits for a running programming worker (it stops at its next block),
  // then stops the receive thread and withdraws the listener.
  ~FlashProg();
  FlashProg(const FlashProg&) = delete;
  FlashProg& operator=(const FlashProg&) = delete;

  FlashMem& Memory() { return memory_; }
  SerialPort& Port() { return port_; }
  // Set while no conversation runs.
  void SetTimeouts(const flashupdate::DspicBootloaderTimeouts& timeouts) { timeouts_ = timeouts; }
  const flashupdate::DspicBootloaderTimeouts& Timeouts() const { return timeouts_; }

  // Port and monitor.
  bool OpenPort(const std::string& portName, uint32_t baud);  // "COM<n>", 8N1
  void ClosePort();
  bool SetPortBaud(uint32_t baud);
  // The bootloader packet monitor; setting it starts both histories at slot 0.
  void SetMonitorWindow(platform::MessageTarget* window);
  void ClearMonitorWindow();  // after it returns nothing more is posted
  // Copy the first `count` bytes (at most kHistorySlotBytes) of a history
  // slot; false for a slot outside 0..31.
  bool ReadReceivedFrame(uint8_t* destination, size_t count, size_t slot) const;
  bool ReadSentFrame(uint8_t* destination, size_t count, size_t slot) const;

  void SetRowSize(uint32_t wordsPerRow);
  uint32_t RowSizeWords() const { return rowWords_; }
  uint32_t RowBytesOnWire() const { return rowWords_ * 3; }
  uint32_t RowBytesInImage() const { return rowWords_ * 4; }
  uint32_t RowProgramAddresses() const { return rowWords_ * 2; }

  // The 0xA5 acknowledge: set the wait flag and reset the event before the
  // connect frame is sent; the receive thread clears the flag at the first
  // 0xA5 and sets the event.
  void SetAckWait(bool waiting) { ackWait_ = waiting; }
  bool AckWait() const { return ackWait_; }
  void ResetAckEvent() { ackEvent_.Reset(); }

  // Low-level send and receive.
  // Records the payload in the sent history, empties this object's listener
  // queue and writes the frame. False, nothing sent, when the escaped frame
  // would exceed kMaxFrameBytes.
  bool SendFrame(const uint8_t* payload, size_t length);
  bool SendRaw(const uint8_t* bytes, size_t length);
  // Waits for the reply event, then takes every queued payload byte (up to
  // `maximum`, at most 1000). False when the port is closed or on time-out.
  bool WaitReply(std::vector<uint8_t>& reply, size_t maximum, int timeoutMs);
  // Checks a reply against its request; for the version, word-read and CRC
  // commands it extracts the reply's data into `data` when one is given.
  static bool CheckReply(const std::vector<uint8_t>& request, const std::vector<uint8_t>& reply,
                         std::vector<uint8_t>* data);

  // Commands. All but the raw strings fail at once when the port is closed.
  bool Ping();
  bool SendSyncBytes();
  bool SendConnectFrame();
  bool SendBootModeRequest();
  // The rate must fit in 16 bits.
  bool SetBaudRate(uint32_t rate);
  bool ReadVersion(uint8_t& major, uint8_t& minor);
  bool Run();
  // At most the row size in words; `words` gets 4 bytes a word (3 + a 0).
  bool ReadWords(uint32_t count, uint32_t programAddress, std::vector<uint8_t>& words);
  bool Erase();
  bool WriteEncryptedBlock(const uint8_t* block, size_t length);
  bool ReadCrc(uint16_t& crc);
  bool WriteConfigByte(uint32_t programAddress, uint8_t value);

  // The programming worker. Sends the blocks of the image that begin at
  // byte offsets start, start + 400, ... below end (the first one always),
  // posting FlashProgNotice to `window` (WM_FLASHPROG_STATUS) and to `thread`
  // (UM_UPDATE_STATUS), each when given. False, nothing posted, while a run
  // is under way. `cancel` must outlive the run; it is only read, so a
  // cancel set before the start stops the run before its first block.
  bool StartWrite(platform::Event& cancel, platform::MessageTarget* window, uint32_t end, uint32_t start,
                  platform::ThreadMessageQueue* thread);
  bool WorkerRunning() const { return workerRunning_; }

 private:
  bool Transact(const std::vector<uint8_t>& request, std::vector<uint8_t>& reply, int timeoutMs);
  void ReceiveThread();
  void HandleReceived(const uint8_t* bytes, size_t count);
  void PostMonitor(unsigned message, uintptr_t wParam, intptr_t lParam);
  void WorkerThread();

  SerialPort& port_;
  FlashMem& memory_;
  flashupdate::DspicBootloaderTimeouts timeouts_;
  std::atomic<uint32_t> rowWords_{kDefaultRowWords};

  std::atomic<bool> ackWait_{false};
  platform::Event ackEvent_{true};

  int listenerIndex_ = -1;
  platform::Event listenerEvent_{true};
  platform::Event stopEvent_{true};
  std::thread receiveThread_;

  flashupdate::DspicFrameParser parser_;  // receive thread only

  // Payloads of received frames, taken by the waiter. The lock makes
  // "queue and signal" and "take and reset" whole steps, so a frame that
  // lands while a waiter takes the previous one keeps its signal.
  std::mutex replyLock_;
  MTdeque replyQueue_;
  platform::Event replyEvent_{true};

  using Ring = std::array<uint8_t, kHistorySlots * kHistorySlotBytes>;
  mutable std::mutex receivedLock_;
  mutable std::mutex sentLock_;
  size_t receivedIndex_ = 0;  // under receivedLock_
  size_t sentIndex_ = 0;      // under sentLock_
  std::unique_ptr<Ring> receivedRing_;
  std::unique_ptr<Ring> sentRing_;

  std::mutex monitorLock_;  // held while posting, so Clear is final
  platform::MessageTarget* monitorWindow_ = nullptr;

  // The programming worker's arguments and state.
  struct WorkerArgs {
    platform::Event* cancel = nullptr;
    platform::MessageTarget* window = nullptr;
    platform::ThreadMessageQueue* thread = nullptr;
    uint32_t start = 0;
    uint32_t end = 0;
    FlashProgOperation operation = kFlashProgEncryptedWrite;
  };
  WorkerArgs workerArgs_;
  std::atomic<bool> workerRunning_{false};
  std::atomic<bool> shuttingDown_{false};
  // Guards worker_ itself: a run may end, and a second starter win, before
  // the first starter has finished storing the thread object.
  std::mutex workerLock_;
  std::thread worker_;
};
