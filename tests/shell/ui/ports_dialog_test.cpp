/*
 * Covers the TfrmPorts serial-port dialog and its rule helpers. Ports are COMn links in a
 * temporary folder that KT_COMPORT_DIR points at; PtyLinks creates them, and ScriptedDialogs
 * answers and records the message boxes. Each show() re-reads the folder and re-selects from
 * ComPort and MaxBdRate. OK copies the selection back into those fields, while Cancel leaves them
 * as the caller set them. The dialog comes in two profiles that differ in the rates offered and in
 * a read-only note: the default profile and FlashToolPortsProfile().
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "FakeSerialTuning.h"
#include "PtyLinks.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "link/PortsDialogRules.h"
#include "link/ui/PortsDialog.h"

using namespace radiolink;

namespace {

using testing_support::PtyLinks;
using testing_support::ScopedEnv;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

// In the default profile the rates are 9600, 19200, 38400, 57600, 125000 and 250000, and RateIndex
// gives a rate's position in that list. A rate not in the list, such as 115200, falls to position
// 0.
TEST(PortsDialogRules, RatePositionAndPortSelection) {
  EXPECT_EQ(RateIndex(9600), 0);
  EXPECT_EQ(RateIndex(57600), 3);
  EXPECT_EQ(RateIndex(125000), 4);
  EXPECT_EQ(RateIndex(250000), 5);
  EXPECT_EQ(RateIndex(115200), 0);  // not offered: the first rate

  // If the configured port 10 is present, SelectConfiguredPort gives its index, 1. If the
  // configured port 4 is absent, it gives index 0 and sets configuredMissing so the dialog can
  // warn.
  const std::vector<unsigned> ports{3, 10};
  EXPECT_EQ(SelectConfiguredPort(ports, 10).index, 1);
  EXPECT_FALSE(SelectConfiguredPort(ports, 10).configuredMissing);
  EXPECT_EQ(SelectConfiguredPort(ports, 4).index, 0);
  EXPECT_TRUE(SelectConfiguredPort(ports, 4).configuredMissing);
  // With no ports at all the index is -1, and configuredMissing stays false; only the "no ports"
  // message applies then.
  EXPECT_EQ(SelectConfiguredPort({}, 3).index, -1);
  EXPECT_FALSE(SelectConfiguredPort({}, 3).configuredMissing);
}

// The flash tool's profile of the same dialog: 115200 among its seven rates,
// the note on 9600, and 9600 for a rate it does not offer.
TEST(PortsDialogProfiles, FlashToolOffersSevenRatesAndTheNote) {
  TempDir folder;
  ScopedEnv env{"KT_COMPORT_DIR", folder.Path()};
  PtyLinks links;
  links.AddSilentPort(3);
  ScriptedDialogs dialogs;
  TfrmPorts dialog(nullptr, FlashToolPortsProfile());
  dialog.ComPort = 3;
  auto* baud = dialog.findChild<QComboBox*>("cbBaud");
  // Each pair is a configured MaxBdRate and the rate the combo should show. 230400 is not offered
  // and 0 is no rate, so both show the first rate, 9600.
  for (const auto& [configured, shown] :
       std::vector<std::pair<int, QString>>{{115200, "115200"}, {250000, "250000"}, {230400, "9600"}, {0, "9600"}}) {
    dialog.MaxBdRate = configured;
    dialog.show();
    QStringList items;
    for (int i = 0; i < baud->count(); ++i) items << baud->itemText(i);
    EXPECT_EQ(items, (QStringList{"9600", "19200", "38400", "57600", "115200", "125000", "250000"}));
    EXPECT_EQ(baud->currentText(), shown) << configured;
    dialog.hide();
  }
  auto* note = dialog.findChild<QPlainTextEdit*>("Memo1");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isReadOnly());
  EXPECT_EQ(
      note->toPlainText(),
      "NOTE: All comms start at 9600 Bd.\nSubsequent comms may increase to 57600 Bd or \nconfigured Max Baud Rate.");
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  // Index 4 in this profile is 115200. show() re-selects from MaxBdRate, which wipes the first
  // choice, so the index is set again after showing.
  baud->setCurrentIndex(4);
  dialog.show();
  baud->setCurrentIndex(4);
  dialog.findChild<QPushButton*>("btnOK")->click();
  EXPECT_EQ(dialog.MaxBdRate, 115200);
  EXPECT_EQ(dialog.ComPort, 3);

  // The programming application's dialog carries no note.
  TfrmPorts linkDialog;
  EXPECT_EQ(linkDialog.findChild<QPlainTextEdit*>("Memo1"), nullptr);
}

// Member order matters. env_ reads folder_.Path() during its initialisation, and dialog_ is built
// only after the environment and links exist.
class PortsDialogTest : public ::testing::Test {
 protected:
  QStringList Items(const char* name) {
    QStringList items;
    auto* box = dialog_.findChild<QComboBox*>(name);
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
  }
  QComboBox* Box(const char* name) { return dialog_.findChild<QComboBox*>(name); }

  TempDir folder_;
  ScopedEnv env_{"KT_COMPORT_DIR", folder_.Path()};
  PtyLinks links_;
  TfrmPorts dialog_;
};

TEST_F(PortsDialogTest, ListsExactlyThePortsWhoseDevicesExist) {
  links_.AddSilentPort(10);
  links_.AddSilentPort(3);
  // Port 4 is a dangling link and port 5 leads to a regular file. Neither shows, because only
  // links that reach a character device are listed.
  PtyLinks::Link(4, folder_.File("gone"));  // dangling link
  std::ofstream(folder_.File("plain")) << "x";
  PtyLinks::Link(5, folder_.File("plain"));  // no character device

  ScriptedDialogs dialogs;
  dialog_.ComPort = 10;
  dialog_.MaxBdRate = 125000;
  dialog_.show();
  // Ports are ordered by number, 3 before 10, although 10 was added first and "COM10" sorts first
  // as text.
  EXPECT_EQ(dialog_.Ports(), (std::vector<unsigned>{3, 10}));
  EXPECT_EQ(Items("cbPort"), (QStringList{"COM3", "COM10"}));
  EXPECT_EQ(Box("cbPort")->currentText(), "COM10");
  EXPECT_EQ(Items("cbBaud"), (QStringList{"9600", "19200", "38400", "57600", "125000", "250000"}));
  EXPECT_EQ(Box("cbBaud")->currentText(), "125000");
  EXPECT_FALSE(dialog_.findChild<QLabel*>("lblVOKMaxWarning")->isVisible());

  Box("cbPort")->setCurrentIndex(0);
  // Index 5 of the six default rates is 250000.
  Box("cbBaud")->setCurrentIndex(5);
  dialog_.findChild<QPushButton*>("btnOK")->click();
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_EQ(dialog_.ComPort, 3);
  EXPECT_EQ(dialog_.MaxBdRate, 250000);

  // Shown again after the ports went: nothing is offered, OK keeps the values.
  for (const char* name : {"COM3", "COM10"}) std::filesystem::remove(folder_.File(name));
  dialogs.ExpectMessage("No com ports to select??", platform::DialogResult::Ok, "Invalid serial port");
  dialog_.MaxBdRate = 9600;
  // The dialog is hidden and shown again so that it re-reads the folder.
  dialog_.hide();
  dialog_.show();
  EXPECT_EQ(Box("cbPort")->count(), 0);
  EXPECT_EQ(Box("cbBaud")->count(), 0);
  // With both combos empty, OK writes nothing back, so ComPort stays 3 and MaxBdRate stays 9600.
  dialog_.findChild<QPushButton*>("btnOK")->click();
  EXPECT_EQ(dialog_.ComPort, 3);
  EXPECT_EQ(dialog_.MaxBdRate, 9600);
}

// Configured port 7 is absent from {2, 6}, so COM2 is selected and exactly one warning is shown.
// 115200 is not a default-profile rate, so the combo shows 9600.
TEST_F(PortsDialogTest, AConfiguredPortThatIsGoneSelectsTheFirstAndWarnsOnce) {
  links_.AddSilentPort(2);
  links_.AddSilentPort(6);
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Configured port no longer valid, please select correct port", platform::DialogResult::Ok,
                        "Serial port");
  dialog_.ComPort = 7;
  dialog_.MaxBdRate = 115200;
  dialog_.show();
  EXPECT_EQ(Box("cbPort")->currentText(), "COM2");
  EXPECT_EQ(Box("cbBaud")->currentText(), "9600");
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].icon, platform::DialogIcon::Warning);

  // Cancel keeps what the caller set.
  dialog_.findChild<QPushButton*>("BitBtn2")->click();
  EXPECT_EQ(dialog_.result(), QDialog::Rejected);
  EXPECT_EQ(dialog_.ComPort, 7);
}

TEST_F(PortsDialogTest, NoPortsSaysSoAndOkKeepsTheSettings) {
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("No com ports to select??", platform::DialogResult::Ok, "Invalid serial port");
  dialog_.ComPort = 4;
  dialog_.MaxBdRate = 57600;
  dialog_.show();
  EXPECT_EQ(Box("cbPort")->count(), 0);
  dialog_.findChild<QPushButton*>("btnOK")->click();
  EXPECT_EQ(dialog_.ComPort, 4);
  EXPECT_EQ(dialog_.MaxBdRate, 57600);
}

// COM numbers are this program's own names: each entry names the device it
// leads to, and the device of the selected one is shown beside the list.
TEST_F(PortsDialogTest, EachPortShowsItsDevice) {
  // /dev/null and /dev/zero are character devices, so both links are listed. Each item's
  // ToolTipRole carries the path its link leads to.
  PtyLinks::Link(3, "/dev/null");
  PtyLinks::Link(7, "/dev/zero");
  ScriptedDialogs dialogs;
  dialog_.ComPort = 7;
  dialog_.show();
  ASSERT_EQ(Items("cbPort"), (QStringList{"COM3", "COM7"}));
  QComboBox* ports = Box("cbPort");
  EXPECT_EQ(ports->itemData(0, Qt::ToolTipRole).toString(), "/dev/null");
  EXPECT_EQ(ports->itemData(1, Qt::ToolTipRole).toString(), "/dev/zero");
  auto* device = dialog_.findChild<QLabel*>("lblPortDevice");
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->isVisible());
  EXPECT_EQ(device->text(), "Device: /dev/zero");
  EXPECT_EQ(ports->toolTip(), "/dev/zero");
  // Changing the selection updates both the label and the combo's own tooltip.
  ports->setCurrentIndex(0);
  EXPECT_EQ(device->text(), "Device: /dev/null");
  EXPECT_EQ(ports->toolTip(), "/dev/null");
}

// An adapter whose latency timer the user may not lower: the device line
// says so once, beside the device, however often the dialog is shown or the
// selection changes; a device without such a timer shows no note.
TEST_F(PortsDialogTest, TheDeviceLineNotesALatencyTimerTheUserCannotLower) {
  PtyLinks::Link(3, "/dev/null");
  PtyLinks::Link(7, "/dev/zero");
  TempDir sysfs;
  testing_support::FakeAdapter adapter(sysfs.Path());
  // The fake adapter answers latency queries from its own sysfs folder for as long as the seam
  // object lives.
  platform::ScopedSerialTuningSystem seam(adapter);
  // Only /dev/null gets a timer (16 ms), so the note appears for COM3 and never for COM7.
  adapter.AddLatencyTimer("/dev/null", "16\n", false);
  ScriptedDialogs dialogs;  // no prompt: the line is the only word on it

  const QString noted =
      "Device: /dev/null (latency 16 ms: each reply may wait up to 16 ms in the adapter; a udev rule lets you set "
      "its latency timer to 1 ms (README, \"USB-serial adapters\"))";
  auto* device = dialog_.findChild<QLabel*>("lblPortDevice");
  dialog_.ComPort = 3;
  // Two rounds of show and hide, each switching the selection away and back, check that the note
  // is never repeated or lost.
  for (int shown = 0; shown < 2; ++shown) {
    dialog_.show();
    EXPECT_EQ(device->text(), noted);
    Box("cbPort")->setCurrentIndex(1);
    EXPECT_EQ(device->text(), "Device: /dev/zero");
    Box("cbPort")->setCurrentIndex(0);
    EXPECT_EQ(device->text(), noted);
    dialog_.hide();
  }
}

}  // namespace
