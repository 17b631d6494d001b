#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "PtyLinks.h"
#include "RadioTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "emulators/EmulatedRadio.h"
#include "link/AutoDetectProbe.h"
#include "link/Radio.h"
#include "link/SerialPort.h"
#include "link/ui/AutoDetect.h"

namespace {

using platform::DialogResult;
using testing_support::PtyLinks;
using testing_support::ScopedEnv;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

class AutoDetectTest : public ::testing::Test {
 protected:
  AutoDetectTest() {
    // A silent port costs every wait of a probe, but a radio probed after it
    // answers on the same waits, and the dialog moves on to the next port
    // with no point at which a test could change them: a test that probes a
    // radio keeps them all stretched.
    testing_support::KeepReplyWaits(radio_);
    dialog_.SetLink(&port_, &radio_);
  }
  ~AutoDetectTest() override { dialog_.hide(); }

  emulators::EmulatedRadio& AddRadio(unsigned n, const std::string& serial) {
    radios_.push_back(std::make_unique<emulators::EmulatedRadio>());
    radios_.back()->SetSerialNumber(serial);
    PtyLinks::Link(n, radios_.back()->SlavePath());
    return *radios_.back();
  }
  // Runs the dialog until probing ends (the button reads "Close").
  void RunToEnd() {
    dialog_.show();
    auto* close = dialog_.findChild<QPushButton*>("btnClose");
    EXPECT_EQ(close->text(), "Cancel");
    EXPECT_TRUE(QTest::qWaitFor([&] { return close->text() == "Close"; }, 20000));
  }
  QStringList Log() const { return dialog_.findChild<QPlainTextEdit*>("Memo1")->toPlainText().split('\n'); }

  TempDir folder_;
  ScopedEnv env_{"KT_COMPORT_DIR", folder_.Path()};
  PtyLinks links_;
  std::vector<std::unique_ptr<emulators::EmulatedRadio>> radios_;
  SerialPort port_;
  TRadio radio_{nullptr, port_};
  TfrmAutoDetect dialog_;
};

TEST_F(AutoDetectTest, FindsTheRadioOnTheSecondOfThreePortsAndOffersItWithItsSerialNumber) {
  links_.AddSilentPort(1);
  AddRadio(2, "12345");
  emulators::EmulatedRadio& third = AddRadio(3, "99999");

  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Found radio with serial number 12345 on COM2.\nConnect to this radio?", DialogResult::Yes,
                        "Autodetect COM port");
  RunToEnd();

  EXPECT_EQ(dialog_.GetChosenPort(), 2u);
  const QStringList log = Log();
  EXPECT_TRUE(log.contains("Checking COM1"));
  EXPECT_TRUE(log.contains(" - opened port, no KT70 series radio found"));
  EXPECT_TRUE(log.contains("Checking COM2"));
  EXPECT_TRUE(log.contains("Radio found:"));
  EXPECT_TRUE(log.contains("    Model: KT30"));
  EXPECT_TRUE(log.contains("    Serial number: 12345"));
  EXPECT_TRUE(log.contains("Using COM2"));
  EXPECT_FALSE(log.contains("Checking COM3"));
  EXPECT_TRUE(third.ReceivedBytes().empty());
  EXPECT_FALSE(port_.IsOpen());

  dialog_.findChild<QPushButton*>("btnClose")->click();
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);

  // The next use finds no ports: the earlier choice is not reported again.
  for (unsigned n : {1u, 2u, 3u}) std::filesystem::remove(folder_.File("COM" + std::to_string(n)));
  dialog_.show();
  EXPECT_EQ(Log(), QStringList{"No serial ports found - check your Windows configuration"});
  EXPECT_EQ(dialog_.GetChosenPort(), 0u);
}

TEST_F(AutoDetectTest, ARadioWithoutSerialNumberIsNeverOfferedWithTheSerialNumberOfAnEarlierOne) {
  AddRadio(1, "12345");
  AddRadio(2, "");                 // answers, but holds no serial number
  PtyLinks::Link(3, "/dev/null");  // exists but is no serial line

  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Found radio with serial number 12345 on COM1.\nConnect to this radio?", DialogResult::No);
  dialogs.ExpectMessage("Found radio on COM2.\nConnect to this radio?", DialogResult::No);
  RunToEnd();

  EXPECT_EQ(dialog_.GetChosenPort(), 0u);
  const QStringList log = Log();
  EXPECT_EQ(log.count("    Serial number: 12345"), 1);
  EXPECT_TRUE(log.contains(" - couldn't open port"));
  const QStringList ending = log.mid(log.size() - 5);
  EXPECT_EQ(ending, (QStringList{"-------------------------", "Radio not found.", "Ensure radio is switched on.",
                                 "Check programming leads.", "-------------------------"}));
}

TEST_F(AutoDetectTest, NoPortsAtAllLogsOneLineAndProbesNothing) {
  ScriptedDialogs dialogs;
  dialog_.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Log().first().isEmpty(); }, testing_support::kConditionLimit.count()));
  EXPECT_EQ(Log(), QStringList{"No serial ports found - check your Windows configuration"});
  EXPECT_EQ(dialog_.findChild<QPushButton*>("btnClose")->text(), "Cancel");
  EXPECT_EQ(dialog_.GetChosenPort(), 0u);
}

TEST_F(AutoDetectTest, ClosingWhileProbingStopsAtOnce) {
  links_.AddSilentPort(1);
  links_.AddSilentPort(2);
  // Only silent ports: every wait of a probe runs out, and all are short.
  testing_support::ShortenReplyWaits(radio_, {&TRadioTimeouts::probeVersion, &TRadioTimeouts::readVersion,
                                              &TRadioTimeouts::command, &TRadioTimeouts::readBytes});
  ScriptedDialogs dialogs;
  dialog_.show();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Log().contains("Checking COM1"); }, testing_support::kConditionLimit.count()));
  dialog_.findChild<QPushButton*>("btnClose")->click();
  QTest::qWait(500);
  EXPECT_FALSE(Log().contains("Checking COM2"));
  EXPECT_EQ(dialog_.GetChosenPort(), 0u);
}

}  // namespace
