#pragma once
// The user-interface editor without its window. Its state is what the
// window's controls show: per key the chosen function and the items and
// choice of each parameter column, the menu tree's check marks, the hook,
// option, hold-time, logo and lone-worker controls. Show loads it from the
// working image; OK turns it back into image bytes, checks them, and writes
// only when nothing failed. Write Radio runs the same two steps without a
// window (ValidateAndStore), so an untouched editor and the headless check
// normalise the image alike.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/userinterface/UserInterfaceEditorInterface.h"
#include "editors/userinterface/UserInterfaceTables.h"
#include "image/ImageFields.h"
#include "image/ImageFwd.h"
#include "image/ImageLayout.h"
#include "image/UserInterfaceLayout.h"

namespace msm {
class TES_MSMDatabase;
}

namespace editors {

// What the editor needs from the shell, handed in because editors do not
// include shell headers.
struct UserInterfaceContext {
  image::EEbuffer* image = nullptr;
  const msm::TES_MSMDatabase* msmDatabase = nullptr;  // null: no P25 records to decode
  // The analog-channel feature of the configuration's radio; asked at
  // every load, because the configuration may change between loads.
  std::function<bool()> analogFeature = [] { return true; };
  // The picture windows the editor's window shows beside itself, without
  // blocking it: the remote head, the VOK300 and the VOK800. Unset ones
  // do nothing.
  std::function<void()> showHeadDiagram;
  std::function<void()> showVok300Diagram;
  std::function<void()> showVokDiagram;
  // Closes the three when the editor's window closes.
  std::function<void()> closeDiagrams;
};

using KeyEntry = std::array<uint8_t, image::kKeyFunctionEntrySize>;

// The little-endian word at `offset` of a key entry, read and written.
inline uint16_t KeyEntryWord(const KeyEntry& e, int offset) {
  return static_cast<uint16_t>(e[static_cast<size_t>(offset)] | (e[static_cast<size_t>(offset) + 1] << 8));
}

inline void SetKeyEntryWord(KeyEntry& e, int offset, uint16_t value) {
  e[static_cast<size_t>(offset)] = static_cast<uint8_t>(value);
  e[static_cast<size_t>(offset) + 1] = static_cast<uint8_t>(value >> 8);
}

// One parameter combo box of a key line.
struct ParamColumn {
  std::string label;
  ParamKind kind = ParamKind::Channel;
  std::vector<std::string> items;
  int selected = -1;  // -1: nothing chosen
};

// One key line (a slot's press or hold).
struct KeyLine {
  std::vector<uint8_t> offered;  // function codes in list order
  int function = -1;             // position in `offered`, -1: no selection
  std::vector<ParamColumn> params;
  bool confirm = false;
  bool enabled = true;
  uint8_t Code() const;  // of the chosen function; 0 without one
};

// A recall channel as the key parameters list it.
struct RecallChannel {
  int index = 0;  // channel 0..1999
  std::string name;
};
struct RecallZone {
  int zone = 0;
  std::string name;
  std::vector<RecallChannel> channels;
};

struct HookState {
  uint16_t onHook = 0;  // option bits as the check boxes show them
  uint16_t offHook = 0;
  int recallZone = -1;      // zones on: position in the zone tree
  int recallChannel = -1;   // within the zone (zones on) or the flat list
  int dtmfNextPtt = -1;     // position in the DTMF list
  int timeoutMinutes = 10;  // 1..254
};

// Value rules shared by the load and the validation.
// Menu inactivity: 0 stays, 1 and 2 become 3, beyond 0..250 it is 30.
int ClampInactivityTimeout(int seconds);
// Lone-worker times: outside 1..180 they are 10.
int ClampLoneWorkerTime(int value);
// Off-hook timeout seconds as the minutes the control shows: 60..15240 s
// round to whole minutes, anything else is 10.
int OffHookMinutes(int seconds);

inline constexpr std::array<int32_t, 12> kUiOptionByteAddresses = {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 501, 503};

class UserInterfaceEditor : public UserInterfaceEditorInterface {
 public:
  explicit UserInterfaceEditor(UserInterfaceContext context);
  ~UserInterfaceEditor() override;
  UserInterfaceEditor(const UserInterfaceEditor&) = delete;
  UserInterfaceEditor& operator=(const UserInterfaceEditor&) = delete;

  // Loads everything from the working image, reporting stale references and
  // dropped assignments through the dialog layer, as the window's opening does.
  void Show();

  // A user's choice of a function (its position in the line's list) or of a
  // parameter item. Out-of-range choices change nothing.
  void SelectFunction(int action, int slot, int position);
  void SelectParam(int action, int slot, int column, int item);

  // Turns the state into image values and checks them. Refusals appear in
  // one "User Interface" box; the Monitor question may be cancelled. True
  // when the store may go ahead. Nothing is written.
  bool Validate();
  // Writes what the last successful validation produced.
  void Store();
  // Validate, then Store when it passed. True when stored.
  bool Ok();

  // The headless check Write Radio runs: Show, then Ok. False whenever
  // nothing was stored (a refused validation or a cancelled Monitor
  // question), so that no radio receives an image the editor has not
  // normalised.
  bool ValidateAndStore() override;
  bool IsLoneWorkerMenuItemSet() const override;
  void clearLoneWorkerMenuItem() override;

  // Asks for a BMP file through the dialog layer and takes its picture as
  // the logo; a file that cannot be used is reported and changes nothing.
  void ImportCustomLogo();

  // --- What the controls show ---------------------------------------------
  const KeyLine& Line(int action, int slot) const { return lines_[action][slot]; }
  KeyLine& Line(int action, int slot) { return lines_[action][slot]; }
  bool ZonesOn() const { return zonesOn_; }
  bool MenuChecked(int node) const { return menuChecked_[static_cast<size_t>(node)]; }
  void SetMenuChecked(int node, bool on) { menuChecked_[static_cast<size_t>(node)] = on; }
  int InactivityTimeout() const { return inactivity_; }
  void SetInactivityTimeout(int seconds) { inactivity_ = seconds; }
  // Named check boxes of the option bytes (kUiOptionBits) and cmbChannelOrder (0 or 1).
  bool OptionOn(std::string_view control) const;
  void SetOption(std::string_view control, bool on);
  HookState& Hook() { return hook_; }
  const HookState& Hook() const { return hook_; }
  // The hook check boxes, with the rules that keep them consistent.
  void SetOnHookOption(uint16_t bit, bool on);
  void SetOffHookOption(uint16_t bit, bool on);
  int EmergencyFunctionHold() const { return emergFuncHold_; }
  void SetEmergencyFunctionHold(int seconds) { emergFuncHold_ = seconds; }
  int EmergencyKeyHold() const { return emergKeyHold_; }  // 0: the radio's default
  void SetEmergencyKeyHold(int seconds) { emergKeyHold_ = seconds; }
  bool LoneWorkerPromptOn() const { return image::FieldIn(image::ImageField::LoneWorkerEnabled, loneWorker_[0]) != 0; }
  void SetLoneWorkerPromptOn(bool on);
  int LoneWorkerPrompt() const { return loneWorker_[1]; }
  void SetLoneWorkerPrompt(int minutes);
  int LoneWorkerActivation() const { return loneWorker_[2]; }
  void SetLoneWorkerActivation(int seconds);
  int LoneWorkerResetKey() const {
    return static_cast<int>(image::FieldIn(image::ImageField::LoneWorkerAnyKeyResets, loneWorker_[0]));
  }
  void SetLoneWorkerResetKey(int item);
  const std::array<uint8_t, image::kCustomLogoSize>& Logo() const { return logo_; }
  const std::vector<RecallChannel>& AllChannels() const { return allChannels_; }
  const std::vector<RecallZone>& ZoneTree() const { return zoneTree_; }
  const std::vector<std::string>& DtmfItems() const { return dtmfItems_; }
  const std::vector<std::string>& SelcallItems() const { return selcallItems_; }
  // Whether the column's chosen Selcall ID would raise an alarm: on a
  // dialling-selcall key, its last digits (as many as the ident length)
  // are the alarm-send or alarm-monitor ident. The window shows it red.
  bool IsAlarmIdentChoice(int action, int slot, int column) const;
  // The menu tree as the hidden Check button reports it: every node's own
  // check ("y"/"n") and its state once a checked child has enabled its
  // parents ("Y"/"N"), which this applies to the editor's check states.
  std::string CheckMenuTree();

 private:
  // A field of one of the option bytes the editor holds copies of.
  uint32_t OptionField(image::ImageField field) const;

  // Load (steps in the order the window's opening runs them).
  void LoadFromImage();
  void LoadMenu();
  void LoadChannelsAndZones();
  void LoadKeyEntries();
  void CheckRecallReferences();
  void DropEmergencyHolds();
  void BuildParameterLists();
  void ShowSettings();
  void ShowKeys();
  void ShowHook();
  void EnableConfiguredRows();
  // Key lines.
  void BuildParams(int action, int slot, uint8_t code);
  void FillItems(ParamColumn& column, int slot) const;
  void FillZoneChannels(int action, int slot);
  int SelcallColumn(uint8_t code) const;
  void AddAlarmSelcallChoice(ParamColumn& column) const;
  bool IsRecallChannel(int index) const;
  bool IsAnalogOnlyGroup(int index) const;
  bool ZoneHasAnalogRecallChannel(int zone) const;
  bool FindRecallChannel(int channel, bool analog, int& zonePos, int& listPos) const;
  // Validation.
  void EnableParentsOfCheckedNodes();
  std::array<uint8_t, image::kMenuEnableBitmapSize> MenuBitsFromTree();
  KeyEntry EntryFromLine(int action, int slot, std::string& errors);
  KeyEntry HookEntry(int action, std::string& errors) const;
  int ChannelNumber(const std::vector<RecallZone>& tree, const std::vector<RecallChannel>& list, const KeyLine& line,
                    int zoneColumn, int channelColumn) const;
  bool IsSaveTargetRecall(int action, int slot) const;
  using KeyEntries = std::array<std::array<KeyEntry, image::kKeySlotCount>, 2>;
  static bool CheckMonitorHold(const KeyEntries& entries);

  UserInterfaceContext context_;

  // Owned per load, replaced at the next.
  std::unique_ptr<image::T_EELists> lists_;
  std::unique_ptr<image::ZoneData> zones_;
  std::unique_ptr<image::ChData> channels_;

  std::array<uint8_t, kUiOptionByteAddresses.size()> options_{};
  image::MenuEnableBitmap menu_;
  std::array<bool, kMenuNodes.size()> menuChecked_{};
  int inactivity_ = 30;
  bool zonesOn_ = true;
  bool analog_ = true;
  std::array<std::array<KeyEntry, image::kKeySlotCount>, 2> entries_{};
  std::array<std::array<KeyLine, image::kKeySlotCount>, 2> lines_;
  std::array<std::array<int, image::kKeySlotCount>, 2> keyZone_{};
  std::array<std::array<int, image::kKeySlotCount>, 2> keyChannel_{};
  std::array<std::array<bool, image::kKeySlotCount>, 2> alarmSend_{};
  HookState hook_;
  int emergFuncHold_ = 1;
  int emergKeyHold_ = 1;
  std::array<uint8_t, 3> loneWorker_{0, 10, 10};  // bytes 716..718
  std::array<uint8_t, image::kCustomLogoSize> logo_{};
  std::vector<RecallChannel> allChannels_;
  std::vector<RecallChannel> analogChannels_;
  std::vector<RecallZone> zoneTree_;
  std::vector<RecallZone> analogZoneTree_;
  std::vector<std::string> selcallItems_;
  std::vector<std::string> dtmfItems_;
  std::string alarmSendIdent_;
  std::string alarmMonitorIdent_;
  int identDigitCount_ = 8;
  bool validationFailed_ = false;

  // What the last passed validation will store.
  struct Pending {
    std::array<uint8_t, image::kMenuEnableBitmapSize> menu{};
    uint8_t inactivity = 0;
    std::array<std::array<KeyEntry, image::kKeySlotCount>, 2> entries{};
    uint8_t emergFuncHold = 0;
    uint8_t emergKeyHold = 0;
    std::array<uint8_t, kUiOptionByteAddresses.size()> options{};
    std::array<uint8_t, 3> loneWorker{};
  };
  Pending pending_;
  bool pendingValid_ = false;
};

}  // namespace editors
