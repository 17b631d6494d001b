#pragma once
// The radio settings editor without its window: loads every radio-wide
// setting from the working image, offers each by its control's name for the
// window to bind (RadioSettingsTable.h declares them), and on OK checks everything before writing anything, then
// writes every byte into a scratch copy of the image that replaces the
// working bank in one step. A refused OK leaves the image and the MSM
// database exactly as they were.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/common/FieldModel.h"
#include "editors/settings/RadioSettingsAtInterface.h"
#include "editors/settings/RadioSettingsCodecs.h"
#include "editors/settings/RadioSettingsOptionBits.h"
#include "image/ImageFwd.h"
#include "image/ImageLayout.h"

namespace msm {
class TES_MSMDatabase;
}

namespace editors {

namespace settings_rows {
struct RadioSettingsAccess;
}

// What the editor needs from the shell, handed in because editors do not
// include shell headers.
struct RadioSettingsContext {
  image::EEbuffer* image = nullptr;
  msm::TES_MSMDatabase* msmDatabase = nullptr;
  int radioWatts = 25;  // of the configuration's radio
  std::function<bool(int changeItem)> isReleased = [](int) { return false; };
};

// One entry of a channel choice list: the number stored (channel index + 1,
// 0 for the first item) and the text shown.
struct ChannelChoice {
  uint16_t number = 0;
  std::string text;
};

// The MSM items the editor reads at load and writes at OK, with the defaults
// an absent item reads as.
struct MsmEmergencyItem {
  uint16_t id;
  const char* name;
  uint32_t type;
  uint32_t defaultValue;
};
inline constexpr std::array<MsmEmergencyItem, 12> kMsmEmergencyItems = {{
    {201, "FsEmState", 1, 0},
    {202, "FsEmCallEnabled", 1, 0},
    {203, "FsEmAlarmEnabled", 1, 0},
    {204, "FsEmSendEmergencyAlarmTimeout", 3, 10000},
    {205, "FsEmSendEmergencyCallTimeout", 3, 8000},
    {206, "FsEmSendEmergencyStartupAlarmTimeout", 3, 2000},
    {207, "FsEmSendEmergencyStartupCallTimeout", 3, 2000},
    {208, "FsEmEmergencyCallTimeout", 3, 5000},
    {209, "FsEmEmergencyAlarmTargetGroup", 2, 1},
    {210, "FsRmStopCallTimeout", 3, 15000},
    {211, "FsRiState", 1, 0},
    {213, "FsRiConventionalChannelIndication", 1, 0},
}};
inline constexpr int kRadioInhibitEntry = 10;
inline constexpr uint16_t kTxTimeoutMsmItem = 4;
inline constexpr uint8_t kRadioInhibitedByte = 170;

inline constexpr int kSelcallIdentCount = 5;
inline constexpr std::array<const char*, kSelcallIdentCount> kIdentEditNames = {
    "edtRadioIdent", "edtPagerSelcall", "edtAlarmMonitor", "edtAlarmSendSelcall", "edtSupervisorSelcall"};
inline constexpr std::array<const char*, kSelcallIdentCount> kIdentAlphaEditNames = {
    "edtRadioIdentAlpha", "edtPagerSelcallAlpha", "edtAlarmMonitorAlpha", "edtAlarmSendSelcallAlpha",
    "edtSupervisorSelcallAlpha"};

inline constexpr int32_t kUserStorageBytes = image::kUserStorageSize;

class RadioSettingsModel : public FieldModel {
 public:
  explicit RadioSettingsModel(RadioSettingsContext context);

  // Reads every setting from the working bank (and the MSM items). Every
  // control is loaded even when the stored AT routing conflicts with its
  // flow control; the conflict is reported and OK refuses until it is mended.
  void Load();

  FieldValue Get(const std::string& field) const override;
  void Set(const std::string& field, const FieldValue& value) override;
  bool Enabled(const std::string& field) const override;
  bool Visible(const std::string& field) const override;

  // The refusals OK would show, in one text; empty when OK would store.
  std::string ValidationMessages() const;
  // Checks, and when nothing refuses stores everything in one step. A
  // refusal is shown in one "Radio Settings" warning box and nothing is
  // written. Answers whether the store was done.
  bool Ok();
  // After a successful OK: whether it stored imported user storage, so the
  // main window can mark user storage as changed.
  bool StoredImportedUserStorage() const { return storedImport_; }

  // Asks for a file through the dialog layer and takes up to 256 bytes of it.
  void ImportUserStorage();
  const std::array<uint8_t, kUserStorageBytes>& UserStorage() const { return userStorage_; }
  bool UserStorageImported() const { return userStorageImported_; }
  // Sixteen lines of sixteen "XX " groups, and the same bytes as characters.
  std::vector<std::string> UserStorageHexLines() const;
  std::vector<std::string> UserStorageTextLines() const;

  const std::vector<ChannelChoice>& PageChannels() const { return pageChannels_; }
  const std::vector<ChannelChoice>& StartupChannels() const { return startupChannels_; }
  int PowerItemCount() const { return powerItemCount_; }

 private:
  friend struct settings_rows::RadioSettingsAccess;  // the rows of RadioSettingsTable reach the values here

  void LoadIdents();
  void LoadChannelLists();
  void LoadMsmValues();
  void WriteChoicesAsShown();
  void StoreTo(image::EEbuffer& scratch, const OptionByteCopies& options) const;
  void ApplyIdentLengthRules();
  int32_t& ValueRef(std::string_view control);
  int32_t Value(std::string_view control) const;
  uint32_t TxTimeoutSeconds() const;
  bool IgnitionSenseChosen() const;
  int AlarmInPin() const;
  // Direct modulation needs a tap-in level and point, demodulated audio a
  // tap-out level and point: lists of the pair from `first` left without a
  // choice take their first item, so the store has one to write.
  void OfferTapChoices(size_t first);
  // The NAC fields as the page shows them: the boxes apart from the numbers,
  // so emptying a field to type another number does not tick a box.
  struct NacFields {
    bool txUseChannel = true;
    bool rxUseChannel = true;
    bool rxAcceptAll = false;
    std::string txText;
    std::string rxText;
    static NacFields Of(const AtInterface& at);
  };
  AtInterface AtToStore() const;
  RadioLock LockToStore() const;

  RadioSettingsContext context_;

  OptionByteCopies options_;
  std::vector<std::pair<std::string, int32_t>> values_;  // one per row of the value table
  AuxConfig aux_;
  uint16_t busyWord_ = 0;
  BusyOptions busy_;
  int powerItemCount_ = 4;
  int powerIndex_ = 0;
  int routing_ = 0;
  IdentLengths identLengths_;
  int digitalIdentOffsetMaximum_ = 4;
  EmergencyBeepVolume emergencyBeep_;
  int secondSubtone_ = 0;
  int tonePeriodIndex_ = 2;
  std::array<int, 4> tapChoices_{};  // 478 level, 479 point, 480 level, 481 point
  uint8_t ringTones_ = 0;
  StartupTextBytes startupLoaded_{};
  std::string startupText_;
  RadioLockBytes lockLoaded_{};
  std::string loadedPin_;
  RadioLock lock_;
  bool pinEnabled_ = false;
  std::string atInitString_;
  std::array<uint32_t, kMsmEmergencyItems.size()> msmValues_{};
  bool radioInhibited_ = false;
  std::array<std::string, kSelcallIdentCount> identDigits_;  // always read as 8 characters
  std::array<std::string, kSelcallIdentCount> identAlpha_;
  std::array<uint8_t, kUserStorageBytes> userStorage_{};
  bool userStorageImported_ = false;
  bool storedImport_ = false;
  std::vector<ChannelChoice> pageChannels_;
  std::vector<ChannelChoice> startupChannels_;
  int pageChannelIndex_ = 0;
  int startupChannelIndex_ = 0;
  AtInterface at_;
  NacFields nac_;
  std::string escapeText_ = "+";
  // What the alarm on and off times show ("lblAlarmOnTime", "lblAlarmOffTime").
  std::array<std::string, 2> alarmLabels_{"0.0 sec", "0.0 sec"};
  std::string dtmfText_;
  std::string txTimeoutText_;
};

}  // namespace editors
