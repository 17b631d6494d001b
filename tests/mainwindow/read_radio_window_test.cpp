// Read Radio through KT20_KT30's own windows: the button, the poll dialog
// and the progress dialog with its modal loop, against an emulated radio on
// a COM number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "PtyLinks.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "emulators/EmulatedRadio.h"
#include "image/DefaultConfig.h"
#include "image/EEbuffer.h"
#include "image/EEPROM.h"
#include "link/SerialPort.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"
#include "shell/RWProgDialog.h"
#include "shell/TransferWindows.h"

namespace shell {
namespace {

using testing_support::PtyLinks;
using testing_support::ScopedEnv;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

constexpr unsigned kComPort = 4;
constexpr uint16_t kKT30 = 0x3900;
constexpr uint8_t kType25WUhf = 0xE0;

class ReadRadioWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The radio holds a new KT30 configuration of its own.
    EEbuffer config(0x20000);
    BuildDefaultImage(config, kKT30, kType25WUhf, 0);
    std::vector<uint8_t> memory(0x20000);
    int32_t length = 0;
    config.GetImage(memory.data(), length, false);
    memory[0x1FFF0] = 0x42;  // something the program's own configuration lacks
    radio_.Poke(0, memory);
    radio_.SetProductId(kKT30);
    radio_.SetTypeByte(kType25WUhf);
    radio_.SetSerialNumber("GUI-0042");
    PtyLinks::Link(kComPort, radio_.SlavePath());
  }

  // Presses Close on the progress dialog once its operation has ended.
  void CloseProgressWhenDone(TfrmRWProg& progress) {
    auto* timer = new QTimer(&progress);
    QObject::connect(timer, &QTimer::timeout, [&progress, timer, this] {
      auto* close = progress.findChild<QPushButton*>("btnCancel");
      if (progress.isVisible() && progress.RunState() == kRunFinished && close->isEnabled()) {
        ++closes_;
        close->click();
      } else if (clock_.hasExpired(60000)) {
        timer->stop();
        ADD_FAILURE() << "the read did not end";
        QApplication::exit(1);
      }
    });
    clock_.start();
    timer->start(20);
  }

  TempDir config_;
  TempDir ports_;
  TempDir work_;
  ScopedEnv xdg_{"XDG_CONFIG_HOME", config_.Path()};
  ScopedEnv comPorts_{"KT_COMPORT_DIR", ports_.Path()};
  testing_support::ScopedCurrentFolder cwd_{work_.Path()};
  emu::EmulatedRadio radio_;
  QElapsedTimer clock_;
  int closes_ = 0;
};

TEST_F(ReadRadioWindowTest, TheReadButtonTakesTheRadiosConfiguration) {
  ScriptedDialogs dialogs;
  TfrmMain window({});
  window.SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  window.Settings.comPort = kComPort;
  window.Settings.maxBdRate = 250000;
  TransferWindows transfer(window);
  auto* read = window.findChild<QPushButton*>("btnReadRadio");
  ASSERT_TRUE(read->isEnabled());

  CloseProgressWhenDone(transfer.Progress());
  read->click();  // returns when the progress dialog has been closed

  EXPECT_EQ(closes_, 1);
  EXPECT_TRUE(dialogs.Prompts().empty()) << "no failure report";
  EXPECT_EQ(g_EEPROM->ReadByte(0x1FFF0, false), 0x42);
  std::vector<uint8_t> working(0x20000);
  int32_t length = 0;
  g_EEPROM->GetImage(working.data(), length, false);
  EXPECT_EQ(working, radio_.Memory());
  EXPECT_EQ(window.PanelText(1), "S/N: GUI-0042");
  EXPECT_EQ(window.FileInfoText(), "Current radio data loaded");
  EXPECT_FALSE(radio_.InProgMode());
  EXPECT_FALSE(g_SerialPort->IsOpen());
  window.close();
}

}  // namespace
}  // namespace shell
