#pragma once
// The controls of the zones and channels editor's "Scan Config" and "Voting
// Config" pages, one row each over ZonesChannelsOptionFields' keys.

#include "editors/common/ControlRow.h"

namespace editors {

inline constexpr const char* ScanConfigPage = "tsPriorityScanConfig";
inline constexpr const char* VotingConfigPage = "tsVotingConfig";

ControlRows ZonesChannelsOptionControls();

}  // namespace editors
