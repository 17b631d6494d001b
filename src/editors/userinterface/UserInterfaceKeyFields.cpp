/*
 * Ties the key-line controls of the user-interface editor to the editor's key lines. kSlots gives
 * each slot the name fragment used to build its controls and the caption of its row. ControlName
 * joins a prefix, that fragment, the action name and a suffix into each control name. KeyLineRows
 * lists those controls for the window, and KeyLineFields maps each name back to its part, action,
 * slot and column. Both skip any line that HasFunctionList rejects. SetEditor must be called
 * before any field call, because Find throws while no editor is set.
 */
#include "editors/userinterface/UserInterfaceKeyFields.h"

#include <array>

#include "editors/userinterface/UserInterfaceEditor.h"

namespace editors {

namespace {

// The key part of each slot's control names ("" for the hook, which has no
// line) and the caption of its row.
struct SlotControls {
  const char* key;
  const char* caption;
};
// Indexed by slot number. Slot 12 is the MIC - key (kMicSlot), slot 24 is the lone-worker action
// (kLoneWorkerSlot), and slot 10 has an empty key and an empty caption.
constexpr std::array<SlotControls, image::kKeySlotCount> kSlots = {{
    {"RHF1", "F1"},
    {"RHF2", "F2"},
    {"RHF3", "F3"},
    {"RHF4", "F4"},
    {"VOKEmerg", "Emerg."},
    {"VOKF1", "F1"},
    {"VOKF2", "F2"},
    {"VOKF3", "F3"},
    {"VOKF4", "F4"},
    {"VOKF5", "F5"},
    {"", ""},
    {"A", "A/SEL"},
    {"MicA", "MIC -"},
    {"Call", "CALL"},
    {"GPIO0", "GPIO 0"},
    {"GPIO1", "GPIO 1"},
    {"B", "B/CLR"},
    {"AlarmIn", "Alarm In"},
    {"VOK300Emerg", "Emerg."},
    {"VOK300F1", "F1"},
    {"VOK300F2", "F2"},
    {"VOK300F3", "F3"},
    {"VOK300F4", "F4"},
    {"VOK300F5", "F5"},
    {"LoneWrkrAction", "Action"},
}};
// Indexed directly by the action value, so only actions 0 and 1 can name a control.
constexpr std::array<const char*, 2> kActionNames = {"Press", "Hold"};
constexpr int kMicSlot = 12;

// Example: ControlName("cb", 0, action, "Param1"), where the action's entry is "Press", gives "cb"
// + "RHF1" + "Press" + "Param1" = "cbRHF1PressParam1". The slot and action values are not
// range-checked here.
std::string ControlName(const char* prefix, int slot, int action, const std::string& suffix) {
  return std::string(prefix) + kSlots[static_cast<size_t>(slot)].key + kActionNames[static_cast<size_t>(action)] +
         suffix;
}

// Columns are zero-based but names are one-based: column 0 gives "Param1", and column 4 gives
// "Param5".
std::string ParamSuffix(int column) { return "Param" + std::to_string(column + 1); }

// For each line with a function list there is one function combo, then kParamControlCount
// parameter combos, each captioned by its label control, then a confirm box. The rows cover every
// parameter control, whether or not the line's function uses it; Visible decides which ones show.
std::vector<ControlRow> MakeKeyLineRows() {
  std::vector<ControlRow> rows;
  for (int slot = 0; slot < image::kKeySlotCount; ++slot) {
    for (int action : {image::kKeyActionPress, image::kKeyActionHold}) {
      if (!HasFunctionList(action, slot)) continue;
      const std::string function = KeyFunctionControl(action, slot);
      rows.push_back({.name = function, .kind = ControlKind::ComboBox, .field = function});
      for (int n = 0; n < kParamControlCount; ++n) {
        const std::string param = KeyParamControl(action, slot, n);
        rows.push_back({.name = param,
                        .kind = ControlKind::ComboBox,
                        .field = param,
                        .captionName = KeyParamLabel(action, slot, n)});
      }
      if (slot == kLoneWorkerSlot) continue;  // the action asks for no confirmation
      const std::string confirm = KeyConfirmControl(action, slot);
      rows.push_back({.name = confirm, .kind = ControlKind::CheckBox, .field = confirm});
    }
  }
  return rows;
}

}  // namespace

// Not range-checked: slot must be in 0 to kKeySlotCount - 1.
const char* KeySlotCaption(int slot) { return kSlots[static_cast<size_t>(slot)].caption; }

// Slot 12 (MIC -) is fixed for both actions. Slots 14, 15 and 17 (GPIO 0, GPIO 1 and Alarm In in
// kSlots) are fixed only for hold.
bool IsFixedKeyLine(int action, int slot) {
  if (slot == kMicSlot) return true;
  return action == image::kKeyActionHold && (slot == 14 || slot == 15 || slot == 17);
}

// The lone-worker function list has its own fixed name. Its parameter and confirm names are still
// built from kSlots, for example "cbLoneWrkrActionPressParam1".
std::string KeyFunctionControl(int action, int slot) {
  return slot == kLoneWorkerSlot ? "cbKeyFuncLoneWrkrAction" : ControlName("cbKeyFunc", slot, action, "");
}

std::string KeyParamControl(int action, int slot, int column) {
  return ControlName("cb", slot, action, ParamSuffix(column));
}

std::string KeyParamLabel(int action, int slot, int column) {
  return ControlName("lbl", slot, action, ParamSuffix(column));
}

std::string KeyConfirmControl(int action, int slot) { return ControlName("cb", slot, action, "Confirm"); }

// Built once, on the first call, and reused on every later call.
ControlRows KeyLineRows() {
  static const std::vector<ControlRow> kRows = MakeKeyLineRows();
  return kRows;
}

// Uses the same skip rule as MakeKeyLineRows, so every name in the rows has a target. Later writes
// to the same name would overwrite earlier ones.
KeyLineFields::KeyLineFields() {
  for (int slot = 0; slot < image::kKeySlotCount; ++slot) {
    for (int action : {image::kKeyActionPress, image::kKeyActionHold}) {
      if (!HasFunctionList(action, slot)) continue;
      targets_[KeyFunctionControl(action, slot)] = {Part::Function, action, slot, 0};
      targets_[KeyConfirmControl(action, slot)] = {Part::Confirm, action, slot, 0};
      for (int n = 0; n < kParamControlCount; ++n)
        targets_[KeyParamControl(action, slot, n)] = {Part::Param, action, slot, n};
    }
  }
}

// Throws both for a name that is not a key-line control and for a call made before SetEditor.
// Because of this, the members that call Find can use editor_ without checking it.
const KeyLineFields::Target& KeyLineFields::Find(const std::string& field) const {
  const auto found = targets_.find(field);
  if (found == targets_.end() || editor_ == nullptr) throw UnknownField(field);
  return found->second;
}

// Fixed lines never show parameters. Otherwise only the columns below params.size() show, and
// BuildParams sizes params from the line's function.
bool KeyLineFields::ParamShown(const Target& target) const {
  return !IsFixedKeyLine(target.action, target.slot) &&
         target.column < static_cast<int>(editor_->Line(target.action, target.slot).params.size());
}

// A function field returns the position in the line's offered list, not the function code. A
// parameter field returns -1 when its column is hidden. A confirm field returns a bool.
FieldValue KeyLineFields::Get(const std::string& field) const {
  const Target& target = Find(field);
  const KeyLine& line = editor_->Line(target.action, target.slot);
  switch (target.part) {
    case Part::Function:
      return int64_t{line.function};
    case Part::Param:
      return int64_t{ParamShown(target) ? line.params[static_cast<size_t>(target.column)].selected : -1};
    case Part::Confirm:
      return line.confirm;
  }
  return {};
}

// The value goes through AsInt even for a confirm box, where position is then unused. Function and
// parameter changes go through the editor, which rebuilds the dependent columns; confirm is
// written to the line directly.
void KeyLineFields::Set(const std::string& field, const FieldValue& value) {
  const Target& target = Find(field);
  const int position = static_cast<int>(DataTable::AsInt(value));
  switch (target.part) {
    case Part::Function:
      editor_->SelectFunction(target.action, target.slot, position);
      break;
    case Part::Param:
      editor_->SelectParam(target.action, target.slot, target.column, position);
      break;
    case Part::Confirm:
      editor_->Line(target.action, target.slot).confirm = DataTable::AsBool(value);
      break;
  }
}

// Confirm boxes are always enabled; the function and parameter controls follow the line's enabled
// flag.
bool KeyLineFields::Enabled(const std::string& field) const {
  const Target& target = Find(field);
  return target.part == Part::Confirm || editor_->Line(target.action, target.slot).enabled;
}

// A confirm box shows only when HasConfirm accepts the slot and the code of the line's current
// function.
bool KeyLineFields::Visible(const std::string& field) const {
  const Target& target = Find(field);
  switch (target.part) {
    case Part::Function:
      return !IsFixedKeyLine(target.action, target.slot);
    case Part::Param:
      return ParamShown(target);
    case Part::Confirm:
      return !IsFixedKeyLine(target.action, target.slot) &&
             HasConfirm(target.slot, editor_->Line(target.action, target.slot).Code());
  }
  return true;
}

// Function names follow the offered codes one for one; a code with no name becomes an empty string
// so that positions stay aligned with offered. Confirm boxes have no list, so they return nullopt,
// while a hidden parameter column returns an empty list.
std::optional<std::vector<std::string>> KeyLineFields::ListItems(const std::string& field) const {
  const Target& target = Find(field);
  const KeyLine& line = editor_->Line(target.action, target.slot);
  if (target.part == Part::Function) {
    std::vector<std::string> names;
    for (uint8_t code : line.offered) names.emplace_back(KeyFunctionName(code).value_or(""));
    return names;
  }
  if (target.part != Part::Param) return std::nullopt;
  if (!ParamShown(target)) return std::vector<std::string>{};
  return line.params[static_cast<size_t>(target.column)].items;
}

// A caption is given only for a shown parameter column; its text is the label that BuildParams
// copied from the function's column definition.
std::optional<std::string> KeyLineFields::CaptionText(const std::string& field) const {
  const Target& target = Find(field);
  if (target.part != Part::Param || !ParamShown(target)) return std::nullopt;
  return editor_->Line(target.action, target.slot).params[static_cast<size_t>(target.column)].label;
}

}  // namespace editors
