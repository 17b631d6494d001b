#include "editors/channels/ZonesChannelsControls.h"

#include <vector>

namespace editors {

namespace {

ControlRow Check(const char* name, const char* field, const char* caption, const char* page, const char* group = "") {
  return {
      .name = name, .kind = ControlKind::CheckBox, .field = field, .caption = caption, .page = page, .group = group};
}

struct Bar {
  const char* name;
  const char* field;
  const char* caption;
  const char* captionName;
  int low, high, scale;
  const char* labelName;
  const char* labelFormat;
  const char* zeroLabel;
};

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

constexpr const char* PriorityScan = "Priority Scan";
constexpr const char* RssiVoting = "RSSI Voting Parameters";
constexpr const char* BusyVoting = "Busy Voting Parameters";

}  // namespace

ControlRows ZonesChannelsOptionControls() {
  static const std::vector<ControlRow> rows = {
      ScrollBar({"hsbPriorityCheckRate", "priorityCheckRate", "Priority channel check rate", "lblPriorityCheck", 1, 63,
                 1, "lblPriorityCheckRate", "%d channels", ""},
                ScanConfigPage, PriorityScan),
      // Its check box below says what the interval is for, and shares its help.
      ScrollBar({"hsbPriorityCheckIntervalAnalogue", "priorityCheckIntervalAnalogueSeconds", "", "", 1, 60, 1,
                 "lblPriorityCheckIntervalAnalogue", "%d seconds", ""},
                ScanConfigPage, PriorityScan, "chkPriorityCheckIntervalAnalogue"),
      ScrollBar({"hsbAnlBusyCheckTime", "anlBusyCheckTimeMs", "CTCSS/DCS Evaluation Time", "lblAnlBusyCheckTime", 100,
                 250, 1, "lblAnlBusyCheckTimeMs", "%d ms", ""},
                ScanConfigPage, PriorityScan),
      Check("chkEnablePriorityScan", "enablePriorityScan", "Enable priority scan on zones", ScanConfigPage),
      Check("chkPriScanTransmitOnHoldChannel", "priScanTransmitOnHoldChannel", "Transmit on hold channel",
            ScanConfigPage),
      Check("chkExitOnPriorityChannel", "exitOnPriorityChannel", "Exit on priority channel", ScanConfigPage),
      Check("chkPriorityCheckIntervalAnalogue", "priorityCheckIntervalAnalogue",
            "Check priority channel while holding (analog)", ScanConfigPage),

      ScrollBar({"hsbFastVoteThreshold", "fastVoteThreshold", "Fast vote threshold", "lblFastVote", 0, 65, 1,
                 "lblFastVoteThreshold", "%ddB", ""},
                VotingConfigPage, RssiVoting),
      ScrollBar(
          {"hsbRssiLet", "rssiLet", "Link establish time", "lblLinkEstablish", 0, 255, 10, "lblRssiLet", "%dms", ""},
          VotingConfigPage, RssiVoting),
      ScrollBar({"hsbRssiChannelHoldTime", "rssiChannelHoldTime", "Channel hold time", "lblRSSIChannelHold", 0, 60, 1,
                 "lblRssiChannelHoldTime", "%ds", ""},
                VotingConfigPage, RssiVoting),
      ScrollBar({"hsbRssiChannelIgnoreTime", "rssiChannelIgnoreTime", "Channel ignore time", "lblRssiChannelIgnore", 0,
                 10, 1, "lblRssiChannelIgnoreTime", "%ds", ""},
                VotingConfigPage, RssiVoting),
      ScrollBar({"hsbForcedRevoteTime", "forcedRevoteTime", "Forced revote time", "lblForcedRevote", 0, 30, 1,
                 "lblForcedRevoteTime", "%dmin", "OFF"},
                VotingConfigPage, RssiVoting),
      ScrollBar({"hsbVoteExpiryTime", "voteExpiryTime", "Vote expiry time", "lblVoteExpiryTime", 0, 30, 1,
                 "lblVoteExpiryTimeMin", "%dmin", "OFF"},
                VotingConfigPage, RssiVoting),
      Check("chkRevoteWhileBusy", "revoteWhileBusy", "Allow revote while busy", VotingConfigPage, RssiVoting),
      Check("chkForceRevoteAfterPTT", "forceRevoteAfterPtt", "Force revote after PTT", VotingConfigPage, RssiVoting),
      Check("chkPTTOnHomeChannel", "pttOnHomeChannel", "PTT on home channel (disable channel cycling)",
            VotingConfigPage, RssiVoting),
      Check("chkScanRepeaterInput", "scanRepeaterInput", "Scan repeater input frequencies", VotingConfigPage,
            RssiVoting),

      ScrollBar({"hsbMacIgnoreTime", "macIgnoreTime", "Channel Ignore Timer", "lblMacIgnoreTimer", 0, 100, 100,
                 "lblMacIgnoreTime", "%dms", ""},
                VotingConfigPage, BusyVoting),
      ScrollBar({"hsbMacHoldTime", "macHoldTime", "Channel Hold Timer", "lblMacHoldTimer", 0, 255, 100,
                 "lblMacHoldTime", "%dms", ""},
                VotingConfigPage, BusyVoting),
  };
  return rows;
}

}  // namespace editors
