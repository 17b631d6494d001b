/*
 * Builds the one list of control descriptions for the "Scan Config" and "Voting Config" pages of
 * the zones and channels editor. Check makes a check-box row from a name, a field, a caption and a
 * page. ScrollBar copies a Bar's range, scale, label names and label format into a scroll-bar row,
 * together with its page, group and help key. ZonesChannelsOptionControls builds the vector once,
 * in the order listed, and returns that same vector on every call.
 */
#include "editors/channels/ZonesChannelsControls.h"

#include <vector>

namespace editors {

namespace {

// The group defaults to empty; the four scan-config check boxes pass none, while the scan-config
// scroll bars sit in the "Priority Scan" group.
ControlRow Check(const char* name, const char* field, const char* caption, const char* page, const char* group = "") {
  return {
      .name = name, .kind = ControlKind::CheckBox, .field = field, .caption = caption, .page = page, .group = group};
}

// Aggregate initialization is positional, so each brace list below must follow this field order:
// name, field, caption, captionName, low, high, scale, labelName, labelFormat, zeroLabel.
struct Bar {
  const char* name;
  const char* field;
  const char* caption;
  const char* captionName;
  // The rows below pass a scale of 1, 10 or 100; the range and the scale go into the row
  // unchanged.
  int low, high, scale;
  const char* labelName;
  const char* labelFormat;
  // Only the two 0..30 minute bars, forced revote and vote expiry, set this ("OFF"); every other
  // row passes an empty string.
  const char* zeroLabel;
};

// The help key defaults to empty; only the analog interval bar passes one, the name of the check
// box whose help it shares.
ControlRow ScrollBar(const Bar& b, const char* page, const char* group, const char* helpKey = "") {
  return {.name = b.name,
          .kind = ControlKind::ScrollBar,
          .field = b.field,
          .caption = b.caption,
          .captionName = b.captionName,
          .low = b.low,
          .high = b.high,
          .scale = b.scale,
          .labelName = b.labelName,
          .labelFormat = b.labelFormat,
          .zeroLabel = b.zeroLabel,
          .page = page,
          .group = group,
          .helpKey = helpKey};
}

// The group captions; the priority-scan group is used on the scan page, and the two voting groups
// on the voting page.
constexpr const char* kPriorityScan = "Priority Scan";
constexpr const char* kRssiVoting = "RSSI Voting Parameters";
constexpr const char* kBusyVoting = "Busy Voting Parameters";

}  // namespace

// The vector is a function-local static, so it is built on the first call (C++ makes that
// initialization thread-safe) and every later call gets the same rows.
ControlRows ZonesChannelsOptionControls() {
  static const std::vector<ControlRow> kRows = {
      ScrollBar({"hsbPriorityCheckRate", "priorityCheckRate", "Priority channel check rate", "lblPriorityCheck", 1, 63,
                 1, "lblPriorityCheckRate", "%d channels", ""},
                kScanConfigPage, kPriorityScan),
      // Its check box below says what the interval is for, and shares its help.
      ScrollBar({"hsbPriorityCheckIntervalAnalogue", "priorityCheckIntervalAnalogueSeconds", "", "", 1, 60, 1,
                 "lblPriorityCheckIntervalAnalogue", "%d seconds", ""},
                kScanConfigPage, kPriorityScan, "chkPriorityCheckIntervalAnalogue"),
      ScrollBar({"hsbAnlBusyCheckTime", "anlBusyCheckTimeMs", "CTCSS/DCS Evaluation Time", "lblAnlBusyCheckTime", 100,
                 250, 1, "lblAnlBusyCheckTimeMs", "%d ms", ""},
                kScanConfigPage, kPriorityScan),
      Check("chkEnablePriorityScan", "enablePriorityScan", "Enable priority scan on zones", kScanConfigPage),
      Check("chkPriScanTransmitOnHoldChannel", "priScanTransmitOnHoldChannel", "Transmit on hold channel",
            kScanConfigPage),
      Check("chkExitOnPriorityChannel", "exitOnPriorityChannel", "Exit on priority channel", kScanConfigPage),
      Check("chkPriorityCheckIntervalAnalogue", "priorityCheckIntervalAnalogue",
            "Check priority channel while holding (analog)", kScanConfigPage),

      ScrollBar({"hsbFastVoteThreshold", "fastVoteThreshold", "Fast vote threshold", "lblFastVote", 0, 65, 1,
                 "lblFastVoteThreshold", "%ddB", ""},
                kVotingConfigPage, kRssiVoting),
      ScrollBar(
          {"hsbRssiLet", "rssiLet", "Link establish time", "lblLinkEstablish", 0, 255, 10, "lblRssiLet", "%dms", ""},
          kVotingConfigPage, kRssiVoting),
      ScrollBar({"hsbRssiChannelHoldTime", "rssiChannelHoldTime", "Channel hold time", "lblRSSIChannelHold", 0, 60, 1,
                 "lblRssiChannelHoldTime", "%ds", ""},
                kVotingConfigPage, kRssiVoting),
      ScrollBar({"hsbRssiChannelIgnoreTime", "rssiChannelIgnoreTime", "Channel ignore time", "lblRssiChannelIgnore", 0,
                 10, 1, "lblRssiChannelIgnoreTime", "%ds", ""},
                kVotingConfigPage, kRssiVoting),
      ScrollBar({"hsbForcedRevoteTime", "forcedRevoteTime", "Forced revote time", "lblForcedRevote", 0, 30, 1,
                 "lblForcedRevoteTime", "%dmin", "OFF"},
                kVotingConfigPage, kRssiVoting),
      ScrollBar({"hsbVoteExpiryTime", "voteExpiryTime", "Vote expiry time", "lblVoteExpiryTime", 0, 30, 1,
                 "lblVoteExpiryTimeMin", "%dmin", "OFF"},
                kVotingConfigPage, kRssiVoting),
      Check("chkRevoteWhileBusy", "revoteWhileBusy", "Allow revote while busy", kVotingConfigPage, kRssiVoting),
      Check("chkForceRevoteAfterPTT", "forceRevoteAfterPtt", "Force revote after PTT", kVotingConfigPage, kRssiVoting),
      Check("chkPTTOnHomeChannel", "pttOnHomeChannel", "PTT on home channel (disable channel cycling)",
            kVotingConfigPage, kRssiVoting),
      Check("chkScanRepeaterInput", "scanRepeaterInput", "Scan repeater input frequencies", kVotingConfigPage,
            kRssiVoting),

      ScrollBar({"hsbMacIgnoreTime", "macIgnoreTime", "Channel Ignore Timer", "lblMacIgnoreTimer", 0, 100, 100,
                 "lblMacIgnoreTime", "%dms", ""},
                kVotingConfigPage, kBusyVoting),
      ScrollBar({"hsbMacHoldTime", "macHoldTime", "Channel Hold Timer", "lblMacHoldTimer", 0, 255, 100,
                 "lblMacHoldTime", "%dms", ""},
                kVotingConfigPage, kBusyVoting),
  };
  // The vector converts to ControlRows in the return.
  return kRows;
}

}  // namespace editors
