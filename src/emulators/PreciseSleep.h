#pragma once
// The emulated line keeps its time by sleeping: for a byte's time on the
// wire, for an adapter's latency timer. Linux lets a sleeper wake up to its
// timer slack late (50 us unless asked otherwise) so that wake-ups can be
// batched, and on a fast line that is a byte's time or more at every wait; a
// UART or a USB chip keeps far closer time than that.

namespace emulators {

// Gives the calling thread the smallest timer slack the kernel allows.
void UsePreciseSleeps();

}  // namespace emulators
