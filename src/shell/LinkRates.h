#pragma once
// KT20_KT30's use of the link rates: the transfer engine starts at the
// first and may raise the line to the configured maximum, which defaults to
// the radio's slower link rate.

#include <algorithm>

#include "link/LinkRates.h"

namespace shell {

using radiolink::kLinkRates;
inline constexpr int kStartupLinkSpeed = kLinkRates[0];
inline constexpr int kDefaultMaxBdRate = kLinkRates[4];

inline bool IsLinkRate(long long rate) {
  return std::find(kLinkRates.begin(), kLinkRates.end(), rate) != kLinkRates.end();
}

}  // namespace shell
