#pragma once
// The stand-alone emulators run until they are told to stop: SIGINT, SIGTERM
// or SIGHUP. The signals are blocked and taken with sigwait, so a stop reaches
// main's stack and its clean-up (the COM link going) runs as it returns.

#include <signal.h>

namespace emulators {

class StopSignals {
 public:
  // Construct before any thread starts, so that every thread inherits the
  // mask and only Wait receives the signals.
  StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Returns once one of the signals has come.
  void Wait() const;

 private:
  sigset_t signals_{};
};

}  // namespace emulators
