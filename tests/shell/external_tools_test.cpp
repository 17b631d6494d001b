#include "shell/ExternalTools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TestFiles.h"

namespace shell {
namespace {

using platform::DialogResult;
using testing_support::ReadBytes;
using testing_support::RecordedPrompt;
using testing_support::ScopedEnv;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

constexpr unsigned kComPort = 7;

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
    services.runProgram = [this](const ProgramRunRequest& request) {
      runs_.push_back(request);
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
  std::vector<ProgramRunRequest> runs_;
  bool openSucceeds_ = true;
  bool startSucceeds_ = true;
  platform::ProgramResult runResult_;
};

TEST_F(ExternalToolsTest, MorflashArgumentList) {
  EXPECT_EQ(ExternalTools::MorflashArguments(12, "/tmp/a b.mot"),
            (std::vector<std::string>{"/b4", "/dR8C", "/c12", "/x", "/z", "/tmp/a b.mot"}));
  EXPECT_EQ(ExternalTools::FirmwareCopyPath("/tmp/kt-vok-a1", "/home/u/fw files/head v2.mot"),
            "/tmp/kt-vok-a1/head v2.mot");
  EXPECT_EQ(Tools().PathOf(kVokFlasherFile), base_ + "/Tools/Morflash");
}

// Names of the entries of a folder.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

// The real flasher, given a firmware file that is no S-record file: it runs
// on a copy in a folder of its own, fails, and the user sees what it printed
// as an error, naming the file they chose and the time it was last changed
// (what they check to be sure of the build), not the copy's; the copy and its
// folder are gone afterwards.
TEST_F(ExternalToolsTest, RunsMorflashOnAPrivateCopyAndShowsAFailure) {
  fs::create_directories(base_ + "/Tools");
  InstallMorflash();
  const std::string firmware = root_.File("firmware folder/head update.mot");
  WriteBytes(firmware, "this is no S-record\n");
  testing_support::SetModifiedTime(firmware, 2019, 6, 15, 8, 30, 42);
  // A file another user planted under the firmware's name in the shared
  // temporary folder is neither flashed nor touched.
  const std::string planted = temp_.Path() + "/head update.mot";
  WriteBytes(planted, "S0 planted\n");

  platform::ProgramResult result;
  std::string copy;
  ExternalToolServices services = Services();
  services.runProgram = [&](const ProgramRunRequest& request) {
    runs_.push_back(request);
    copy = request.arguments.back();
    // While Morflash runs, the copy lies in a new folder only this user may
    // enter or write.
    const fs::path folder = fs::path(copy).parent_path();
    EXPECT_EQ(folder.parent_path().string(), temp_.Path());
    EXPECT_EQ(folder.filename().string().rfind(kVokCopyFolderPrefix, 0), 0u) << copy;
    struct stat st {};
    EXPECT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(ReadBytes(copy), "this is no S-record\n");
    result = platform::RunProgram(request.program, request.arguments);
    return result;
  };
  dialogs_.ExpectOpenFile(firmware);
  dialogs_.ExpectMessage(
      "ZYL VOK Flash Utility v1.00\nOpened '" + firmware +
          "' for input\nLast modified:  8:30:42, 15-06-2019\nthis is no S-record\nerror: line is not "
          "an S-record.\nMOT file specified but failed to parse!\n\nThe VOK firmware update failed.",
      DialogResult::Ok, kVokFlasherOutputCaption);
  ExternalTools(base_, kComPort, dialogs_, services).UpdateVokFirmware();

  ASSERT_EQ(runs_.size(), 1u);
  EXPECT_EQ(runs_[0].program, base_ + "/Tools/Morflash");
  EXPECT_EQ(fs::path(copy).filename(), "head update.mot");
  EXPECT_EQ(runs_[0].arguments, (std::vector<std::string>{"/b4", "/dR8C", "/c7", "/x", "/z", copy}));

  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("failed to parse!"), std::string::npos) << result.output;

  // Nothing is left behind but what was there before.
  EXPECT_EQ(Entries(temp_.Path()), std::vector<std::string>{"head update.mot"});
  EXPECT_EQ(ReadBytes(planted), "S0 planted\n");

  const auto& prompts = dialogs_.Prompts();
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0].kind, RecordedPrompt::Kind::OpenFile);
  EXPECT_EQ(prompts[0].file.title, "Select VOK Firmware File");
  EXPECT_EQ(prompts[0].file.filter, "VOK Firmware|*.mot;*.zyc|Any File|*.*");
  EXPECT_EQ(prompts[0].file.defaultExt, "zyc");
  EXPECT_EQ(prompts[1].icon, platform::DialogIcon::Error);
}

// File names that a shell or an option parser would take apart reach
// Morflash whole, as an absolute path; a run that succeeds shows its output
// as information; no copy is left behind either way.
TEST_F(ExternalToolsTest, AwkwardFirmwareNamesAndOutcomes) {
  fs::create_directories(base_ + "/Tools");
  InstallMorflash();
  struct Case {
    const char* name;
    int exitCode;
    const char* output;
    const char* shown;  // empty: no message
    platform::DialogIcon icon;
    bool cancelled = false;
  };
  const Case cases[] = {
      {"head v2.zyc", 0, "Done.\n", "Done.\n", platform::DialogIcon::Information},
      {"-rf.mot", 0, "", "", platform::DialogIcon::Information},
      {"it's \"new\" $(x).mot", 2, "No answer from the head.",
       "No answer from the head.\n\nThe VOK firmware update failed.", platform::DialogIcon::Error},
      {"silent.mot", 3, "", "The VOK firmware update failed.", platform::DialogIcon::Error},
      {"cancelled.mot", -1, "Programming...\n",
       "Programming...\n\nThe VOK firmware update was cancelled. The control head may need the update again.",
       platform::DialogIcon::Error, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runs_.clear();
    const std::string firmware = root_.File(std::string("fw/") + c.name);
    WriteBytes(firmware, c.name);
    runResult_.started = true;
    runResult_.exitCode = c.exitCode;
    runResult_.output = c.output;
    runResult_.cancelled = c.cancelled;
    std::string copied;
    ExternalToolServices services = Services();
    services.runProgram = [&](const ProgramRunRequest& request) {
      runs_.push_back(request);
      copied = ReadBytes(request.arguments.back());
      return runResult_;
    };
    dialogs_.ExpectOpenFile(firmware);
    if (c.shown[0] != '\0') dialogs_.ExpectMessage(c.shown, DialogResult::Ok, kVokFlasherOutputCaption);
    const size_t promptsBefore = dialogs_.Prompts().size();
    ExternalTools(base_, kComPort, dialogs_, services).UpdateVokFirmware();

    ASSERT_EQ(runs_.size(), 1u);
    const std::string& copy = runs_[0].arguments.back();
    EXPECT_EQ(copy.front(), '/');
    EXPECT_EQ(fs::path(copy).filename().string(), c.name);
    EXPECT_EQ(copied, c.name);
    EXPECT_TRUE(Entries(temp_.Path()).empty());
    if (c.shown[0] != '\0') {
      ASSERT_EQ(dialogs_.Prompts().size(), promptsBefore + 2);  // the file choice and the message
      EXPECT_EQ(dialogs_.Prompts().back().icon, c.icon);
    }
  }
}

// The head's dots (one a block, hundreds of them) reach the closing box
// folded onto lines it can show whole, after a success or a failure alike;
// words and lines that fit stay as Morflash printed them.
TEST_F(ExternalToolsTest, TheClosingBoxFoldsTheProgrammingDots) {
  fs::create_directories(base_ + "/Tools");
  InstallMorflash();
  const std::string firmware = root_.File("fw/head.mot");
  WriteBytes(firmware, "S0");
  const std::string dots(150, '.');
  const std::string printed = "-> Programming\n" + dots + " Ok\n\nDone.\n";
  const std::string folded = "-> Programming\n" + std::string(64, '.') + "\n" + std::string(64, '.') + "\n" +
                             std::string(22, '.') + " Ok\n\nDone.\n";
  struct Case {
    int exitCode;
    std::string shown;
  };
  const Case cases[] = {{0, folded}, {1, folded + "\n" + kVokUpdateFailedLine}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exitCode);
    runResult_.started = true;
    runResult_.exitCode = c.exitCode;
    runResult_.output = printed;
    dialogs_.ExpectOpenFile(firmware);
    dialogs_.ExpectMessage(c.shown, DialogResult::Ok, kVokFlasherOutputCaption);
    Tools().UpdateVokFirmware();
  }
  EXPECT_EQ(FoldedForBox(std::string(64, '.') + " Ok"), std::string(64, '.') + " Ok");
  EXPECT_EQ(FoldedForBox("Opened '/home/tech/builds/head v3.mot' for input"),
            "Opened '/home/tech/builds/head v3.mot' for input");
}

// A temporary folder in which no folder can be made: the user is told why,
// and Morflash does not run.
TEST_F(ExternalToolsTest, UnusableTemporaryFolderStopsTheUpdate) {
  fs::create_directories(base_ + "/Tools");
  InstallMorflash();
  const std::string firmware = root_.File("fw.mot");
  WriteBytes(firmware, "S00600004844521B\n");
  // Root writes into any folder, so a plain file stands in for the folder.
  const std::string notAFolder = root_.File("not-a-folder");
  WriteBytes(notAFolder, "");
  ScopedEnv tmp("TMPDIR", notAFolder);
  dialogs_.ExpectOpenFile(firmware);
  dialogs_.ExpectMessage("Unable to make a folder for the firmware copy in " + notAFolder + "/: Not a directory.",
                         DialogResult::Ok, "Error");
  Tools().UpdateVokFirmware();
  EXPECT_TRUE(runs_.empty());
  EXPECT_EQ(dialogs_.Prompts().back().icon, platform::DialogIcon::Error);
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

// A chosen file that cannot be copied stops the update, and its folder goes.
TEST_F(ExternalToolsTest, FailedCopyStopsTheUpdate) {
  fs::create_directories(base_ + "/Tools");
  InstallMorflash();
  const std::string chosen = root_.File("gone/fw.mot");
  dialogs_.ExpectOpenFile(chosen);
  dialogs_.ExpectMessage("Unable to copy " + chosen + " into " + temp_.Path() + "/.", DialogResult::Ok, "Error");
  Tools().UpdateVokFirmware();
  EXPECT_TRUE(runs_.empty());
  EXPECT_TRUE(Entries(temp_.Path()).empty());
}

TEST_F(ExternalToolsTest, FlasherThatCannotStartIsReported) {
  WriteBytes(base_ + "/Tools/Morflash", "not a program");
  const std::string firmware = root_.File("fw.mot");
  WriteBytes(firmware, "S00600004844521B\n");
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
    WriteBytes(base_ + "/" + c.file, "%PDF-1.4\n");
    opened_.clear();
    (tools.*c.open)();
    EXPECT_EQ(opened_, std::vector<std::string>{base_ + "/" + c.file});
  }
}

// Without a viewer or a browser the desktop opens nothing: the user is told
// which file or address could not be opened.
TEST_F(ExternalToolsTest, WhatTheDesktopCannotOpenIsNamed) {
  openSucceeds_ = false;
  const std::string manual = base_ + "/" + kUserManualFile;
  WriteBytes(manual, "%PDF-1.4\n");
  dialogs_.ExpectMessage("Unable to open " + manual + ".\nNo program of the desktop could open it.", DialogResult::Ok,
                         "Error");
  Tools().OpenUserManual();
  EXPECT_EQ(opened_, std::vector<std::string>{manual});

  dialogs_.ExpectMessage(kRadioFlashToolMissingQuestion, DialogResult::Yes, "Error");
  dialogs_.ExpectMessage(
      std::string("Unable to open ") + kDealerSupportPortal + ".\nNo program of the desktop could open it.",
      DialogResult::Ok, "Error");
  Tools().StartRadioFlashTool();
  EXPECT_EQ(opened_.back(), kDealerSupportPortal);
  EXPECT_EQ(dialogs_.Prompts().back().icon, platform::DialogIcon::Error);
}

TEST_F(ExternalToolsTest, RadioFlashTool) {
  dialogs_.ExpectMessage("Unable to open KT_Flash executable.\nProceed to the ZYL dealer support portal?",
                         DialogResult::Yes, "Error");
  Tools().StartRadioFlashTool();
  EXPECT_EQ(opened_, std::vector<std::string>{kDealerSupportPortal});
  EXPECT_TRUE(started_.empty());

  WriteBytes(base_ + "/Tools/KT_Flash", "#!/bin/sh\n");
  Tools().StartRadioFlashTool();
  EXPECT_EQ(started_, std::vector<std::string>{base_ + "/Tools/KT_Flash in " + base_});

  startSucceeds_ = false;
  dialogs_.ExpectMessage(kRadioFlashToolMissingQuestion, DialogResult::No, "Error");
  Tools().StartRadioFlashTool();
  EXPECT_EQ(started_.size(), 2u);
}

}  // namespace
}  // namespace shell
