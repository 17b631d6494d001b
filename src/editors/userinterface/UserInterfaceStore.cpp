// OK: the state turned back into image values, checked, and written only
// when every check passed; and the option, hook, logo and lone-worker rules
// the controls apply while they are edited.

#include <algorithm>

#include "editors/userinterface/UserInterfaceEditor.h"
#include "formats/LogoBitmap.h"
#include "image/Crc32.h"
#include "image/EEbuffer.h"
#include "image/ImageFields.h"
#include "platform/Dialogs.h"

namespace editors {

namespace {

// Same read and write flag as the load file, passed to every image access here.
constexpr bool kWorking = false;
constexpr const char* kCaption = "User Interface";
// Ends each line of the accumulated error text that Validate shows at once.
constexpr const char* kLineEnd = "\r\n";

size_t OptionIndex(int32_t address) {
  // Position of the address in the option table. An address not in the table gives the table size,
  // so callers must pass fields stored in those bytes.
  return static_cast<size_t>(std::find(kUiOptionByteAddresses.begin(), kUiOptionByteAddresses.end(), address) -
                             kUiOptionByteAddresses.begin());
}

const UiOptionBit* FindUiOption(std::string_view control) {
  // Linear search by control name. No match gives nullptr, which makes OptionOn false and
  // SetOption a no-op.
  for (const UiOptionBit& row : kUiOptionBits)
    if (row.control == control) return &row;
  return nullptr;
}

}  // namespace

// ---- Controls ---------------------------------------------------------------

uint32_t UserInterfaceEditor::OptionField(image::ImageField field) const {
  // Reads the in-memory option copy, so SetOption changes are seen at once, before Store.
  return image::FieldIn(field, options_[OptionIndex(image::FieldAddress(field))]);
}

bool UserInterfaceEditor::OptionOn(std::string_view control) const {
  const UiOptionBit* row = FindUiOption(control);
  return row != nullptr && OptionField(row->field) != 0;
}

void UserInterfaceEditor::SetOption(std::string_view control, bool on) {
  const UiOptionBit* row = FindUiOption(control);
  if (row == nullptr) return;
  uint8_t& byte = options_[OptionIndex(image::FieldAddress(row->field))];
  // Only the field's bits change; the other bits of the shared byte are kept.
  byte = image::WithField(row->field, byte, on ? 1u : 0u);
}

void UserInterfaceEditor::SetOnHookOption(uint16_t bit, bool on) {
  uint16_t& bits = hook_.onHook;
  // Checking Recall with no recall channel shows a message and is treated as unchecking, so the
  // bit ends cleared.
  if (on && bit == kOnHookRecall && allChannels_.empty()) {
    platform::ShowMessage("You must add a channel to use as a Recall channel before checking this option.");
    on = false;
  }
  bits = on ? static_cast<uint16_t>(bits | bit) : static_cast<uint16_t>(bits & ~bit);
  // Start scan and enter quiet exclude each other: setting one clears the other, while clearing
  // either leaves the other alone.
  if (on && bit == kOnHookStartScan) bits &= static_cast<uint16_t>(~kOnHookEnterQuiet);
  if (on && bit == kOnHookEnterQuiet) bits &= static_cast<uint16_t>(~kOnHookStartScan);
}

void UserInterfaceEditor::SetOffHookOption(uint16_t bit, bool on) {
  uint16_t& bits = hook_.offHook;
  // Checking DTMF with no DTMF contact shows a message and ends with the bit cleared.
  if (on && bit == kOffHookDtmfNextPtt && dtmfItems_.empty()) {
    platform::ShowMessage("You must add a DTMF contact to use before checking this option.");
    on = false;
  }
  bits = on ? static_cast<uint16_t>(bits | bit) : static_cast<uint16_t>(bits & ~bit);
  if (!on) return;
  if (bit == kOffHookStopScan) bits &= static_cast<uint16_t>(~kOffHookExitQuiet);
  if (bit == kOffHookExitQuiet) bits &= static_cast<uint16_t>(~kOffHookStopScan);
  // ANI and DTMF next-PTT exclude each other in the same way as the scan and quiet pair.
  if (bit == kOffHookAniNextPtt) bits &= static_cast<uint16_t>(~kOffHookDtmfNextPtt);
  if (bit == kOffHookDtmfNextPtt) bits &= static_cast<uint16_t>(~kOffHookAniNextPtt);
}

void UserInterfaceEditor::SetLoneWorkerPromptOn(bool on) {
  // Only the enabled field of byte 0 changes; the reset-key field in the same byte is kept.
  loneWorker_[0] = image::WithField(image::ImageField::LoneWorkerEnabled, loneWorker_[0], on ? 1u : 0u);
}
void UserInterfaceEditor::SetLoneWorkerPrompt(int minutes) {
  // Both times use the load rule: out of 1..180 becomes 10.
  loneWorker_[1] = static_cast<uint8_t>(ClampLoneWorkerTime(minutes));
}
void UserInterfaceEditor::SetLoneWorkerActivation(int seconds) {
  loneWorker_[2] = static_cast<uint8_t>(ClampLoneWorkerTime(seconds));
}
void UserInterfaceEditor::SetLoneWorkerResetKey(int item) {
  // Any item other than 0 sets the any-key-resets field.
  loneWorker_[0] = image::WithField(image::ImageField::LoneWorkerAnyKeyResets, loneWorker_[0], item != 0 ? 1u : 0u);
}

void UserInterfaceEditor::ImportCustomLogo() {
  platform::FileRequest request;
  request.filter = "BMP (monochrome bitmap)|*.bmp";
  request.title = "Select file to Import Custom Logo from";
  request.defaultName = "ZYL_Com_128x64.bmp";
  request.defaultExt = "bmp";
  const std::optional<std::string> path = platform::CurrentDialogs().OpenFile(request);
  // A cancelled dialog leaves logo_ unchanged.
  if (!path) return;
  formats::TBMPobj bmp;
  std::array<uint8_t, formats::kLogoBytes> pixels{};
  // On a read failure the error is shown and logo_ keeps its previous contents.
  if (bmp.ReadFile(*path, pixels) != formats::kBmpOk) {
    platform::ShowMessage(bmp.GetErrorText(), "Error: Importing Custom Logo", platform::DialogIcon::Warning);
    return;
  }
  // Converts into logo_ only. The custom-logo option is not changed here, and Store writes the
  // logo only while that option is on.
  bmp.ConvertToLogo(pixels, logo_);
}

// ---- Lone worker services -----------------------------------------------------

bool UserInterfaceEditor::IsLoneWorkerMenuItemSet() const { return menu_.Flag(image::kLoneWorkerMenuFlag); }

void UserInterfaceEditor::clearLoneWorkerMenuItem() {
  // Clears the flag and its tree box, then writes the menu flags to the image at once, outside
  // Validate and Store.
  menu_.SetFlag(image::kLoneWorkerMenuFlag, false);
  menuChecked_[kLoneWorkerMenuNode] = false;
  menu_.WriteFlags(*context_.image, kWorking);
}

// ---- Validation -----------------------------------------------------------------

void UserInterfaceEditor::EnableParentsOfCheckedNodes() {
  // A parent counts as enabled when one of its children is; children follow
  // their parent in the table, so one backward pass reaches the top.
  for (int n = static_cast<int>(kMenuNodes.size()) - 1; n >= 0; --n) {
    // Walking backward means a grandchild checks its child before that child is visited, so the
    // check reaches the top.
    const int parent = kMenuNodes[static_cast<size_t>(n)].parent;
    if (menuChecked_[static_cast<size_t>(n)] && parent >= 0) menuChecked_[static_cast<size_t>(parent)] = true;
  }
}

std::string UserInterfaceEditor::CheckMenuTree() {
  // Copy taken before parents are enabled: each dump line shows the old state as y/n and the new
  // one as Y/N. For example a parent enabled only by a child shows {nY}.
  const std::array<bool, kMenuNodes.size()> boxes = menuChecked_;
  // Side effect: menuChecked_ keeps the enabled parents after the dump.
  EnableParentsOfCheckedNodes();
  auto children = [](int parent) {
    std::vector<int> nodes;
    for (size_t n = 0; n < kMenuNodes.size(); ++n)
      if (kMenuNodes[n].parent == parent) nodes.push_back(static_cast<int>(n));
    return nodes;
  };
  auto line = [&](int depth, int position, int node) {
    const auto n = static_cast<size_t>(node);
    return "\n\r" + std::string(static_cast<size_t>(2 * depth), ' ') + "[" + std::to_string(position) + "] " +
           std::string(kMenuNodes[n].text) + " {" + (boxes[n] ? "y" : "n") + (menuChecked_[n] ? "Y" : "N") + "}";
  };
  // Three levels are dumped, each node with its position and child count.
  const std::vector<int> top = children(-1);
  std::string dump = "cxTLMenu: x = " + std::to_string(top.size());
  for (size_t i = 0; i < top.size(); ++i) {
    const std::vector<int> second = children(top[i]);
    dump += line(1, static_cast<int>(i), top[i]) + " x = " + std::to_string(second.size());
    for (size_t j = 0; j < second.size(); ++j) {
      const std::vector<int> third = children(second[j]);
      dump += line(2, static_cast<int>(j), second[j]) + " x = " + std::to_string(third.size());
      for (size_t k = 0; k < third.size(); ++k) dump += line(3, static_cast<int>(k), third[k]);
    }
  }
  return dump;
}

std::array<uint8_t, image::kMenuEnableBitmapSize> UserInterfaceEditor::MenuBitsFromTree() {
  // Parents of checked nodes are enabled first, so a checked leaf also writes its ancestors' bits.
  EnableParentsOfCheckedNodes();
  image::MenuEnableBitmap bits = menu_;
  // Forced-off bits are cleared before the node bits are set, so a bit that also belongs to a node
  // takes that node's state. Bits outside both stay as loaded.
  for (int bit : kForcedOffMenuBits) bits.SetFlag(bit, false);
  for (size_t n = 0; n < kMenuNodes.size(); ++n) {
    bits.SetFlag(kMenuNodes[n].bit, menuChecked_[n]);
    bits.SetFlag(kMenuNodes[n].secondBit, menuChecked_[n]);
  }
  // menu_ keeps the written flags even when a later check in Validate fails.
  menu_ = bits;
  return bits.flags;
}

int UserInterfaceEditor::ChannelNumber(const std::vector<RecallZone>& tree, const std::vector<RecallChannel>& list,
                                       const KeyLine& line, int zoneColumn, int channelColumn) const {
  auto selected = [&line](int column) {
    return column < static_cast<int>(line.params.size()) ? line.params[static_cast<size_t>(column)].selected : -1;
  };
  // The stored channel number (index + 1), or 0 when a column has no choice
  // or a zone list has no zones: no channel, which OK refuses.
  if (!zonesOn_) {
    const int pos = selected(channelColumn);
    // Without zones only the channel column counts. For example, position 2 of a list whose third
    // entry is index 6 gives 7.
    return pos >= 0 && pos < static_cast<int>(list.size()) ? list[static_cast<size_t>(pos)].index + 1 : 0;
  }
  const int z = selected(zoneColumn);
  const int c = selected(channelColumn);
  if (z < 0 || z >= static_cast<int>(tree.size())) return 0;
  const std::vector<RecallChannel>& channels = tree[static_cast<size_t>(z)].channels;
  return c >= 0 && c < static_cast<int>(channels.size()) ? channels[static_cast<size_t>(c)].index + 1 : 0;
}

KeyEntry UserInterfaceEditor::HookEntry(int action, std::string& errors) const {
  KeyEntry e{};
  if (action == image::kKeyActionPress) {
    // The press entry holds the on-hook bits; Param1 gets the recall channel only while the recall
    // bit is set.
    SetKeyEntryWord(e, 0, hook_.onHook);
    if ((hook_.onHook & kOnHookRecall) == 0) return e;
    if (!zonesOn_) {
      // Out-of-range positions add an error and leave Param1 at 0.
      if (hook_.recallChannel < 0 || hook_.recallChannel >= static_cast<int>(allChannels_.size())) {
        errors += std::string("Invalid Recall channel") + kLineEnd;
      } else {
        SetKeyEntryWord(e, image::kKeyEntryParam1Offset,
                        static_cast<uint16_t>(allChannels_[static_cast<size_t>(hook_.recallChannel)].index + 1));
      }
    } else if (!zoneTree_.empty()) {
      const bool zoneOk = hook_.recallZone >= 0 && hook_.recallZone < static_cast<int>(zoneTree_.size());
      const auto& channels = zoneOk ? zoneTree_[static_cast<size_t>(hook_.recallZone)].channels : allChannels_;
      if (!zoneOk || hook_.recallChannel < 0 || hook_.recallChannel >= static_cast<int>(channels.size())) {
        errors += std::string("Invalid Recall zone/channel") + kLineEnd;
      } else {
        SetKeyEntryWord(e, image::kKeyEntryParam1Offset,
                        static_cast<uint16_t>(channels[static_cast<size_t>(hook_.recallChannel)].index + 1));
      }
    }
    return e;
  }
  // The hold entry holds the off-hook bits, the DTMF index in Param2, and the timeout in seconds
  // at the Confirm offset.
  SetKeyEntryWord(e, 0, hook_.offHook);
  if ((hook_.offHook & kOffHookDtmfNextPtt) != 0) {
    if (hook_.dtmfNextPtt < 0 || hook_.dtmfNextPtt >= static_cast<int>(dtmfItems_.size())) {
      errors += std::string("No DTMF ID for Hook") + kLineEnd;
    } else {
      SetKeyEntryWord(e, image::kKeyEntryParam2Offset, static_cast<uint16_t>(hook_.dtmfNextPtt));
    }
  }
  if ((hook_.offHook & kOffHookTimeout) != 0)
    SetKeyEntryWord(e, image::kKeyEntryConfirmOffset,
                    static_cast<uint16_t>(std::clamp(hook_.timeoutMinutes, 1, 254) * 60));
  return e;
}

KeyEntry UserInterfaceEditor::EntryFromLine(int action, int slot, std::string& errors) {
  KeyEntry e{};
  const KeyLine& line = lines_[action][slot];
  // A slot without a function list gives an all-zero entry, and Store writes it like any other
  // slot that has an address.
  if (line.offered.empty()) return e;
  const std::string name(image::kKeySlotNames[static_cast<size_t>(slot)]);
  // A function position outside the offered list is an error, and the entry stays zero.
  if (line.function < 0 || line.function >= static_cast<int>(line.offered.size())) {
    errors += "Invalid func for key " + name + kLineEnd;
    return e;
  }
  const uint8_t code = line.Code();
  e[image::kKeyEntryCodeOffset] = code;
  auto selected = [&line](int column) {
    return column < static_cast<int>(line.params.size()) ? line.params[static_cast<size_t>(column)].selected : -1;
  };
  const KeyEntry& stored = entries_[action][slot];
  // The ID column: the special ident, the separator, a list position, or
  // with no choice at all the position stored before.
  auto storeId = [&](int column, bool selcall) {
    const int pos = selected(column);
    if (pos < 0) {
      SetKeyEntryWord(e, image::kKeyEntryParam2Offset, KeyEntryWord(stored, image::kKeyEntryParam2Offset));
      return;
    }
    const std::string& text = line.params[static_cast<size_t>(column)].items[static_cast<size_t>(pos)];
    // The separator stores 0. The special ident sets flag bit 0 with kAlarmSendSelcallIdent, which
    // ShowKeys maps back to the last item. Any other item stores its list position.
    if (selcall && text == kSelcallSeparator) {
      SetKeyEntryWord(e, image::kKeyEntryParam2Offset, 0);
    } else if (selcall && IsSpecialIdentName(text)) {
      e[image::kKeyEntryFlagsOffset] |= 1u;
      SetKeyEntryWord(e, image::kKeyEntryParam2Offset, kAlarmSendSelcallIdent);
    } else {
      SetKeyEntryWord(e, image::kKeyEntryParam2Offset, static_cast<uint16_t>(pos));
    }
  };
  // Confirm byte 1 is written only where HasConfirm allows it and the box is checked.
  if (HasConfirm(slot, code) && line.confirm) e[image::kKeyEntryConfirmOffset] = 1;
  // A recall key must name a channel to recall: an entry without one would
  // recall nothing on the radio, and the next opening could only report it.
  auto storeRecallChannel = [&](int channel) {
    if (channel == 0)
      errors += std::string(zonesOn_ ? "Invalid Recall zone/channel" : "Invalid Recall channel") + " for key " + name +
                " " + std::string(kKeyActionNames[static_cast<size_t>(action)]) + kLineEnd;
    // Param1 is written even when it is 0; the error alone stops Validate.
    SetKeyEntryWord(e, image::kKeyEntryParam1Offset, static_cast<uint16_t>(channel));
  };
  switch (code) {
    case kFunctionRecall:
      // Columns: with zones, zone 0 and channel 1; without zones, channel 0, and the zone column
      // is ignored.
      storeRecallChannel(ChannelNumber(zoneTree_, allChannels_, line, 0, zonesOn_ ? 1 : 0));
      break;
    case kFunctionDialSelcall:
      storeId(0, true);
      break;
    case kFunctionDialDtmf:
      storeId(0, false);
      break;
    case kFunctionRecallDialSelcall:
    case kFunctionRecallDtmf:
      storeRecallChannel(ChannelNumber(analogZoneTree_, analogChannels_, line, 0, zonesOn_ ? 1 : 0));
      // The ID column follows the channel column: 2 with zones, 1 without.
      storeId(zonesOn_ ? 2 : 1, code == kFunctionRecallDialSelcall);
      break;
    case kFunctionRecallSave: {
      // No selection counts as row 0, and a row without a target address stores 0.
      const int row = std::max(0, selected(0));
      SetKeyEntryWord(e, image::kKeyEntryParam2Offset,
                      static_cast<uint16_t>(ToKeyAddress(action, slot, row).value_or(0)));
      // Adds an error, which fails Validate, and also sets validationFailed_, which
      // ValidateAndStore checks.
      if (!IsSaveTargetRecall(action, slot)) {
        errors += name + " save to key must specify key with a recall function" + kLineEnd;
        validationFailed_ = true;
      }
      // Flag bit 0 is set for any column-1 item after the first.
      if (selected(1) > 0) e[image::kKeyEntryFlagsOffset] |= 1u;
      break;
    }
    default:
      break;
  }
  return e;
}

bool UserInterfaceEditor::IsSaveTargetRecall(int action, int slot) const {
  const KeyLine& line = lines_[action][slot];
  // No target selected, or a row without an address, counts as not recall.
  if (line.params.empty() || line.params[0].selected < 0) return false;
  const auto address = ToKeyAddress(action, slot, line.params[0].selected);
  if (!address) return false;
  for (int a = 0; a < 2; ++a)
    for (int s = 0; s < image::kKeySlotCount; ++s) {
      // The first slot whose entry address matches the target decides. Its current function in the
      // editor is checked, not the code stored in the image.
      if (image::KeyFunctionEntryAddress(a, s) != address) continue;
      const KeyLine& target = lines_[a][s];
      if (target.function < 0 || target.function >= static_cast<int>(target.offered.size())) return false;
      return IsRecallFunctionName(KeyFunctionName(target.Code()).value_or(""));
    }
  return false;
}

bool UserInterfaceEditor::CheckMonitorHold(const KeyEntries& entries) {
  for (int slot = 0; slot < image::kKeySlotCount; ++slot) {
    // The options slot holds hook bits, not function codes, so it is skipped.
    if (slot == image::kKeyOptionsSlot) continue;
    // Any key slot with Monitor on press and any hold other than None fails the check.
    if (entries[image::kKeyActionPress][slot][image::kKeyEntryCodeOffset] == kFunctionMonitor &&
        entries[image::kKeyActionHold][slot][image::kKeyEntryCodeOffset] != kFunctionNone)
      return false;
  }
  return true;
}

bool UserInterfaceEditor::Validate() {
  pendingValid_ = false;
  std::string errors;
  Pending p;
  // Builds the menu bits first; this updates menu_ and menuChecked_ even if validation later
  // fails.
  p.menu = MenuBitsFromTree();
  inactivity_ = ClampInactivityTimeout(inactivity_);
  p.inactivity = static_cast<uint8_t>(inactivity_);
  // Errors from every slot are collected so that all of them show in one message.
  for (int action = 0; action < 2; ++action)
    for (int slot = 0; slot < image::kKeySlotCount; ++slot)
      p.entries[action][slot] =
          slot == image::kKeyOptionsSlot ? HookEntry(action, errors) : EntryFromLine(action, slot, errors);
  // The Monitor warning is asked before the error list is shown. Cancel fails at once and sets
  // validationFailed_; OK goes on.
  if (!CheckMonitorHold(p.entries)) {
    const platform::DialogResult answer = platform::ShowMessage(
        "You have assigned Monitor to a key Press.\nSince Monitor is an 'active while pressed' function, the key Hold "
        "function will not be activated.",
        kCaption, platform::DialogIcon::Warning, platform::kButtonOk | platform::kButtonCancel);
    if (answer != platform::DialogResult::Ok) {
      validationFailed_ = true;
      return false;
    }
  }
  p.options = options_;
  p.loneWorker = loneWorker_;
  // The pending times are clamped to 1..180 again, in case the fields were changed outside the
  // setters.
  p.loneWorker[1] = static_cast<uint8_t>(ClampLoneWorkerTime(loneWorker_[1]));
  p.loneWorker[2] = static_cast<uint8_t>(ClampLoneWorkerTime(loneWorker_[2]));
  if (emergFuncHold_ < 0 || emergFuncHold_ > 10)
    errors += std::string("Invalid Emergency Button Hold-time - should be 0..10") + kLineEnd;
  p.emergFuncHold = static_cast<uint8_t>(emergFuncHold_);
  if (emergKeyHold_ != 0 && (emergKeyHold_ < 1 || emergKeyHold_ > 10))
    errors += std::string("Invalid Emergency Button Hold-time - should be 1..10") + kLineEnd;
  // Key hold 0 is stored as 255, which LoadFromImage reads back as 0.
  p.emergKeyHold = static_cast<uint8_t>(emergKeyHold_ == 0 ? 255 : emergKeyHold_);
  // With any error nothing is kept as pending, so a following Store writes nothing.
  if (!errors.empty()) {
    platform::ShowMessage(errors, kCaption, platform::DialogIcon::Warning);
    return false;
  }
  pending_ = p;
  pendingValid_ = true;
  return true;
}

void UserInterfaceEditor::Store() {
  // Writes only a pending set built by a successful Validate.
  if (!pendingValid_) return;
  image::EEbuffer& image = *context_.image;
  image.WriteWord(image::kMenuEnableVersionAddr, image::kCurrentMenuEnableVersion, kWorking);
  image.WriteBlock(image::kMenuEnableBitmapAddr, pending_.menu.data(), kWorking, image::kMenuEnableBitmapSize);
  image::WriteField(image, image::ImageField::MenuInactivityTimeout, pending_.inactivity, kWorking);
  for (int action = 0; action < 2; ++action)
    for (int slot = 0; slot < image::kKeySlotCount; ++slot) {
      const auto address = image::KeyFunctionEntryAddress(action, slot);
      // Hold slot 17 is never written, so its image entry keeps whatever it held.
      if (address && !(action == image::kKeyActionHold && slot == 17))
        image.WriteBlock(*address, pending_.entries[action][slot].data(), kWorking, image::kKeyFunctionEntrySize);
    }
  image::WriteField(image, image::ImageField::EmergencyFunctionHold, pending_.emergFuncHold, kWorking);
  image::WriteField(image, image::ImageField::EmergencyKeyHold, pending_.emergKeyHold, kWorking);
  for (size_t i = 0; i < kUiOptionByteAddresses.size(); ++i)
    image.WriteByte(kUiOptionByteAddresses[i], pending_.options[i], kWorking);
  // Uses the current option copy. The logo and its check are written only while custom logo is on,
  // with the same NOT-of-CRC form LoadFromImage verifies.
  if (OptionOn("chkCustomLogo")) {
    image.WriteBlock(image::kCustomLogoAddr, logo_.data(), kWorking, image::kCustomLogoSize);
    image.WriteDword(image::kCustomLogoCheckAddr, ~image::Crc32Update(logo_.data(), logo_.size(), 0), kWorking);
  }
  image::WriteField(image, image::ImageField::LoneWorkerOptions, pending_.loneWorker[0], kWorking);
  image::WriteField(image, image::ImageField::LoneWorkerPromptMinutes, pending_.loneWorker[1], kWorking);
  image::WriteField(image, image::ImageField::LoneWorkerActivationSeconds, pending_.loneWorker[2], kWorking);
  // The editor's entries now match the image, and clearing pendingValid_ makes a repeated Store a
  // no-op.
  entries_ = pending_.entries;
  pendingValid_ = false;
}

bool UserInterfaceEditor::Ok() {
  if (!Validate()) return false;
  Store();
  return true;
}

bool UserInterfaceEditor::ValidateAndStore() {
  // Reloads all state from the image first, so the checks apply to the image's contents, not to
  // unsaved edits.
  Show();
  // True only when Validate passed and no step set validationFailed_; Show has just cleared that
  // flag.
  return Ok() && !validationFailed_;
}

}  // namespace editors
