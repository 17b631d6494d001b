/*
 * Blocks SIGINT, SIGTERM and SIGHUP in the constructing thread, so Wait can collect them
 * synchronously with sigwait.
 */
#include "emulators/StopSignals.h"

#include <pthread.h>

namespace emulators {

StopSignals::StopSignals() {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGINT);
  sigaddset(&signals_, SIGTERM);
  sigaddset(&signals_, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

void StopSignals::Wait() const {
  int signal = 0;
  sigwait(&signals_, &signal);
}

}  // namespace emulators
