/*
 * Checks the help text of the zones and channels screen and the column formatting of ChannelViews.
 * ZonesChannelsHelp holds entries in a fixed lookup order. Each entry has a list of control keys
 * and lines of text, and several keys can share one entry's lines. The tests check the order and
 * text of the entries, check that every grid column of four channel views has help except the
 * switch columns, and check that shared keys resolve to the same stored lines. They also cover
 * ColumnDisplayText and ViewOfFilterKind.
 */
#include <gtest/gtest.h>

#include "editors/channels/ChannelViews.h"
#include "editors/channels/ZonesChannelsHelp.h"

using editors::ChannelView;
using editors::ColumnText;
using editors::FieldValue;
using editors::ZonesChannelsHelp;

namespace {

// One control of each entry, in the lookup order, with the entry's lines.
struct Expected {
  // A single control name that must appear in the keys of the entry at the same position.
  const char* key;
  // An empty list means the entry's text is not compared, only its position.
  std::vector<std::string> lines;
};

// Both zone move buttons repeat this note after their own line.
const std::string kMoveNote = "Note that this will also change the zone for all channels in the zones affected.";
const std::string kChannelMoveNote = "If zones are enabled, you may only move a channel within the current zone.";

}  // namespace

TEST(ZonesChannelsHelp, EntriesComeInLookupOrderWithTheirLines) {
  // The list must match Entries() in length and order. Inserting or reordering a help entry means
  // editing this list at the same place.
  const std::vector<Expected> expected = {
      {"cxGrid_ZonesDBTableView1ZoneNumber",
       {"The zone number specifies the order in which zones will be displayed in the menu.",
        "You may use the Arrow buttons to change the order of zones."}},
      {"cxGrid_ZonesDBTableView1ZoneName", {"The zone name may be up to 11 characters long."}},
      {"cxGrid_ZonesDBTableView1IsZoneEnabled", {}},
      {"cxGrid_ZonesDBTableView1ZonePriChannel",
       {"This is the channel number of the priority channel when in zone scan.\nSelection of priority channel is via "
        "table on the right.",
        "",
        "You may also select the priority channel for this zone by clicking on the 'Set as Zone Pri' on the channel "
        "tab.",
        "", "Zone scan behaviour can be configured in the 'Priority Scan Config' tab."}},
      {"chkEnableZones", {}},
      {"chkExtChanNameEnabled",
       {"Enable or disable extended channel names.",
        "When extended channel names are enabled up to 12 characters may be used in a channel name. If extended "
        "channel names are not enabled only 11 characters may be entered for a channel name.",
        "NOTE: Extended channel names are only supported by the VOK head device. If enabled, extended channel names "
        "will be truncated to 11 characters on the Remote Head device."}},
      {"btnMoveZoneUp", {"Move the selected zone up in the channel order.", kMoveNote}},
      {"btnMoveZoneDown", {"Move the selected zone down in the channel order.", kMoveNote}},
      {"btnImportCSVZones", {}},
      {"btnExportCSVZones",
       {"Export zones to a CSV file.", "", "All current zone configuration will be exported to the CSV file."}},
      {"btnMoveChUp", {"Move the selected channel up in the channel order.", kChannelMoveNote}},
      {"btnMoveChDown", {"Move the selected channel down in the channel order.", kChannelMoveNote}},
      {"chkBlEnabled", {"Prevent transmission if the channel is busy; applies to all conventional channels."}},
      {"chkShowAllChannels", {"Show all channels in the list regardless of zone."}},
      {"chkShowUnusedChannels", {"Shows all channel entries in the radio including empty/deleted channels."}},
      {"rgFilterChannels",
       {"Select a filter to only show channels of a certain type in the list.",
        "This will also change which columns are visible, depending on channel type."}},
      {"cxGridChannelsDBTableView_EveryIndex", {}},
      {"cxGridChannelsDBTableView_GroupName", {"The name of the channel."}},
      {"cxGridChannelsDBTableView_AllTypesType",
       {"The channel type (analog, P25 conventional, P25 trunked or group)."}},
      {"cxGridChannelsDBTableView_AnalogTxFreq", {"The channel's transmit frequency (MHz)."}},
      {"cxGridChannelsDBTableView_AnalogRxFreq", {"The channel's receive frequency (MHz)."}},
      {"cxGridChannelsDBTableView_AnalogTxSubtone", {"The channel's transmit CTCSS or DCS tone."}},
      {"cxGridChannelsDBTableView_AnalogRxSubtone", {"The channel's receive CTCSS or DCS tone."}},
      {"cxGridChannelsDBTableView_GroupScan",
       {"If scan is checked, this channel will be added to the zone scan list."}},
      {"cxGridChannelsDBTableView_AnalogNB",
       {"Specifies whether this channel is narrowband (12.5kHz) or wideband (25kHz)."}},
      {"cxGridChannelsDBTableView_AnalogTxPower", {}},
      {"cxGridChannelsDBTableView_P25CTxNACHexString", {}},
      {"cxGridChannelsDBTableView_P25CRxNACHexString", {}},
      {"cxGridChannelsDBTableView_P25CTxTG", {}},
      {"cxGridChannelsDBTableView_P25CRxTG", {}},
      {"cxGridChannelsDBTableView_P25TTrunkedSys", {}},
      {"cxGridChannelsDBTableView_P25TTGId", {}},
      {"cxGridChannelsDBTableView_P25TUnitId", {}},
      {"cxGridChannelsDBTableView_P25TWACNId", {}},
      {"cxGridChannelsDBTableView_P25TSysId", {}},
      {"cxGridChannelsDBTableView_P25TSiteId", {}},
      {"cxGridChannelsDBTableView_P25TRFSSId", {}},
      {"cxGridChannelsDBTableView_GroupScanType",
       {"The group channel scan type (open scan, priority scan, RSSI voting or busy voting)."}},
      {"cxGridChannelsDBTableView_GroupChCount", {"The number of channels in the scan group."}},
      {"btnImportChannels", {}},
      {"btnExportChannels", {"Export channels of the selected type (Filter) to a CSV file."}},
      {"lblAnlBusyCheckTimeMs", {}},
      {"chkEnablePriorityScan", {}},
      {"lblPriorityCheckIntervalAnalogue", {}},
      {"chkPriScanTransmitOnHoldChannel", {}},
      {"chkExitOnPriorityChannel", {"If enabled, upon exiting scan mode, the radio will select the priority channel."}},
      {"hsbPriorityCheckRate", {}},
      {"chkEnableCTCSSDCS", {}},
      {"chkRevoteWhileBusy", {}},
      {"chkForceRevoteAfterPTT",
       {"If enabled, a revote will be performed immediately after any transmission from the radio."}},
      {"chkPTTOnHomeChannel", {}},
      {"chkScanRepeaterInput", {}},
      {"lblFastVote", {}},
      {"lblRssiLet", {}},
      {"lblRSSIChannelHold", {}},
      {"lblRssiChannelIgnore", {}},
      {"lblForcedRevote", {}},
      {"lblVoteExpiryTimeMin", {}},
      {"hsbMacIgnoreTime",
       {"Time the radio will not check a busy channel after an invalid subtone has been detected."}},
      {"lblMacHoldTimer", {"Time the radio will hold on a channel after it has become clear."}},
      {"btnOK", {"The OK button exits the screen and saves any changes."}},
      {"btnCancel", {"The Cancel button exits the screen and discards any changes."}},
  };
  const auto& entries = ZonesChannelsHelp().Entries();
  ASSERT_EQ(entries.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].key);
    const auto& keys = entries[i].keys;
    // Keys are a list because one entry can serve several controls. The check only asks that the
    // expected key is among them.
    EXPECT_NE(std::find(keys.begin(), keys.end(), expected[i].key), keys.end()) << "entry " << i + 1;
    // Every entry must carry at least one line, including those whose text is unchecked here.
    EXPECT_FALSE(entries[i].lines.empty());
    // Entries listed without lines are checked only for their place.
    if (!expected[i].lines.empty()) {
      EXPECT_EQ(entries[i].lines, expected[i].lines);
    }
  }
}

TEST(ZonesChannelsHelp, EveryColumnOfTheShownViewsHasHelpAndSharedTextsStayShared) {
  const auto& help = ZonesChannelsHelp();
  // Only these four views are checked. The P25 views' columns are not walked.
  for (ChannelView view : {ChannelView::AllTypes, ChannelView::Analog, ChannelView::Group, ChannelView::Every})
    for (const auto& column : editors::ChannelViewColumns(view)) {
      // Keys join the view name and the field. For example, ChannelViewName(Every) gives
      // "cxGridChannelsDBTableView_Every", and the field "Index" then gives
      // "cxGridChannelsDBTableView_EveryIndex".
      const std::string key = editors::ChannelColumnName(view, column);
      const std::string field = column.field;
      // Columns the help leaves out: the switches and Hidden.
      const bool described =
          !(field == "Hidden" || field == "SqlSw" || field == "Qmem" || field == "Talkaround" ||
            field == "BusyLockout" || field == "RxOnly" || field == "DigiSelcall" ||
            (view == ChannelView::Every && (field == "Type" || field == "TxFreq" || field == "RxFreq")));
      EXPECT_EQ(help.Has(key), described) << key;
    }
  // The scroll bars share their text with their labels.
  EXPECT_EQ(&help.Lines("hsbRssiLet"), &help.Lines("lblLinkEstablish"));
  EXPECT_EQ(&help.Lines("cxGridChannelsDBTableView_AnalogIndex"), &help.Lines("cxGridChannelsDBTableView_EveryIndex"));
  // The grid's own prefix is not a key, so only per-column names resolve.
  EXPECT_FALSE(help.Has("cxGridChannels"));
}

TEST(ChannelViews, ColumnsShowTheirValuesAsTheGridDoes) {
  struct Case {
    ColumnText text;
    FieldValue value;
    const char* shown;
  };
  // Frequencies show five decimals, and an empty value shows nothing. Subtone 0 shows "OFF" and
  // TypeName 15 shows blank. NacHex pads to three hex digits but widens when needed: 0xA gives
  // "0x00A", and 0xABCD gives "0xABCD".
  const Case cases[] = {
      {ColumnText::Frequency, FieldValue(476.425), "476.42500"},
      {ColumnText::Frequency, FieldValue(0.0), "0.00000"},
      {ColumnText::Frequency, FieldValue(), ""},
      {ColumnText::Subtone, FieldValue(int64_t{12}), "CTC12 - 100.0Hz"},
      {ColumnText::Subtone, FieldValue(int64_t{0}), "OFF"},
      {ColumnText::Power, FieldValue(int64_t{0}), "1W"},
      {ColumnText::Power, FieldValue(int64_t{3}), "25W"},
      {ColumnText::TypeName, FieldValue(int64_t{1}), "Analog"},
      {ColumnText::TypeName, FieldValue(int64_t{4}), "Group"},
      {ColumnText::TypeName, FieldValue(int64_t{15}), ""},
      {ColumnText::ScanType, FieldValue(int64_t{2}), "RSSI voting"},
      {ColumnText::NacHex, FieldValue(int64_t{0x293}), "0x293"},
      {ColumnText::NacHex, FieldValue(int64_t{0xA}), "0x00A"},
      {ColumnText::NacHex, FieldValue(int64_t{0xABCD}), "0xABCD"},
      {ColumnText::Plain, FieldValue(int64_t{8}), "8"},
      {ColumnText::Plain, FieldValue(std::string("Base")), "Base"},
  };
  for (const Case& c : cases) EXPECT_EQ(editors::ColumnDisplayText(c.text, c.value), c.shown);

  // The view starts at P25C so the test can see it overwritten. Kind 4 succeeds and sets Group,
  // while kind 2 fails and leaves Group in place.
  ChannelView view = ChannelView::P25C;
  EXPECT_TRUE(editors::ViewOfFilterKind(4, view));
  EXPECT_EQ(view, ChannelView::Group);
  EXPECT_FALSE(editors::ViewOfFilterKind(2, view));
  EXPECT_EQ(view, ChannelView::Group);
  EXPECT_EQ(editors::ChannelViewName(ChannelView::Every), "cxGridChannelsDBTableView_Every");
}
