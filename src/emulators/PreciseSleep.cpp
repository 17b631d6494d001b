#include "emulators/PreciseSleep.h"

#include <sys/prctl.h>

namespace emulators {

void UsePreciseSleeps() {
  // 0 would mean "back to the default"; 1 ns is the smallest slack there is.
  // Where it is refused the sleeps are merely less exact.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

}  // namespace emulators
