// The key lines: what a function's parameter columns list, and what the
// user's choice of a function or a parameter changes.

#include <algorithm>

#include "editors/userinterface/UserInterfaceEditor.h"
#include "platform/Dialogs.h"

namespace editors {

// function is a position in offered. Any position outside offered, including -1, reads as
// kFunctionNone.
uint8_t KeyLine::Code() const {
  if (function < 0 || function >= static_cast<int>(offered.size())) return kFunctionNone;
  return offered[static_cast<size_t>(function)];
}

// Gives the parameter column that holds the Selcall ID, or -1 for other functions. Example:
// recall-dial with zones on uses zone at 0, channel at 1 and Selcall ID at 2; with zones off it
// uses channel at 0 and Selcall ID at 1.
int UserInterfaceEditor::SelcallColumn(uint8_t code) const {
  if (code == kFunctionDialSelcall) return 0;
  // The Selcall ID follows the channel, and the zone when zones are on.
  if (code == kFunctionRecallDialSelcall) return zonesOn_ ? 2 : 1;
  return -1;
}

// The separator goes in only when IDs come before it, so an empty ID list leaves the alarm choice
// alone at position 0.
void UserInterfaceEditor::AddAlarmSelcallChoice(ParamColumn& column) const {
  if (!column.items.empty()) column.items.emplace_back(kSelcallSeparator);
  column.items.emplace_back(kAlarmSendSelcallItem);
}

// Rebuilds the column's items from its kind. Channel columns stay empty while zones are on,
// because FillZoneChannels then fills them from the zone chosen in column 0. The ToKey list
// depends on the slot.
void UserInterfaceEditor::FillItems(ParamColumn& column, int slot) const {
  column.items.clear();
  auto names = [&column](const std::vector<RecallChannel>& list) {
    for (const RecallChannel& c : list) column.items.push_back(c.name);
  };
  auto zoneNames = [&column](const std::vector<RecallZone>& tree) {
    for (const RecallZone& z : tree) column.items.push_back(z.name);
  };
  switch (column.kind) {
    case ParamKind::Zone:
      zoneNames(zoneTree_);
      break;
    case ParamKind::AnalogZone:
      zoneNames(analogZoneTree_);
      break;
    case ParamKind::Channel:
      if (!zonesOn_) names(allChannels_);
      break;
    case ParamKind::AnalogChannel:
      if (!zonesOn_) names(analogChannels_);
      break;
    case ParamKind::SelcallId:
      column.items = selcallItems_;
      AddAlarmSelcallChoice(column);
      break;
    case ParamKind::DtmfId:
      column.items = dtmfItems_;
      break;
    case ParamKind::ToKey: {
      const ToKeyTable table = ToKeyTableFor(slot);
      for (int i = 0; i < table.count; ++i) column.items.emplace_back(table.rows[i].text);
      break;
    }
    case ParamKind::SaveZone:
      column.items.assign(kSaveZoneItems.begin(), kSaveZoneItems.end());
      break;
  }
}

// Replaces every column and clears confirm. Each new column selects its first item, or -1 when its
// list is empty. Which columns exist depends on both the code and zonesOn_.
void UserInterfaceEditor::BuildParams(int action, int slot, uint8_t code) {
  KeyLine& line = lines_[action][slot];
  line.params.clear();
  line.confirm = false;
  const ParamColumns defined = KeyFunctionParams(code, zonesOn_);
  for (int n = 0; n < defined.count; ++n) {
    ParamColumn column;
    column.label = std::string(defined.columns[static_cast<size_t>(n)].label);
    column.kind = defined.columns[static_cast<size_t>(n)].kind;
    FillItems(column, slot);
    column.selected = column.items.empty() ? -1 : 0;
    line.params.push_back(std::move(column));
  }
}

// Acts only with zones on, at least two columns, and one of the three recall functions. Plain
// recall reads zoneTree_, while the other two read analogZoneTree_.
void UserInterfaceEditor::FillZoneChannels(int action, int slot) {
  KeyLine& line = lines_[action][slot];
  const uint8_t code = line.Code();
  if (!zonesOn_ || line.params.size() < 2) return;
  if (code != kFunctionRecall && code != kFunctionRecallDialSelcall && code != kFunctionRecallDtmf) return;
  const int z = line.params[0].selected;
  if (z < 0) return;  // no zone: the channel column stays as it was
  const std::vector<RecallZone>& tree = code == kFunctionRecall ? zoneTree_ : analogZoneTree_;
  if (z >= static_cast<int>(tree.size())) return;
  ParamColumn& channels = line.params[1];
  channels.items.clear();
  for (const RecallChannel& c : tree[static_cast<size_t>(z)].channels) channels.items.push_back(c.name);
  channels.selected = channels.items.empty() ? -1 : 0;
  // The channel found at load keeps its place when the new zone has it.
  const int kept = keyChannel_[action][slot];
  if (kept > 0 && kept < static_cast<int>(channels.items.size())) channels.selected = kept;
}

// An out-of-range action, slot or position is ignored with no message. Emergency on hold is
// refused with a message, and the line is left as it was.
void UserInterfaceEditor::SelectFunction(int action, int slot, int position) {
  if (action < 0 || action > 1 || slot < 0 || slot >= image::kKeySlotCount) return;
  KeyLine& line = lines_[action][slot];
  if (position < 0 || position >= static_cast<int>(line.offered.size())) return;
  const uint8_t code = line.offered[static_cast<size_t>(position)];
  if (action == image::kKeyActionHold && code == kFunctionEmergency) {
    platform::ShowMessage("ERROR:  Can't have Emergency assigned to key Hold");
    return;
  }
  // previous is read before line.function changes, so that leaving Emergency on press can be
  // detected.
  const uint8_t previous = line.Code();
  if (action == image::kKeyActionPress && HasFunctionList(image::kKeyActionHold, slot)) {
    KeyLine& hold = lines_[image::kKeyActionHold][slot];
    const OfferedFunctions all = OfferedKeyFunctions(image::kKeyActionHold, slot);
    if (code == kFunctionEmergency) {
      if (hold.function != 0)
        platform::ShowMessage(
            "When Emergency is assigned to a key Press, there can be no assignment to key Hold - removing current "
            "assignment");
      // std::min keeps at most the hold list's first code. Example: a count of 0 gives an empty
      // list and function -1.
      hold.offered.assign(all.codes.begin(), all.codes.begin() + std::min(all.count, 1));
      hold.function = hold.offered.empty() ? -1 : 0;
      hold.params.clear();
      hold.confirm = false;
    } else if (line.function >= 0 && previous == kFunctionEmergency) {
      // Leaving Emergency restores the hold line's full list and selects its first entry, dropping
      // any parameters and confirm.
      hold.offered.assign(all.codes.begin(), all.codes.begin() + all.count);
      hold.function = 0;
      hold.params.clear();
      hold.confirm = false;
    }
  }
  line.function = position;
  BuildParams(action, slot, code);
  // Recall-save presets its first column to the slot's default row, or -1 when that row is past
  // the list.
  if (code == kFunctionRecallSave && !line.params.empty()) {
    const int row = DefaultToKeyRow(action, slot);
    line.params[0].selected = row < static_cast<int>(line.params[0].items.size()) ? row : -1;
  }
  // Runs after BuildParams, so the zone column already holds its default choice when the channels
  // are filled.
  FillZoneChannels(action, slot);
}

void UserInterfaceEditor::SelectParam(int action, int slot, int column, int item) {
  if (action < 0 || action > 1 || slot < 0 || slot >= image::kKeySlotCount) return;
  KeyLine& line = lines_[action][slot];
  if (column < 0 || column >= static_cast<int>(line.params.size())) return;
  ParamColumn& c = line.params[static_cast<size_t>(column)];
  // A list without a choice chooses nothing: the column, and the channels a
  // zone column fills, stay as they were.
  if (item < 0 || item >= static_cast<int>(c.items.size())) return;
  // The dotted separator is not a choice.
  c.selected = c.items[static_cast<size_t>(item)] == kSelcallSeparator ? -1 : item;
  // Only a change in column 0, the zone, refills the channel column.
  if (column == 0) FillZoneChannels(action, slot);
}

// Checks whether the chosen Selcall ID matches the alarm send ident or the alarm monitor ident,
// for dial-Selcall functions only.
bool UserInterfaceEditor::IsAlarmIdentChoice(int action, int slot, int column) const {
  if (action < 0 || action > 1 || slot < 0 || slot >= image::kKeySlotCount) return false;
  const KeyLine& line = lines_[action][slot];
  if (line.function < 0 || column < 0 || column >= static_cast<int>(line.params.size())) return false;
  if (!IsDialSelcallFunction(KeyFunctionName(line.Code()).value_or(""))) return false;
  const ParamColumn& c = line.params[static_cast<size_t>(column)];
  // Only a Selcall ID is an ident: a zone or channel name that happens to
  // end in the same digits raises no alarm.
  if (c.kind != ParamKind::SelcallId) return false;
  if (c.selected < 0 || c.selected >= static_cast<int>(c.items.size())) return false;
  const std::string& text = c.items[static_cast<size_t>(c.selected)];
  constexpr int kIdentDigits = 8;
  const int n = identDigitCount_;
  if (n <= 0 || n > kIdentDigits || text.size() < static_cast<size_t>(kIdentDigits)) return false;
  // Takes the last n of the first 8 characters. Example: with n = 4 and the text "12345678 Depot",
  // this gives substr(4, 4) = "5678".
  const std::string digits = text.substr(static_cast<size_t>(kIdentDigits - n), static_cast<size_t>(n));
  return digits == alarmSendIdent_ || digits == alarmMonitorIdent_;
}

}  // namespace editors
