#pragma once
// The controls of the zones and channels editor's "Scan Config" and "Voting
// Config" pages, one row each over ZonesChannelsOptionFields' keys.

#include "editors/common/ControlRow.h"

namespace editors {

inline constexpr const char* kScanConfigPage = "tsPriorityScanConfig";
inline constexpr const char* kVotingConfigPage = "tsVotingConfig";

ControlRows ZonesChannelsOptionControls();

}  // namespace editors
