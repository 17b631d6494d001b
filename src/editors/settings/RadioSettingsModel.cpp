/*
 * Loads every radio-wide setting from the working image and the MSM database into the model's own
 * fields, then writes them back when OK is accepted. Load reads the option byte copies first, then
 * the MSM items, the value table rows, the texts and blocks, the selcall idents and the channel
 * lists, and ends by applying the ident length limits. Ok first collects every refusal from
 * ValidationMessages and stops if there is any. Otherwise it copies the whole image into a scratch
 * buffer, lets StoreTo write every field there, and copies the buffer back in one SetImage. The
 * MSM items are written after the image. Both Load and Ok dereference context_.image, so it must
 * be set before either is called.
 */
#include "editors/settings/RadioSettingsModel.h"

#include <algorithm>
#include <memory>

#include "editors/settings/AlarmTimeStep.h"
#include "editors/settings/RadioSettingsKeys.h"
#include "editors/settings/RadioSettingsValueFields.h"
#include "editors/settings/SelcallIdents.h"
#include "image/ChData.h"
#include "image/EEPROM.h"
#include "image/EEbuffer.h"
#include "image/ImageFields.h"
#include "image/ImageLayout.h"
#include "image/ZoneData.h"
#include "msm/MsmDatabase.h"
#include "platform/Dialogs.h"
#include "platform/Gcc12StringWarnings.h"
#include "platform/Hex.h"
#include "platform/InputFile.h"

namespace editors {

using image::ImageField;

namespace {

// Passed as the bank argument to every image read and write in this file, so all of them use the
// same bank.
constexpr bool kWorking = false;
constexpr const char* kCaption = "Radio Settings";
constexpr int32_t kRadioLockAddr = 1364;
// Start of the AT init string block, kAtInitStringSize bytes long; Load decodes it and StoreTo
// writes it back.
constexpr int32_t kAtInitStringAddr = 2000;
// Used only to name idents in ValidationMessages, indexed by the same k that SelcallIdentAddress
// and identDigits_ use.
constexpr std::array<const char*, kSelcallIdentCount> kIdentNames = {
    "Radio Ident", "Pager Ident", "Alarm Monitor Ident", "Alarm Send Selcall Ident", "Supervisor Ident"};
// Levels sit at even indices and points at odd ones; Load and StoreTo pick the level or point
// codec by i % 2, and OfferTapChoices works on a pair starting at an even index.
constexpr std::array<image::ImageField, 4> kTapFields = {ImageField::AuxTapInLevel, ImageField::AuxTapInPoint,
                                                         ImageField::AuxTapOutLevel, ImageField::AuxTapOutPoint};

// A field that cannot be read counts as erased: all its bits set.
uint32_t ReadFieldOrErased(const image::EEbuffer& image, image::ImageField field) {
  const int64_t value = image::ReadField(image, field, kWorking);
  return value < 0 ? image::FieldMask(image::FieldRow(field)) : static_cast<uint32_t>(value);
}

// Keeps the low 8 bits of the value, whether it was read or stood in for an erased field.
uint8_t ReadByteField(const image::EEbuffer& image, image::ImageField field) {
  return static_cast<uint8_t>(ReadFieldOrErased(image, field));
}

// The call inside is qualified with image:: so that it reaches the library function and does not
// recurse into this wrapper.
void WriteField(image::EEbuffer& image, image::ImageField field, uint32_t value) {
  image::WriteField(image, field, value, kWorking);
}

// A stored alpha text: at most 12 bytes up to a 0, characters outside
// 32..122 shown as spaces; all spaces is no text.
std::string ReadAlpha(const image::EEbuffer& image, int32_t address) {
  std::array<uint8_t, kSelcallIdentAlphaSize> bytes{};
  // Pre-filled with 255 so that any byte the read leaves untouched looks like erased memory, which
  // decodes as a space.
  bytes.fill(255);
  image.ReadBlock(address, bytes.data(), kWorking, kSelcallIdentAlphaSize);
  std::string text;
  for (uint8_t b : bytes) {
    // Text stops at the first 0 byte; for example, bytes 'A', 'B', 0 give "AB".
    if (b == 0) break;
    text += image::EEPROM::IsTextChar(b) ? static_cast<char>(b) : ' ';
  }
  // A fully erased block becomes twelve spaces and is returned as "". Any text with a non-space
  // character keeps its spaces, including trailing ones.
  if (text.find_first_not_of(' ') == std::string::npos) return "";
  return text;
}

// True only when every member other than 4095 has type 1, 0 or 15 and at least one member has type
// 1. A group whose members are all 4095 therefore gives false.
bool IsAnalogGroup(const image::ChData& channels, const image::ch_group_struct& group) {
  bool anyAnalog = false;
  for (uint16_t member : group.members) {
    if (member == 4095) continue;
    uint16_t id = 0;
    const int type = channels.GetType(member, id);
    if (type != 1 && type != 0 && type != 15) return false;
    anyAnalog = anyAnalog || type == 1;
  }
  return anyAnalog;
}

}  // namespace

RadioSettingsModel::RadioSettingsModel(RadioSettingsContext context) : context_(std::move(context)) {
  // Seeds one entry per table row with its fallback, so Value and ValueRef can find every control
  // even before Load runs.
  for (const ValueFieldRow& row : ValueFieldTable()) values_.emplace_back(std::string(row.control), row.fallback);
  pageChannels_ = {{0, "Current Channel"}};
  startupChannels_ = {{0, "Last Used Channel"}};
  // The idents start as eight F characters, the length ValidationMessages requires.
  for (std::string& digits : identDigits_) digits = "FFFFFFFF";
}

// Linear search by control name. An unknown name throws UnknownField instead of adding an entry,
// so the names must match the value table exactly.
int32_t& RadioSettingsModel::ValueRef(std::string_view control) {
  for (auto& [name, value] : values_) {
    if (name == control) return value;
  }
  throw UnknownField(std::string(control));
}

int32_t RadioSettingsModel::Value(std::string_view control) const {
  for (const auto& [name, value] : values_) {
    if (name == control) return value;
  }
  throw UnknownField(std::string(control));
}

// Not a number or outside 0..255 stores 180.
uint32_t RadioSettingsModel::TxTimeoutSeconds() const {
  // For example, "45" gives 45, while "300", "-1" and "" each give 180. Ok sends this value to MSM
  // in milliseconds.
  const std::optional<int64_t> timeout = ParseWholeNumber(txTimeoutText_);
  return timeout && *timeout >= 0 && *timeout <= 255 ? static_cast<uint32_t>(*timeout) : 180u;
}

void RadioSettingsModel::LoadMsmValues() {
  for (size_t i = 0; i < kMsmEmergencyItems.size(); ++i) {
    uint32_t value = kMsmEmergencyItems[i].defaultValue;
    // Without a database every item keeps its default. When a lookup fails the default is set
    // again, so a value the failed call may have changed is not kept.
    if (context_.msmDatabase && !context_.msmDatabase->GetItemValue(kMsmEmergencyItems[i].id, value)) {
      value = kMsmEmergencyItems[i].defaultValue;
    }
    msmValues_[i] = value;
  }
}

void RadioSettingsModel::Load() {
  const image::EEbuffer& image = *context_.image;
  // Read first: LoadChannelLists reads ZonesEnabled from options_, and ApplyIdentLengthRules edits
  // options_ later on.
  options_ = OptionByteCopies::Read(image);
  LoadMsmValues();
  // Either source is enough to show the radio as inhibited: MSM entry 10 being nonzero, or the
  // image byte equal to 170.
  radioInhibited_ =
      msmValues_[kRadioInhibitEntry] != 0 || ReadByteField(image, ImageField::RadioInhibitState) == kRadioInhibitedByte;

  for (const ValueFieldRow& row : ValueFieldTable()) ValueRef(std::string(row.control)) = LoadValueField(image, row);
  // The unit comes from the stored value, before it is cut to that unit:
  // 601 shows "1 min" and becomes 600.
  for (const char* alarm : {"udAlarmOnTime", "udAlarmOffTime"}) Set(alarm, int64_t{Value(alarm)});
  // The window edits these texts. StoreTo and TxTimeoutSeconds parse them again and fall back to
  // defaults when the text is not usable.
  dtmfText_ = std::to_string(Value("edtDtmfTonePeriod"));
  txTimeoutText_ = std::to_string(Value("udTxTimeout"));

  AtInitStringBytes at{};
  at.fill(0);
  image.ReadBlock(kAtInitStringAddr, at.data(), kWorking, kAtInitStringSize);
  atInitString_ = DecodeAtInitString(at);
  routing_ = DecodeAtRouting(ReadByteField(image, ImageField::AtInterfaceRouting));

  powerItemCount_ = editors::PowerItemCount(context_.radioWatts);
  powerIndex_ = DecodePowerIndex(ReadByteField(image, ImageField::PowerLimitIndex), powerItemCount_);

  aux_ = DecodeAuxConfigWord(static_cast<uint16_t>(ReadFieldOrErased(image, ImageField::AuxConfigWord)));
  // The whole stored word is kept so that EncodeBusyOptions receives it back together with the
  // decoded busy_ when storing.
  busyWord_ = static_cast<uint16_t>(ReadFieldOrErased(image, ImageField::BusyOptions));
  busy_ = DecodeBusyOptions(busyWord_);
  emergencyBeep_ = DecodeEmergencyBeepVolume(ReadByteField(image, ImageField::EmergencyBeepVolume));
  secondSubtone_ = DecodeSecondSubtone(ReadByteField(image, ImageField::SecondSubtone));
  identLengths_ = DecodeIdentLengths(ReadByteField(image, ImageField::SelcallIdentFormat));
  LoadIdents();
  LoadChannelLists();

  const int period = DecodeTonePeriod(ReadByteField(image, ImageField::SelcallTonePeriod));
  // A period missing from kTonePeriodItems gives an index equal to the list's size.
  tonePeriodIndex_ =
      static_cast<int>(std::find(kTonePeriodItems.begin(), kTonePeriodItems.end(), period) - kTonePeriodItems.begin());

  std::array<uint8_t, kUserStorageBytes> storage{};
  storage.fill(255);
  image.ReadBlock(image::kUserStorageAddr, storage.data(), kWorking, kUserStorageBytes);
  userStorage_ = storage;
  // Reloading drops any import that was not stored, so StoredImportedUserStorage stays false until
  // an OK stores a new import.
  userStorageImported_ = false;
  storedImport_ = false;

  // The raw startup and lock bytes are kept because their encoders at store time take the loaded
  // bytes along with the edited values.
  startupLoaded_.fill(255);
  image.ReadBlock(image::kFleetStartupStringAddr, startupLoaded_.data(), kWorking, kStartupTextSize);
  startupText_ = DecodeStartupText(startupLoaded_);
  lockLoaded_.fill(255);
  image.ReadBlock(kRadioLockAddr, lockLoaded_.data(), kWorking, kRadioLockBlockSize);
  lock_ = DecodeRadioLock(lockLoaded_);
  loadedPin_ = lock_.pin;
  // The passcode box starts ticked exactly when a PIN is stored.
  pinEnabled_ = !lock_.pin.empty();
  ringTones_ = ReadByteField(image, ImageField::RingToneFlags);

  at_ = ReadAtInterface(image);
  // The conflict is only reported. Loading goes on, and ValidationMessages refuses OK until the
  // conflict is mended.
  if (std::optional<std::string> conflict = CheckAtInterface(at_, routing_, true)) {
    platform::ShowMessage(*conflict, kCaption, platform::DialogIcon::Error);
  }
  nac_ = NacFields::Of(at_);
  // The escape character is shown as a one-character text.
  escapeText_ = std::string(1, static_cast<char>(at_.escapeChar));

  for (size_t i = 0; i < kTapFields.size(); ++i) {
    const uint8_t stored = ReadByteField(image, kTapFields[i]);
    tapChoices_[i] = i % 2 == 0 ? DecodeTapLevel(stored) : DecodeTapPoint(stored);
  }
  // Runs last because it needs identLengths_, the tone count row and options_ to be loaded
  // already.
  ApplyIdentLengthRules();
}

// For example, rxNac equal to kAtNacAcceptAll gives rxAcceptAll true, rxUseChannel false and an
// empty rxText.
RadioSettingsModel::NacFields RadioSettingsModel::NacFields::Of(const AtInterface& at) {
  NacFields fields;
  fields.txUseChannel = at.txNac == kAtNacUseChannel;
  fields.rxUseChannel = at.rxNac == kAtNacUseChannel;
  fields.rxAcceptAll = at.rxNac == kAtNacAcceptAll;
  fields.txText = fields.txUseChannel ? "" : std::to_string(at.txNac);
  fields.rxText = fields.rxUseChannel || fields.rxAcceptAll ? "" : std::to_string(at.rxNac);
  return fields;
}

// The NACs as the store takes them from the page: a field left empty, or
// holding no number, is the channel's setting.
AtInterface RadioSettingsModel::AtToStore() const {
  AtInterface at = at_;
  at.txNac = nac_.txUseChannel ? kAtNacUseChannel
                               : static_cast<int32_t>(ParseWholeNumber(nac_.txText).value_or(kAtNacUseChannel));
  // For receive, "use channel" takes precedence over "accept all", and either one makes the typed
  // text irrelevant.
  at.rxNac = nac_.rxUseChannel  ? kAtNacUseChannel
             : nac_.rxAcceptAll ? kAtNacAcceptAll
                                : static_cast<int32_t>(ParseWholeNumber(nac_.rxText).value_or(kAtNacUseChannel));
  return at;
}

// For each ident k, the packed digits are at its address and the alpha text is
// kSelcallIdentAlphaOffset bytes further on.
void RadioSettingsModel::LoadIdents() {
  const image::EEbuffer& image = *context_.image;
  for (int k = 0; k < kSelcallIdentCount; ++k) {
    const int32_t address = SelcallIdentAddress(k);
    std::array<uint8_t, kSelcallIdentDigitBytes> bytes{};
    bytes.fill(255);
    image.ReadBlock(address, bytes.data(), kWorking, kSelcallIdentDigitBytes);
    identDigits_[static_cast<size_t>(k)] = SelcallIdentDigits(bytes.data());
    identAlpha_[static_cast<size_t>(k)] = ReadAlpha(image, address + kSelcallIdentAlphaOffset);
  }
}

// Rebuilds both lists from scratch and resets both choices to item 0. A stored channel that is not
// found in its list therefore selects the first item, which stores 0.
void RadioSettingsModel::LoadChannelLists() {
  const image::EEbuffer& image = *context_.image;
  pageChannels_ = {{0, "Current Channel"}};
  startupChannels_ = {{0, "Last Used Channel"}};
  pageChannelIndex_ = 0;
  startupChannelIndex_ = 0;
  msm::TES_MSMDatabase emptyDatabase;
  auto channels = std::make_unique<image::ChData>(2000);
  // Without an MSM database, an empty local one is passed so the channel read can still run.
  channels->ReadFromImage(image, context_.msmDatabase ? *context_.msmDatabase : emptyDatabase, kWorking);
  image::ZoneData zones(50);
  zones.ReadFromImage(image);
  // With zones switched off, channels of disabled zones are offered too;
  // nothing in this editor changes that bit.
  const bool offerDisabledZones = options_.Field(ImageField::ZonesEnabled) == 0;
  const uint32_t pageWord = ReadFieldOrErased(image, ImageField::PageChannel);
  const uint32_t startupWord = ReadFieldOrErased(image, ImageField::StartupChannel);
  for (int i = 0; i < 2000; ++i) {
    if (!channels->IsUsed(i)) continue;
    uint16_t id = 0;
    const int type = channels->GetType(i, id);
    // The stored number is the index plus one; for example, channel index 9 appears and is stored
    // as 10.
    const uint16_t number = static_cast<uint16_t>(i + 1);
    const bool zoneEnabled = zones.IsEnabled(channels->GetZone(i));
    // Page list: analog channels, plus groups whose members pass IsAnalogGroup, in an enabled zone
    // or in any zone when zones are off.
    if (zoneEnabled || offerDisabledZones) {
      bool add = false;
      std::string name;
      if (type == 1) {
        image::ch_analog_struct analog;
        channels->GetAnalog(i, analog);
        name = analog.name;
        add = true;
      } else if (type == 4) {
        image::ch_group_struct group;
        channels->GetGroup(i, group);
        name = group.name;
        add = IsAnalogGroup(*channels, group);
      }
      if (add) {
        pageChannels_.push_back({number, name});
        if (number == pageWord) pageChannelIndex_ = static_cast<int>(pageChannels_.size()) - 1;
      }
    }
    // Startup list: types 1 and 4 that are not hidden. Its flags and zone come from GetAnalog, so
    // its zone test can differ from the page list's GetZone test.
    if (type == 1 || type == 4) {
      image::ch_analog_struct analog;
      channels->GetAnalog(i, analog);
      const bool hidden = ((analog.flags >> image::kChFlagHidden) & 1) != 0;
      const bool decodedZoneEnabled = zones.IsEnabled(analog.zone);
      if (!hidden && (decodedZoneEnabled || offerDisabledZones)) {
        startupChannels_.push_back({number, analog.name});
        if (number == startupWord) startupChannelIndex_ = static_cast<int>(startupChannels_.size()) - 1;
      }
    }
  }
}

// Example: an identLength of 6 keeps aniLength within 2..6 and the tone count within 1..5, and
// allows an offset of at most 2. An identLength of 3 allows tones 1..3 and offset 0.
void RadioSettingsModel::ApplyIdentLengthRules() {
  const int length = identLengths_.identLength;
  identLengths_.aniLength = std::clamp(identLengths_.aniLength, 2, length);
  int32_t& tones = ValueRef("cxSpinEdit_NumDispTones");
  tones = std::clamp(tones, 1, std::min(length, 5));
  digitalIdentOffsetMaximum_ = length >= 4 ? length - 4 : 0;
  uint8_t& digital = options_.At(ImageField::DigitalSelcallOptions);
  if (DecodeDigitalIdentOffset(digital) > digitalIdentOffsetMaximum_) {
    // Only a stored offset above the new maximum is rewritten, and it is lowered to the maximum
    // itself.
    digital = EncodeDigitalIdentOffset(digital, digitalIdentOffsetMaximum_);
  }
}

// "Ignition Sense" under the turn-off delay follows the three lists that can
// choose it; the user cannot change it there.
bool RadioSettingsModel::IgnitionSenseChosen() const {
  return aux_.gpio1Option == 2 || AlarmInPin() == AlarmInIgnitionSense;
}

int RadioSettingsModel::AlarmInPin() const {
  return DecodeAlarmInPin(options_.At(ImageField::AlarmInPinOptions), options_.At(ImageField::SelcallAlarmOptions));
}

void RadioSettingsModel::OfferTapChoices(size_t first) {
  // For example, first = 0 touches the tap-in level and point. Only lists showing kNoItem take
  // item 0; existing choices stay.
  for (size_t i : {first, first + 1}) {
    if (tapChoices_[i] == kNoItem) tapChoices_[i] = 0;
  }
}

// Appends one newline-ended line per refusal, in this order: DTMF period, passcode, AT init
// string, idents, AT interface. Nothing here changes the model.
std::string RadioSettingsModel::ValidationMessages() const {
  std::string text;
  const std::optional<int64_t> period = ParseWholeNumber(dtmfText_);
  if (!period || *period < 0 || *period > 4095) text += "DTMF Tone Period is out of range (0..4095 ms)\n";
  if (pinEnabled_ && !IsValidPin(lock_.pin)) {
    text += "Passcode is invalid - please enter 4-10 digits,\nor uncheck 'Enable passcode' to allow no passcode\n";
  }
  // The printable test runs only when the length fits, so an over-long string gets just the length
  // message.
  if (atInitString_.size() >= static_cast<size_t>(kAtInitStringSize)) {
    text += "AT Init String is too long, must be less than 128 characters\n";
  } else {
    AtInitStringBytes unused{};
    if (!EncodeAtInitString(atInitString_, unused)) {
      text += "AT Init String may only hold printable characters (32..126)\n";
    }
  }
  for (int k = 0; k < kSelcallIdentCount; ++k) {
    if (identDigits_[static_cast<size_t>(k)].size() != 8) {
      text += std::string(kIdentNames[static_cast<size_t>(k)]) + " value error, must be " +
              std::to_string(identLengths_.identLength) + " digits\n";
    }
  }
  // The NAC fields are checked as AtToStore would store them, so unparsable text is judged as "use
  // channel".
  AtInterface at = AtToStore();
  if (std::optional<std::string> conflict = CheckAtInterface(at, routing_, false)) text += *conflict + "\n";
  return text;
}

bool RadioSettingsModel::Ok() {
  const std::string refusals = ValidationMessages();
  if (!refusals.empty()) {
    platform::ShowMessage(refusals, kCaption, platform::DialogIcon::Warning);
    return false;
  }
  // The page's own range repairs, announced as the page does, before any byte is written.
  at_ = AtToStore();
  // Conflicts were already refused above, so the result is ignored here. The call is kept for the
  // range repairs it makes to at_.
  CheckAtInterface(at_, routing_, true);
  nac_ = NacFields::Of(at_);
  escapeText_ = std::string(1, static_cast<char>(at_.escapeChar));

  image::EEbuffer& image = *context_.image;
  // The scratch copy starts as the full image, so bytes StoreTo does not write keep their current
  // values. The working image is only replaced at the end, in one step.
  image::EEbuffer scratch(image.Size());
  std::vector<uint8_t> bytes(static_cast<size_t>(image.Size()));
  int32_t length = 0;
  image.GetImage(bytes.data(), length, kWorking);
  scratch.SetImage(bytes.data(), length, kWorking);

  // Must run before StoreTo, which writes options_ as it stands after this normalising.
  WriteChoicesAsShown();
  StoreTo(scratch, options_);

  scratch.GetImage(bytes.data(), length, kWorking);
  image.SetImage(bytes.data(), length, kWorking);

  if (context_.msmDatabase) {
    msm::TES_MSMDatabase& database = *context_.msmDatabase;
    // For example, 180 seconds is sent as 180000 with type 3. The image has already been replaced
    // by then, so a failure here only shows an error box.
    if (database.SetItemValue(kTxTimeoutMsmItem, TxTimeoutSeconds() * 1000u, 3) == 0) {
      platform::ShowMessage("Unable to store Tx Timeout in MSM database", kCaption, platform::DialogIcon::Error);
    }
    // The inhibit state is written into its entry first, so the loop stores it along with the
    // other items.
    msmValues_[kRadioInhibitEntry] = radioInhibited_ ? 1 : 0;
    for (size_t i = 0; i < kMsmEmergencyItems.size(); ++i) {
      database.SetItemValue(kMsmEmergencyItems[i].id, msmValues_[i], kMsmEmergencyItems[i].type);
    }
  }
  storedImport_ = userStorageImported_;
  // The loaded lock bytes are updated to what was just written, so a later OK encodes against the
  // stored state.
  lockLoaded_ = EncodeRadioLock(lockLoaded_, loadedPin_, LockToStore());
  return true;
}

// A choice kept in two or three bits of an option byte can be loaded from a
// combination no choice writes (an erased image has both PTT ANI bits set);
// the window shows it as one choice, and that choice is what is stored.
void RadioSettingsModel::WriteChoicesAsShown() {
  uint8_t& system = options_.At(ImageField::SystemOptions);
  // Each line decodes the byte and encodes it again with that same choice, turning a combination
  // that no choice writes into the bits of the choice shown.
  system = EncodeRecovery(system, DecodeRecovery(system));
  uint8_t& groups = options_.At(ImageField::SelcallGroupOptions);
  for (int firstBit : {kTxGroupSizeBit, kRxGroupSizeBit}) {
    groups = EncodeGroupSize(groups, firstBit, DecodeGroupSize(groups, firstBit));
  }
  uint8_t& transmit = options_.At(ImageField::SelcallTxOptions);
  transmit = EncodePttAni(transmit, DecodePttAni(transmit));
  uint8_t& digital = options_.At(ImageField::DigitalSelcallOptions);
  digital = EncodeDigitalIdentOffset(digital, DecodeDigitalIdentOffset(digital));
  // AlarmInPin reads two bytes, and the encoder writes the pin back into both bytes through
  // references.
  EncodeAlarmInPin(AlarmInPin(), options_.At(ImageField::AlarmInPinOptions),
                   options_.At(ImageField::SelcallAlarmOptions));
}

// A PIN typed while the PIN is switched off is not stored.
RadioLock RadioSettingsModel::LockToStore() const {
  RadioLock lock = lock_;
  if (!pinEnabled_) lock.pin.clear();
  return lock;
}

// Writes only into the scratch image. The option byte copies go last, so their bytes are what the
// scratch image finally holds.
void RadioSettingsModel::StoreTo(image::EEbuffer& scratch, const OptionByteCopies& options) const {
  for (const ValueFieldRow& row : ValueFieldTable()) StoreValueField(scratch, row, Value(std::string(row.control)));
  const std::optional<int64_t> period = ParseWholeNumber(dtmfText_);
  WriteField(scratch, ImageField::DtmfTonePeriod,
             static_cast<uint32_t>(period && *period >= 0 && *period <= 4095 ? *period : 100));
  WriteField(scratch, ImageField::TxTimeoutSeconds, TxTimeoutSeconds());

  WriteField(scratch, ImageField::EmergencyBeepVolume, EncodeEmergencyBeepVolume(emergencyBeep_));
  AtInitStringBytes at{};
  EncodeAtInitString(atInitString_, at);
  scratch.WriteBlock(kAtInitStringAddr, at.data(), kWorking, kAtInitStringSize);
  WriteField(scratch, ImageField::AtInterfaceRouting, EncodeAtRouting(routing_));
  WriteField(scratch, ImageField::PowerLimitIndex, EncodePowerIndex(powerIndex_));
  WriteField(scratch, ImageField::AuxConfigWord, EncodeAuxConfigWord(aux_));
  WriteField(scratch, ImageField::BusyOptions, EncodeBusyOptions(busyWord_, busy_));
  WriteField(scratch, ImageField::SecondSubtone, EncodeSecondSubtone(secondSubtone_));

  for (int k = 0; k < kSelcallIdentCount; ++k) {
    std::array<uint8_t, kSelcallIdentDigitBytes> packed{};
    PackSelcallIdentDigits(identDigits_[static_cast<size_t>(k)], packed.data());
    const int32_t address = SelcallIdentAddress(k);
    scratch.WriteBlock(address, packed.data(), kWorking, kSelcallIdentDigitBytes);
    std::array<uint8_t, kSelcallIdentAlphaSize> alpha{};
    const std::string& text = identAlpha_[static_cast<size_t>(k)];
    // At most 11 characters are copied into the zeroed array, leaving the remaining bytes 0.
    std::copy_n(text.begin(), std::min<size_t>(text.size(), 11), alpha.begin());
    scratch.WriteBlock(address + kSelcallIdentAlphaOffset, alpha.data(), kWorking, kSelcallIdentAlphaSize);
  }

  // An index outside its list stores 0, the same number as the first item.
  const auto chosen = [](const std::vector<ChannelChoice>& list, int index) -> uint16_t {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].number : 0;
  };
  WriteField(scratch, ImageField::PageChannel, chosen(pageChannels_, pageChannelIndex_));
  WriteField(scratch, ImageField::StartupChannel, chosen(startupChannels_, startupChannelIndex_));
  WriteField(scratch, ImageField::SelcallTonePeriod, EncodeTonePeriod(tonePeriodIndex_));
  WriteField(scratch, ImageField::SelcallIdentFormat, EncodeIdentLengths(identLengths_));

  scratch.WriteBlock(image::kUserStorageAddr, userStorage_.data(), kWorking, kUserStorageBytes);
  const StartupTextBytes startup = EncodeStartupText(startupLoaded_, startupText_);
  scratch.WriteBlock(image::kFleetStartupStringAddr, startup.data(), kWorking, kStartupTextSize);
  const RadioLockBytes lockBytes = EncodeRadioLock(lockLoaded_, loadedPin_, LockToStore());
  scratch.WriteBlock(kRadioLockAddr, lockBytes.data(), kWorking, kRadioLockBlockSize);
  // Only the low two bits come from ringTones_; the others are kept from scratch. For example, a
  // stored 12 with ringTones_ 3 becomes 15.
  const uint32_t ringByte = ReadFieldOrErased(scratch, ImageField::RingToneFlags);
  WriteField(scratch, ImageField::RingToneFlags, (ringByte & ~3u) | (ringTones_ & 3u));
  WriteField(scratch, ImageField::P25OptionWord, 0);
  WriteField(scratch, ImageField::RadioInhibitState, radioInhibited_ ? kRadioInhibitedByte : 0u);
  WriteAtInterface(scratch, at_);
  for (size_t i = 0; i < kTapFields.size(); ++i) {
    const int stored = i % 2 == 0 ? EncodeTapLevel(tapChoices_[i]) : EncodeTapPoint(tapChoices_[i]);
    // A negative encoding leaves that tap field as it is in the scratch image.
    if (stored >= 0) WriteField(scratch, kTapFields[i], static_cast<uint32_t>(stored));
  }
  options.WriteTo(scratch);
}

void RadioSettingsModel::ImportUserStorage() {
  platform::FileRequest request;
  request.filter = "User Storage Files (*.*)|*.*";
  KT_GCC12_STRING_RESTRICT_BEGIN
  request.defaultExt = "*";
  KT_GCC12_STRING_RESTRICT_END
  const std::optional<std::string> path = platform::CurrentDialogs().OpenFile(request);
  // Cancelling the dialog leaves the storage and the import flag unchanged.
  if (!path) return;
  // Only the first bytes are read and the size is the file's own, so a
  // pipe, a device or a huge file cannot hold the editor up.
  constexpr size_t kStorageBytes = static_cast<size_t>(kUserStorageBytes);
  platform::InputFile file;
  std::vector<uint8_t> buffer;
  if (!file.Open(*path) || !file.ReadStart(kStorageBytes, buffer)) {
    platform::ShowMessage("Can't open file" + file.ReasonLine());
    return;
  }
  // A file that ends early counts what was read; a full buffer, the length.
  const uint64_t size = buffer.size() < kStorageBytes ? buffer.size() : std::max<uint64_t>(file.Size(), buffer.size());
  if (size <= kStorageBytes) {
    platform::ShowMessage("Read User Storage file ok: " + std::to_string(size) + " bytes");
  } else {
    platform::ShowMessage("User Storage file is longer than expected (" + std::to_string(size) + " > " +
                          std::to_string(kUserStorageBytes) + " bytes)\nTruncating data.");
  }
  // Zeroed first, so a short file leaves the rest of the storage 0 and not the old bytes.
  userStorage_.fill(0);
  std::copy(buffer.begin(), buffer.end(), userStorage_.begin());
  userStorageImported_ = true;
}

std::vector<std::string> RadioSettingsModel::UserStorageHexLines() const {
  std::vector<std::string> lines;
  // Sixteen rows of sixteen bytes, covering bytes 0 to 255 of the storage.
  for (int row = 0; row < 16; ++row) lines.push_back(platform::SpacedHexBytes(userStorage_.data() + row * 16, 16));
  return lines;
}

std::vector<std::string> RadioSettingsModel::UserStorageTextLines() const {
  std::vector<std::string> lines;
  for (int row = 0; row < 16; ++row) {
    // Each line holds the sixteen raw bytes unchanged, including 0 and control bytes.
    lines.emplace_back(reinterpret_cast<const char*>(userStorage_.data() + row * 16), 16);
  }
  return lines;
}

}  // namespace editors
