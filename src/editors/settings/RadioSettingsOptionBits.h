#pragma once
// The option bytes of the radio settings: the editor holds a copy of each
// while it is open, every check box edits its bit in the copy, and the store
// writes all copies back last, so bits that no control names are carried.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class EEbuffer;

namespace editors {

class OptionByteCopies {
 public:
  static constexpr std::array<int32_t, 18> Addresses = {30,  34,  35,  36,  37,  38,  39,  40,  41,
                                                        42,  43,  500, 501, 502, 503, 504, 505, 525};
  // Byte 30 is held as its complement; the copy of the other bytes is the byte.
  static constexpr int32_t InvertedAddress = 30;

  // Reads the copies from the working bank; a byte that cannot be read counts as erased.
  static OptionByteCopies Read(const EEbuffer& image);
  // Writes every copy back to the working bank, byte 30 complemented again.
  void WriteTo(EEbuffer& image) const;

  uint8_t& At(int32_t address);
  uint8_t At(int32_t address) const;

  bool Bit(int32_t address, int bit) const { return ((At(address) >> bit) & 1u) != 0; }
  void SetBit(int32_t address, int bit, bool on);

  bool operator==(const OptionByteCopies&) const = default;

 private:
  std::array<uint8_t, Addresses.size()> bytes_{};
};

// One check box (or two-item choice) held in one bit of an option byte.
// An inverted bit is clear when the control is on; for a choice, "on" is
// item 1.
struct OptionBitRow {
  std::string_view control;
  int32_t address;
  int bit;
  bool inverted;
};

inline constexpr bool Inv = true;

inline constexpr std::array OptionBitTable = {
    OptionBitRow{"chkALCP25Tx", 34, 3, Inv},
    OptionBitRow{"chkScanPdMem", 36, 3, false},
    OptionBitRow{"chkQuietPdMem", 36, 4, false},
    OptionBitRow{"chkSlowBeeps", 36, 7, false},
    OptionBitRow{"chkTurnOffDelayPowerOn", 37, 5, Inv},
    OptionBitRow{"chkMuteInternalSpkOnStartup", 37, 6, Inv},
    OptionBitRow{"chkMuteAuxAudioOnStartup", 37, 7, Inv},
    OptionBitRow{"chkInternalSpeaker", 38, 0, false},
    OptionBitRow{"chkVOKSpeaker", 38, 1, false},
    OptionBitRow{"chkNarrowBandCTCSS", 38, 3, false},
    OptionBitRow{"chkSavePowerWhileSilent", 38, 5, Inv},
    OptionBitRow{"chkBeepInternalSpeaker", 38, 6, false},
    OptionBitRow{"chkBeepVOKSpeaker", 38, 7, false},
    OptionBitRow{"chkEmergEndAlarmAnl", 39, 2, Inv},
    OptionBitRow{"chkPwrOffAlarmAnl", 39, 4, Inv},
    OptionBitRow{"chkEnableTurnOffDly", 39, 5, Inv},
    OptionBitRow{"chkClearEmergPwrOn", 39, 6, Inv},
    OptionBitRow{"cxCheckBox_EnSupervisorMode", 40, 6, Inv},
    // Item 1 "Switch back to original channel" sets the bit.
    OptionBitRow{"RadioGroup_EmergDeact", 41, 0, false},
    // Item 0 "End Emergency" sets the bit.
    OptionBitRow{"cbEmergPTTAction", 41, 1, Inv},
    OptionBitRow{"chkEmergUsrActOnConv", 41, 3, Inv},
    OptionBitRow{"chkEnableRPK", 42, 0, false},
    OptionBitRow{"chkEnableSilentTail", 42, 1, false},
    OptionBitRow{"chkCTCSS_Selcall", 42, 2, false},
    OptionBitRow{"chkBLOverrideWithSubtone", 42, 4, false},
    OptionBitRow{"chkSubtonesEnabled", 42, 7, false},
    OptionBitRow{"cbAlarmInPinPolarity", 43, 2, false},
    OptionBitRow{"chkAppendAni", 500, 4, false},
    OptionBitRow{"chkANIdecode", 500, 5, false},
    OptionBitRow{"chkAlertIndividualCall", 501, 0, false},
    OptionBitRow{"chkBeepAckEnable", 501, 1, false},
    OptionBitRow{"chkReenterQuiet", 501, 2, false},
    OptionBitRow{"chkUnmuteOnSelcall", 501, 3, false},
    OptionBitRow{"chk3rdToneReset", 501, 4, false},
    OptionBitRow{"chkMuteWhileRxSelcall", 501, 6, Inv},
    OptionBitRow{"chkAlertGroupCall", 501, 7, false},
    OptionBitRow{"chkLead_In_Tone", 502, 0, false},
    OptionBitRow{"chkLeadInDelay", 502, 1, false},
    OptionBitRow{"cbLeadOutDelay", 502, 2, false},
    OptionBitRow{"chkPageAppendAni", 502, 5, false},
    OptionBitRow{"chkBlPage", 502, 6, false},
    OptionBitRow{"chkBlAlarm", 502, 7, false},
    OptionBitRow{"chkAlarmOutGroup", 503, 0, false},
    OptionBitRow{"chkAlarmOutIndividual", 503, 1, Inv},
    OptionBitRow{"chkSelcallTxEna", 503, 2, false},
    OptionBitRow{"chkSelcallRxEna", 503, 3, false},
    OptionBitRow{"chkPageEnabled", 503, 4, false},
    OptionBitRow{"chkEnaVehicleTracking", 503, 6, Inv},
    OptionBitRow{"chkUserModifyOwnIdent", 504, 0, false},
    OptionBitRow{"chkUserModifyMemory", 504, 1, false},
    OptionBitRow{"cxCheckBox_EnBCInOwnIdent", 504, 2, Inv},
    OptionBitRow{"chkSendAlarmSelcallID", 505, 4, Inv},
    OptionBitRow{"chkMDCEnStatusRx", 525, 0, false},
    OptionBitRow{"chkMDCEnStatusAck", 525, 1, false},
    OptionBitRow{"chkMDCEnStatusReq", 525, 2, false},
    OptionBitRow{"chkMDCEnMessageRx", 525, 3, false},
    OptionBitRow{"chkMDCEnMessageAck", 525, 4, false},
    OptionBitRow{"chkMDCEnRemMonRx", 525, 5, false},
    OptionBitRow{"chkMDCEnPTTID", 525, 6, false},
    OptionBitRow{"chkMDCRemMonSilentOpEn", 525, 7, false},
};

// With this bit set, channels of disabled zones are offered as page and
// start-up channels; nothing in the editor changes it.
inline constexpr int32_t OfferDisabledZonesAddress = 35;
inline constexpr int OfferDisabledZonesBit = 3;

const OptionBitRow* FindOptionBit(std::string_view control);
bool OptionBitValue(const OptionByteCopies& copies, const OptionBitRow& row);
void SetOptionBitValue(OptionByteCopies& copies, const OptionBitRow& row, bool on);

}  // namespace editors
