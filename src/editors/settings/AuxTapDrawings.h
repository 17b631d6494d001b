#pragma once
// The auxiliary connector's audio paths as drawings of our own: the receive
// chain from the demodulator to the speaker with the points its audio can be
// taken out at, and the transmit chain from the microphone to the modulator
// with the points audio can be fed in at. Each point is labelled with its
// item of the tap list and stands beside the stage that item leaves out, so
// a technician reads off which stages the connector's audio passes.

#include <string>
#include <vector>

namespace editors {

struct TapChainPart {
  enum Kind { Stage, Tap } kind;
  std::string label;
};

struct TapChainDrawing {
  bool tapsOut;                     // audio leaves the chain at the taps (receive) or enters it (transmit)
  std::vector<TapChainPart> parts;  // in the order the audio passes them
};

// Demodulator, WB/NB & clip, band-pass filter, de-emphasis, speaker; each
// tap-out point just before the stage its item says the audio skips, and
// "Direct FM" straight off the demodulator.
const TapChainDrawing& RxTapOutDrawing();
// Microphone, pre-emphasis, band-pass filter and clipping, subtones,
// modulator; each tap-in point just after the stage its item says the audio
// skips, and "Direct FM" straight into the modulator.
const TapChainDrawing& TxTapInDrawing();

}  // namespace editors
