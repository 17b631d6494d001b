#pragma once
// Window and thread message numbers of the flash tool. The values are fixed:
// the window, the monitors and the update worker agree on them.

#include <cstdint>

// FlashProg's programming worker -> window; wParam one of FlashProgNotice.
constexpr unsigned WM_FLASHPROG_STATUS = 2224;
// The serial port -> byte monitor (the id given to SerialPort::SetMonitorWindow).
constexpr unsigned kWmFlashSerialMonitor = 2225;
// FlashProg -> bootloader packet monitor.
constexpr unsigned WM_FLASHPROG_RECEIVED = 2226;  // wParam history slot, lParam payload length
constexpr unsigned WM_FLASHPROG_SENT = 2227;      // wParam history slot, lParam payload length
constexpr unsigned WM_FLASHPROG_TIMEOUT = 2228;   // wParam 1, lParam 0
// Thread messages to the update worker.
constexpr unsigned UM_UPDATE_EVENT = 0x8001;
constexpr unsigned UM_UPDATE_CANCEL = 0x8002;
constexpr unsigned UM_UPDATE_STATUS = 0x8003;  // same wParam/lParam as WM_FLASHPROG_STATUS
constexpr unsigned UM_UPDATE_QUIT = 0x8004;

// wParam of WM_FLASHPROG_STATUS / UM_UPDATE_STATUS.
enum FlashProgNotice : uintptr_t {
  kFlashProgStarted = 0,  // lParam: the operation
  kFlashProgStep = 1,     // lParam: byte offset of the block just handled
  kFlashProgEnded = 2,    // lParam: FlashProgResult
};

// The operation a programming worker run performs.
enum FlashProgOperation : intptr_t {
  kFlashProgEncryptedWrite = 2,
};

// How a programming worker run ended.
enum FlashProgResult : intptr_t {
  kFlashProgOk = 0,
  kFlashProgBlockRefused = 2,  // no reply in time, wrong length or wrong echo
  kFlashProgCancelled = 6,
};
