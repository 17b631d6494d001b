#pragma once
// What the zones and channels editor decides, without any widgets: loading
// its own zone, channel and lists models from the working image into the
// zone and channel tables, the mapping between channel records and rows,
// and the OK store with its checks and warnings. The dialog
// (TfrmZonesChannels) shows these tables and forwards its buttons here;
// tests drive this class directly.
//
// Nothing is written to the image before OK. The order of the OK checks
// and writes is fixed, because what a user who goes back after a warning
// finds in the image depends on it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editors/channels/ChannelViews.h"
#include "editors/common/DataTable.h"
#include "image/ChData.h"
#include "image/EELists.h"
#include "image/ZoneData.h"

class EEPROM;
namespace msm {
class TES_MSMDatabase;
}

namespace editors {

// What the main window knows about the configuration being edited.
struct ZonesChannelsContext {
  uint8_t radioType = 0xE0;             // the configuration radio record's GetType()
  uint8_t bandBits = 0x40;              // its GetBandBits()
  bool analogFeature = true;            // TfrmMain::IsFeatureEnabled(1, configuration)
  bool analogFeatureProgrammer = true;  // TfrmMain::IsFeatureEnabled(1, 0): the programmer's feature word alone
  int radioWatts = 25;                  // the radio record's GetPowerWatts(): the power levels offered
};

// The check boxes and scroll bars of the Channels, Scan Config and Voting
// Config pages, as values. Positions are kept inside each control's range.
struct ZonesChannelsOptions {
  bool enableZones = false;                      // byte 35 bit 3 clear
  bool enableGlobalBusyLockout = false;          // byte 42 bit 5
  bool enableExtendedNames = false;              // byte 40 bit 7 clear
  bool enablePriorityScan = false;               // byte 35 bit 5
  bool priScanTransmitOnHoldChannel = false;     // byte 35 bit 1
  bool exitOnPriorityChannel = false;            // byte 35 bit 7
  bool priorityCheckIntervalAnalogue = false;    // byte 35 bit 2
  bool priorityCheckIntervalP25C = false;        // byte 35 bit 4, shown hidden and never stored
  int priorityCheckRate = 1;                     // byte 50, 1..63
  int priorityCheckIntervalAnalogueSeconds = 2;  // byte 46, 1..60
  int anlBusyCheckTimeMs = 100;                  // byte 1016, 100..250
  bool revoteWhileBusy = false;                  // word 1014 bit 1
  bool forceRevoteAfterPtt = false;              // bit 2
  bool pttOnHomeChannel = false;                 // bit 3
  bool scanRepeaterInput = false;                // bit 4
  int fastVoteThreshold = 0;                     // byte 1005, 0..65
  int rssiLet = 0;                               // byte 1008, 0..255
  int rssiChannelHoldTime = 0;                   // byte 1010, 0..60
  int rssiChannelIgnoreTime = 0;                 // byte 1011, 0..10
  int forcedRevoteTime = 0;                      // byte 1012, 0..30
  int voteExpiryTime = 0;                        // byte 1013, 0..30
  int macIgnoreTime = 0;                         // byte 1020, 0..100
  int macHoldTime = 0;                           // byte 1021, 0..255
};

// Codes of the channel filter kinds ("Filter" radio group).
inline constexpr std::array<const char*, 6> ChannelFilterTexts = {
    "All types", "Analog", "P25 Conventional", "P25 Trunking", "Group", "Every channel",
};

class ZonesChannelsEditor {
 public:
  static constexpr int ZoneRowCount = 50;
  static constexpr uint16_t ChannelCount = 2000;
  static constexpr int ExtendedNameLength = 11;  // the shortest name every head shows
  static constexpr int P25ChannelLimit = 1072;

  ZonesChannelsEditor(EEPROM& image, msm::TES_MSMDatabase& database, ZonesChannelsContext context = {});
  ~ZonesChannelsEditor();

  // The data side of showing the form: every model and row from the image.
  void Show();
  // The OK button. True when everything was written and the form closes
  // with OK; false when a check stopped the store (the form stays open).
  bool Ok();
  // True once an OK went through: the main window marks the configuration
  // as changed.
  bool Changed() const { return changed_; }

  // --- tables ---
  DataTable& ZoneRows() { return zones_; }
  DataTable& ChannelRows() { return channels_; }
  DataTable& SubtoneRows() { return subtones_; }
  ZonesChannelsOptions& Options() { return options_; }
  const ZonesChannelsContext& Context() const { return context_; }
  // The configuration may change between showings (another radio type).
  void SetContext(const ZonesChannelsContext& context) { context_ = context; }
  ZoneData& Zones() { return zoneModel_; }
  ChData& Channels() { return channelModel_; }

  // --- row operations ---
  void LoadZoneRows(bool report);
  void StoreZoneRows(bool report);
  bool IsValidPriorityChannel(int channel, int zone) const;
  void LoadChannelRows();
  void FillAnalogRow(const ch_analog_struct& channel);
  void FillGroupRow(const ch_group_struct& group);
  void ReadAnalogRow(ch_analog_struct& channel) const;
  void ReadGroupRow(ch_group_struct& group) const;
  void StoreChannelRows();
  void InitChannelTemplates();
  int HighestUsedChannel() const;

  // --- filters, re-selection and long names ---
  int FilterKind(int item) const;  // -1 past the last item
  int FilterItemOfKind(int code) const;
  int FilterItemCount() const;
  // Filters the channel rows to the kind of the selected item and picks its
  // view; an item without a kind changes neither.
  void ApplyChannelFilter(int item);
  ChannelView CurrentView() const { return view_; }
  void LocateCurrentChannel();
  int channelToReselect = 1;
  bool longNamePromptArmed = true;
  bool CheckLongNamesForTruncation();  // true when a question was asked
  void TruncateLongNames();
  bool CheckP25ChannelLimit() const;
  void ShowZonePriorityChoices(DataTable& view) const;

  // --- channel operations (channel numbers are Index values, 1-based) ---
  // Chooses the record a pasted channel goes to out of the free ones;
  // nullopt when the user cancels.
  using ChannelChooser = std::function<std::optional<int>(const std::vector<int>& freeIndexes)>;
  bool IsChannelIdUsedInZone(int id, int zone) const;
  void SwapChannelRecords(int a, int b);
  void SwapGroupMembers(int a, int b);
  void SwapPriorityChannels(int a, int b);
  void DeleteChannels(const std::vector<int>& selectedNumbers);
  void CutChannel(const std::vector<int>& selectedNumbers);
  void CopyChannel(const std::vector<int>& selectedNumbers);
  void PasteChannel(const ChannelChooser& choose);
  bool PasteEnabled() const { return pasteEnabled_; }
  struct Clipboard {
    ch_record_struct record;
    ch_group_struct group;
  } ChannelClipboard;

  // --- channel moves, zone assignment and zone priority channels ---
  // The grid's grouping: by zone exactly when zones are enabled.
  bool GroupedByZone() const { return options_.enableZones; }
  // "Zone 3 : Rural" for a zone group, the zone's name as its zone row has it.
  std::string ZoneGroupCaption(int64_t zoneNumber) const;
  // Moves the one selected channel past its neighbour in the grid's order
  // (never across a zone group); the channels exchange their numbers and
  // every group member and zone priority channel follows them. Answers the
  // number the moved channel has now (it stays the one to focus), or 0 when
  // nothing moved.
  int MoveChannel(bool up, const std::vector<int>& selectedNumbers);
  // The "Move to Zone..." items: each enabled zone row's number and caption
  // "Zone n: name", in the zone rows' order.
  std::vector<std::pair<int, std::string>> MoveToZoneItems() const;
  // Moves the selected channels into the zone after asking; `focused` is
  // re-selected afterwards. True when channels were moved.
  bool MoveToZone(int zoneNumber, const std::vector<int>& selectedNumbers, int focused);
  // "Set as Zone Pri" and "Remove Pri channel in this zone" are offered for
  // channels of these types only.
  static bool PriorityMenuOffered(int64_t channelType) { return channelType == 1 || channelType == 2; }
  // A click on a channel row: the zone row of its zone becomes current.
  void SelectZoneOfChannelRow(int64_t zoneNumber);
  // The current zone row's priority channel: set from the choice list, or
  // removed (0).
  void SetCurrentZonePriority(int channelNumber);
  void RemoveCurrentZonePriority() { SetCurrentZonePriority(0); }
  // The Zones page was shown: a disabled current zone row gives way to the
  // first enabled one, and the channel rows go back to the "All types" rows
  // in channel order for the priority choices.
  void ZonesPageShown();

  // --- zone operations and extended names ---
  // Moves the current zone row's zone one number up or down, with its name,
  // channels and priority channel; nothing at the first or last zone.
  void MoveZone(bool up);
  void SwapChannelZones(int a, int b);
  // "Set as Zone Pri" for the selected channel rows (channel numbers).
  void SetAsZonePriority(const std::vector<int>& selectedNumbers);
  // The extended names check box was clicked into the given state.
  void ExtendedNamesClicked(bool ticked);
  // After an import: offers to enable extended names; true when the user
  // said Yes (the check box is then ticked).
  bool CheckLongNamesForEnabling();

  bool AddCbZoneEnabled() const { return addCbZoneEnabled_; }
  int BandIndex() const { return bandIndex_; }

  ch_analog_struct AnalogChannelTemplate;
  ch_group_struct GroupChannelTemplate;

 private:
  void LoadOptions();
  void StoreOptions();
  // The OK warnings about zones without channels, no zones or no channels;
  // false when the user stopped at one.
  bool ConfirmZonesAndChannels();
  // The channel-row filter for a filter kind; false for a kind without one.
  bool FilterForKind(int kind, DataTable::Filter& filter) const;
  // Rows of long names under the current filter; the filter is put back.
  std::vector<std::pair<int, std::string>> LongNameRows();
  // The current row's fields over a record: only what the row shows
  // changes, so the id and the bits the grid has no column for are kept.
  void TakeAnalogRow(ch_analog_struct& channel) const;
  void TakeGroupRow(ch_group_struct& group) const;

  EEPROM& image_;
  msm::TES_MSMDatabase& database_;
  ZonesChannelsContext context_;
  ZoneData zoneModel_{50};
  ChData channelModel_{ChannelCount};
  std::unique_ptr<T_EELists> lists_;
  DataTable zones_;
  DataTable channels_;
  DataTable subtones_;
  ZonesChannelsOptions options_;
  uint8_t loadedByte35_ = 0, loadedByte38_ = 0, loadedByte40_ = 0, loadedByte42_ = 0;
  std::array<int, 6> filterKinds_{-1, -1, -1, -1, -1, -1};
  int bandIndex_ = 3;
  ChannelView view_ = ChannelView::AllTypes;
  int filterKind_ = -1;  // none chosen yet: every row
  bool addCbZoneEnabled_ = false;
  bool changed_ = false;
  bool pasteEnabled_ = false;
  // The lists area is written back only when it was read: a model that
  // could not be read would lay out empty lists over every contact.
  bool listsRead_ = false;
};

// Channel row field names beyond the fixed ones: "MAC001".."MAC128".
std::string MemberFieldName(int member);  // member 0..127

}  // namespace editors
