#pragma once
// What the stand-alone emulators of a single device share: the COM number
// they serve on, and serving on it until a stop signal.

#include "emulators/PtyDevice.h"
#include "emulators/StopSignals.h"

namespace emulators {

// Every byte in either direction takes its line time at the rate in use (10
// bits a byte), as on a real cable, so that a try-out shows the times a real
// device gives. The stand-alone emulators all pace their line so.
void PaceLikeACable(PtyDevice& device, bool paced = true);

// `requested`, or the first free COM number when it is 0. Returns 0 and
// says why on standard error when that number is taken or none is free.
unsigned ChooseComPort(unsigned requested);

// Paces the device's line like a cable's, links `port` to the device, prints
// "Emulated <what> on COM<n> (<pseudo-terminal>)" once the port is ready,
// serves until a stop signal and removes the link. The program's exit status.
int ServeOnComPort(PtyDevice& device, unsigned port, const char* what, const StopSignals& stop);

}  // namespace emulators
