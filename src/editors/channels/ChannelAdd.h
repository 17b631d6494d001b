#pragma once
// Adding and editing channels in the zones and channels editor: the memory
// check, the channel-type question, the free channel ids of the target zone,
// the analog and group editors prepared and shown, and the record stored
// into the editor's channel model when they end with OK. Without widgets:
// the editor dialogs are reached through ChannelEditorDialogs, whose models
// this class prepares and whose windows the caller shows.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editors/channels/AnalogChannelEdit.h"
#include "editors/channels/GroupChannelEdit.h"

namespace editors {

class ZonesChannelsEditor;

struct ChannelEditorDialogs {
  // The channel-type chooser, captioned "Add new channel": 1 analog, 4
  // group, 15 none; nullopt when the user cancels.
  std::function<std::optional<int>()> chooseType;
  // The editors' models, prepared here, and what shows each one modally
  // (true for OK).
  AnalogChannelEdit* analog = nullptr;
  std::function<bool()> showAnalog;
  GroupChannelEdit* group = nullptr;
  std::function<bool()> showGroup;
};

class ChannelAdd {
 public:
  static constexpr int kHighestChannelId = 4095;

  ChannelAdd(ZonesChannelsEditor& editor, ChannelEditorDialogs dialogs);

  // The add entries: the memory check, then add at the first empty record;
  // type 0 asks for the type first.
  void AddAtFirstFree(int type);
  void AskTypeAndAddChannel(int index);
  // Adds one channel of the type at the record through its editor. True
  // when a channel was stored.
  bool AddChannel(int index, int type);
  // Edits the channel at the record (an empty record adds one there).
  bool EditChannel(int index);
  // "&Edit Channel": exactly one selected channel number.
  void EditSelected(const std::vector<int>& selectedNumbers);

  // Ids 1..4095 that no record of the zone uses, ascending.
  std::vector<int> FreeIdsInZone(int zone) const;
  // Where AddChannel gets the free ids of a zone; FreeIdsInZone unless a
  // test puts a zone without free ids in its place (2000 records cannot
  // use up 4095 ids).
  std::function<std::vector<int>(int zone)> listFreeIds;

  // The stored "zones enabled" bit of the working image, cleared; the group
  // editor reads it.
  bool zonesSwitchedOff = false;

 private:
  // The zone a new channel goes into: the current channel row's, or the
  // current zone row's when that row has no zone.
  int TargetZone() const;
  // The id, or the first one free in the zone when another channel of the
  // zone has it already (the record being added is still empty).
  uint16_t IdFreeInZone(uint16_t id, int zone) const;
  void PrepareAnalog(int index, const std::vector<int>& ids, int selected, const std::string& caption,
                     image::ch_analog_struct& record);
  void PrepareGroup(int index, const std::vector<int>& ids, int selected, const std::string& caption,
                    image::ch_group_struct& record);

  ZonesChannelsEditor& editor_;
  ChannelEditorDialogs dialogs_;
};

// What a pasted or typed name keeps: the characters FilterNameKey passes.
std::string FilterNameText(const std::string& text);

// The name-length warning of the channel editors' name edits: the text when
// the name is longer than the limit, else empty.
std::string ChannelNameLengthWarning(const std::string& name, int maximumLength);

}  // namespace editors
