// The try-out script's port step: KT20_KT30 finds the emulated radio's COM
// number as its port when its user had chosen none, and keeps a port the
// user chose. The script's settings file is read by the program's own
// settings code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/Shell.h"
#include "platform/ui/QtSettings.h"
#include "shell/RegistrySettings.h"

namespace shell {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

const std::vector<ScreenRect> kOneScreen = {{0, 0, 1920, 1040}};

platform::ProgramResult RunScript(const std::string& port) {
  return platform::RunProgram(KT_SCRIPTS_DIR "/use-com-port.sh", {port});
}

RegistrySettings Loaded() {
  RegistrySettings settings;
  settings.Load(*platform::QtSettings::OpenProgrammerSettings(), kOneScreen);
  return settings;
}

class UseComPortScript : public ::testing::Test {
 protected:
  TempDir config_;
  ScopedEnv xdg_{"XDG_CONFIG_HOME", config_.Path()};
};

TEST_F(UseComPortScript, AFirstRunGetsTheEmulatedRadiosPort) {
  const platform::ProgramResult result = RunScript("9");
  ASSERT_TRUE(result.started) << result.error;
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output, "KT20_KT30 will use COM9, the emulated radio.\n");
  EXPECT_EQ(Loaded().comPort, 9);
  // Once set, it stays and is reported as set.
  EXPECT_EQ(RunScript("9").output, "KT20_KT30 is set to COM9, the emulated radio.\n");
}

TEST_F(UseComPortScript, APortTheUserChoseIsKeptAndTheRadiosNumberNamed) {
  RegistrySettings chosen = Loaded();
  chosen.comPort = 3;
  chosen.maxBdRate = 57600;
  chosen.defaultFileName = "/home/u/fleet.zyc";
  {
    auto file = platform::QtSettings::OpenProgrammerSettings();
    chosen.Save(*file, WindowPlacement{0, 0, 400, 500});
  }
  const platform::ProgramResult result = RunScript("12");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output,
            "KT20_KT30 is set to COM3; to reach the emulated radio, choose COM12 under Program / Serial Port "
            "Settings.\n");
  const RegistrySettings loaded = Loaded();
  EXPECT_EQ(loaded.comPort, 3);
  EXPECT_EQ(loaded.maxBdRate, 57600);
  EXPECT_EQ(loaded.defaultFileName, "/home/u/fleet.zyc");
}

// A settings file without a port (another value written first, in its own
// group or in the program's) gains the port and keeps what it held.
TEST_F(UseComPortScript, OtherSettingsStay) {
  const std::string path = config_.File("Zyl/KT70.conf");
  for (const char* before : {"[General]\nDefaultZYCFile=/home/u/a.zyc\n", "[Other]\nDefaultZYCFile=/home/u/a.zyc\n"}) {
    SCOPED_TRACE(before);
    std::filesystem::create_directories(config_.File("Zyl"));
    std::ofstream(path) << before;
    EXPECT_EQ(RunScript("4").exitCode, 0);
    EXPECT_EQ(Loaded().comPort, 4);
    platform::QtSettings file(path);
    const bool inGeneral = std::string(before).rfind("[General]", 0) == 0;
    EXPECT_EQ(file.ReadString(inGeneral ? "DefaultZYCFile" : "Other/DefaultZYCFile"), "/home/u/a.zyc");
  }
}

TEST_F(UseComPortScript, RefusesWhatIsNoComNumber) {
  for (const char* port : {"", "0", "257", "COM3", "-1", "3x"}) {
    SCOPED_TRACE(port);
    const platform::ProgramResult result = RunScript(port);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("usage:"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(config_.File("Zyl/KT70.conf")));
}

}  // namespace
}  // namespace shell
