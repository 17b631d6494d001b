#pragma once
// The option bytes of the radio settings: the editor holds a copy of each
// while it is open, every check box edits its bit in the copy, and the store
// writes all copies back last, so bits that no control names are carried.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "image/ImageFields.h"

class EEbuffer;

namespace editors {

class OptionByteCopies {
 public:
  // The held bytes in image order. Byte 30 is an inverted row, so its copy
  // is its complement and is written back complemented again.
  static constexpr std::array<image::ImageField, 18> Fields = {image::ImageField::InvertedOptions,
                                                               image::ImageField::TransmitAudioOptions,
                                                               image::ImageField::ZoneOptions,
                                                               image::ImageField::SwitchOnOptions,
                                                               image::ImageField::StartupOptions,
                                                               image::ImageField::AudioOptions,
                                                               image::ImageField::EmergencyOptions,
                                                               image::ImageField::SystemOptions,
                                                               image::ImageField::EmergencyActionOptions,
                                                               image::ImageField::SubtoneOptions,
                                                               image::ImageField::AlarmInPinOptions,
                                                               image::ImageField::SelcallGroupOptions,
                                                               image::ImageField::SelcallRxOptions,
                                                               image::ImageField::SelcallTxOptions,
                                                               image::ImageField::SelcallAlarmOptions,
                                                               image::ImageField::SelcallIdentOptions,
                                                               image::ImageField::DigitalSelcallOptions,
                                                               image::ImageField::DigitalSelcallStatusOptions};
  static constexpr std::array<int32_t, Fields.size()> Addresses = [] {
    std::array<int32_t, Fields.size()> addresses{};
    for (size_t i = 0; i < Fields.size(); ++i) addresses[i] = image::FieldAddress(Fields[i]);
    return addresses;
  }();

  // Reads the copies from the working bank; a byte that cannot be read counts as erased.
  static OptionByteCopies Read(const EEbuffer& image);
  // Writes every copy back to the working bank.
  void WriteTo(EEbuffer& image) const;

  uint8_t& At(int32_t address);
  uint8_t At(int32_t address) const;
  // The copy of the byte that holds `field`: the byte itself, or the byte a
  // bit row is an alias of.
  uint8_t& At(image::ImageField field);
  uint8_t At(image::ImageField field) const;

  // The value of a bit row in its copy, and the copy with it replaced.
  uint32_t Field(image::ImageField bits) const { return image::FieldIn(bits, At(bits)); }
  void SetField(image::ImageField bits, uint32_t value);

  bool operator==(const OptionByteCopies&) const = default;

 private:
  std::array<uint8_t, Addresses.size()> bytes_{};
};

// One check box (or two-item choice) held in one bit of an option byte,
// named by its bit row in the image field table. An inverted row is clear
// in the image when the control is on; for a choice, "on" is item 1.
struct OptionBitRow {
  constexpr OptionBitRow(std::string_view name, image::ImageField bits)
      : control(name),
        field(bits),
        address(image::FieldAddress(bits)),
        bit(image::FieldRow(bits).firstBit),
        inverted(image::FieldRow(bits).inverted) {}

  std::string_view control;
  image::ImageField field;
  // Where the row lies, as the field table says.
  int32_t address;
  int bit;
  bool inverted;
};

inline constexpr std::array OptionBitTable = [] {
  using F = image::ImageField;
  return std::array{
      OptionBitRow{"chkALCP25Tx", F::AlcP25Tx},
      OptionBitRow{"chkScanPdMem", F::ClearScanAtSwitchOn},
      OptionBitRow{"chkQuietPdMem", F::ClearQuietAtSwitchOn},
      OptionBitRow{"chkSlowBeeps", F::AlertSlowBeeps},
      OptionBitRow{"chkTurnOffDelayPowerOn", F::TurnOffDelayAtPowerOn},
      OptionBitRow{"chkMuteInternalSpkOnStartup", F::MuteInternalSpeakerAtStartup},
      OptionBitRow{"chkMuteAuxAudioOnStartup", F::MuteAuxAudioAtStartup},
      OptionBitRow{"chkInternalSpeaker", F::InternalSpeakerAudio},
      OptionBitRow{"chkVOKSpeaker", F::VokSpeakerAudio},
      OptionBitRow{"chkNarrowBandCTCSS", F::NarrowBandCtcss},
      OptionBitRow{"chkSavePowerWhileSilent", F::SavePowerWhileSilent},
      OptionBitRow{"chkBeepInternalSpeaker", F::InternalSpeakerBeeps},
      OptionBitRow{"chkBeepVOKSpeaker", F::VokSpeakerBeeps},
      OptionBitRow{"chkEmergEndAlarmAnl", F::AlarmCancelAtEmergencyEnd},
      OptionBitRow{"chkPwrOffAlarmAnl", F::AlarmCancelAtPowerOff},
      OptionBitRow{"chkEnableTurnOffDly", F::PowerSwitchInEmergency},
      OptionBitRow{"chkClearEmergPwrOn", F::ClearEmergencyAtPowerOn},
      OptionBitRow{"cxCheckBox_EnSupervisorMode", F::SupervisorMode},
      // Item 1 "Switch back to original channel" sets the bit.
      OptionBitRow{"RadioGroup_EmergDeact", F::EmergencySwitchBack},
      // Item 0 "End Emergency" sets the bit.
      OptionBitRow{"cbEmergPTTAction", F::EmergencyPttVoiceCall},
      OptionBitRow{"chkEmergUsrActOnConv", F::UserEmergencyOnConventional},
      OptionBitRow{"chkEnableRPK", F::RpkEnabled},
      OptionBitRow{"chkEnableSilentTail", F::SilentTailEnabled},
      OptionBitRow{"chkCTCSS_Selcall", F::CtcssWithSelcall},
      OptionBitRow{"chkBLOverrideWithSubtone", F::BusyLockoutOverrideOnSubtone},
      OptionBitRow{"chkSubtonesEnabled", F::SubtonesEnabled},
      OptionBitRow{"cbAlarmInPinPolarity", F::AlarmInPinActiveLow},
      OptionBitRow{"chkAppendAni", F::AppendAniOnCallTo},
      OptionBitRow{"chkANIdecode", F::EdgeAniDecode},
      OptionBitRow{"chkAlertIndividualCall", F::AlertIndividualCalls},
      OptionBitRow{"chkBeepAckEnable", F::BeepAcknowledge},
      OptionBitRow{"chkReenterQuiet", F::ReenterQuietOnNoResponse},
      OptionBitRow{"chkUnmuteOnSelcall", F::UnmuteOnSelcall},
      OptionBitRow{"chk3rdToneReset", F::ReenterQuietOnThirdTone},
      OptionBitRow{"chkMuteWhileRxSelcall", F::MuteWhileReceivingSelcall},
      OptionBitRow{"chkAlertGroupCall", F::AlertGroupCalls},
      OptionBitRow{"chkLead_In_Tone", F::SelcallLeadInTone},
      OptionBitRow{"chkLeadInDelay", F::SelcallLeadInDelayOn},
      OptionBitRow{"cbLeadOutDelay", F::SelcallLeadOutDelay},
      OptionBitRow{"chkPageAppendAni", F::AppendAniOnPage},
      OptionBitRow{"chkBlPage", F::BusyLockoutOnPage},
      OptionBitRow{"chkBlAlarm", F::BusyLockoutOnAlarm},
      OptionBitRow{"chkAlarmOutGroup", F::AlarmOutGroupCalls},
      OptionBitRow{"chkAlarmOutIndividual", F::AlarmOutIndividualCalls},
      OptionBitRow{"chkSelcallTxEna", F::SelcallEncodeEnabled},
      OptionBitRow{"chkSelcallRxEna", F::SelcallDecodeEnabled},
      OptionBitRow{"chkPageEnabled", F::PageEnabled},
      OptionBitRow{"chkEnaVehicleTracking", F::VehicleTracking},
      OptionBitRow{"chkUserModifyOwnIdent", F::UserModifiesOwnIdent},
      OptionBitRow{"chkUserModifyMemory", F::UserModifiesSelcallMemory},
      OptionBitRow{"cxCheckBox_EnBCInOwnIdent", F::BAndCInOwnIdent},
      OptionBitRow{"chkSendAlarmSelcallID", F::AlarmIdentAsDigitalAlarm},
      OptionBitRow{"chkMDCEnStatusRx", F::DigitalStatusReceive},
      OptionBitRow{"chkMDCEnStatusAck", F::DigitalStatusAcknowledge},
      OptionBitRow{"chkMDCEnStatusReq", F::DigitalStatusRequest},
      OptionBitRow{"chkMDCEnMessageRx", F::DigitalMessageReceive},
      OptionBitRow{"chkMDCEnMessageAck", F::DigitalMessageAcknowledge},
      OptionBitRow{"chkMDCEnRemMonRx", F::DigitalRemoteMonitorReceive},
      OptionBitRow{"chkMDCEnPTTID", F::DigitalPttId},
      OptionBitRow{"chkMDCRemMonSilentOpEn", F::DigitalSilentRemoteMonitor},
  };
}();

// Every row is one bit of a held byte.
static_assert([] {
  for (const OptionBitRow& row : OptionBitTable) {
    const image::ImageFieldRow& bits = image::FieldRow(row.field);
    if (bits.bitCount != 1 || bits.aliasOf == image::ImageField::None) return false;
    bool held = false;
    for (image::ImageField byte : OptionByteCopies::Fields) held = held || byte == bits.aliasOf;
    if (!held) return false;
  }
  return true;
}());

const OptionBitRow* FindOptionBit(std::string_view control);
bool OptionBitValue(const OptionByteCopies& copies, const OptionBitRow& row);
void SetOptionBitValue(OptionByteCopies& copies, const OptionBitRow& row, bool on);

}  // namespace editors
