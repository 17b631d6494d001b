#pragma once
// Frequency texts typed by the user, rounding to a channel step within band
// limits, and the Australian UHF CB channel plan. All frequencies in Hz.

#include <cstdint>
#include <string>

namespace image {

// unit 0: the text is in MHz; unit 1: in kHz.
// An empty text gives 0 and true. Otherwise the text must be a plain decimal
// number with '.' as the decimal point (whatever the user's locale), blanks
// around it allowed; anything else, infinities and NaN included, gives false
// and leaves `value` unchanged. A negative number gives 0; a number too large
// for 32 bits gives 0xFFFFFFFF, which the band clamp then brings down. The
// product is truncated toward zero in 80-bit arithmetic, so 146.0125 MHz
// gives 146012499 Hz: the double nearest 146.0125 lies just below it.
bool ParseFrequencyText(const std::string& text, uint32_t& value, int unit);

// Rounds to the nearest multiple of step (halves up) and clamps to
// minimum..maximum. direction: -1 clamped up to the minimum, 1 clamped down
// to the maximum, 0 inside. Step 0 answers the value and leaves direction
// as it was.
uint32_t RoundToStepAndClamp(uint32_t value, uint32_t step, uint32_t minimum, uint32_t maximum, int& direction);

// Channels 1..40: 476400000 + 25000 n; 0 and 41..80: 476412500 + 25000 (n - 40);
// anything above 80: 0.
uint32_t UhfCbChannelFrequency(uint8_t channel);

}  // namespace image
