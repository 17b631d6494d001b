// Show: the load of every area from the working image, the lists the key
// parameters choose from, the repair of stale references and the state the
// controls start from.

#include <algorithm>

#include "editors/settings/SelcallIdents.h"
#include "editors/userinterface/UserInterfaceEditor.h"
#include "formats/LogoBitmap.h"
#include "image/ChData.h"
#include "image/Crc32.h"
#include "image/EELists.h"
#include "image/EEbuffer.h"
#include "image/ImageFields.h"
#include "image/ZoneData.h"
#include "msm/MsmDatabase.h"
#include "platform/Dialogs.h"

namespace editors {

namespace {

// Passed as the flag argument of every image read in this file, so all reads use the same setting.
constexpr bool kWorking = false;
// Upper bound checked by ClampInactivityTimeout; a larger stored value falls back to 30.
constexpr int kMaxInactivity = 250;
// Upper bound shared by both lone-worker times, the prompt minutes and the activation seconds, in
// ClampLoneWorkerTime.
constexpr int kMaxLoneWorker = 180;
// A first word of all ones in both hook entries; LoadKeyEntries treats the pair as erased and
// zeroes them together.
constexpr uint16_t kHookErased = 0xFFFF;
// OffHookMinutes accepts stored seconds from this value up to kOffHookMaxMinutes * 60 = 15240;
// anything outside shows as 10 minutes.
constexpr int kOffHookMinSeconds = 60;
constexpr int kOffHookMaxMinutes = 254;

// Every message in this file goes through here with only its text, leaving caption and icon to
// ShowMessage.
void Tell(const std::string& text) { platform::ShowMessage(text); }

}  // namespace

// Negative or above 250 gives 30, and 1 or 2 is raised to 3. For example 251 gives 30, 2 gives 3,
// and 0 or 120 stay as they are. Validate runs the same clamp before storing.
int ClampInactivityTimeout(int seconds) {
  if (seconds > kMaxInactivity || seconds < 0) return 30;
  if (seconds == 1 || seconds == 2) return 3;
  return seconds;
}

// Values of 0 or less, or above 180, become 10. For example 181 gives 10 and 180 stays 180. Load,
// the setters and Validate all use this rule.
int ClampLoneWorkerTime(int value) { return value <= 0 || value > kMaxLoneWorker ? 10 : value; }

// Seconds stored in the Off Hook entry as the minutes the control shows.
int OffHookMinutes(int seconds) {
  // Below 60 seconds or above 15240 seconds falls back to 10 minutes. HookEntry writes minutes *
  // 60, so a stored 600 reads back as 10.
  if (seconds < kOffHookMinSeconds || seconds > kOffHookMaxMinutes * 60) return 10;
  // Rounds half a minute up: 89 s gives (89 + 30) / 60 = 1, and 90 s gives 2.
  return std::min((seconds + 30) / 60, kOffHookMaxMinutes);
}

UserInterfaceEditor::UserInterfaceEditor(UserInterfaceContext context) : context_(std::move(context)) {}
UserInterfaceEditor::~UserInterfaceEditor() = default;

void UserInterfaceEditor::Show() {
  // Both flags start clear. Store does nothing until a new Validate succeeds, and ValidateAndStore
  // reads validationFailed_ after Ok.
  validationFailed_ = false;
  pendingValid_ = false;
  // Every key line for both actions is reset. Only slots with a function list get an offered list;
  // ShowKeys and EntryFromLine skip lines whose list stays empty.
  for (int action = 0; action < 2; ++action)
    for (int slot = 0; slot < image::kKeySlotCount; ++slot) {
      KeyLine& line = lines_[action][slot];
      line = KeyLine{};
      if (!HasFunctionList(action, slot)) continue;
      const OfferedFunctions offered = OfferedKeyFunctions(action, slot);
      // Copies only the first count codes out of the fixed-size offered array.
      line.offered.assign(offered.codes.begin(), offered.codes.begin() + offered.count);
    }
  // Only the alarm-send read's return value is kept, as identDigitCount_; the monitor read just
  // fills its text.
  identDigitCount_ = ReadSelcallIdentText(*context_.image, SelcallIdentAlarmSend, alarmSendIdent_);
  ReadSelcallIdentText(*context_.image, SelcallIdentAlarmMonitor, alarmMonitorIdent_);
  // The order matters. LoadFromImage fills lists_, options, channels, recall positions and
  // entries. BuildParameterLists needs lists_. ShowSettings needs those item lists and the recall
  // positions. EnableConfiguredRows reads the loaded option bytes.
  LoadFromImage();
  BuildParameterLists();
  ShowSettings();
  EnableConfiguredRows();

  // The GPIO inputs take press functions only; a hold function found in the
  // image is dropped.
  if (lines_[image::kKeyActionHold][14].function > 0 || lines_[image::kKeyActionHold][15].function > 0)
    Tell("Found unsupported GPIO Hold Function in current configuration");
  // Runs whether or not the warning was shown, so GPIO rows 14 and 15 always leave Show with hold
  // function 0.
  SelectFunction(image::kKeyActionHold, 14, 0);
  SelectFunction(image::kKeyActionHold, 15, 0);
}

void UserInterfaceEditor::LoadFromImage() {
  const image::EEbuffer& image = *context_.image;
  // A fresh lists object on every load, so nothing from an earlier image survives.
  lists_ = std::make_unique<image::T_EELists>();
  int32_t failedAt = 0;
  lists_->Read(image, failedAt, kWorking);  // a refused lists area leaves the lists empty

  // Copies each UI option byte into options_ in table order; a negative read result is kept as
  // 0xFF.
  for (size_t i = 0; i < kUiOptionByteAddresses.size(); ++i) {
    const int b = image.ReadByte(kUiOptionByteAddresses[i], kWorking);
    options_[i] = static_cast<uint8_t>(b < 0 ? 0xFF : b);
  }
  // Must follow the option loop because OptionField reads options_. LoadChannelsAndZones,
  // FindRecallChannel and ShowHook all branch on zonesOn_.
  zonesOn_ = OptionField(image::ImageField::ZonesEnabled) != 0;
  LoadMenu();
  inactivity_ = ClampInactivityTimeout(
      static_cast<int>(image::ReadField(image, image::ImageField::MenuInactivityTimeout, kWorking)));
  // The order is needed: CheckRecallReferences looks channels up in the trees built here and reads
  // the entries LoadKeyEntries fills. DropEmergencyHolds then edits those same entries.
  LoadChannelsAndZones();
  LoadKeyEntries();
  CheckRecallReferences();
  DropEmergencyHolds();

  const int funcHold = static_cast<int>(image::ReadField(image, image::ImageField::EmergencyFunctionHold, kWorking));
  // The scroll bar starts at 1, so a stored 0 shows and stores as 1.
  emergFuncHold_ = std::max(1, funcHold < 0 || funcHold > 10 ? 3 : funcHold);
  const int keyHold = static_cast<int>(image::ReadField(image, image::ImageField::EmergencyKeyHold, kWorking));
  // Only 1..10 is kept and anything else shows as 0. Validate stores 0 as 255, so a stored 255
  // loads as 0 and is written back as 255.
  emergKeyHold_ = keyHold < 1 || keyHold > 10 ? 0 : keyHold;

  // The logo of this image only: nothing of a previously opened one.
  logo_.fill(0);
  // The logo block is read only when the custom-logo option is set; otherwise logo_ stays zeroed.
  if (OptionOn("chkCustomLogo")) {
    image.ReadBlock(image::kCustomLogoAddr, logo_.data(), kWorking, image::kCustomLogoSize);
    const uint32_t check = image.ReadDword(image::kCustomLogoCheckAddr, kWorking);
    // The stored check must equal the bitwise NOT of Crc32Update over logo_ with seed 0, the same
    // value Store writes. On a mismatch the option is cleared, so Store will not write this logo
    // back.
    if (check != ~image::Crc32Update(logo_.data(), logo_.size(), 0)) {
      logo_.fill(0);
      SetOption("chkCustomLogo", false);
      Tell("Your configuration contains an invalid image set as custom logo.\n Disabling Custom Logo checkbox.\n");
    }
  }

  // Byte 0 keeps every bit of the options field, since SetLoneWorkerPromptOn and
  // SetLoneWorkerResetKey later edit single fields in it. A failed read becomes 0xFF.
  const int lw = image::ReadField(image, image::ImageField::LoneWorkerOptions, kWorking);
  loneWorker_[0] = static_cast<uint8_t>(lw < 0 ? 0xFF : lw);
  // The prompt minutes and the activation seconds share the 1..180 range with 10 as the fallback.
  loneWorker_[1] = static_cast<uint8_t>(ClampLoneWorkerTime(
      static_cast<int>(image::ReadField(image, image::ImageField::LoneWorkerPromptMinutes, kWorking))));
  loneWorker_[2] = static_cast<uint8_t>(ClampLoneWorkerTime(
      static_cast<int>(image::ReadField(image, image::ImageField::LoneWorkerActivationSeconds, kWorking))));
}

void UserInterfaceEditor::LoadMenu() {
  // Menu flags come from the image. If the stored version differs, the flags are replaced by the
  // defaults, and the version is then marked current in either case.
  menu_ = image::MenuEnableBitmap::Read(*context_.image, kWorking);
  if (menu_.version != image::kCurrentMenuEnableVersion) menu_.flags = image::kDefaultMenuEnableFlags;
  menu_.version = image::kCurrentMenuEnableVersion;
  // A tree node starts checked when either of its two flag bits is set.
  for (size_t n = 0; n < kMenuNodes.size(); ++n)
    menuChecked_[n] = menu_.Flag(kMenuNodes[n].bit) || menu_.Flag(kMenuNodes[n].secondBit);

  // A parent without a checked child is off, and an unchecked parent's
  // children are off: top level first, then the second level.
  auto hasCheckedChild = [this](int parent) {
    for (size_t n = 0; n < kMenuNodes.size(); ++n)
      if (kMenuNodes[n].parent == parent && menuChecked_[n]) return true;
    return false;
  };
  auto clearChildren = [this](int parent) {
    for (size_t n = 0; n < kMenuNodes.size(); ++n)
      if (kMenuNodes[n].parent == parent) menuChecked_[n] = false;
  };
  // True when any node names this one as its parent; only such nodes take part in the pruning
  // below.
  auto hasChildren = [](int node) {
    return std::any_of(kMenuNodes.begin(), kMenuNodes.end(), [node](const MenuNode& m) { return m.parent == node; });
  };
  // Only top-level nodes (parent -1) that have children are visited. A top node without a checked
  // child is cleared, and a cleared top node clears its direct children. A second-level node with
  // children then either clears its own children when unchecked, or is cleared when none of them
  // is checked.
  for (int top = 0; top < static_cast<int>(kMenuNodes.size()); ++top) {
    if (kMenuNodes[static_cast<size_t>(top)].parent != -1 || !hasChildren(top)) continue;
    bool& topChecked = menuChecked_[static_cast<size_t>(top)];
    if (topChecked && !hasCheckedChild(top)) topChecked = false;
    if (!topChecked) clearChildren(top);
    for (int child = 0; child < static_cast<int>(kMenuNodes.size()); ++child) {
      if (kMenuNodes[static_cast<size_t>(child)].parent != top || !hasChildren(child)) continue;
      bool& childChecked = menuChecked_[static_cast<size_t>(child)];
      if (!childChecked) {
        clearChildren(child);
      } else if (!hasCheckedChild(child)) {
        childChecked = false;
      }
    }
  }
}

bool UserInterfaceEditor::IsRecallChannel(int index) const {
  uint16_t id = 0;
  const int type = channels_->GetType(index, id);
  // A used channel counts only if it is analog or a group, and only while the analog feature is
  // on. With analog_ false every recall list stays empty.
  return channels_->IsUsed(index) && (type == image::ChTypeAnalog || type == image::ChTypeGroup) && analog_;
}

bool UserInterfaceEditor::IsAnalogOnlyGroup(int index) const {
  image::ch_group_struct group{};
  // GetGroup returning 0 means the record is not a group, so it cannot be an analog-only group.
  if (channels_->GetGroup(index, group) == 0) return false;
  bool any = false;
  for (uint16_t v : group.members) {
    // Member values outside 1..kChannelRecordCount, or members not in use, are skipped rather than
    // failing the group.
    if (v < 1 || v > image::kChannelRecordCount || !channels_->IsUsed(v)) continue;
    uint16_t id = 0;
    if (channels_->GetType(v, id) != image::ChTypeAnalog) return false;
    any = true;
  }
  // A single used non-analog member fails the group. A group with no counted members is also
  // false, so at least one analog member is required.
  return any;
}

bool UserInterfaceEditor::ZoneHasAnalogRecallChannel(int zone) const {
  // Scans every channel record for one in this zone that is analog or an analog-only group; this
  // decides whether the zone enters analogZoneTree_.
  for (int i = 0; i < image::kChannelRecordCount; ++i) {
    uint16_t id = 0;
    const int type = channels_->GetType(i, id);
    if (channels_->GetZone(i) != zone) continue;
    if (type == image::ChTypeAnalog || (type == image::ChTypeGroup && IsAnalogOnlyGroup(i))) return true;
  }
  return false;
}

void UserInterfaceEditor::LoadChannelsAndZones() {
  const image::EEbuffer& image = *context_.image;
  // With no analog-feature callback the analog feature counts as on.
  analog_ = context_.analogFeature ? context_.analogFeature() : true;
  zones_ = std::make_unique<image::ZoneData>(image::kZoneCount);
  zones_->ReadFromImage(image);
  channels_ = std::make_unique<image::ChData>(image::kChannelRecordCount);
  // An empty database stands in when the context has none, so ReadFromImage always receives a
  // reference.
  static const msm::TES_MSMDatabase kEmptyDatabase;
  channels_->ReadFromImage(image, context_.msmDatabase != nullptr ? *context_.msmDatabase : kEmptyDatabase, kWorking);

  // All four lists are cleared so a repeated Show does not append to the previous load.
  zoneTree_.clear();
  analogZoneTree_.clear();
  allChannels_.clear();
  analogChannels_.clear();
  // Zone trees are built only with zones on: each enabled zone in zone order, with analog zones
  // also in analogZoneTree_. Their channel lists start empty and are filled by the loop below.
  if (zonesOn_) {
    for (int z = 0; z < image::kZoneCount; ++z) {
      if (!zones_->IsEnabled(z)) continue;
      zoneTree_.push_back({z, zones_->GetName(z), {}});
      if (ZoneHasAnalogRecallChannel(z)) analogZoneTree_.push_back({z, zones_->GetName(z), {}});
    }
  }
  std::vector<int> channelZone;
  // Each recall channel goes into allChannels_, and analog-only ones also into analogChannels_,
  // both in channel index order. A channel is added to a tree only under a zone entry with the
  // same zone number, so a channel in a disabled zone is in the flat lists but in no tree.
  for (int i = 0; i < image::kChannelRecordCount; ++i) {
    if (!IsRecallChannel(i)) continue;
    const RecallChannel entry{i, channels_->GetName(i)};
    allChannels_.push_back(entry);
    uint16_t id = 0;
    const int type = channels_->GetType(i, id);
    const bool analogOnly = type == image::ChTypeAnalog || (type == image::ChTypeGroup && IsAnalogOnlyGroup(i));
    if (analogOnly) analogChannels_.push_back(entry);
    const int zone = zonesOn_ ? channels_->GetZone(i) : 0;
    for (RecallZone& z : zoneTree_)
      if (z.zone == zone) z.channels.push_back(entry);
    if (analogOnly)
      for (RecallZone& z : analogZoneTree_)
        if (z.zone == zone) z.channels.push_back(entry);
  }
}

void UserInterfaceEditor::LoadKeyEntries() {
  // Zeroed first, so a slot with no entry address keeps an all-zero entry.
  entries_ = {};
  for (int action = 0; action < 2; ++action)
    for (int slot = 0; slot < image::kKeySlotCount; ++slot)
      if (const auto address = image::KeyFunctionEntryAddress(action, slot))
        context_.image->ReadBlock(*address, entries_[action][slot].data(), kWorking, image::kKeyFunctionEntrySize);
  KeyEntry& onHook = entries_[image::kKeyActionPress][image::kKeyOptionsSlot];
  KeyEntry& offHook = entries_[image::kKeyActionHold][image::kKeyOptionsSlot];
  // Only when both hook words read all ones are both zeroed; a single erased word is left as read.
  if (KeyEntryWord(onHook, 0) == kHookErased && KeyEntryWord(offHook, 0) == kHookErased) {
    SetKeyEntryWord(onHook, 0, 0);
    SetKeyEntryWord(offHook, 0, 0);
  }
}

bool UserInterfaceEditor::FindRecallChannel(int channel, bool analog, int& zonePos, int& listPos) const {
  // Recall+dial keys search the analog lists and plain recall searches the full lists.
  const std::vector<RecallChannel>& list = analog ? analogChannels_ : allChannels_;
  const std::vector<RecallZone>& tree = analog ? analogZoneTree_ : zoneTree_;
  auto positionIn = [channel](const std::vector<RecallChannel>& channels) {
    for (size_t i = 0; i < channels.size(); ++i)
      if (channels[i].index == channel) return static_cast<int>(i);
    return -1;
  };
  // With zones off the flat-list position is returned and zonePos is 0; a miss leaves listPos at
  // -1.
  if (!zonesOn_) {
    listPos = positionIn(list);
    zonePos = 0;
    return listPos >= 0;
  }
  // With zones on the first zone holding the channel wins, for example channel 7 at the head of
  // tree[2] gives zonePos 2 and listPos 0. On a miss both outputs keep their values.
  for (size_t z = 0; z < tree.size(); ++z) {
    const int pos = positionIn(tree[z].channels);
    if (pos >= 0) {
      zonePos = static_cast<int>(z);
      listPos = pos;
      return true;
    }
  }
  return false;
}

void UserInterfaceEditor::CheckRecallReferences() {
  // Positions of an earlier load are never reused: a key whose reference
  // is reported starts at the first entry.
  keyZone_ = {};
  // Reset along with the positions, so a key that is no longer a dial type does not keep an
  // earlier alarm-send flag.
  keyChannel_ = {};
  alarmSend_ = {};
  for (int action = 0; action < 2; ++action)
    for (int slot = 0; slot < image::kKeySlotCount; ++slot) {
      const KeyEntry& e = entries_[action][slot];
      // Key name for messages, built from the slot name and the action name.
      const std::string key = std::string(image::kKeySlotNames[static_cast<size_t>(slot)]) + " " +
                              std::string(kKeyActionNames[static_cast<size_t>(action)]);
      // Param1 holds the channel number, which is the index plus one. A stored 5 gives index 4,
      // and a stored 0 gives -1, which is invalid.
      const int n = static_cast<int>(KeyEntryWord(e, image::kKeyEntryParam1Offset)) - 1;
      const bool channelValid = n >= 0 && n < image::kChannelRecordCount;
      if (slot == image::kKeyOptionsSlot) {
        // Only the press entry of the options slot holds the on-hook recall, and only while its
        // recall bit is set. A successful lookup writes the hook's positions straight into
        // keyZone_ and keyChannel_.
        if (action != image::kKeyActionPress || (KeyEntryWord(e, 0) & kOnHookRecall) == 0) continue;
        if (!channelValid) {
          Tell("ERROR: Recall for Hook has invalid channel number [" + std::to_string(n) + "]");
        } else if (!FindRecallChannel(n, false, keyZone_[action][slot], keyChannel_[action][slot])) {
          Tell("Zone/channel assignment no longer exists for recall channel on Hook  - resetting");
        }
        continue;
      }
      const uint8_t code = e[image::kKeyEntryCodeOffset];
      // The alarm-send flag is read for both selcall dial codes before the recall filter, so a
      // plain dial key keeps it too.
      if (code == kFunctionDialSelcall || code == kFunctionRecallDialSelcall)
        alarmSend_[action][slot] = (e[image::kKeyEntryFlagsOffset] & 1u) != 0;
      if (code != kFunctionRecall && code != kFunctionRecallDialSelcall && code != kFunctionRecallDtmf) continue;
      if (!channelValid) {
        Tell("ERROR: Recall-type has invalid channel number [" + std::to_string(n) + "]");
        continue;
      }
      // Only plain recall searches all channels; both recall+dial codes need an analog channel. On
      // a miss the positions stay 0 from the reset.
      const bool analog = code != kFunctionRecall;
      int zonePos = 0;
      int listPos = 0;
      if (FindRecallChannel(n, analog, zonePos, listPos)) {
        keyZone_[action][slot] = zonePos;
        keyChannel_[action][slot] = listPos;
      } else if (analog) {
        Tell("Zone/channel assignment no longer exists for recall+dial channel on key " + key + " - resetting");
      } else {
        Tell("Zone/channel assignment no longer exists for recall channel on key " + key + " - resetting");
      }
    }
}

void UserInterfaceEditor::DropEmergencyHolds() {
  std::string holds;
  // First pass: any Emergency hold on a key slot is set to None, and the slot is listed with its
  // group prefix.
  for (int slot = 0; slot < image::kKeySlotCount; ++slot) {
    KeyEntry& hold = entries_[image::kKeyActionHold][slot];
    if (slot == image::kKeyOptionsSlot || hold[image::kKeyEntryCodeOffset] != kFunctionEmergency) continue;
    // Only the code byte changes here; ShowKeys later clears the parameter bytes of codes that
    // carry none.
    hold[image::kKeyEntryCodeOffset] = kFunctionNone;
    holds += std::string(KeyGroupPrefix(slot)) + std::string(image::kKeySlotNames[static_cast<size_t>(slot)]) + "\n";
  }
  if (!holds.empty())
    Tell(
        "Your configuration contains Emergency function assigned to a key Hold operation.\nThis is no longer "
        "supported, disabling:\n" +
        holds);
  std::string underPress;
  // Second pass: a slot whose press is Emergency loses any hold function it still has.
  for (int slot = 0; slot < image::kKeySlotCount; ++slot) {
    KeyEntry& hold = entries_[image::kKeyActionHold][slot];
    if (slot == image::kKeyOptionsSlot ||
        entries_[image::kKeyActionPress][slot][image::kKeyEntryCodeOffset] != kFunctionEmergency ||
        hold[image::kKeyEntryCodeOffset] == kFunctionNone)
      continue;
    hold[image::kKeyEntryCodeOffset] = kFunctionNone;
    underPress += std::string(image::kKeySlotNames[static_cast<size_t>(slot)]) + "\n";
  }
  if (!underPress.empty())
    Tell(
        "Your configuration contains a key Hold function for a key whose key Press function is the Emergency "
        "function.\nThis is no longer supported, disabling:\n" +
        underPress);
}

void UserInterfaceEditor::BuildParameterLists() {
  selcallItems_.clear();
  dtmfItems_.clear();
  // Items keep list order, so an item's position is the list index that EntryFromLine stores in
  // Param2 and ShowKeys selects again.
  for (const image::rcm_eerom_selcall& s : lists_->selcalls)
    selcallItems_.push_back(SelcallIdentDigits(s.ident) + " : " + s.Alpha());
  for (const image::rcm_eerom_dtmf& d : lists_->dtmfs) dtmfItems_.push_back(d.Digits() + " : " + d.Alpha());
}

void UserInterfaceEditor::ShowSettings() {
  // Hook first, then keys; both read the recall positions and item lists built earlier in Show.
  ShowHook();
  ShowKeys();
}

void UserInterfaceEditor::ShowHook() {
  const KeyEntry& on = entries_[image::kKeyActionPress][image::kKeyOptionsSlot];
  const KeyEntry& off = entries_[image::kKeyActionHold][image::kKeyOptionsSlot];
  hook_ = HookState{};
  // Masks keep only the option bits of each hook word.
  hook_.onHook = KeyEntryWord(on, 0) & kOnHookOptionBits;
  hook_.offHook = KeyEntryWord(off, 0) & kOffHookOptionBits;
  // Of two scan and quiet options that exclude each other, the scan option
  // wins, so the pair never loads both checked.
  if ((hook_.onHook & kOnHookStartScan) != 0) hook_.onHook &= static_cast<uint16_t>(~kOnHookEnterQuiet);
  if ((hook_.offHook & kOffHookStopScan) != 0) hook_.offHook &= static_cast<uint16_t>(~kOffHookExitQuiet);
  // The Recall and DTMF boxes run their click rules, as the window does.
  if ((hook_.onHook & kOnHookRecall) != 0) SetOnHookOption(kOnHookRecall, true);
  if ((hook_.offHook & kOffHookDtmfNextPtt) != 0) SetOffHookOption(kOffHookDtmfNextPtt, true);
  // The recall lists start at their first entry.
  if (zonesOn_) {
    // The zone falls back to the first zone when the stored position is out of range, and is -1
    // when no zone exists. The channel falls back to 0, and is -1 when the chosen zone has no
    // channels. For example, a stored zone 5 with 3 zones gives zone 0.
    hook_.recallZone = zoneTree_.empty() ? -1 : keyZone_[image::kKeyActionPress][image::kKeyOptionsSlot];
    const bool zoneValid = hook_.recallZone >= 0 && hook_.recallZone < static_cast<int>(zoneTree_.size());
    if (!zoneValid) hook_.recallZone = zoneTree_.empty() ? -1 : 0;
    const int count =
        hook_.recallZone < 0 ? 0 : static_cast<int>(zoneTree_[static_cast<size_t>(hook_.recallZone)].channels.size());
    const int pos = keyChannel_[image::kKeyActionPress][image::kKeyOptionsSlot];
    hook_.recallChannel = count == 0 ? -1 : (pos >= 0 && pos < count ? pos : 0);
  } else {
    const int pos = keyChannel_[image::kKeyActionPress][image::kKeyOptionsSlot];
    const int count = static_cast<int>(allChannels_.size());
    hook_.recallChannel = count == 0 ? -1 : (pos >= 0 && pos < count ? pos : 0);
  }
  const int dtmf = KeyEntryWord(off, image::kKeyEntryParam2Offset);
  // The stored DTMF index is kept only below the item count, so an empty DTMF list always gives
  // -1.
  hook_.dtmfNextPtt = dtmf < static_cast<int>(dtmfItems_.size()) ? dtmf : -1;
  // The Confirm-offset word of the off-hook entry holds the timeout in seconds.
  hook_.timeoutMinutes = OffHookMinutes(KeyEntryWord(off, image::kKeyEntryConfirmOffset));
}

void UserInterfaceEditor::ShowKeys() {
  for (int action = 0; action < 2; ++action)
    for (int slot = 0; slot < image::kKeySlotCount; ++slot) {
      KeyLine& line = lines_[action][slot];
      // Lines without an offered list have no control to fill.
      if (line.offered.empty()) continue;
      KeyEntry& e = entries_[action][slot];
      // A hold line under an Emergency press offers "-- None --" alone.
      if (action == image::kKeyActionHold &&
          entries_[image::kKeyActionPress][slot][image::kKeyEntryCodeOffset] == kFunctionEmergency)
        line.offered.resize(1);
      const uint8_t stored = e[image::kKeyEntryCodeOffset];
      const auto found = std::find(line.offered.begin(), line.offered.end(), stored);
      // A code missing from the offered list selects position 0.
      line.function = found == line.offered.end() ? 0 : static_cast<int>(found - line.offered.begin());
      const uint8_t code = line.Code();
      // A code the list does not offer shows as the list's first function;
      // its parameter bytes mean nothing to that one.
      if (CarriesNoParameters(stored) || code != stored) std::fill(e.begin() + 1, e.end(), uint8_t{0});
      // BuildParams fills line.params for the shown code; a code without parameters has nothing to
      // select.
      BuildParams(action, slot, code);
      if (line.params.empty()) continue;
      // Positions outside a column's items select nothing (-1).
      auto select = [&line](int column, int item) {
        ParamColumn& c = line.params[static_cast<size_t>(column)];
        c.selected = item >= 0 && item < static_cast<int>(c.items.size()) ? item : -1;
        // A stored position on the dotted separator chooses nothing.
        if (c.selected >= 0 && c.items[static_cast<size_t>(c.selected)] == kSelcallSeparator) c.selected = -1;
      };
      const int zonePos = keyZone_[action][slot];
      const int channelPos = keyChannel_[action][slot];
      const int idPos = KeyEntryWord(e, image::kKeyEntryParam2Offset);
      switch (code) {
        case kFunctionRecall:
        case kFunctionRecallDialSelcall:
        case kFunctionRecallDtmf: {
          int column = 0;
          if (zonesOn_) {
            // With zones on, column 0 is the zone and column 1 the zone's channels, filled by
            // FillZoneChannels; the ID column follows.
            select(0, zonePos);
            // An invalid stored zone or channel falls back to the first entry when the list has
            // any.
            if (line.params[0].selected < 0 && !line.params[0].items.empty()) line.params[0].selected = 0;
            FillZoneChannels(action, slot);
            column = 1;
          } else {
            select(0, channelPos);
            if (line.params[0].selected < 0 && !line.params[0].items.empty()) line.params[0].selected = 0;
          }
          if (code == kFunctionRecall) break;
          const int idColumn = column + 1;
          // With the alarm-send flag set, the last item of the ID column is selected instead of
          // the stored position.
          if (code == kFunctionRecallDialSelcall && alarmSend_[action][slot]) {
            select(idColumn, static_cast<int>(line.params[static_cast<size_t>(idColumn)].items.size()) - 1);
          } else {
            select(idColumn, idPos);
          }
          break;
        }
        case kFunctionDialSelcall:
          if (alarmSend_[action][slot]) {
            select(0, static_cast<int>(line.params[0].items.size()) - 1);
          } else {
            select(0, idPos);
          }
          break;
        case kFunctionDialDtmf:
          select(0, idPos);
          break;
        case kFunctionRecallSave:
          // Column 0 is the row whose target address matches Param2, and column 1 is flag bit 0,
          // giving item 0 or 1.
          select(0, FindToKeyRow(ToKeyTableFor(slot), KeyEntryWord(e, image::kKeyEntryParam2Offset)));
          select(1, e[image::kKeyEntryFlagsOffset] & 1u);
          break;
        default:
          break;
      }
      // The confirm box is loaded only where HasConfirm allows one.
      if (HasConfirm(slot, code)) line.confirm = (e[image::kKeyEntryConfirmOffset] & 1u) != 0;
    }
}

void UserInterfaceEditor::EnableConfiguredRows() {
  // A failed read returns a negative value, which disables both GPIO rows through the word90 >= 0
  // tests below.
  const int word90 = static_cast<int>(image::ReadField(*context_.image, image::ImageField::AuxConfigWord, kWorking));
  // Two-bit fields: bits 9-10 set row 14 and bits 11-12 set row 15. For example 0x0200 gives gpio0
  // = 1 and gpio1 = 0, so only row 14 is enabled.
  const int gpio0 = (word90 >> 9) & 3;
  const int gpio1 = (word90 >> 11) & 3;
  const bool alarmIn = OptionField(image::ImageField::AlarmInPinUse) == 0 &&
                       OptionField(image::ImageField::AlarmInActivatesEmergency) == 0;
  for (int action = 0; action < 2; ++action) {
    lines_[action][14].enabled = word90 >= 0 && gpio0 == 1;
    lines_[action][15].enabled = word90 >= 0 && gpio1 == 1;
    // Row 17 is enabled only while both alarm-in option fields read 0.
    lines_[action][17].enabled = alarmIn;
  }
}

}  // namespace editors
