#pragma once
// The update worker's own events, in the order an update usually takes
// them, and the phases that decide which messages count.

#include <cstdint>

namespace flashupdate {

// Codes of UM_UPDATE_EVENT. The numbers are fixed.
enum UpdateEvent : uintptr_t {
  kEventConnect = 0,
  kEventAlreadyConnected = 1,
  kEventConnected = 2,
  kEventConnectTimeout = 3,
  kEventResetFromBootloader = 4,
  kEventRaiseRate = 5,
  kEventRestoreRate = 6,
  kEventErase = 7,
  kEventWrite = 8,
  kEventVerify = 9,
  kEventRestoreAfterMsm = 10,
  kEventBeginMsm = 11,
  kEventWaitRestart = 12,
};

// Update phases.
enum UpdatePhase : int {
  kPhaseStarted = 0,
  kPhaseBetweenSteps = 1,
  kPhaseConnecting = 2,
  kPhaseConnected = 3,
  kPhaseWriting = 5,
  kPhaseMsm = 6,
};

}  // namespace flashupdate
