/*
 * Builds the zones and channels form's help table once, pairing each list of control or
 * grid-column keys with the text lines shown for them. Channel-grid columns are keyed per view, so
 * Columns and ColumnsIn walk each view's column list and collect the name of every column over the
 * wanted fields. A field shown in several views therefore yields one key per view, all sharing one
 * text. ZoneColumnHelpKey forms zone-grid keys, and ZonesChannelsHelp builds the table on its
 * first call and hands out the same table afterwards.
 */
#include "editors/channels/ZonesChannelsHelp.h"

#include <string>

#include "editors/channels/ChannelViews.h"
#include "editors/channels/ZonesChannelsEditor.h"

namespace editors {

namespace {

// Columns walks only these views; a view left out here gets no keys from any Columns entry, though
// ColumnsIn can still name it.
constexpr ChannelView kViews[] = {ChannelView::AllTypes, ChannelView::Analog, ChannelView::P25C,
                                  ChannelView::P25T,     ChannelView::Group,  ChannelView::Every};

// The columns over any of the fields, in every view that shows them.
std::vector<std::string> Columns(std::initializer_list<const char*> fields) {
  // Keys come grouped by view in kViews order, then in that view's column order, then in the order
  // the fields are listed.
  std::vector<std::string> keys;
  // Fields are compared as std::string because column.field is a C string, and comparing the
  // pointers would match only the very same literal. For example, Columns({"TxNACHexString",
  // "TxNAC"}) collects every column over either field in any view, so both forms of the NAC share
  // one help text.
  for (ChannelView view : kViews)
    for (const ChannelViewColumn& column : ChannelViewColumns(view))
      for (const char* field : fields)
        if (std::string(column.field) == field) keys.push_back(ChannelColumnName(view, column));
  // An empty list means no view shows any of the fields, and the entry then covers no key.
  return keys;
}

// The columns over the field in the named views only.
std::vector<std::string> ColumnsIn(std::initializer_list<ChannelView> views, const char* field) {
  // Unlike Columns, only the named views are searched, so a view outside the list that shows the
  // same field gets no key from this call and its column keeps whatever help other entries give
  // it.
  std::vector<std::string> keys;
  // Views are walked in the order given, and each view's columns in their own order.
  for (ChannelView view : views)
    for (const ChannelViewColumn& column : ChannelViewColumns(view))
      if (std::string(column.field) == field) keys.push_back(ChannelColumnName(view, column));
  return keys;
}

// Each entry is a list of keys and the text lines for all of them; entries naming a scrollbar
// together with its labels give the three controls the same text.
std::vector<HelpEntry> Entries() {
  // Both channel name lengths come from image::ChannelNameLength, with extended names on and off,
  // and are put into the extended-name help text, so that text shows whatever lengths the image
  // code reports when the table is built.
  const std::string longName = std::to_string(image::ChannelNameLength(true));
  // The length without extended names, used in the same sentence as the length with them.
  const std::string shortName = std::to_string(image::ChannelNameLength(false));
  using V = ChannelView;
  // Zone-grid keys go through ZoneColumnHelpKey and channel-grid keys through Columns or
  // ColumnsIn; every other key is a control name used as it stands. Where a field's help fits only
  // some views, such as TxSubtone in the Analog view, ColumnsIn keeps the text off the columns of
  // the other views.
  return {
      {{ZoneColumnHelpKey("ZoneNumber")},
       {"The zone number specifies the order in which zones will be displayed in the menu.",
        "You may use the Arrow buttons to change the order of zones."}},
      {{ZoneColumnHelpKey("ZoneName")}, {"The zone name may be up to 11 characters long."}},
      {{ZoneColumnHelpKey("IsZoneEnabled")},
       {"Enable or disable a zone.  If disabled the zone will be removed from the zone list in the menu and all "
        "channels in that zone will not be accessible."}},
      {{ZoneColumnHelpKey("ZonePriChannel")},
       {"This is the channel number of the priority channel when in zone scan.\nSelection of priority channel is "
        "via table on the right.",
        "",
        "You may also select the priority channel for this zone by clicking on the 'Set as Zone Pri' on the channel "
        "tab.",
        "", "Zone scan behaviour can be configured in the 'Priority Scan Config' tab."}},
      {{"chkEnableZones"},
       {"Enable or disable zones in the radio.  If zones are disabled, all channels will be selectable in the radio "
        "regardless of which zone they are in."}},
      {{"chkExtChanNameEnabled"},
       {"Enable or disable extended channel names.",
        "When extended channel names are enabled up to " + longName +
            " characters may be used in a channel name. If extended channel names are not enabled only " + shortName +
            " characters may be entered for a channel name.",
        "NOTE: Extended channel names are only supported by the VOK head device. If enabled, extended channel names "
        "will be truncated to 11 characters on the Remote Head device."}},
      {{"btnMoveZoneUp"},
       {"Move the selected zone up in the channel order.",
        "Note that this will also change the zone for all channels in the zones affected."}},
      {{"btnMoveZoneDown"},
       {"Move the selected zone down in the channel order.",
        "Note that this will also change the zone for all channels in the zones affected."}},
      {{"btnImportCSVZones"},
       {"Import zones from a CSV file.", "",
        "NOTE: In order to use the correct format, first Export the current zones, modify as required, then Import.",
        "All zones in the CSV will be modified. Any zones not included in the CSV will not be modified."}},
      {{"btnExportCSVZones"},
       {"Export zones to a CSV file.", "", "All current zone configuration will be exported to the CSV file."}},
      {{"btnMoveChUp"},
       {"Move the selected channel up in the channel order.",
        "If zones are enabled, you may only move a channel within the current zone."}},
      {{"btnMoveChDown"},
       {"Move the selected channel down in the channel order.",
        "If zones are enabled, you may only move a channel within the current zone."}},
      {{"chkBlEnabled"}, {"Prevent transmission if the channel is busy; applies to all conventional channels."}},
      {{"chkShowAllChannels"}, {"Show all channels in the list regardless of zone."}},
      {{"chkShowUnusedChannels"}, {"Shows all channel entries in the radio including empty/deleted channels."}},
      {{"rgFilterChannels"},
       {"Select a filter to only show channels of a certain type in the list.",
        "This will also change which columns are visible, depending on channel type."}},
      {Columns({"Index"}),
       {"The channel number specifies the order in which channels will be cycled through with the channel selector.",
        "You may use the Arrow buttons to change the order of channels."}},
      {Columns({"Name"}), {"The name of the channel."}},
      {ColumnsIn({V::AllTypes}, "Type"), {"The channel type (analog, P25 conventional, P25 trunked or group)."}},
      {ColumnsIn({V::Analog, V::P25C}, "TxFreq"), {"The channel's transmit frequency (MHz)."}},
      {ColumnsIn({V::Analog, V::P25C}, "RxFreq"), {"The channel's receive frequency (MHz)."}},
      {ColumnsIn({V::Analog}, "TxSubtone"), {"The channel's transmit CTCSS or DCS tone."}},
      {ColumnsIn({V::Analog}, "RxSubtone"), {"The channel's receive CTCSS or DCS tone."}},
      {ColumnsIn({V::Analog, V::P25C, V::Group}, "Scan"),
       {"If scan is checked, this channel will be added to the zone scan list."}},
      {ColumnsIn({V::Analog}, "NB"), {"Specifies whether this channel is narrowband (12.5kHz) or wideband (25kHz)."}},
      {ColumnsIn({V::Analog, V::P25C, V::P25T}, "TxPower"),
       {"Nominal transmit power level. This may be overridden during normal operation by the global transmit power "
        "menu setting."}},
      {Columns({"TxNACHexString", "TxNAC"}), {"The network access code (NAC) the channel transmits with."}},
      {Columns({"RxNACHexString", "RxNAC"}), {"The network access code (NAC) the channel receives on."}},
      {Columns({"TxTG"}), {"The talkgroup the channel transmits to."}},
      {Columns({"RxTG"}), {"The talkgroup the channel receives."}},
      {Columns({"TrunkedSys"}), {"The number of the trunked system the channel belongs to."}},
      {Columns({"TGId"}), {"The talkgroup ID used on the trunked system."}},
      {Columns({"UnitId"}), {"The radio's unit ID on the trunked system."}},
      {Columns({"WACNId"}), {"The wide area communications network (WACN) ID of the trunked system."}},
      {Columns({"SysId"}), {"The system ID of the trunked system."}},
      {Columns({"SiteId"}), {"The site ID of the trunked system."}},
      {Columns({"RFSSId"}), {"The RF subsystem (RFSS) ID of the trunked system."}},
      {ColumnsIn({V::Group}, "ScanType"),
       {"The group channel scan type (open scan, priority scan, RSSI voting or busy voting)."}},
      {Columns({"ChCount"}), {"The number of channels in the scan group."}},
      {{"btnImportChannels"},
       {"Import channels of the selected type (Filter) from a CSV file.", "",
        "NOTE: In order to use the correct format, first Export the current channels, modify as required, then "
        "Import.",
        "This will overwrite any existing channels of the same Index as those in the CSV file.",
        "Note: when importing Group channels, the ScanType field should selected from the following:",
        "'open' for Open Scan, 'prio' for Priority Scan, 'rssi' for RSSI Voting, 'busy' for Busy Voting."}},
      {{"btnExportChannels"}, {"Export channels of the selected type (Filter) to a CSV file."}},
      {{"lblAnlBusyCheckTime", "hsbAnlBusyCheckTime", "lblAnlBusyCheckTimeMs"},
       {"This sets the time to spend checking for a valid CTCSS/DCS tone while scanning.",
        "This needs to allow for enough time for any lead-in plus the time taken for subtone decoding.",
        "Increase this value to improve reliability of receiving analog calls while scanning.",
        "Decrease this value to improve voting speed if there are marginal or spurious signals on channel.",
        "See also 'Check CTCSS/DCS/P25 during voting' and 'Check CTCSS/DCS/P25 while holding' for group channels."}},
      {{"chkEnablePriorityScan"},
       {"If enabled, zone scan will be in priority scan mode.",
        "The priority channel is specified in the zone list and is scanned more regularly than the other "
        "channels."}},
      {{"chkPriorityCheckIntervalAnalogue", "hsbPriorityCheckIntervalAnalogue", "lblPriorityCheckIntervalAnalogue"},
       {"If enabled, priority channel will be checked periodically, with the specified interval, while holding."}},
      {{"chkPriScanTransmitOnHoldChannel"},
       {"If enabled, when holding on a channel the radio will transmit on that channel rather than the priority "
        "channel."}},
      {{"chkExitOnPriorityChannel"},
       {"If enabled, upon exiting scan mode, the radio will select the priority channel."}},
      {{"lblPriorityCheck", "hsbPriorityCheckRate", "lblPriorityCheckRate"},
       {"In priority scan mode, the radio will check the priority channel more often than the other channels.",
        "The value selected here will be the number of channels scanned in between checking the priority "
        "channel."}},
      {{"chkEnableCTCSSDCS"},
       {"This is a global flag to enable or disable CTCSS/DCS during voting on RSSI vote groups.",
        "This will override the 'Use CTCSS/DCS while voting' flag in each group channel."}},
      {{"chkRevoteWhileBusy"},
       {"After the 'Forced revote time' has expired while holding on a channel, this option will allow the radio to "
        "force a revote even if the channel is still busy.  Otherwise, if not allowed, the radio will not revote "
        "until the channel is clear."}},
      {{"chkForceRevoteAfterPTT"},
       {"If enabled, a revote will be performed immediately after any transmission from the radio."}},
      {{"chkPTTOnHomeChannel"},
       {"If this option is enabled, the home channel is always used for PTT if there is no last voted channel. If "
        "not enabled, the radio will cycle through each channel in the Vote group on each PTT, if there is no valid "
        "last voted channel. The Vote expiry time is used to determine how long the last voted channel shall be "
        "retained for - set to 0 or 'OFF' to disable the last voted channel from ever expiring. The home channel is "
        "the first channel in the group."}},
      {{"chkScanRepeaterInput"},
       {"If selected, the radio will also scan repeater input frequencies (channel transmit frequencies)."}},
      {{"hsbFastVoteThreshold", "lblFastVote", "lblFastVoteThreshold"},
       {"This is the fast vote threshold relative to the S1 signal strength level.",
        "S1 is at -121 dB, so for example, a fast vote threshold of 45 dB would mean that fast voting is triggered at "
        "-121 + 45 = -76 dB.",
        "During voting, if any channel has a signal strength greater than the fast vote threshold, the radio will "
        "stop voting and use this channel as the voted channel (CTCSS may still need to be checked depending on "
        "configuration).",
        "This can greatly speed up the voting process in areas with good reception."}},
      {{"hsbRssiLet", "lblLinkEstablish", "lblRssiLet"},
       {"While scanning, after the first repeater signal is found, the radio will allow a link establishment time "
        "(LET) to make sure all the other repeaters are also keyed up.  After the LET has expired, the radio will "
        "begin voting."}},
      {{"hsbRssiChannelHoldTime", "lblRSSIChannelHold", "lblRssiChannelHoldTime"},
       {"After the voting process and a channel has been selected, the radio wil remain on this channel for the hold "
        "time (after the carrier disappears).  Scanning will resume after the hold time has expired."}},
      {{"hsbRssiChannelIgnoreTime", "lblRssiChannelIgnore", "lblRssiChannelIgnoreTime"},
       {"If the radio finds a repeater signal with an incorrect CTCSS or DCS tone, it will remove it from the scan "
        "list for the ignore time."}},
      {{"hsbForcedRevoteTime", "lblForcedRevote", "lblForcedRevoteTime"},
       {"The radio will revote after this amount of time while holding on a channel.  This may cause a brief "
        "interruption to the received signal while the radio revotes.  If the channel is still busy while holding, "
        "the radio will not revote unless 'Allow revote while busy' is enabled.",
        "Revoting is useful when signals are fading during a long transmission."}},
      {{"hsbVoteExpiryTime", "lblVoteExpiryTime", "lblVoteExpiryTimeMin"},
       {"The radio will clear its last voted channel after this amount of time while scanning. The timer will be "
        "reset every time the radio has a voted channel and resumes scanning. Useful if the radio leaves coverage "
        "and misses voting pulses for a long time, so would want to cycle through the group or return to the home "
        "channel on the next PTT.",
        "Set to 0 or 'OFF' to disable channel cycling once voting successfully acquires a channel"}},
      {{"lblMacIgnoreTimer", "hsbMacIgnoreTime", "lblMacIgnoreTime"},
       {"Time the radio will not check a busy channel after an invalid subtone has been detected."}},
      {{"lblMacHoldTimer", "hsbMacHoldTime", "lblMacHoldTime"},
       {"Time the radio will hold on a channel after it has become clear."}},
      {{"btnOK"}, {"The OK button exits the screen and saves any changes."}},
      {{"btnCancel"}, {"The Cancel button exits the screen and discards any changes."}},
  };
}

}  // namespace

// Appends the field to the zone grid's view name; for "ZoneName" the key is
// "cxGrid_ZonesDBTableView1ZoneName", and only keys formed this way match the zone entries in the
// table.
std::string ZoneColumnHelpKey(const std::string& field) { return "cxGrid_ZonesDBTableView1" + field; }

// Returns a reference to one table shared by all callers, so callers must not expect a fresh copy.
const HelpTable& ZonesChannelsHelp() {
  // A function-local static is built on the first call only, and C++11 makes that first build
  // happen once even with concurrent callers. Entries, and so the name lengths in the text, are
  // therefore read only at that first call.
  static const HelpTable table(Entries());
  // The table lives until the program ends, so the returned reference never dangles.
  return table;
}

}  // namespace editors
