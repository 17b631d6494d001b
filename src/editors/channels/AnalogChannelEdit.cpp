/*
 * Turns an analog channel record into one value per dialog control and back again, keeping the
 * rules that tie the controls together without touching any widget. Show sets the number of power
 * levels and the band limits from the radio, then fills the zone list and loads the controls from
 * the working copy. The event methods after that change only controls_ and the two follow flags.
 * Ok runs StoreControls, which writes controls_ back into working_ bit by bit and gathers every
 * problem into one message, and copies working_ to the caller's record only when nothing was
 * gathered. Frequencies pass between the two sides as "000.00000" MHz text.
 */
#include "editors/channels/AnalogChannelEdit.h"

#include <algorithm>
#include <charconv>

#include "editors/channels/ChannelViews.h"
#include "editors/channels/RecordBits.h"
#include "image/ChannelUtils.h"
#include "image/FrequencyUtils.h"
#include "image/ZoneData.h"
#include "platform/Dialogs.h"

namespace editors {

namespace {

constexpr uint8_t kLowPowerMask = 0x03;  // options A bits 0..1
constexpr uint8_t kTxPowerBits = 0x0C;   // options A bits 2..3
constexpr int kTxPowerShiftBits = 2;

// Truncates rather than rounds, so 479999999 Hz gives "479".
std::string WholeMHz(uint32_t hz) { return std::to_string(hz / 1000000u); }

}  // namespace

// Counts in 10 Hz units, adding 5 first so halves round up: 446006250 Hz gives 44600625 tens,
// split into "446" and "00625" for "446.00625", and 145000005 Hz gives 14500001 tens, "145.00001".
std::string AnalogChannelEdit::FrequencyText(uint32_t hz) {
  // In 10 Hz units, rounded: "000.00000" has five decimals of MHz.
  const uint64_t tens = (static_cast<uint64_t>(hz) + 5) / 10;
  std::string whole = std::to_string(tens / 100000);
  std::string fraction = std::to_string(tens % 100000);
  // Pads the whole part to at least three digits; a value of 1 GHz or more keeps all its digits,
  // e.g. 1200000000 Hz gives "1200".
  if (whole.size() < 3) whole.insert(0, 3 - whole.size(), '0');
  // The fraction is below 100000, so it has at most five digits; left zeros keep its place value,
  // e.g. 625 becomes "00625".
  fraction.insert(0, 5 - fraction.size(), '0');
  return whole + "." + fraction;
}

bool AnalogChannelEdit::FrequencyKey(char key) {
  return (key >= '0' && key <= '9') || key == '.' || key == 8 || key == '\r';
}

bool AnalogChannelEdit::GroupIdKey(char key) { return (key >= '0' && key <= '9') || key == 8; }

void AnalogChannelEdit::Show(const AnalogRadio& radio) {
  // Radios under 25 W offer only the first two power levels; 25 W and above offer four.
  powerLevels_ = radio.powerWatts < 25 ? 2 : 4;
  image::ChannelBandLimits(radio.radioType, low_, high_);
  FillZoneList();
  // LoadControls builds the power lists from powerLevels_, so it has to run after the count is
  // set.
  LoadControls();
}

// Refills `items` with the offered levels and returns the item to select. A stored level of 3 on a
// two-level radio gives items for levels 0 and 1, plus the text for level 3, with item 2 selected.
int AnalogChannelEdit::PowerItemOf(int index, int offered, std::vector<std::string>& items) const {
  items.clear();
  for (int i = 0; i < offered; ++i) items.push_back(kPowerLevelTexts[i]);
  if (index < offered) return index;
  // A level this radio lacks is shown as it is stored, not past the list.
  items.push_back(kPowerLevelTexts[index]);
  return offered;
}

// The reverse of PowerItemOf: an item inside the offered list is the level itself. The extra item
// (item == offered) or no selection (-1) keeps the stored level, so opening and OK-ing leaves a
// level the radio lacks unchanged.
int AnalogChannelEdit::PowerIndexOf(int item, int offered, int stored) const {
  return item >= 0 && item < offered ? item : stored;
}

void AnalogChannelEdit::LoadControls() {
  AnalogChannelControls& c = controls_;
  c.name = working_.name;
  c.groupIdText = std::to_string(working_.channelGroupId);

  // zoneOfItem_ maps list items to zone numbers, so the item is the position of the channel's zone
  // in it.
  const auto found = std::find(zoneOfItem_.begin(), zoneOfItem_.end(), static_cast<int>(working_.zone));
  if (found != zoneOfItem_.end()) {
    c.zoneItem = static_cast<int>(found - zoneOfItem_.begin());
  } else {
    // A zone missing from the list falls back to the first item, and working_.zone is rewritten to
    // match, so a later OK files the channel there. With an empty list the item is -1 and the zone
    // 0.
    c.zoneItem = zoneOfItem_.empty() ? -1 : 0;
    working_.zone = static_cast<uint16_t>(zoneOfItem_.empty() ? 0 : zoneOfItem_.front());
    // Warns only when zones are enabled and there was an item to fall back to.
    if (zonesEnabled && !zoneOfItem_.empty())
      platform::ShowMessage("Warning: Channel is not in an enabled zone, reverting to first enabled zone");
  }

  c.txFreqText = FrequencyText(working_.txFrequency);
  c.rxFreqText = FrequencyText(working_.rxFrequency);
  c.txSubtone = working_.txSubtone;
  c.rxSubtone = working_.rxSubtone;
  // Transmit power is options A bits 2..3 shifted down and low power is bits 0..1: optionsA 0x0D
  // gives 3 and 1.
  c.txPowerItem = PowerItemOf((working_.optionsA & kTxPowerBits) >> kTxPowerShiftBits, powerLevels_, powerItems_);
  c.loPowerItem = PowerItemOf(working_.optionsA & kLowPowerMask, powerLevels_, loPowerItems_);
  c.busyLockout = Bit(working_.optionsA, image::kChOptABusyLockout);
  c.talkaroundSwitch = Bit(working_.optionsA, image::kChOptATalkaround);
  c.talkaroundOn = Bit(working_.optionsA, image::kChOptATalkaroundOn);
  c.quiet = Bit(working_.optionsB, image::kChOptBQuietMemory);
  c.squelchSwitch = Bit(working_.optionsB, image::kChOptBSquelchSwitch);
  c.narrowBand = Bit(working_.optionsB, image::kChOptBNarrowBand);
  c.rxOnly = Bit(working_.flags, image::kChFlagRxOnly);
  // Hidden wins over zone scan, as ticking it would.
  c.hidden = Bit(working_.flags, image::kChFlagHidden);
  c.zoneScan = Bit(working_.flags, image::kChFlagZoneScan) && !c.hidden;
  // SelcallOff takes precedence over DigitalSelcall; with neither bit set the item is standard
  // selcall (1).
  c.selcall = Bit(working_.flags, image::kChFlagSelcallOff)       ? 0
              : Bit(working_.flags, image::kChFlagDigitalSelcall) ? 2
                                                                  : 1;

  // A channel that loads with different transmit and receive values already counts as edited, so
  // later transmit changes leave its receive side alone. Equal values let receive follow transmit,
  // and subtones work the same way.
  rxFrequencyEdited_ = working_.txFrequency != working_.rxFrequency;
  rxSubtoneEdited_ = working_.txSubtone != working_.rxSubtone;
}

// Snaps to the 250 Hz step inside [low_, high_], shows a message when the band limit was applied,
// and rewrites the text in canonical form. Text that does not parse is left untouched and false is
// returned.
bool AnalogChannelEdit::ApplyTypedFrequency(std::string& text) {
  uint32_t hz = 0;
  if (!image::ParseFrequencyText(text, hz, 0)) return false;
  int direction = 0;
  // direction reports which limit was applied: negative below low_, positive above high_, zero
  // inside the band.
  const uint32_t snapped = image::RoundToStepAndClamp(hz, kTypedStepHz, low_, high_, direction);
  if (direction < 0) platform::ShowMessage("Frequency too low, setting to minimum");
  if (direction > 0) platform::ShowMessage("Frequency too high, setting to maximum");
  text = FrequencyText(snapped);
  return true;
}

// Moves one 6250 Hz step, then rounds to the nearest multiple of 6250. For 446001000 up: 446007250
// plus 3125, divided by 6250, gives 71361, i.e. 446006250. An off-raster value therefore lands on
// the raster instead of moving a full step. No message is shown.
bool AnalogChannelEdit::StepFrequency(std::string& text, bool up) {
  uint32_t hz = 0;
  if (!image::ParseFrequencyText(text, hz, 0)) return false;
  // Wide enough that a saturated value cannot wrap past the top.
  int64_t value = static_cast<int64_t>(hz) + (up ? kArrowStepHz : -static_cast<int64_t>(kArrowStepHz));
  // Stepping down from below 6250 Hz would go negative, so the value is held at zero before
  // rounding.
  value = std::max<int64_t>(value, 0);
  value = (value + kArrowStepHz / 2) / kArrowStepHz * kArrowStepHz;
  // Clamping comes after snapping, so low_ and high_ are reachable even when they are off the 6250
  // raster.
  value = std::clamp<int64_t>(value, low_, high_);
  text = FrequencyText(static_cast<uint32_t>(value));
  return true;
}

void AnalogChannelEdit::TxFrequencyEnter() {
  // Receive copies transmit only after a successful parse and only while it still follows.
  if (ApplyTypedFrequency(controls_.txFreqText) && !rxFrequencyEdited_) controls_.rxFreqText = controls_.txFreqText;
}

void AnalogChannelEdit::RxFrequencyEnter() { ApplyTypedFrequency(controls_.rxFreqText); }

void AnalogChannelEdit::TxFrequencyStep(bool up) {
  // Same following rule as for Enter: receive takes the stepped transmit text unless it was
  // edited.
  if (StepFrequency(controls_.txFreqText, up) && !rxFrequencyEdited_) controls_.rxFreqText = controls_.txFreqText;
}

void AnalogChannelEdit::RxFrequencyStep(bool up) {
  // The flag is set before stepping, so even a press on text that does not parse stops receive
  // following transmit.
  rxFrequencyEdited_ = true;
  StepFrequency(controls_.rxFreqText, up);
}

void AnalogChannelEdit::TxFrequencyLeft() {
  // Copies the text as it stands, whether or not Enter normalised it.
  if (!rxFrequencyEdited_) controls_.rxFreqText = controls_.txFreqText;
}

void AnalogChannelEdit::TxSubtoneChosen(int code) {
  controls_.txSubtone = code;
  // The receive subtone follows until one is picked for it directly.
  if (!rxSubtoneEdited_) controls_.rxSubtone = code;
}

void AnalogChannelEdit::RxSubtoneChosen(int code) {
  controls_.rxSubtone = code;
  rxSubtoneEdited_ = true;
}

void AnalogChannelEdit::HiddenClicked(bool ticked) {
  // Hidden and zone scan exclude each other: ticking one clears the other, while unticking leaves
  // the other as it was.
  controls_.hidden = ticked;
  if (ticked) controls_.zoneScan = false;
}

void AnalogChannelEdit::ZoneScanClicked(bool ticked) {
  controls_.zoneScan = ticked;
  if (ticked) controls_.hidden = false;
}

// After errors, working_ may already hold some new values, but the caller's record keeps its old
// content. A null record_ updates only working_.
bool AnalogChannelEdit::Ok() {
  if (!StoreControls()) return false;
  if (record_ != nullptr) *record_ = working_;
  return true;
}

bool AnalogChannelEdit::StoreControls() {
  const AnalogChannelControls& c = controls_;
  std::string errors;
  // idItem_ indexes ids_, which holds decimal id strings; -1 keeps the working id.
  if (idItem_ >= 0) working_.id = static_cast<uint16_t>(std::stoi(ids_[static_cast<size_t>(idItem_)]));
  // An item outside the list keeps the zone that LoadControls settled on.
  if (c.zoneItem >= 0 && c.zoneItem < static_cast<int>(zoneOfItem_.size()))
    working_.zone = static_cast<uint16_t>(zoneOfItem_[static_cast<size_t>(c.zoneItem)]);
  working_.name = c.name;

  // The id is a 16-bit word: a larger number would be stored wrapped.
  unsigned groupId = 0;
  const char* first = c.groupIdText.data();
  const char* last = first + c.groupIdText.size();
  // from_chars must consume the whole text. "12a" stops at 'a' and is rejected, empty text is
  // rejected, and "70000" parses but is over 0xFFFF.
  const auto parsed = std::from_chars(first, last, groupId);
  if (c.groupIdText.empty() || parsed.ec != std::errc() || parsed.ptr != last || groupId > 0xFFFF)
    errors += "Invalid Channel Group Id\n";
  else
    working_.channelGroupId = static_cast<uint16_t>(groupId);

  // Parses, snaps and clamps one frequency, adding error lines as it goes; applying a limit also
  // rewrites the control text to that limit. Unparsable text returns the fallback as is, with no
  // snapping, when one is given. Otherwise it counts as 0, which then clamps to low_ and adds a
  // too-low line as well.
  auto frequency = [&](std::string& text, const char* which, const uint32_t* fallback) {
    uint32_t hz = 0;
    if (!image::ParseFrequencyText(text, hz, 0)) {
      errors += std::string("Invalid ") + which + " Frequency\n";
      if (fallback != nullptr) return *fallback;
      hz = 0;
    }
    int direction = 0;
    const uint32_t snapped = image::RoundToStepAndClamp(hz, kTypedStepHz, low_, high_, direction);
    if (direction < 0) {
      text = FrequencyText(low_);
      errors += std::string(which) + " Frequency out of range - too low, setting to minimum\n";
    } else if (direction > 0) {
      text = FrequencyText(high_);
      errors += std::string(which) + " Frequency out of range - too high, setting to maximum\n";
    }
    return snapped;
  };
  // Transmit is stored first so that receive can fall back to it: unparsable receive text takes
  // the transmit frequency just stored.
  working_.txFrequency = frequency(controls_.txFreqText, "Transmit", nullptr);
  const uint32_t tx = working_.txFrequency;
  working_.rxFrequency = frequency(controls_.rxFreqText, "Receive", &tx);

  working_.txSubtone = c.txSubtone;
  working_.rxSubtone = c.rxSubtone;
  // The stored levels are read before bits 0..3 are rewritten, so PowerIndexOf can keep a level
  // that has no offered item.
  const int storedLow = working_.optionsA & kLowPowerMask;
  const int storedPower = (working_.optionsA & kTxPowerBits) >> kTxPowerShiftBits;
  const int power = PowerIndexOf(c.txPowerItem, powerLevels_, storedPower);
  const int lowPower = PowerIndexOf(c.loPowerItem, powerLevels_, storedLow);
  // Clears bits 0..3 and rebuilds them while the other bits of options A stay as they were: power
  // 3 and low 1 give 0x0C | 0x01 = 0x0D.
  working_.optionsA = static_cast<uint8_t>((working_.optionsA & ~(kTxPowerBits | kLowPowerMask)) |
                                           (power << kTxPowerShiftBits) | lowPower);
  SetBit(working_.optionsA, image::kChOptABusyLockout, c.busyLockout);
  SetBit(working_.optionsA, image::kChOptATalkaround, c.talkaroundSwitch);
  SetBit(working_.optionsA, image::kChOptATalkaroundOn, c.talkaroundOn);
  SetBit(working_.optionsB, image::kChOptBQuietMemory, c.quiet);
  SetBit(working_.optionsB, image::kChOptBSquelchSwitch, c.squelchSwitch);
  SetBit(working_.optionsB, image::kChOptBNarrowBand, c.narrowBand);
  SetBit(working_.flags, image::kChFlagZoneScan, c.zoneScan);
  SetBit(working_.flags, image::kChFlagRxOnly, c.rxOnly);
  SetBit(working_.flags, image::kChFlagHidden, c.hidden);
  // Item 0 sets only SelcallOff, item 2 sets only DigitalSelcall, and item 1 clears both,
  // mirroring LoadControls.
  SetBit(working_.flags, image::kChFlagSelcallOff, c.selcall == 0);
  SetBit(working_.flags, image::kChFlagDigitalSelcall, c.selcall == 2);
  // This only adds a line; both bits have already been written into working_.
  if (c.zoneScan && c.hidden) errors += "Cannot have channel both Hidden and In Zone Scan\n";

  if (errors.empty()) return true;
  // All gathered lines appear in a single warning box.
  platform::ShowMessage(errors, "Analog Channel", platform::DialogIcon::Warning);
  return false;
}

HelpTable AnalogChannelHelp(bool longNames, uint32_t low, uint32_t high) {
  // low 400000000 and high 470000000 give " (400..470MHz)".
  const std::string band = " (" + WholeMHz(low) + ".." + WholeMHz(high) + "MHz)";
  const std::string subtones = "Subtones must be globally enabled under Radio Settings to use this subtone setting.";
  const std::string hiddenScan = "A hidden channel may not be in Zone Scan.";
  // Each entry maps the names of the controls that share help text to its lines.
  return HelpTable({
      {{"lblChannelName", "edtChannelName"}, ChannelNameHelpLines(longNames)},
      {{"lblZone", "cbZoneSelect"}, {"Select the zone to which this channel belongs."}},
      {{"lblTxFreq", "editTxFreq", "udTxFreq", "lblTxMHz"}, {"The radio will transmit on this frequency" + band}},
      {{"lblRxFreq", "editRxFreq", "udRxFreq", "lblRxMHz"}, {"The radio will receive on this frequency" + band}},
      {{"lblTxSubtone", "cmbTxSubtone"}, {"Select a transmit CTCSS or DCS tone for this channel.", subtones}},
      {{"lblRxSubtone", "cmbRxSubtone"}, {"Select a receive CTCSS or DCS tone for this channel.", subtones}},
      {{"cbTxPower", "lblTxPower"},
       {"Nominal transmit power level.  This may be overridden during normal operation by the global transmit power "
        "menu setting."}},
      {{"chkTaEnabled"}, {"Enabling this will enable the talkaround function keys and menu items for this channel."}},
      {{"chkTaState"},
       {"Set the initial talkaround state of the channel. If enabled, the channel will be in talkaround mode when "
        "first selected."}},
      {{"chkBlEnabled"},
       {"If busy lockout is enabled, the radio will check that the channel is clear before transmitting."}},
      {{"chkQuietMem"},
       {"If enabled, radio will remain quiet until an incoming selective call is received. Requires selcall to be "
        "enabled."}},
      {{"chkSqlSwEn"},
       {"If the radio has a squelch function mapped to one of its keys, this option will enable it for this "
        "channel."}},
      {{"chkChannelHidden"},
       {"Hiding a channel will remove it from the selectable channel list in the radio.", hiddenScan}},
      {{"chkRxOnly"}, {"Receive only radios are never permitted to transmit."}},
      {{"chkNarrowBand"},
       {"If narrowband is selected, the radio will operate on a 12.5kHz channel.  Otherwise, the radio will operate "
        "on a 25kHz channel."}},
      {{"chkAddToZoneScan"},
       {"Include this channel in the list of channels to scan when zone scan is active.", hiddenScan}},
      {{"cbSelcall", "lblSelcall"},
       {"Each channel may operate with either no selcall, standard selcall ('5-tone') or digital selcall "
        "signalling. Select this option to configure the required selcall type."}},
      {{"OKBtn"}, {"The OK button exits the screen and saves any changes."}},
      {{"CancelBtn"}, {"The Cancel button exits the screen and discards any changes."}},
  });
}

}  // namespace editors
