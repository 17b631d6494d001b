#pragma once
// Small helpers around channels: the frequency limits of a radio type, the
// conversions between the radio's 12.5 kHz channel steps, 50 Hz units and
// MHz, the wattage of a power-level code, and the renumbering of the P25
// channel groups before a configuration file is written.

#include <cstdint>

namespace msm {
class TES_MSMDatabase;
}

namespace image {

class EEbuffer;

// Limits in Hz by the radio type byte (image address 950), by its top three
// bits.
void ChannelBandLimits(uint8_t radioType, uint32_t& low, uint32_t& high);

double StepsToMHz(uint16_t steps);
// Truncated toward zero in 80-bit arithmetic: 146.0125 gives 11680, since
// the double nearest 146.0125 lies just below it. Outside the range of
// steps the answer is clamped (0 for NaN).
uint16_t MHzToSteps(double mhz);
uint32_t StepsTo50HzUnits(uint16_t steps);
// Codes 0..3 give 1, 5, 10 and 25 W; any other code 0.
int PowerLevelValue(int code);

// Sets the CSS position of the channel group of every P25 conventional
// channel of the working image to its channel number (flag true) or to 0.
// 1 on success; 0 after a failure shown to the user.
int UpdateGroupChannelIds(const EEbuffer& image, msm::TES_MSMDatabase& database, bool flag);

}  // namespace image
