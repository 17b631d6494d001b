#pragma once
// Window messages and codes of a radio transfer: the start codes the Read
// Radio and Write Radio commands post, the codes the transfer worker posts,
// and the worker's results.

#include <cstdint>

namespace shell {

inline constexpr unsigned WM_DEVICECHANGE = 537;
inline constexpr unsigned WM_WRITE_NEXT_RADIO = 2032;
inline constexpr unsigned WM_RADIO_TRANSFER = 2042;

// First parameter of WM_RADIO_TRANSFER.
enum TransferCode : uintptr_t {
  TRANSFER_START_READ = 0,
  TRANSFER_START_WRITE = 1,
  TRANSFER_READ_STARTED = 22,   // second parameter: end - start
  TRANSFER_WRITE_STARTED = 23,  // second parameter: end - start
  TRANSFER_PROGRESS = 24,       // second parameter: bytes done
  TRANSFER_READ_DONE = 25,      // second parameter: a TransferResult
  TRANSFER_WRITE_DONE = 26,
};

// Second parameter of the done messages.
enum TransferResult : intptr_t {
  TRANSFER_READ_TIMEOUT = 1,
  TRANSFER_WRITE_TIMEOUT = 2,
  TRANSFER_READ_CANCELLED = 3,
  TRANSFER_WRITE_CANCELLED = 4,
  TRANSFER_READ_COMPLETE = 5,
  TRANSFER_WRITE_COMPLETE = 6,
  // The worker thread could not be started; nothing was moved.
  TRANSFER_NOT_STARTED = 7,
};

enum TransferDirection : int { kTransferRead = 0, kTransferWrite = 1 };

// Bytes one block request moves, and the attempts a block gets.
inline constexpr uint32_t kTransferBlockBytes = 128;
inline constexpr int kTransferBlockAttempts = 6;

// Last image address of a transfer, by the radio's EEPROM size.
inline constexpr uint32_t kTransferEnd128K = 0x1FFFF;
inline constexpr uint32_t kTransferEnd64K = 0xFFFF;

// The newest configuration format (image byte 44) this program understands.
inline constexpr int kProgrammerConfigVersion = 6;

}  // namespace shell
