#pragma once
// The link rates KT20_KT30 offers between the PC and the radio. The port
// dialog lists them; the transfer engine starts at the first and may raise
// the line to the configured maximum.

#include <algorithm>
#include <array>

namespace shell {

inline constexpr std::array<int, 6> kLinkRates{9600, 19200, 38400, 57600, 125000, 250000};
inline constexpr int kStartupLinkSpeed = kLinkRates[0];
inline constexpr int kDefaultMaxBdRate = kLinkRates[4];

inline bool IsLinkRate(long long rate) {
  return std::find(kLinkRates.begin(), kLinkRates.end(), rate) != kLinkRates.end();
}

}  // namespace shell
