// The channel dialogs' controls reach the record through their binding: each
// box and list changes the one bit or value it names, and the rules between
// controls show at once.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "ScriptedDialogs.h"
#include "editors/channels/ui/TfrmEditAnalogChannel.h"
#include "editors/channels/ui/TfrmGrpEdit.h"
#include "image/ZoneData.h"
#include "qt/NamedChild.h"
#include "qt/WhenModal.h"

using testing_support::NamedChild;
using testing_support::ScriptedDialogs;
using testing_support::WhenModalIsUp;

namespace {

// Passed to ShowModal as the second member of AnalogRadio, next to the power value 25.
constexpr uint8_t kUhf403To480_25W = 0xC0;

// Runs `act` on the analog dialog shown for `record`, then presses OK.
void EditAnalog(image::ch_analog_struct& record, const std::function<void(TfrmEditAnalogChannel&)>& act) {
  // Only zone 0 is enabled, and the channel table holds 2000 entries; the record being edited is
  // passed by pointer, so OK writes into the caller's record.
  image::ZoneData zones(50);
  zones.Enable(0);
  image::ChData channels(2000);
  TfrmEditAnalogChannel form;
  // The model is filled and bound to the record before ShowModal, because the dialog reads it
  // while it is shown.
  form.Model().FillChannelIdList({1}, 0);
  form.Model().SetEditData(0, &channels, &zones, &record);
  // The callback is registered before ShowModal because ShowModal blocks; pressing OK inside the
  // callback ends the modal loop.
  WhenModalIsUp<TfrmEditAnalogChannel>([act](TfrmEditAnalogChannel& shown) {
    act(shown);
    NamedChild<QPushButton>(shown, "OKBtn")->click();
  });
  EXPECT_EQ(form.ShowModal(editors::AnalogRadio{25, kUhf403To480_25W}), QDialog::Accepted);
}

image::ch_analog_struct PlainAnalog() {
  image::ch_analog_struct record;
  image::ResetAnalogChannel(record);
  record.name = "Base";
  record.txFrequency = record.rxFrequency = 440000000;
  // All three option bytes start at zero, so any bit set after the edit can only come from the
  // control that was used.
  record.optionsA = 0;
  record.optionsB = 0;
  record.flags = 0;  // selcall on, nothing ticked
  return record;
}

// Names the check box, picks with a pointer-to-member which byte it writes, and gives the bit it
// should set.
struct BitCase {
  const char* box;
  uint8_t image::ch_analog_struct::*byte;
  int bit;
};

}  // namespace

TEST(ChannelDialogBinding, EachAnalogBoxSetsItsOwnBitAndNoOther) {
  const BitCase cases[] = {
      {"chkBlEnabled", &image::ch_analog_struct::optionsA, 4},
      {"chkTaEnabled", &image::ch_analog_struct::optionsA, 5},
      {"chkTaState", &image::ch_analog_struct::optionsA, 7},
      {"chkQuietMem", &image::ch_analog_struct::optionsB, 2},
      {"chkSqlSwEn", &image::ch_analog_struct::optionsB, 3},
      {"chkNarrowBand", &image::ch_analog_struct::optionsB, 4},
      {"chkAddToZoneScan", &image::ch_analog_struct::flags, 5},
      {"chkRxOnly", &image::ch_analog_struct::flags, 6},
      {"chkChannelHidden", &image::ch_analog_struct::flags, 7},
  };
  for (const BitCase& c : cases) {
    SCOPED_TRACE(c.box);
    ScriptedDialogs dialogs;
    // Each case starts from a fresh record, so bits set by one case cannot carry into the next.
    const image::ch_analog_struct before = PlainAnalog();
    image::ch_analog_struct record = before;
    EditAnalog(record, [&c](TfrmEditAnalogChannel& form) { NamedChild<QCheckBox>(form, c.box)->click(); });
    image::ch_analog_struct expected = before;
    // For example, chkTaEnabled expects optionsA to be 0 | (1 << 5) = 0x20, while optionsB and
    // flags stay 0.
    expected.*c.byte = static_cast<uint8_t>(expected.*c.byte | (1u << c.bit));
    // All three bytes are compared, so a box that also sets a bit in another byte fails its case.
    EXPECT_EQ(record.optionsA, expected.optionsA);
    EXPECT_EQ(record.optionsB, expected.optionsB);
    EXPECT_EQ(record.flags, expected.flags);
  }
}

TEST(ChannelDialogBinding, AnalogRulesShowAsTheUserActs) {
  ScriptedDialogs dialogs;
  image::ch_analog_struct record = PlainAnalog();
  EditAnalog(record, [](TfrmEditAnalogChannel& form) {
    auto* hidden = NamedChild<QCheckBox>(form, "chkChannelHidden");
    auto* zoneScan = NamedChild<QCheckBox>(form, "chkAddToZoneScan");
    // Zone scan and hidden exclude each other: ticking one disables the other, and unticking zone
    // scan lets hidden be clicked again.
    zoneScan->click();
    EXPECT_FALSE(hidden->isEnabled());
    zoneScan->click();
    hidden->click();
    EXPECT_FALSE(zoneScan->isEnabled());

    auto* selcall = NamedChild<QComboBox>(form, "cbSelcall");
    auto* quiet = NamedChild<QCheckBox>(form, "chkQuietMem");
    EXPECT_TRUE(quiet->isEnabled());
    // Choosing "Off" for selcall disables the quiet box and is stored as the set bit 0x02 in
    // flags.
    selcall->setCurrentIndex(0);  // "Off"
    EXPECT_FALSE(quiet->isEnabled());

    // The receive subtone follows the transmit one until it is chosen.
    auto* tx = NamedChild<QComboBox>(form, "cmbTxSubtone");
    auto* rx = NamedChild<QComboBox>(form, "cmbRxSubtone");
    tx->setCurrentIndex(5);
    EXPECT_EQ(rx->currentIndex(), 5);
    // Once the user has chosen the receive subtone, a later transmit change (to 9) no longer moves
    // it away from 7.
    rx->setCurrentIndex(7);
    tx->setCurrentIndex(9);
    EXPECT_EQ(rx->currentIndex(), 7);

    // Typed frequencies are snapped on Enter; the receive edit follows.
    auto* txFreq = NamedChild<QLineEdit>(form, "editTxFreq");
    // On Enter, 450.1234 is snapped and shown with five decimals as 450.12350, which is stored as
    // 450123500 Hz.
    txFreq->setText("450.1234");
    QTest::keyClick(txFreq, Qt::Key_Return);
    EXPECT_EQ(txFreq->text(), "450.12350");
    EXPECT_EQ(NamedChild<QLineEdit>(form, "editRxFreq")->text(), "450.12350");
  });
  EXPECT_EQ(record.txSubtone, 9);
  EXPECT_EQ(record.rxSubtone, 7);
  EXPECT_EQ(record.txFrequency, 450123500u);
  EXPECT_EQ(record.rxFrequency, 450123500u);
  EXPECT_TRUE(record.flags & 0x80);   // hidden
  EXPECT_FALSE(record.flags & 0x20);  // not in zone scan
  EXPECT_TRUE(record.flags & 0x02);   // selcall off
}

TEST(ChannelDialogBinding, TheAnalogDialogNeverShowsItsGroupIdAndLowPower) {
  ScriptedDialogs dialogs;
  image::ch_analog_struct record = PlainAnalog();
  EditAnalog(record, [](TfrmEditAnalogChannel& form) {
    // Visibility is read inside the modal callback, where the dialog is up; the second loop proves
    // that, so the first loop's false values are not caused by a hidden dialog.
    for (const char* name : {"edtChGrpId", "lblChGrpId", "cbLoPower", "lblLoPower", "cbChannelID"})
      EXPECT_FALSE(NamedChild<QWidget>(form, name)->isVisible()) << name;
    for (const char* name : {"edtChannelName", "cbZoneSelect", "cbTxPower", "cmbRxSubtone", "chkQuietMem"})
      EXPECT_TRUE(NamedChild<QWidget>(form, name)->isVisible()) << name;
  });
}

TEST(ChannelDialogBinding, EachGroupBoxAndTheScanTypeSetTheirOwnBits) {
  // Each case has a label, the action taken on the form, the expected flags byte and the expected
  // options word.
  struct Case {
    const char* what;
    std::function<void(TfrmGrpEdit&)> act;
    uint8_t flags;
    uint16_t options;
  };
  auto tick = [](const char* box) { return [box](TfrmGrpEdit& form) { NamedChild<QCheckBox>(form, box)->click(); }; };
  auto rssiVotingAnd = [](const char* box) {
    return [box](TfrmGrpEdit& form) {
      NamedChild<QComboBox>(form, "cbScanType")->setCurrentIndex(2);
      NamedChild<QCheckBox>(form, box)->click();
    };
  };
  // Expected options add the scan type's bits to the box's bit: for example, "CTCSS in voting"
  // gives 0x00C0 | 0x0020 = 0x00E0.
  const Case cases[] = {
      {"hidden", tick("chkChannelHidden"), 0x80, 0x0000},
      {"quiet", tick("chkQuietMem"), 0x40, 0x0000},
      {"name while holding", tick("chkDisplayChannelName"), 0x00, 0x0010},
      {"priority scan", [](TfrmGrpEdit& f) { NamedChild<QComboBox>(f, "cbScanType")->setCurrentIndex(1); }, 0x00,
       0x0100},
      {"CTCSS in voting", rssiVotingAnd("chkRSSIUseCTCSS"), 0x00, 0x00C0 | 0x0020},
      {"no CTCSS while holding", rssiVotingAnd("chkRSSIDisableCTCSSHold"), 0x00, 0x00C0 | 0x0200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDialogs dialogs;
    image::ZoneData zones(50);
    zones.Enable(0);
    image::ChData channels(2000);
    image::ch_group_struct group;
    image::ResetGroupChannel(group);
    // Flags and options are cleared and every member is set to kNoChannel, so only the case's
    // action sets bits.
    group.flags = 0;
    group.options = 0;
    group.members.fill(image::kNoChannel);
    TfrmGrpEdit form;
    form.Model().FillChannelIdList({1}, 0);
    form.Model().SetEditData(99, &channels, &zones, &group);
    // The group dialog is not run modally here: FormShow loads the record into the controls, and
    // OK is clicked directly, after which the result is read.
    form.FormShow();
    EXPECT_FALSE(NamedChild<QCheckBox>(form, "chkRSSIUseCTCSS")->isEnabled());
    EXPECT_TRUE(NamedChild<QCheckBox>(form, "chkAddToZoneScan")->isHidden());
    c.act(form);
    NamedChild<QPushButton>(form, "btnOK")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(group.flags, c.flags);
    EXPECT_EQ(group.options, c.options);
  }
}
