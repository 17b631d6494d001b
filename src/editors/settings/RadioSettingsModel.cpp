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
#include "platform/Hex.h"
#include "platform/InputFile.h"

namespace editors {

using image::ImageField;

namespace {

constexpr bool Working = false;
constexpr const char* Caption = "Radio Settings";
constexpr int32_t RadioLockAddr = 1364;
constexpr int32_t AtInitStringAddr = 2000;
constexpr std::array<const char*, SelcallIdentCount> IdentNames = {"Radio Ident", "Pager Ident", "Alarm Monitor Ident",
                                                                   "Alarm Send Selcall Ident", "Supervisor Ident"};
constexpr std::array<image::ImageField, 4> TapFields = {ImageField::AuxTapInLevel, ImageField::AuxTapInPoint,
                                                        ImageField::AuxTapOutLevel, ImageField::AuxTapOutPoint};
constexpr std::array<const char*, 4> TapControls = {"cbAuxTapInGainLevel", "cbAuxModTapIn", "cbAuxTapOutGainLevel",
                                                    "cbAuxDemodTapOut"};

// A field that cannot be read counts as erased: all its bits set.
uint32_t ReadFieldOrErased(const EEbuffer& image, image::ImageField field) {
  const int64_t value = image::ReadField(image, field, Working);
  return value < 0 ? image::FieldMask(image::FieldRow(field)) : static_cast<uint32_t>(value);
}

uint8_t ReadByteField(const EEbuffer& image, image::ImageField field) {
  return static_cast<uint8_t>(ReadFieldOrErased(image, field));
}

void WriteField(EEbuffer& image, image::ImageField field, uint32_t value) {
  image::WriteField(image, field, value, Working);
}

int64_t AsInt(const FieldValue& value) {
  if (const auto* i = std::get_if<int64_t>(&value)) return *i;
  if (const auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
  if (const auto* d = std::get_if<double>(&value)) return static_cast<int64_t>(*d);
  if (const auto* s = std::get_if<std::string>(&value)) return ParseWholeNumber(*s).value_or(-1);
  return 0;
}

bool AsBool(const FieldValue& value) { return AsInt(value) != 0; }

std::string AsText(const FieldValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  return "";
}

// A stored alpha text: at most 12 bytes up to a 0, characters outside
// 32..122 shown as spaces; all spaces is no text.
std::string ReadAlpha(const EEbuffer& image, int32_t address) {
  std::array<uint8_t, SelcallIdentAlphaSize> bytes{};
  bytes.fill(255);
  image.ReadBlock(address, bytes.data(), Working, SelcallIdentAlphaSize);
  std::string text;
  for (uint8_t b : bytes) {
    if (b == 0) break;
    text += EEPROM::IsTextChar(b) ? static_cast<char>(b) : ' ';
  }
  if (text.find_first_not_of(' ') == std::string::npos) return "";
  return text;
}

// A NAC field that reads 0 empties itself (and its hexadecimal twin): no
// NAC is 0, and an empty field is the channel's setting.
std::string NacFieldText(const std::string& text) { return ParseWholeNumber(text) == 0 ? std::string() : text; }

bool IsAnalogGroup(const ChData& channels, const ch_group_struct& group) {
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
  for (const ValueFieldRow& row : ValueFieldTable) values_.emplace_back(std::string(row.control), row.fallback);
  pageChannels_ = {{0, "Current Channel"}};
  startupChannels_ = {{0, "Last Used Channel"}};
  for (std::string& digits : identDigits_) digits = "FFFFFFFF";
}

int32_t& RadioSettingsModel::ValueRef(const std::string& control) {
  for (auto& [name, value] : values_) {
    if (name == control) return value;
  }
  throw UnknownField(control);
}

std::string& RadioSettingsModel::AlarmLabelRef(const std::string& control) {
  return alarmLabels_[control == "udAlarmOnTime" ? 0 : 1];
}

int32_t RadioSettingsModel::Value(const std::string& control) const {
  for (const auto& [name, value] : values_) {
    if (name == control) return value;
  }
  throw UnknownField(control);
}

// Not a number or outside 0..255 stores 180.
uint32_t RadioSettingsModel::TxTimeoutSeconds() const {
  const std::optional<int64_t> timeout = ParseWholeNumber(txTimeoutText_);
  return timeout && *timeout >= 0 && *timeout <= 255 ? static_cast<uint32_t>(*timeout) : 180u;
}

void RadioSettingsModel::LoadMsmValues() {
  for (size_t i = 0; i < MsmEmergencyItems.size(); ++i) {
    uint32_t value = MsmEmergencyItems[i].defaultValue;
    if (context_.msmDatabase && !context_.msmDatabase->GetItemValue(MsmEmergencyItems[i].id, value)) {
      value = MsmEmergencyItems[i].defaultValue;
    }
    msmValues_[i] = value;
  }
}

void RadioSettingsModel::Load() {
  const EEbuffer& image = *context_.image;
  options_ = OptionByteCopies::Read(image);
  LoadMsmValues();
  radioInhibited_ =
      msmValues_[RadioInhibitEntry] != 0 || ReadByteField(image, ImageField::RadioInhibitState) == RadioInhibitedByte;

  for (const ValueFieldRow& row : ValueFieldTable) ValueRef(std::string(row.control)) = LoadValueField(image, row);
  for (const char* alarm : {"udAlarmOnTime", "udAlarmOffTime"}) {
    // The unit comes from the stored value, before it is cut to that unit:
    // 601 shows "1 min" and becomes 600.
    const AlarmTimeShown shown = StepAlarmTime(Value(alarm), AlarmStep::None);
    ValueRef(alarm) = shown.value;
    AlarmLabelRef(alarm) = shown.label;
  }
  dtmfText_ = std::to_string(Value("edtDtmfTonePeriod"));
  txTimeoutText_ = std::to_string(Value("udTxTimeout"));

  AtInitStringBytes at{};
  at.fill(0);
  image.ReadBlock(AtInitStringAddr, at.data(), Working, AtInitStringSize);
  atInitString_ = DecodeAtInitString(at);
  routing_ = DecodeAtRouting(ReadByteField(image, ImageField::AtInterfaceRouting));

  powerItemCount_ = editors::PowerItemCount(context_.radioWatts);
  powerIndex_ = DecodePowerIndex(ReadByteField(image, ImageField::PowerLimitIndex), powerItemCount_);

  aux_ = DecodeAuxConfigWord(static_cast<uint16_t>(ReadFieldOrErased(image, ImageField::AuxConfigWord)));
  busyWord_ = static_cast<uint16_t>(ReadFieldOrErased(image, ImageField::BusyOptions));
  busy_ = DecodeBusyOptions(busyWord_);
  emergencyBeep_ = DecodeEmergencyBeepVolume(ReadByteField(image, ImageField::EmergencyBeepVolume));
  secondSubtone_ = DecodeSecondSubtone(ReadByteField(image, ImageField::SecondSubtone));
  identLengths_ = DecodeIdentLengths(ReadByteField(image, ImageField::SelcallIdentFormat));
  LoadIdents();
  LoadChannelLists();

  const int period = DecodeTonePeriod(ReadByteField(image, ImageField::SelcallTonePeriod));
  tonePeriodIndex_ =
      static_cast<int>(std::find(TonePeriodItems.begin(), TonePeriodItems.end(), period) - TonePeriodItems.begin());

  std::array<uint8_t, UserStorageBytes> storage{};
  storage.fill(255);
  image.ReadBlock(UserStorageAddr, storage.data(), Working, UserStorageBytes);
  userStorage_ = storage;
  userStorageImported_ = false;
  storedImport_ = false;

  startupLoaded_.fill(255);
  image.ReadBlock(FleetStartupStringAddr, startupLoaded_.data(), Working, StartupTextSize);
  startupText_ = DecodeStartupText(startupLoaded_);
  lockLoaded_.fill(255);
  image.ReadBlock(RadioLockAddr, lockLoaded_.data(), Working, RadioLockBlockSize);
  lock_ = DecodeRadioLock(lockLoaded_);
  loadedPin_ = lock_.pin;
  pinEnabled_ = !lock_.pin.empty();
  ringTones_ = ReadByteField(image, ImageField::RingToneFlags);

  at_ = ReadAtInterface(image);
  if (std::optional<std::string> conflict = CheckAtInterface(at_, routing_, true)) {
    platform::ShowMessage(*conflict, Caption, platform::DialogIcon::Error);
  }
  nac_ = NacFields::Of(at_);
  escapeText_ = std::string(1, static_cast<char>(at_.escapeChar));

  for (size_t i = 0; i < TapFields.size(); ++i) {
    const uint8_t stored = ReadByteField(image, TapFields[i]);
    tapChoices_[i] = i % 2 == 0 ? DecodeTapLevel(stored) : DecodeTapPoint(stored);
  }
  ApplyIdentLengthRules();
}

RadioSettingsModel::NacFields RadioSettingsModel::NacFields::Of(const AtInterface& at) {
  NacFields fields;
  fields.txUseChannel = at.txNac == AtNacUseChannel;
  fields.rxUseChannel = at.rxNac == AtNacUseChannel;
  fields.rxAcceptAll = at.rxNac == AtNacAcceptAll;
  fields.txText = fields.txUseChannel ? "" : std::to_string(at.txNac);
  fields.rxText = fields.rxUseChannel || fields.rxAcceptAll ? "" : std::to_string(at.rxNac);
  return fields;
}

// The NACs as the store takes them from the page: a field left empty, or
// holding no number, is the channel's setting.
AtInterface RadioSettingsModel::AtToStore() const {
  AtInterface at = at_;
  at.txNac = nac_.txUseChannel ? AtNacUseChannel
                               : static_cast<int32_t>(ParseWholeNumber(nac_.txText).value_or(AtNacUseChannel));
  at.rxNac = nac_.rxUseChannel  ? AtNacUseChannel
             : nac_.rxAcceptAll ? AtNacAcceptAll
                                : static_cast<int32_t>(ParseWholeNumber(nac_.rxText).value_or(AtNacUseChannel));
  return at;
}

void RadioSettingsModel::LoadIdents() {
  const EEbuffer& image = *context_.image;
  for (int k = 0; k < SelcallIdentCount; ++k) {
    const int32_t address = SelcallIdentAddress(k);
    std::array<uint8_t, SelcallIdentDigitBytes> bytes{};
    bytes.fill(255);
    image.ReadBlock(address, bytes.data(), Working, SelcallIdentDigitBytes);
    identDigits_[static_cast<size_t>(k)] = SelcallIdentDigits(bytes.data());
    identAlpha_[static_cast<size_t>(k)] = ReadAlpha(image, address + SelcallIdentAlphaOffset);
  }
}

void RadioSettingsModel::LoadChannelLists() {
  const EEbuffer& image = *context_.image;
  pageChannels_ = {{0, "Current Channel"}};
  startupChannels_ = {{0, "Last Used Channel"}};
  pageChannelIndex_ = 0;
  startupChannelIndex_ = 0;
  msm::TES_MSMDatabase emptyDatabase;
  auto channels = std::make_unique<ChData>(2000);
  channels->ReadFromImage(image, context_.msmDatabase ? *context_.msmDatabase : emptyDatabase, Working);
  ZoneData zones(50);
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
    const uint16_t number = static_cast<uint16_t>(i + 1);
    const bool zoneEnabled = zones.IsEnabled(channels->GetZone(i));
    if (zoneEnabled || offerDisabledZones) {
      bool add = false;
      std::string name;
      if (type == 1) {
        ch_analog_struct analog;
        channels->GetAnalog(i, analog);
        name = analog.name;
        add = true;
      } else if (type == 4) {
        ch_group_struct group;
        channels->GetGroup(i, group);
        name = group.name;
        add = IsAnalogGroup(*channels, group);
      }
      if (add) {
        pageChannels_.push_back({number, name});
        if (number == pageWord) pageChannelIndex_ = static_cast<int>(pageChannels_.size()) - 1;
      }
    }
    if (type == 1 || type == 4) {
      ch_analog_struct analog;
      channels->GetAnalog(i, analog);
      const bool hidden = ((analog.flags >> kChFlagHidden) & 1) != 0;
      const bool decodedZoneEnabled = zones.IsEnabled(analog.zone);
      if (!hidden && (decodedZoneEnabled || offerDisabledZones)) {
        startupChannels_.push_back({number, analog.name});
        if (number == startupWord) startupChannelIndex_ = static_cast<int>(startupChannels_.size()) - 1;
      }
    }
  }
}

void RadioSettingsModel::ApplyIdentLengthRules() {
  const int length = identLengths_.identLength;
  identLengths_.aniLength = std::clamp(identLengths_.aniLength, 2, length);
  int32_t& tones = ValueRef("cxSpinEdit_NumDispTones");
  tones = std::clamp(tones, 1, std::min(length, 5));
  digitalIdentOffsetMaximum_ = length >= 4 ? length - 4 : 0;
  const int offset = DecodeDigitalIdentOffset(options_.At(ImageField::DigitalSelcallOptions));
  if (offset > digitalIdentOffsetMaximum_) {
    options_.At(ImageField::DigitalSelcallOptions) =
        EncodeDigitalIdentOffset(options_.At(ImageField::DigitalSelcallOptions), digitalIdentOffsetMaximum_);
  }
}

FieldValue RadioSettingsModel::Get(const std::string& field) const {
  if (const OptionBitRow* row = FindOptionBit(field)) {
    const bool on = OptionBitValue(options_, *row);
    if (field.rfind("chk", 0) == 0 || field.rfind("cxCheckBox", 0) == 0) return on;
    return int64_t{on ? 1 : 0};
  }
  if (field == "edtDtmfTonePeriod") return dtmfText_;
  if (field == "udTxTimeout") return txTimeoutText_;
  if (FindValueField(field)) return int64_t{Value(field)};
  for (int k = 0; k < SelcallIdentCount; ++k) {
    const std::string& digits = identDigits_[static_cast<size_t>(k)];
    if (field == IdentEditNames[static_cast<size_t>(k)]) {
      // The digits after the hidden fleet prefix: the last N of a whole
      // ident, or what the user has typed so far.
      const size_t hidden = 8 - static_cast<size_t>(identLengths_.identLength);
      return digits.size() > hidden ? digits.substr(hidden) : std::string();
    }
    if (field == IdentAlphaEditNames[static_cast<size_t>(k)]) return identAlpha_[static_cast<size_t>(k)];
  }
  for (size_t i = 0; i < TapControls.size(); ++i) {
    if (field == TapControls[i]) return int64_t{tapChoices_[i]};
  }
  if (field == "chkTurnOffDelayIgnSense") return IgnitionSenseChosen();
  if (field == "chkAuxPTTEnabled") return aux_.pttEnabled;
  if (field == "cbAuxPTTMicSelect") return int64_t{aux_.pttMicSelect};
  if (field == "cbAuxBusyLevel") return int64_t{aux_.busyLevel};
  if (field == "cbAuxBusyP25Event") return int64_t{aux_.busyP25Event};
  if (field == "cbAuxTxAudioInputLevel") return int64_t{aux_.txAudioInputLevel};
  if (field == "cbAuxTxLineOption") return int64_t{aux_.txLineOption};
  if (field == "cbAuxRxAudio") return int64_t{aux_.rxAudio};
  if (field == "cbGPIO0Options") return int64_t{aux_.gpio0Option};
  if (field == "cbGPIO1Options") return int64_t{aux_.gpio1Option};
  if (field == "cbGPIO0Polarity") return int64_t{aux_.gpio0Polarity};
  if (field == "cbGPIO1Polarity") return int64_t{aux_.gpio1Polarity};
  if (field == "chkAuxTonesEna") return aux_.auxTonesEnabled;
  if (field == "cbAnalogBusyInd") return int64_t{busy_.analogBusyIndicator};
  if (field == "chkAuxBusyMute") return busy_.auxBusyMute;
  if (field == "cbRecovery") return int64_t{DecodeRecovery(options_.At(ImageField::SystemOptions))};
  if (field == "comboTxGrpSize")
    return int64_t{DecodeGroupSize(options_.At(ImageField::SelcallGroupOptions), TxGroupSizeBit)};
  if (field == "comboRxGrpSize")
    return int64_t{DecodeGroupSize(options_.At(ImageField::SelcallGroupOptions), RxGroupSizeBit)};
  if (field == "cbPTT_ANI") return int64_t{DecodePttAni(options_.At(ImageField::SelcallTxOptions))};
  if (field == "cxSpinEdit_MDCIdentOffset")
    return int64_t{DecodeDigitalIdentOffset(options_.At(ImageField::DigitalSelcallOptions))};
  if (field == "cbAlarmInPinOptions")
    return int64_t{
        DecodeAlarmInPin(options_.At(ImageField::AlarmInPinOptions), options_.At(ImageField::SelcallAlarmOptions))};
  if (field == "cbMaxTxPower") return int64_t{powerIndex_};
  if (field == "cbATInterfaceRouting") return int64_t{routing_};
  if (field == "cxSpinEdit_IdentLength") return int64_t{identLengths_.identLength};
  if (field == "cxSpinEdit_ANILength") return int64_t{identLengths_.aniLength};
  if (field == "rbEmergBeepVolUseBeepVol") return emergencyBeep_.useBeepVolume;
  if (field == "rbEmergBeepVolSetVol") return !emergencyBeep_.useBeepVolume;
  if (field == "udEmergBeepVolSetVol") {
    return int64_t{emergencyBeep_.useBeepVolume ? Value("udBeepToneVolume") : emergencyBeep_.volume};
  }
  if (field == "cmb2ndSubtone") return int64_t{secondSubtone_};
  if (field == "comboTonePeriod") return int64_t{tonePeriodIndex_};
  if (field == "cbPageChannel") return int64_t{pageChannelIndex_};
  if (field == "cbBootChannel") return int64_t{startupChannelIndex_};
  if (field == "edtStartupMsg") return startupText_;
  if (field == "edtPIN") return lock_.pin;
  if (field == "chkEnablePIN") return pinEnabled_;
  if (field == "udLockoutTime") return int64_t{lock_.lockoutMinutes};
  if (field == "chkLockOnBoot") return lock_.lockOnStartup;
  if (field == "rgWhileLocked") return int64_t{lock_.whileLocked};
  if (field == "chkRingToneServiceUp") return (ringTones_ & 1) != 0;
  if (field == "chkRingToneServiceDown") return (ringTones_ & 2) != 0;
  if (field == "chkFSRadioInhModeState") return radioInhibited_;
  if (field == "cxMaskEdit_ATInitString") return atInitString_;
  if (field == "udATP25DataMTU") return int64_t{at_.mtu};
  if (field == "chkATtxNAC") return nac_.txUseChannel;
  if (field == "chkATrxNAC") return nac_.rxUseChannel;
  if (field == "chkATrxNACAll") return nac_.rxAcceptAll;
  if (field == "edtATtxNAC") return nac_.txUseChannel ? std::string() : nac_.txText;
  if (field == "edtATrxNAC") return nac_.rxUseChannel || nac_.rxAcceptAll ? std::string() : nac_.rxText;
  if (field == "cbATFlowControl") return int64_t{at_.flowControl};
  if (field == "chkATAutoAnswer") return at_.autoAnswer != 0;
  if (field == "edtATEscChar") return escapeText_;
  if (field == "lblAlarmOnTime") return alarmLabels_[0];
  if (field == "lblAlarmOffTime") return alarmLabels_[1];
  if (field == "udATAutoConnDelay") return int64_t{at_.autoDisconnectSeconds};
  if (field == "udATEscGuard") return int64_t{at_.escapeGuardMs};
  if (field == "cbATBaudRate") return int64_t{at_.baudIndex};
  if (field == "chkATExtendedResultCodes") return at_.extendedResultCodes;
  if (field == "edtATEscCharText") return std::string(1, static_cast<char>(at_.escapeChar));
  for (size_t i = 0; i < MsmEmergencyItems.size(); ++i) {
    if (field == MsmEmergencyItems[i].name) return int64_t{msmValues_[i]};
  }
  throw UnknownField(field);
}

void RadioSettingsModel::Set(const std::string& field, const FieldValue& value) {
  if (const OptionBitRow* row = FindOptionBit(field)) {
    SetOptionBitValue(options_, *row, AsBool(value));
    return;
  }
  if (field == "edtDtmfTonePeriod") {
    dtmfText_ = AsText(value);
    return;
  }
  if (field == "udTxTimeout") {
    txTimeoutText_ = AsText(value);
    return;
  }
  if (field == "udIgnSenseTurnOffDelay") {
    // What the delay's edit gives on Enter: a number outside the range, or
    // no number at all, asks for the longest delay.
    const int64_t minutes = AsInt(value);
    ValueRef(field) = minutes >= 0 && minutes <= 1440 ? static_cast<int32_t>(minutes) : 1440;
    return;
  }
  if (field == "udAlarmOnTime" || field == "udAlarmOffTime") {
    const AlarmTimeShown shown =
        StepAlarmTime(static_cast<int32_t>(std::clamp<int64_t>(AsInt(value), 0, 65534)), AlarmStep::None);
    ValueRef(field) = shown.value;
    AlarmLabelRef(field) = shown.label;
    return;
  }
  if (const ValueFieldRow* row = FindValueField(field)) {
    int32_t shown = ClampToControl(*row, static_cast<int32_t>(std::clamp<int64_t>(AsInt(value), INT32_MIN, INT32_MAX)));
    if (field == "cxSpinEdit_NumDispTones") shown = std::min(shown, std::min(identLengths_.identLength, 5));
    ValueRef(field) = shown;
    return;
  }
  for (int k = 0; k < SelcallIdentCount; ++k) {
    std::string& digits = identDigits_[static_cast<size_t>(k)];
    if (field == IdentEditNames[static_cast<size_t>(k)]) {
      const size_t hidden = 8 - static_cast<size_t>(identLengths_.identLength);
      std::string typed = AsText(value);
      // The edit takes letters as capitals, the way the digits are shown.
      for (char& c : typed) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      digits = digits.substr(0, std::min(hidden, digits.size())) + typed;
      return;
    }
    if (field == IdentAlphaEditNames[static_cast<size_t>(k)]) {
      identAlpha_[static_cast<size_t>(k)] = AsText(value).substr(0, 11);
      return;
    }
  }
  for (size_t i = 0; i < TapControls.size(); ++i) {
    if (field == TapControls[i]) {
      const int64_t index = AsInt(value);
      tapChoices_[i] = index >= 0 && index <= 3 ? static_cast<int>(index) : NoItem;
      return;
    }
  }
  if (field == "chkTurnOffDelayIgnSense") return;  // follows the lists, see Enabled
  const int index = static_cast<int>(std::clamp<int64_t>(AsInt(value), -1, 65535));
  if (field == "chkAuxPTTEnabled")
    aux_.pttEnabled = AsBool(value);
  else if (field == "cbAuxPTTMicSelect")
    aux_.pttMicSelect = std::clamp(index, 0, 1);
  else if (field == "cbAuxBusyLevel")
    aux_.busyLevel = std::clamp(index, 0, 1);
  else if (field == "cbAuxBusyP25Event")
    aux_.busyP25Event = std::clamp(index, 0, 1);
  else if (field == "cbAuxTxAudioInputLevel")
    aux_.txAudioInputLevel = std::clamp(index, 0, 1);
  else if (field == "cbAuxTxLineOption") {
    aux_.txLineOption = std::clamp(index, 0, 1);
    // Direct modulation needs a tap-in level and point; lists left without
    // a choice take their first item so the store has one to write.
    if (aux_.txLineOption != 0) {
      for (size_t i : {size_t{0}, size_t{1}}) {
        if (tapChoices_[i] == NoItem) tapChoices_[i] = 0;
      }
    }
  } else if (field == "cbAuxRxAudio") {
    aux_.rxAudio = std::clamp(index, 0, 1);
    if (aux_.rxAudio != 0) {
      for (size_t i : {size_t{2}, size_t{3}}) {
        if (tapChoices_[i] == NoItem) tapChoices_[i] = 0;
      }
    }
  } else if (field == "cbGPIO0Options")
    aux_.gpio0Option = std::clamp(index, 0, 1);
  else if (field == "cbGPIO1Options")
    aux_.gpio1Option = std::clamp(index, 0, 2);
  else if (field == "cbGPIO0Polarity")
    aux_.gpio0Polarity = std::clamp(index, 0, 1);
  else if (field == "cbGPIO1Polarity")
    aux_.gpio1Polarity = std::clamp(index, 0, 1);
  else if (field == "chkAuxTonesEna")
    aux_.auxTonesEnabled = AsBool(value);
  else if (field == "cbAnalogBusyInd")
    busy_.analogBusyIndicator = std::clamp(index, 0, 1);
  else if (field == "chkAuxBusyMute")
    busy_.auxBusyMute = AsBool(value);
  else if (field == "cbRecovery")
    options_.At(ImageField::SystemOptions) =
        EncodeRecovery(options_.At(ImageField::SystemOptions), std::clamp(index, 0, 2));
  else if (field == "comboTxGrpSize")
    options_.At(ImageField::SelcallGroupOptions) =
        EncodeGroupSize(options_.At(ImageField::SelcallGroupOptions), TxGroupSizeBit, index);
  else if (field == "comboRxGrpSize")
    options_.At(ImageField::SelcallGroupOptions) =
        EncodeGroupSize(options_.At(ImageField::SelcallGroupOptions), RxGroupSizeBit, index);
  else if (field == "cbPTT_ANI")
    options_.At(ImageField::SelcallTxOptions) =
        EncodePttAni(options_.At(ImageField::SelcallTxOptions), std::clamp(index, 0, 2));
  else if (field == "cxSpinEdit_MDCIdentOffset") {
    options_.At(ImageField::DigitalSelcallOptions) = EncodeDigitalIdentOffset(
        options_.At(ImageField::DigitalSelcallOptions), std::clamp(index, 0, digitalIdentOffsetMaximum_));
  } else if (field == "cbAlarmInPinOptions") {
    if (index >= 0 && index <= 3)
      EncodeAlarmInPin(index, options_.At(ImageField::AlarmInPinOptions), options_.At(ImageField::SelcallAlarmOptions));
  } else if (field == "cbMaxTxPower")
    powerIndex_ = std::clamp(index, 0, powerItemCount_ - 1);
  else if (field == "cbATInterfaceRouting")
    routing_ = std::clamp(index, 0, 1);
  else if (field == "cxSpinEdit_IdentLength") {
    identLengths_.identLength = std::clamp(index, 2, 8);
    ApplyIdentLengthRules();
  } else if (field == "cxSpinEdit_ANILength")
    identLengths_.aniLength = std::clamp(index, 2, identLengths_.identLength);
  else if (field == "rbEmergBeepVolUseBeepVol")
    emergencyBeep_.useBeepVolume = AsBool(value);
  else if (field == "rbEmergBeepVolSetVol")
    emergencyBeep_.useBeepVolume = !AsBool(value);
  else if (field == "udEmergBeepVolSetVol")
    emergencyBeep_.volume = std::clamp(index, 0, 9);
  else if (field == "cmb2ndSubtone")
    secondSubtone_ = index >= 0 && index <= 50 ? index : NoItem;
  else if (field == "comboTonePeriod")
    tonePeriodIndex_ = index;
  else if (field == "cbPageChannel")
    pageChannelIndex_ = index;
  else if (field == "cbBootChannel")
    startupChannelIndex_ = index;
  else if (field == "edtStartupMsg") {
    // The edit refuses what the radio cannot show, and the load would cut
    // the text at such a character.
    startupText_.clear();
    for (char c : AsText(value)) {
      if (FilterStartupKey(c) != 0) startupText_ += c;
    }
    startupText_.resize(std::min<size_t>(startupText_.size(), StartupTextSize - 1));
  } else if (field == "edtPIN")
    lock_.pin = AsText(value);
  else if (field == "chkEnablePIN")
    pinEnabled_ = AsBool(value);
  else if (field == "udLockoutTime")
    lock_.lockoutMinutes = std::clamp(index, 2, 254);
  else if (field == "chkLockOnBoot")
    lock_.lockOnStartup = AsBool(value);
  else if (field == "rgWhileLocked")
    lock_.whileLocked = std::clamp(index, 0, 2);
  else if (field == "chkRingToneServiceUp")
    ringTones_ = static_cast<uint8_t>((ringTones_ & ~1u) | (AsBool(value) ? 1u : 0u));
  else if (field == "chkRingToneServiceDown")
    ringTones_ = static_cast<uint8_t>((ringTones_ & ~2u) | (AsBool(value) ? 2u : 0u));
  else if (field == "chkFSRadioInhModeState")
    radioInhibited_ = AsBool(value);
  else if (field == "cxMaskEdit_ATInitString")
    atInitString_ = AsText(value);
  else if (field == "udATP25DataMTU")
    at_.mtu = index;
  else if (field == "chkATtxNAC") {
    nac_.txUseChannel = AsBool(value);
    nac_.txText = nac_.txUseChannel ? "" : "4095";
  } else if (field == "chkATrxNAC" || field == "chkATrxNACAll") {
    // The two receive boxes exclude each other; with neither the field offers 4095.
    const bool on = AsBool(value);
    (field == "chkATrxNAC" ? nac_.rxUseChannel : nac_.rxAcceptAll) = on;
    if (on) (field == "chkATrxNAC" ? nac_.rxAcceptAll : nac_.rxUseChannel) = false;
    nac_.rxText = nac_.rxUseChannel || nac_.rxAcceptAll ? "" : "4095";
  } else if (field == "edtATtxNAC") {
    if (!nac_.txUseChannel) nac_.txText = NacFieldText(AsText(value));
  } else if (field == "edtATrxNAC") {
    if (!nac_.rxUseChannel && !nac_.rxAcceptAll) nac_.rxText = NacFieldText(AsText(value));
  } else if (field == "cbATFlowControl")
    at_.flowControl = std::clamp(index, 0, 2);
  else if (field == "chkATAutoAnswer")
    at_.autoAnswer = AsBool(value) ? 1 : 0;
  else if (field == "edtATEscChar") {
    // An emptied field stays empty while the user types another character;
    // left empty, it stores "+".
    escapeText_ = AsText(value).substr(0, 1);
    at_.escapeChar = escapeText_.empty() ? '+' : static_cast<uint8_t>(escapeText_[0]);
  } else if (field == "udATAutoConnDelay")
    at_.autoDisconnectSeconds = static_cast<int32_t>(AsInt(value));
  else if (field == "udATEscGuard") {
    // As the guard's field takes every change: beyond 2540 ms (its up-down
    // reaches 2550) it is 1000 at once; below 1000 it waits for the check.
    const int64_t ms = AsInt(value);
    at_.escapeGuardMs = ms >= 0 && ms <= 2540 ? static_cast<int32_t>(ms) : 1000;
  } else if (field == "cbATBaudRate")
    at_.baudIndex = std::clamp(index, 0, static_cast<int>(AtBaudRates.size()) - 1);
  else if (field == "chkATExtendedResultCodes")
    at_.extendedResultCodes = AsBool(value);
  else
    throw UnknownField(field);
}

// "Ignition Sense" under the turn-off delay follows the three lists that can
// choose it; the user cannot change it there.
bool RadioSettingsModel::IgnitionSenseChosen() const {
  return aux_.gpio1Option == 2 ||
         DecodeAlarmInPin(options_.At(ImageField::AlarmInPinOptions), options_.At(ImageField::SelcallAlarmOptions)) ==
             AlarmInIgnitionSense;
}

bool RadioSettingsModel::Enabled(const std::string& field) const {
  // An indicator: the radio keeps no bit of its own for it, so a tick set
  // there would be lost; it only shows what the three lists choose.
  if (field == "chkTurnOffDelayIgnSense") return false;
  if (field == "edtATtxNAC") return !nac_.txUseChannel;
  if (field == "edtATrxNAC") return !nac_.rxUseChannel && !nac_.rxAcceptAll;
  if (field == "cxSpinEdit_ANILength") return identLengths_.identLength != 2;
  if (field == "cxSpinEdit_MDCIdentOffset") return digitalIdentOffsetMaximum_ != 0;
  if (field == "udEmergBeepVolSetVol") return !emergencyBeep_.useBeepVolume;
  if (field == "edtPIN" || field == "udLockoutTime") return pinEnabled_;
  if (field == "cbAuxPTTMicSelect") return aux_.pttEnabled;
  if (field == "cbAuxModTapIn" || field == "cbAuxTapInGainLevel") return aux_.txLineOption != 0;
  if (field == "cbAuxTxAudioInputLevel" || field == "udAuxTxMicGain") return aux_.txLineOption == 0;
  if (field == "cbAuxTapOutGainLevel" || field == "cbAuxDemodTapOut") return aux_.rxAudio != 0;
  if (field == "udAuxRxSpeakerLevel") return aux_.rxAudio == 0;
  if (field == "udPTT_ANI_Leadin_Delay") return DecodePttAni(options_.At(ImageField::SelcallTxOptions)) == 1;
  return true;
}

bool RadioSettingsModel::Visible(const std::string& field) const {
  if (field == "chkEmergEndAlarmAnl" || field == "chkPwrOffAlarmAnl") return !context_.isReleased(3151);
  if (field == "chkAuxBusyMute") return context_.isReleased(3154);
  static const std::array<const char*, 12> Hidden = {
      "edtPagerSelcall",     "edtPagerSelcallAlpha",  "edtSupervisorSelcall",   "edtSupervisorSelcallAlpha",
      "chkPageEnabled",      "chkEnaVehicleTracking", "cbAuxBusyP25Event",      "chkALCP25Tx",
      "chkUserModifyMemory", "chkMDCEnPTTID",         "chkMDCRemMonSilentOpEn", "chkQuietPdMem"};
  for (const char* hidden : Hidden) {
    if (field == hidden) return false;
  }
  return true;
}

std::string RadioSettingsModel::ValidationMessages() const {
  std::string text;
  const std::optional<int64_t> period = ParseWholeNumber(dtmfText_);
  if (!period || *period < 0 || *period > 4095) text += "DTMF Tone Period is out of range (0..4095 ms)\n";
  if (pinEnabled_ && !IsValidPin(lock_.pin)) {
    text += "Passcode is invalid - please enter 4-10 digits,\nor uncheck 'Enable passcode' to allow no passcode\n";
  }
  if (atInitString_.size() >= static_cast<size_t>(AtInitStringSize)) {
    text += "AT Init String is too long, must be less than 128 characters\n";
  } else {
    AtInitStringBytes unused{};
    if (!EncodeAtInitString(atInitString_, unused)) {
      text += "AT Init String may only hold printable characters (32..126)\n";
    }
  }
  for (int k = 0; k < SelcallIdentCount; ++k) {
    if (identDigits_[static_cast<size_t>(k)].size() != 8) {
      text += std::string(IdentNames[static_cast<size_t>(k)]) + " value error, must be " +
              std::to_string(identLengths_.identLength) + " digits\n";
    }
  }
  AtInterface at = AtToStore();
  if (std::optional<std::string> conflict = CheckAtInterface(at, routing_, false)) text += *conflict + "\n";
  return text;
}

bool RadioSettingsModel::Ok() {
  const std::string refusals = ValidationMessages();
  if (!refusals.empty()) {
    platform::ShowMessage(refusals, Caption, platform::DialogIcon::Warning);
    return false;
  }
  // The page's own range repairs, announced as the page does, before any byte is written.
  at_ = AtToStore();
  CheckAtInterface(at_, routing_, true);
  nac_ = NacFields::Of(at_);
  escapeText_ = std::string(1, static_cast<char>(at_.escapeChar));

  EEbuffer& image = *context_.image;
  EEbuffer scratch(image.Size());
  std::vector<uint8_t> bytes(static_cast<size_t>(image.Size()));
  int32_t length = 0;
  image.GetImage(bytes.data(), length, Working);
  scratch.SetImage(bytes.data(), length, Working);

  WriteChoicesAsShown();
  StoreTo(scratch, options_);

  scratch.GetImage(bytes.data(), length, Working);
  image.SetImage(bytes.data(), length, Working);

  if (context_.msmDatabase) {
    msm::TES_MSMDatabase& database = *context_.msmDatabase;
    if (database.SetItemValue(TxTimeoutMsmItem, TxTimeoutSeconds() * 1000u, 3) == 0) {
      platform::ShowMessage("Unable to store Tx Timeout in MSM database", Caption, platform::DialogIcon::Error);
    }
    msmValues_[RadioInhibitEntry] = radioInhibited_ ? 1 : 0;
    for (size_t i = 0; i < MsmEmergencyItems.size(); ++i) {
      database.SetItemValue(MsmEmergencyItems[i].id, msmValues_[i], MsmEmergencyItems[i].type);
    }
  }
  storedImport_ = userStorageImported_;
  lockLoaded_ = EncodeRadioLock(lockLoaded_, loadedPin_, LockToStore());
  return true;
}

// A choice kept in two or three bits of an option byte can be loaded from a
// combination no choice writes (an erased image has both PTT ANI bits set);
// the window shows it as one choice, and that choice is what is stored.
void RadioSettingsModel::WriteChoicesAsShown() {
  options_.At(ImageField::SystemOptions) =
      EncodeRecovery(options_.At(ImageField::SystemOptions), DecodeRecovery(options_.At(ImageField::SystemOptions)));
  for (int firstBit : {TxGroupSizeBit, RxGroupSizeBit})
    options_.At(ImageField::SelcallGroupOptions) =
        EncodeGroupSize(options_.At(ImageField::SelcallGroupOptions), firstBit,
                        DecodeGroupSize(options_.At(ImageField::SelcallGroupOptions), firstBit));
  options_.At(ImageField::SelcallTxOptions) =
      EncodePttAni(options_.At(ImageField::SelcallTxOptions), DecodePttAni(options_.At(ImageField::SelcallTxOptions)));
  options_.At(ImageField::DigitalSelcallOptions) =
      EncodeDigitalIdentOffset(options_.At(ImageField::DigitalSelcallOptions),
                               DecodeDigitalIdentOffset(options_.At(ImageField::DigitalSelcallOptions)));
  EncodeAlarmInPin(
      DecodeAlarmInPin(options_.At(ImageField::AlarmInPinOptions), options_.At(ImageField::SelcallAlarmOptions)),
      options_.At(ImageField::AlarmInPinOptions), options_.At(ImageField::SelcallAlarmOptions));
}

// A PIN typed while the PIN is switched off is not stored.
RadioLock RadioSettingsModel::LockToStore() const {
  RadioLock lock = lock_;
  if (!pinEnabled_) lock.pin.clear();
  return lock;
}

void RadioSettingsModel::StoreTo(EEbuffer& scratch, const OptionByteCopies& options) const {
  for (const ValueFieldRow& row : ValueFieldTable) StoreValueField(scratch, row, Value(std::string(row.control)));
  const std::optional<int64_t> period = ParseWholeNumber(dtmfText_);
  WriteField(scratch, ImageField::DtmfTonePeriod,
             static_cast<uint32_t>(period && *period >= 0 && *period <= 4095 ? *period : 100));
  WriteField(scratch, ImageField::TxTimeoutSeconds, TxTimeoutSeconds());

  WriteField(scratch, ImageField::EmergencyBeepVolume, EncodeEmergencyBeepVolume(emergencyBeep_));
  AtInitStringBytes at{};
  EncodeAtInitString(atInitString_, at);
  scratch.WriteBlock(AtInitStringAddr, at.data(), Working, AtInitStringSize);
  WriteField(scratch, ImageField::AtInterfaceRouting, EncodeAtRouting(routing_));
  WriteField(scratch, ImageField::PowerLimitIndex, EncodePowerIndex(powerIndex_));
  WriteField(scratch, ImageField::AuxConfigWord, EncodeAuxConfigWord(aux_));
  WriteField(scratch, ImageField::BusyOptions, EncodeBusyOptions(busyWord_, busy_));
  WriteField(scratch, ImageField::SecondSubtone, EncodeSecondSubtone(secondSubtone_));

  for (int k = 0; k < SelcallIdentCount; ++k) {
    std::array<uint8_t, SelcallIdentDigitBytes> packed{};
    PackSelcallIdentDigits(identDigits_[static_cast<size_t>(k)], packed.data());
    const int32_t address = SelcallIdentAddress(k);
    scratch.WriteBlock(address, packed.data(), Working, SelcallIdentDigitBytes);
    std::array<uint8_t, SelcallIdentAlphaSize> alpha{};
    const std::string& text = identAlpha_[static_cast<size_t>(k)];
    std::copy_n(text.begin(), std::min<size_t>(text.size(), 11), alpha.begin());
    scratch.WriteBlock(address + SelcallIdentAlphaOffset, alpha.data(), Working, SelcallIdentAlphaSize);
  }

  const auto chosen = [](const std::vector<ChannelChoice>& list, int index) -> uint16_t {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].number : 0;
  };
  WriteField(scratch, ImageField::PageChannel, chosen(pageChannels_, pageChannelIndex_));
  WriteField(scratch, ImageField::StartupChannel, chosen(startupChannels_, startupChannelIndex_));
  WriteField(scratch, ImageField::SelcallTonePeriod, EncodeTonePeriod(tonePeriodIndex_));
  WriteField(scratch, ImageField::SelcallIdentFormat, EncodeIdentLengths(identLengths_));

  scratch.WriteBlock(UserStorageAddr, userStorage_.data(), Working, UserStorageBytes);
  const StartupTextBytes startup = EncodeStartupText(startupLoaded_, startupText_);
  scratch.WriteBlock(FleetStartupStringAddr, startup.data(), Working, StartupTextSize);
  const RadioLockBytes lockBytes = EncodeRadioLock(lockLoaded_, loadedPin_, LockToStore());
  scratch.WriteBlock(RadioLockAddr, lockBytes.data(), Working, RadioLockBlockSize);
  const uint32_t ringByte = ReadFieldOrErased(scratch, ImageField::RingToneFlags);
  WriteField(scratch, ImageField::RingToneFlags, (ringByte & ~3u) | (ringTones_ & 3u));
  WriteField(scratch, ImageField::P25OptionWord, 0);
  WriteField(scratch, ImageField::RadioInhibitState, radioInhibited_ ? RadioInhibitedByte : 0u);
  WriteAtInterface(scratch, at_);
  for (size_t i = 0; i < TapFields.size(); ++i) {
    const int stored = i % 2 == 0 ? EncodeTapLevel(tapChoices_[i]) : EncodeTapPoint(tapChoices_[i]);
    if (stored >= 0) WriteField(scratch, TapFields[i], static_cast<uint32_t>(stored));
  }
  options.WriteTo(scratch);
}

void RadioSettingsModel::ImportUserStorage() {
  platform::FileRequest request;
  request.filter = "User Storage Files (*.*)|*.*";
  request.defaultExt = "*";
  const std::optional<std::string> path = platform::CurrentDialogs().OpenFile(request);
  if (!path) return;
  // Only the first bytes are read and the size is the file's own, so a
  // pipe, a device or a huge file cannot hold the editor up.
  constexpr size_t storageBytes = static_cast<size_t>(UserStorageBytes);
  platform::InputFile file;
  std::vector<uint8_t> buffer;
  if (!file.Open(*path) || !file.ReadStart(storageBytes, buffer)) {
    platform::ShowMessage("Can't open file" + file.ReasonLine());
    return;
  }
  // A file that ends early counts what was read; a full buffer, the length.
  const uint64_t size = buffer.size() < storageBytes ? buffer.size() : std::max<uint64_t>(file.Size(), buffer.size());
  if (size <= storageBytes) {
    platform::ShowMessage("Read User Storage file ok: " + std::to_string(size) + " bytes");
  } else {
    platform::ShowMessage("User Storage file is longer than expected (" + std::to_string(size) + " > " +
                          std::to_string(UserStorageBytes) + " bytes)\nTruncating data.");
  }
  userStorage_.fill(0);
  std::copy(buffer.begin(), buffer.end(), userStorage_.begin());
  userStorageImported_ = true;
}

std::vector<std::string> RadioSettingsModel::UserStorageHexLines() const {
  std::vector<std::string> lines;
  for (int row = 0; row < 16; ++row) lines.push_back(platform::SpacedHexBytes(userStorage_.data() + row * 16, 16));
  return lines;
}

std::vector<std::string> RadioSettingsModel::UserStorageTextLines() const {
  std::vector<std::string> lines;
  for (int row = 0; row < 16; ++row) {
    lines.emplace_back(reinterpret_cast<const char*>(userStorage_.data() + row * 16), 16);
  }
  return lines;
}

}  // namespace editors
