#pragma once
// Moves in the zones and channels editor: a channel past its neighbour in
// the grid's order, channels into another zone, a zone up or down, and the
// zone priority channels. Each works on the editor's channel and zone models
// and rebuilds the rows from them; group members and priority channels
// follow the channels they name.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace editors {

class ZonesChannelsEditor;

class ZonesChannelsMoves {
 public:
  explicit ZonesChannelsMoves(ZonesChannelsEditor& editor) : editor_(editor) {}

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
  // Moves the current zone row's zone one number up or down, with its name,
  // channels and priority channel; nothing at the first or last zone.
  void MoveZone(bool up);

  // "Set as Zone Pri" and "Remove Pri channel in this zone" are offered for
  // channels of these types only.
  static bool PriorityMenuOffered(int64_t channelType) { return channelType == 1 || channelType == 2; }
  // A click on a channel row: the zone row of its zone becomes current.
  void SelectZoneOfChannelRow(int64_t zoneNumber);
  // The current zone row's priority channel: set from the choice list, or
  // removed (0).
  void SetCurrentZonePriority(int channelNumber);
  void RemoveCurrentZonePriority() { SetCurrentZonePriority(0); }
  // "Set as Zone Pri" for the selected channel rows (channel numbers).
  void SetAsZonePriority(const std::vector<int>& selectedNumbers);
  // The Zones page was shown: a disabled current zone row gives way to the
  // first enabled one, and the zone rows go back to zone order.
  void ZonesPageShown();

  // The exchanges behind the moves; records are 0-based.
  void SwapChannelRecords(int a, int b);
  void SwapGroupMembers(int a, int b);
  void SwapPriorityChannels(int a, int b);
  void SwapChannelZones(int a, int b);

 private:
  ZonesChannelsEditor& editor_;
};

}  // namespace editors
