#pragma once
// The update's fixed waits, in one place, so that tests can shorten them.
// The defaults are the radio's needs.

#include <chrono>
#include <thread>

namespace flashupdate {

// One of the fixed waits, on the calling thread.
inline void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

struct UpdateTimings {
  int connectTickMs = 10;        // one ping to the bootloader per tick
  int connectTimeoutMs = 15000;  // no answer: the connect gives up
  int afterProgModeMs = 100;
  int afterConnectMs = 100;  // before the bootloader's version is asked
  int afterRunMs = 50;       // the bootloader hands over to the application
  int afterResetCaptionMs = 500;
  int afterRateChangeMs = 100;
  int firstEventDelayMs = 200;  // after the worker started
  int workerStartMs = 5000;     // the worker must be running by then
  int workerEndMs = 30000;      // close waits this long for the worker
  int radioRestartMs = 15000;   // the radio restarts before the MSM half and before its check
  int msmRateSwitchMs = 200;    // between the radio's and the PC's rate change
};

}  // namespace flashupdate
