/*
 * Builds the binding tables for the analog and group channel dialogs. Each dialog gets a constant
 * array of fields, and each field pairs a key with a member of that dialog's controls struct. A
 * field may also carry a rule lambda, which passes the member's new value to the model's handler,
 * an enabled predicate taken from the model, and a visible flag. Each dialog also gets a list of
 * control rows, naming each window control, its kind, the key of the field it edits and its
 * caption label. The rows refer to fields by those same key strings: row "cmbTxSubtone" edits
 * field "txSubtone".
 */
#include "editors/channels/ChannelDialogFields.h"

#include <array>
#include <iterator>
#include <vector>

#include "editors/channels/SubtoneText.h"

namespace editors {

namespace {

using A = AnalogChannelControls;
using G = GroupChannelControls;

// The receive subtone follows every transmit choice until it is chosen
// itself; hidden and zone scan exclude each other.
constexpr std::array kAnalogFields = {
    AnalogChannelField{.key = "name", .member = &A::name},
    AnalogChannelField{.key = "zoneItem", .member = &A::zoneItem},
    AnalogChannelField{.key = "groupIdText", .member = &A::groupIdText, .visible = false},
    AnalogChannelField{.key = "txFreqText", .member = &A::txFreqText},
    AnalogChannelField{.key = "rxFreqText", .member = &A::rxFreqText},
    AnalogChannelField{.key = "txSubtone",
                       .member = &A::txSubtone,
                       .rule = [](AnalogChannelEdit& m) { m.TxSubtoneChosen(m.Controls().txSubtone); }},
    AnalogChannelField{.key = "rxSubtone",
                       .member = &A::rxSubtone,
                       .rule = [](AnalogChannelEdit& m) { m.RxSubtoneChosen(m.Controls().rxSubtone); }},
    AnalogChannelField{.key = "txPowerItem", .member = &A::txPowerItem},
    AnalogChannelField{.key = "loPowerItem", .member = &A::loPowerItem, .visible = false},
    AnalogChannelField{.key = "busyLockout", .member = &A::busyLockout},
    AnalogChannelField{.key = "talkaroundSwitch", .member = &A::talkaroundSwitch},
    AnalogChannelField{.key = "talkaroundOn", .member = &A::talkaroundOn},
    AnalogChannelField{.key = "quiet", .member = &A::quiet, .enabled = &AnalogChannelEdit::QuietEnabled},
    AnalogChannelField{.key = "squelchSwitch", .member = &A::squelchSwitch},
    AnalogChannelField{.key = "narrowBand", .member = &A::narrowBand},
    AnalogChannelField{.key = "zoneScan",
                       .member = &A::zoneScan,
                       .rule = [](AnalogChannelEdit& m) { m.ZoneScanClicked(m.Controls().zoneScan); },
                       .enabled = &AnalogChannelEdit::ZoneScanEnabled},
    AnalogChannelField{.key = "rxOnly", .member = &A::rxOnly},
    AnalogChannelField{.key = "hidden",
                       .member = &A::hidden,
                       .rule = [](AnalogChannelEdit& m) { m.HiddenClicked(m.Controls().hidden); },
                       .enabled = &AnalogChannelEdit::HiddenEnabled},
    AnalogChannelField{.key = "selcall", .member = &A::selcall},
};

// The CTCSS/DCS boxes only count for RSSI voting; zone scan is never shown.
constexpr std::array kGroupFields = {
    GroupChannelField{.key = "name", .member = &G::name},
    GroupChannelField{.key = "zoneItem", .member = &G::zoneItem},
    GroupChannelField{.key = "hidden",
                      .member = &G::hidden,
                      .rule = [](GroupChannelEdit& m) { m.HiddenClicked(m.Controls().hidden); },
                      .enabled = &GroupChannelEdit::HiddenEnabled},
    GroupChannelField{.key = "quiet", .member = &G::quiet},
    GroupChannelField{.key = "zoneScan",
                      .member = &G::zoneScan,
                      .rule = [](GroupChannelEdit& m) { m.ZoneScanClicked(m.Controls().zoneScan); },
                      .enabled = &GroupChannelEdit::ZoneScanEnabled,
                      .visible = false},
    GroupChannelField{.key = "scanType", .member = &G::scanType},
    GroupChannelField{
        .key = "rssiUsesCtcss", .member = &G::rssiUsesCtcss, .enabled = &GroupChannelEdit::CtcssOptionsEnabled},
    GroupChannelField{.key = "rssiDisableCtcssHold",
                      .member = &G::rssiDisableCtcssHold,
                      .enabled = &GroupChannelEdit::CtcssOptionsEnabled},
    GroupChannelField{.key = "displayChannelName", .member = &G::displayChannelName},
};

// Copies a fixed table of C strings into strings. N is deduced from the array's own size, so the
// argument must be a real array, not a pointer, and each entry becomes one combo item in table
// order.
template <size_t N>
std::vector<std::string> Texts(const char* const (&texts)[N]) {
  return {std::begin(texts), std::end(texts)};
}

// Item i is SubtoneText(i) for every code below kSubtoneCodeCount, so a subtone combo's item index
// and the subtone code are the same number.
std::vector<std::string> SubtoneItems() {
  std::vector<std::string> items;
  for (int code = 0; code < kSubtoneCodeCount; ++code) items.push_back(SubtoneText(code));
  return items;
}

// A check box row names no caption label; only combo and text rows take one.
ControlRow Check(const char* name, const char* field) {
  return ControlRow{.name = name, .kind = ControlKind::CheckBox, .field = field};
}

// A call without an items argument leaves the row's list empty. Rows with fixed lists get them
// here, once, when the static row list is first built.
ControlRow Combo(const char* name, const char* field, const char* captionName, std::vector<std::string> items = {}) {
  return ControlRow{
      .name = name, .kind = ControlKind::ComboBox, .field = field, .captionName = captionName, .items = items};
}

// The longest length goes into the row's high member: the name rows pass 0, the id text 5 and both
// frequency texts 10.
ControlRow Text(const char* name, const char* field, const char* captionName, int longest) {
  return ControlRow{
      .name = name, .kind = ControlKind::Text, .field = field, .captionName = captionName, .high = longest};
}

}  // namespace

// Both tables come back as spans over the constexpr arrays, so callers see the fields in
// declaration order and the storage outlives every caller.
std::span<const AnalogChannelField> AnalogChannelFieldTable() { return kAnalogFields; }

std::span<const GroupChannelField> GroupChannelFieldTable() { return kGroupFields; }

// Built on the first call and kept in a function-local static, so SubtoneItems runs twice, once
// per subtone combo, and every later call returns the same rows.
ControlRows AnalogChannelControlRows() {
  // The name's limit is the name edit's own (it checks, it does not cut).
  static const std::vector<ControlRow> kRows = {
      Text("edtChannelName", "name", "lblChannelName", 0),
      Combo("cbZoneSelect", "zoneItem", "lblZone"),
      Text("edtChGrpId", "groupIdText", "lblChGrpId", 5),
      Text("editTxFreq", "txFreqText", "lblTxFreq", 10),
      Text("editRxFreq", "rxFreqText", "lblRxFreq", 10),
      Combo("cmbTxSubtone", "txSubtone", "lblTxSubtone", SubtoneItems()),
      Combo("cmbRxSubtone", "rxSubtone", "lblRxSubtone", SubtoneItems()),
      Combo("cbTxPower", "txPowerItem", "lblTxPower"),
      Combo("cbLoPower", "loPowerItem", "lblLoPower"),
      Check("chkBlEnabled", "busyLockout"),
      Check("chkTaEnabled", "talkaroundSwitch"),
      Check("chkTaState", "talkaroundOn"),
      Check("chkQuietMem", "quiet"),
      Check("chkSqlSwEn", "squelchSwitch"),
      Check("chkNarrowBand", "narrowBand"),
      Check("chkAddToZoneScan", "zoneScan"),
      Check("chkRxOnly", "rxOnly"),
      Check("chkChannelHidden", "hidden"),
      Combo("cbSelcall", "selcall", "lblSelcall", Texts(kSelcallModeTexts)),
  };
  return kRows;
}

// The zone scan check box keeps a row here although its field is marked not visible. The scan-type
// combo takes its fixed items from kGroupScanTypeTexts.
ControlRows GroupChannelControlRows() {
  static const std::vector<ControlRow> kRows = {
      Text("edtChannelName", "name", "lblName", 0),
      Combo("cbZoneSelect", "zoneItem", "lblZone"),
      Combo("cbScanType", "scanType", "lblScanType", Texts(kGroupScanTypeTexts)),
      Check("chkChannelHidden", "hidden"),
      Check("chkQuietMem", "quiet"),
      Check("chkAddToZoneScan", "zoneScan"),
      Check("chkDisplayChannelName", "displayChannelName"),
      Check("chkRSSIUseCTCSS", "rssiUsesCtcss"),
      Check("chkRSSIDisableCTCSSHold", "rssiDisableCtcssHold"),
  };
  return kRows;
}

}  // namespace editors
