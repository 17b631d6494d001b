#pragma once
// The link rates KT20_KT30 offers between the PC and the radio. The port
// dialog lists them; the transfer engine starts at the first and may raise
// the line to the configured maximum. The two fastest are the radio's own
// link rates, taken from the table that pairs them with the PC rates.

#include <algorithm>
#include <array>

#include "link/RadioInfo.h"

namespace shell {

inline constexpr std::array<int, 6> kLinkRates{9600,
                                               19200,
                                               38400,
                                               57600,
                                               static_cast<int>(LinkRateTable[0].linkRate),
                                               static_cast<int>(LinkRateTable[1].linkRate)};
inline constexpr int kStartupLinkSpeed = kLinkRates[0];
inline constexpr int kDefaultMaxBdRate = kLinkRates[4];

inline bool IsLinkRate(long long rate) {
  return std::find(kLinkRates.begin(), kLinkRates.end(), rate) != kLinkRates.end();
}

}  // namespace shell
