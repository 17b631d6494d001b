#pragma once
// What the analog channel editor decides, without any widgets: the lists it
// offers, the working copy of the channel shown in its controls, the rules
// that tie the controls together (receive follows transmit, frequencies
// snapped to the band, hidden against zone scan, selcall against quiet) and
// the OK store with its error lines. TfrmEditAnalogChannel shows these
// values and forwards its events here; tests drive this class directly.
//
// The caller's record is written only by a successful OK, and only the bits
// the dialog names change: every other bit of the record keeps its value.

#include <cstdint>
#include <string>
#include <vector>

#include "editors/channels/ChannelEditData.h"
#include "editors/common/HelpTable.h"
#include "image/ChData.h"

namespace editors {

// One value per control of the dialog.
struct AnalogChannelControls {
  std::string name;
  int zoneItem = -1;  // item of the zone list, -1 none
  std::string groupIdText;
  std::string txFreqText;
  std::string rxFreqText;
  int txSubtone = 0;  // item index = subtone code
  int rxSubtone = 0;
  int txPowerItem = 0;
  int loPowerItem = 0;
  bool busyLockout = false;       // options A bit 4
  bool talkaroundSwitch = false;  // options A bit 5
  bool talkaroundOn = false;      // options A bit 7
  bool quiet = false;             // options B bit 2
  bool squelchSwitch = false;     // options B bit 3
  bool narrowBand = false;        // options B bit 4
  bool zoneScan = false;          // flags bit 5
  bool rxOnly = false;            // flags bit 6
  bool hidden = false;            // flags bit 7
  int selcall = 1;                // 0 "Off", 1 "Selcall", 2 "Digital Selcall"
};

// The configured radio as the dialog needs it.
struct AnalogRadio {
  int powerWatts = 25;       // the configuration radio record's GetPowerWatts()
  uint8_t radioType = 0xE0;  // its GetType(): the band limits
};

inline constexpr const char* kSelcallModeTexts[] = {"Off", "Selcall", "Digital Selcall"};

class AnalogChannelEdit : public ChannelEditData<image::ch_analog_struct> {
 public:
  static constexpr uint32_t kTypedStepHz = 250;
  static constexpr uint32_t kArrowStepHz = 6250;

  // --- showing (after the caller's FillChannelIdList and SetEditData) ---
  // Power lists, band limits, zone list (with its warnings) and controls.
  void Show(const AnalogRadio& radio);

  const std::vector<std::string>& PowerItems() const { return powerItems_; }
  const std::vector<std::string>& LoPowerItems() const { return loPowerItems_; }
  uint32_t LowLimit() const { return low_; }
  uint32_t HighLimit() const { return high_; }
  AnalogChannelControls& Controls() { return controls_; }
  const AnalogChannelControls& Controls() const { return controls_; }
  const image::ch_analog_struct& Working() const { return working_; }

  // Controls enabled by the others' state.
  bool ZoneScanEnabled() const { return !controls_.hidden; }
  bool HiddenEnabled() const { return !controls_.zoneScan; }
  bool QuietEnabled() const { return controls_.selcall != 0; }

  // --- rules while the dialog is open ---
  // Enter in a frequency edit: the edit's text snapped to 250 Hz inside the
  // band; a text that is no number changes nothing.
  void TxFrequencyEnter();
  void RxFrequencyEnter();
  // The up-down controls: one 6250 Hz step, clamped silently.
  void TxFrequencyStep(bool up);
  void RxFrequencyStep(bool up);
  // Leaving the transmit edit: the receive edit follows unless edited.
  void TxFrequencyLeft();
  // A key typed into the receive edit: it stops following.
  void RxFrequencyTyped() { rxFrequencyEdited_ = true; }
  void TxSubtoneChosen(int code);
  void RxSubtoneChosen(int code);
  void HiddenClicked(bool ticked);
  void ZoneScanClicked(bool ticked);
  void SelcallChosen(int item) { controls_.selcall = item; }
  bool RxFrequencyFollows() const { return !rxFrequencyEdited_; }
  bool RxSubtoneFollows() const { return !rxSubtoneEdited_; }

  // Keys the frequency edits take: digits, '.', Backspace and Enter.
  static bool FrequencyKey(char key);
  // Keys the channel group id takes: digits and Backspace.
  static bool GroupIdKey(char key);

  // The OK button: true when the caller's record now holds the channel (the
  // dialog closes); false after the error box (the dialog stays open).
  bool Ok();

  // "000.00000": the frequency in MHz.
  static std::string FrequencyText(uint32_t hz);

 private:
  void LoadControls();
  bool StoreControls();
  // Enter in a frequency edit; true when the text was a number.
  bool ApplyTypedFrequency(std::string& text);
  bool StepFrequency(std::string& text, bool up);
  int PowerItemOf(int index, int offered, std::vector<std::string>& items) const;
  int PowerIndexOf(int item, int offered, int stored) const;

  std::vector<std::string> powerItems_;
  std::vector<std::string> loPowerItems_;
  int powerLevels_ = 4;
  uint32_t low_ = 0;
  uint32_t high_ = 0;
  AnalogChannelControls controls_;
  bool rxFrequencyEdited_ = false;
  bool rxSubtoneEdited_ = false;
};

// The help texts of the dialog's controls: the name's length and the band
// limits (whole MHz) are part of them.
HelpTable AnalogChannelHelp(bool longNames, uint32_t low, uint32_t high);

}  // namespace editors
