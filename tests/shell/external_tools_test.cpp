#include "shell/ExternalTools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace shell {
namespace {

using platform::DialogResult;
using testing_support::RecordedPrompt;
using testing_support::ScopedEnv;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;
namespace fs = std::filesystem;

constexpr unsigned kComPort = 7;

void WriteFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ProgramRun {
  std::string program;
  std::vector<std::string> arguments;
};

class ExternalToolsTest : public testing::Test {
 protected:
  ExternalToolsTest() : tmpEnv_("TMPDIR", temp_.Path()) {
    // A base folder with a space: the argument list must keep every path whole.
    base_ = root_.File("kt base");
    fs::create_directories(base_);
  }

  ExternalToolServices Services() {
    ExternalToolServices services;
    services.openWithDesktop = [this](const std::string& target) {
      opened_.push_back(target);
      return openSucceeds_;
    };
    services.startProgram = [this](const std::string& program, const std::string& folder) {
      started_.push_back(program + " in " + folder);
      return startSucceeds_;
    };
    services.runProgram = [this](const std::string& program, const std::vector<std::string>& arguments) {
      runs_.push_back({program, arguments});
      return runResult_;
    };
    return services;
  }
  ExternalTools Tools() { return ExternalTools(base_, kComPort, dialogs_, Services()); }
  void InstallMorflash() { fs::create_symlink(KT_MORFLASH_PATH, base_ + "/Tools/Morflash"); }

  TempDir root_;
  TempDir temp_;  // the system's temporary folder for the test
  ScopedEnv tmpEnv_;
  std::string base_;
  ScriptedDialogs dialogs_;

  std::vector<std::string> opened_;
  std::vector<std::string> started_;
  std::vector<ProgramRun> runs_;
  bool openSucceeds_ = true;
  bool startSucceeds_ = true;
  platform::ProgramResult runResult_;
};

TEST_F(ExternalToolsTest, MorflashArgumentList) {
  EXPECT_EQ(ExternalTools::MorflashArguments(12, "/tmp/a b.mot"),
            (std::vector<std::string>{"/b4", "/dR8C", "/c12", "/x", "/z", "/tmp/a b.mot"}));
  EXPECT_EQ(ExternalTools::FirmwareCopyPath("/home/u/fw files/head v2.mot"), temp_.Path() + "/head v2.mot");
  EXPECT_EQ(Tools().PathOf(kVokFlasherFile), base_ + "/Tools/Morflash");
}

// The real flasher, given a firmware file that is no S-record file: it runs
// with the copy in the temporary folder, ends at once, and the user sees
// what it printed.
TEST_F(ExternalToolsTest, RunsMorflashOnACopyAndShowsItsOutput) {
  fs::create_directories(base_ + "/Tools");
  InstallMorflash();
  const std::string firmware = root_.File("firmware folder/head update.mot");
  WriteFile(firmware, "this is no S-record\n");
  const std::string copy = temp_.Path() + "/head update.mot";
  WriteFile(copy, "S0 an older copy of the same name\n");

  platform::ProgramResult result;
  ExternalToolServices services = Services();
  services.runProgram = [&](const std::string& program, const std::vector<std::string>& arguments) {
    runs_.push_back({program, arguments});
    result = platform::RunProgram(program, arguments);
    // Whatever it printed is what the user must see next.
    dialogs_.ExpectMessage(result.output, DialogResult::Ok, kVokFlasherOutputCaption);
    return result;
  };
  dialogs_.ExpectOpenFile(firmware);
  ExternalTools(base_, kComPort, dialogs_, services).UpdateVokFirmware();

  ASSERT_EQ(runs_.size(), 1u);
  EXPECT_EQ(runs_[0].program, base_ + "/Tools/Morflash");
  EXPECT_EQ(runs_[0].arguments, (std::vector<std::string>{"/b4", "/dR8C", "/c7", "/x", "/z", copy}));
  EXPECT_EQ(ReadFile(copy), "this is no S-record\n");  // the older copy was replaced

  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("failed to parse!"), std::string::npos) << result.output;

  const auto& prompts = dialogs_.Prompts();
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0].kind, RecordedPrompt::Kind::OpenFile);
  EXPECT_EQ(prompts[0].file.title, "Select VOK Firmware File");
  EXPECT_EQ(prompts[0].file.filter, "VOK Firmware|*.mot;*.zyc|Any File|*.*");
  EXPECT_EQ(prompts[0].file.defaultExt, "zyc");
  EXPECT_EQ(prompts[1].icon, platform::DialogIcon::Information);
}

TEST_F(ExternalToolsTest, MissingMorflashOffersThePortal) {
  dialogs_.ExpectMessage(kVokFlasherMissingQuestion, DialogResult::No, "Error");
  dialogs_.ExpectMessage(kVokFlasherMissingQuestion, DialogResult::Yes, "Error");
  Tools().UpdateVokFirmware();
  EXPECT_TRUE(opened_.empty());
  Tools().UpdateVokFirmware();
  EXPECT_EQ(opened_, std::vector<std::string>{kDealerSupportPortal});
  EXPECT_TRUE(runs_.empty());
  EXPECT_EQ(dialogs_.Prompts()[0].text,
            "Unable to open Morflash executable.\nProceed to the ZYL dealer support portal?");
  EXPECT_EQ(dialogs_.Prompts()[0].icon, platform::DialogIcon::Error);
  EXPECT_EQ(dialogs_.Prompts()[0].buttons, platform::kButtonYes | platform::kButtonNo);
}

TEST_F(ExternalToolsTest, NothingRunsWithoutAFirmwareFile) {
  fs::create_directories(base_ + "/Tools");
  InstallMorflash();
  dialogs_.ExpectOpenFile(std::nullopt);
  Tools().UpdateVokFirmware();
  EXPECT_TRUE(runs_.empty());
}

// When the chosen file cannot be copied, an older copy of the same name in
// the temporary folder must not be flashed in its place.
TEST_F(ExternalToolsTest, FailedCopyStopsTheUpdate) {
  fs::create_directories(base_ + "/Tools");
  InstallMorflash();
  const std::string stale = temp_.Path() + "/fw.mot";
  WriteFile(stale, "old firmware");
  const std::string chosen = root_.File("gone/fw.mot");
  dialogs_.ExpectOpenFile(chosen);
  dialogs_.ExpectMessage("Unable to copy " + chosen + " to " + stale + ".", DialogResult::Ok, "Error");
  Tools().UpdateVokFirmware();
  EXPECT_TRUE(runs_.empty());
  EXPECT_EQ(ReadFile(stale), "old firmware");
}

TEST_F(ExternalToolsTest, FlasherThatCannotStartIsReported) {
  WriteFile(base_ + "/Tools/Morflash", "not a program");
  const std::string firmware = root_.File("fw.mot");
  WriteFile(firmware, "S00600004844521B\n");
  runResult_.started = false;
  runResult_.error = "Unable to run it: Permission denied";
  dialogs_.ExpectOpenFile(firmware);
  dialogs_.ExpectMessage("Unable to run it: Permission denied", DialogResult::Ok, kVokFlasherOutputCaption);
  Tools().UpdateVokFirmware();
  EXPECT_EQ(runs_.size(), 1u);
  EXPECT_EQ(dialogs_.Prompts().back().icon, platform::DialogIcon::Error);
}

TEST_F(ExternalToolsTest, Manuals) {
  struct Case {
    void (ExternalTools::*open)();
    const char* file;
  };
  const Case cases[] = {
      {&ExternalTools::OpenProgrammingManual, "Manuals/ZYL_KT20_KT30_Series_ProgrammingManual.pdf"},
      {&ExternalTools::OpenUserManual, "Manuals/ZYL_KT20_KT30_Series_IM.pdf"},
      {&ExternalTools::OpenServiceManual, "Manuals/ZYL_KT20_KT30_Series_ServiceManual.pdf"},
  };
  const std::string missingText =
      "Unable to open the manual, please obtain the manual from the ZYL dealer support portal (KT20/KT30/KT70 "
      "folder).\nProceed to the ZYL dealer support portal?";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    opened_.clear();
    ExternalTools tools = Tools();

    // Missing: the portal question; No does nothing, Yes opens the portal.
    dialogs_.ExpectMessage(missingText, DialogResult::No, "Error");
    (tools.*c.open)();
    EXPECT_TRUE(opened_.empty());
    dialogs_.ExpectMessage(missingText, DialogResult::Yes, "Error");
    (tools.*c.open)();
    EXPECT_EQ(opened_, std::vector<std::string>{kDealerSupportPortal});

    // Present: handed to the desktop by its full path.
    WriteFile(base_ + "/" + c.file, "%PDF-1.4\n");
    opened_.clear();
    (tools.*c.open)();
    EXPECT_EQ(opened_, std::vector<std::string>{base_ + "/" + c.file});
  }

  // A manual the desktop cannot open gets the same question.
  openSucceeds_ = false;
  opened_.clear();
  dialogs_.ExpectMessage(missingText, DialogResult::No, "Error");
  Tools().OpenUserManual();
  EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(ExternalToolsTest, RadioFlashTool) {
  dialogs_.ExpectMessage("Unable to open KT_Flash executable.\nProceed to the ZYL dealer support portal?",
                         DialogResult::Yes, "Error");
  Tools().StartRadioFlashTool();
  EXPECT_EQ(opened_, std::vector<std::string>{kDealerSupportPortal});
  EXPECT_TRUE(started_.empty());

  WriteFile(base_ + "/Tools/KT_Flash", "#!/bin/sh\n");
  Tools().StartRadioFlashTool();
  EXPECT_EQ(started_, std::vector<std::string>{base_ + "/Tools/KT_Flash in " + base_});

  startSucceeds_ = false;
  dialogs_.ExpectMessage(kRadioFlashToolMissingQuestion, DialogResult::No, "Error");
  Tools().StartRadioFlashTool();
  EXPECT_EQ(started_.size(), 2u);
}

}  // namespace
}  // namespace shell
