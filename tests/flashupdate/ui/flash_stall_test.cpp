// KT70Flash keeps painting while it waits on a silent radio or bootloader:
// the longest stall of the GUI thread's event loop, measured with the
// program's own time-outs.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextEdit>
#include <cstdio>

#include "ScriptedDialogs.h"
#include "UpdaterRig.h"
#include "flashupdate/ui/FlashMainWindow.h"
#include "platform/LongWait.h"
#include "platform/ui/QtLongWait.h"
#include "qt/EventLoopStall.h"
#include "qt/NamedChild.h"

namespace {

using testing_support::NamedChild;
using testing_support::ScriptedDialogs;

constexpr qint64 kLongestStallMs = 500;

// The program's waits run as they do in KT70Flash itself.
class FlashStall : public ::testing::Test {
 protected:
  FlashStall() {
    platform::InstallQtLongWait();
    EXPECT_TRUE(platform::LinkComPort(3, device_.SlavePath()));
    device_.SetSilent(true);
    window_ = std::make_unique<flashupdate::TfrmKT7719FU>(
        flashupdate::ParseFlashCommandLine({"/c3", "/d"}, dir_.Path() + "/"));
    window_->show();
  }
  ~FlashStall() override { platform::SetLongWaitRunner({}); }
  QAction* Action(const char* name) { return NamedChild<QAction>(*window_, name); }

  testing_support::TempDir dir_;
  testing_support::ScopedEnv comEnv_{"KT_COMPORT_DIR", dir_.Path()};
  testing_support::ScopedEnv configEnv_{"XDG_CONFIG_HOME", dir_.Path()};
  emulators::DspicBootloaderEmulator device_{flash_test::Kt70Config()};
  std::unique_ptr<flashupdate::TfrmKT7719FU> window_;
};

TEST_F(FlashStall, CheckRadioFirmwareOnASilentRadio) {
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Radio firmware version: <can't read>\nMSM firmware version: <no MSM detected>");
  testing_support::EventLoopStall stall;
  QElapsedTimer took;
  took.start();
  Action("Checkradiofirmware1")->trigger();
  stall.Stop();
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_FALSE(window_->Prog().Port().IsOpen());
  std::printf("Check radio firmware, silent radio: %lld ms, longest event-loop stall %lld ms\n",
              static_cast<long long>(took.elapsed()), static_cast<long long>(stall.LongestMs()));
  EXPECT_LT(stall.LongestMs(), kLongestStallMs);
}

TEST_F(FlashStall, BootloaderVersionFromASilentBootloader) {
  ScriptedDialogs dialogs;
  Action("mnuOpenSerialPort")->trigger();
  testing_support::EventLoopStall stall;
  QElapsedTimer took;
  took.start();
  Action("mnuFlashBootloaderVersion")->trigger();
  stall.Stop();
  // The log lines come through the GUI thread's queue.
  auto logged = [&] {
    return NamedChild<QTextEdit>(*window_, "mmoInfo")
        ->toPlainText()
        .split('\n')
        .contains(QStringLiteral("Bootloader version ?"));
  };
  QElapsedTimer pumping;
  pumping.start();
  while (!logged() && pumping.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(logged());
  std::printf("Bootloader version, silent bootloader: %lld ms, longest event-loop stall %lld ms\n",
              static_cast<long long>(took.elapsed()), static_cast<long long>(stall.LongestMs()));
  EXPECT_LT(stall.LongestMs(), kLongestStallMs);
}

}  // namespace
