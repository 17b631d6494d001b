#pragma once
// The link rates offered between the PC and the radio, slowest first. Every
// conversation starts at the first; the port dialog lists them all as the
// highest rate the line may be raised to. The two fastest are the radio's
// own link rates, taken from the table that pairs them with the PC rates.

#include <array>

#include "link/RadioInfo.h"

namespace radiolink {

inline constexpr std::array<int, 6> kLinkRates{9600,
                                               19200,
                                               38400,
                                               57600,
                                               static_cast<int>(LinkRateTable[0].linkRate),
                                               static_cast<int>(LinkRateTable[1].linkRate)};

}  // namespace radiolink
