// Every loader of the three programs, handed what a file dialog, a command
// line or a settings folder may name but no format can use: a named pipe
// (which would keep a reader waiting for a writer for ever), /dev/zero
// (which never ends), a folder, a sparse 300 MB file and a file the user may
// not read. Each one must refuse at once and say why, where it speaks.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "editors/settings/RadioSettingsModel.h"
#include "flashupdate/FirmwareContainer.h"
#include "flashupdate/FlashMem.h"
#include "flashupdate/FlashToolSettings.h"
#include "flashupdate/UpdateLog.h"
#include "formats/CsvTable.h"
#include "formats/LogoBitmap.h"
#include "formats/MemImport.h"
#include "image/EEPROM.h"
#include "image/ImageLayout.h"
#include "image/ZycFile.h"
#include "morflash/CommandLine.h"
#include "msm/MsmDatabase.h"
#include "platform/Dialogs.h"
#include "shell/ConfigDocument.h"
#include "shell/Release.h"

namespace {

using testing_support::TempDir;

constexpr off_t kHugeFileBytes = 300 * 1024 * 1024;

struct Outcome {
  bool refused = false;
  std::string message;  // what the user is shown; empty for a loader that stays silent
};

class CollectedLog : public flashupdate::UpdateLog {
 public:
  void Log(const std::string& line) override { text += line + "\n"; }
  void ReportError(const std::string& text_) override { text += "[report] " + text_ + "\n"; }
  std::string text;
};

// Each loader as its user meets it.
struct Loader {
  const char* name;
  std::function<Outcome(const std::string& path)> load;
  // What a huge file gets instead of the size refusal, for loaders that read
  // only the start of their file: their own refusal, or (the user storage
  // import) the truncation their format allows.
  const char* onHugeFile = nullptr;
  bool hugeFileRefused = true;
};

std::vector<Loader> AllLoaders() {
  return {
      {"configuration file (File/Open, start-up reload)",
       [](const std::string& path) {
         image::EEPROM image(image::ImageSize);
         msm::TES_MSMDatabase working, received;
         msm::LoadDefaultDatabase(working);
         shell::ConfigDocument document(image, working, received);
         std::string report;
         const bool read = document.ReadConfigFile(path, report);
         return Outcome{!read, report};
       }},
      {"KT70Flash firmware container",
       [](const std::string& path) {
         image::TZYCFile zeb;
         FlashMem memory;
         CollectedLog log;
         flashupdate::FirmwareImages images;
         flashupdate::FirmwareLoadOptions options;
         options.cmdLineFile = path;
         flashupdate::LoadFirmwareFile(zeb, memory, options, log, images);
         const bool refused = !images.dsPicImageValid && !images.msmImageValid &&
                              log.text.find("[report] Unable to read data from the file.") != std::string::npos;
         return Outcome{refused, log.text};
       }},
      {"raw image",
       [](const std::string& path) {
         image::EEPROM image(image::ImageSize);
         return Outcome{image.LoadFromFile(path, true) == -1, ""};
       }},
      {"CSV table",
       [](const std::string& path) {
         formats::TCSVobj table;
         table.SetColumnCount(1);
         table.SetColumn(0, "MessageId", formats::kCsvInteger);
         return Outcome{table.ReadFile(path) == formats::kCsvCantOpen, table.GetErrorText()};
       }},
      {"logo bitmap",
       [](const std::string& path) {
         formats::TBMPobj bmp;
         uint8_t pixels[formats::kLogoBytes];
         return Outcome{bmp.ReadFile(path, pixels) != formats::kBmpOk, bmp.GetErrorText()};
       },
       "Internal error: bad file type"},
      {"older-radio memory file",
       [](const std::string& path) {
         image::EEPROM image(image::ImageSize);
         msm::TES_MSMDatabase database;
         TcfgImport import(image, database, 1);
         std::string report;
         const bool loaded = import.Import(path, report);
         return Outcome{!loaded, report};
       },
       "MEM-file is not of correct size: 314572800 bytes??"},
      {"user storage",
       [](const std::string& path) {
         image::EEPROM image(image::ImageSize);
         msm::TES_MSMDatabase database;
         editors::RadioSettingsContext context;
         context.image = &image;
         context.msmDatabase = &database;
         editors::RadioSettingsModel model(context);
         model.Load();
         std::string message;
         {
           // The message is looked at below, whatever it is.
           struct Recorder : platform::Dialogs {
             std::string path, message;
             platform::DialogResult Message(const platform::MessageRequest& r) override {
               message = r.text;
               return platform::DialogResult::Ok;
             }
             std::optional<std::string> Input(const platform::InputRequest&) override { return std::nullopt; }
             std::optional<std::string> OpenFile(const platform::FileRequest&) override { return path; }
             std::optional<std::string> SaveFile(const platform::FileRequest&) override { return std::nullopt; }
           } recorder;
           recorder.path = path;
           platform::Dialogs* previous = platform::SetDialogs(&recorder);
           model.ImportUserStorage();
           platform::SetDialogs(previous);
           message = recorder.message;
         }
         return Outcome{!model.UserStorageImported(), message};
       },
       "User Storage file is longer than expected (314572800 > 256 bytes)\nTruncating data.", false},
      {"Morflash S-record file",
       [](const std::string& path) {
         std::ostringstream out;
         morflash::Console console(out);
         morflash::RunSettings settings;
         morflash::FlashImage image;
         const int result = morflash::ParseCommandLine({path}, settings, image, console);
         return Outcome{result != 0 && !settings.imageParsed, out.str()};
       }},
      {"release.cfg",
       [](const std::string& path) {
         shell::TRelease release;
         release.LoadOverrides(path);
         return Outcome{release.Items().empty(), ""};
       }},
      {"KT70Flash settings file",
       [](const std::string& path) {
         const flashupdate::FlashPortSettings settings = flashupdate::LoadFlashPortSettings(path, {});
         const flashupdate::FlashPortSettings defaults;
         return Outcome{settings.portNumber == defaults.portNumber && settings.maxBaudRate == defaults.maxBaudRate, ""};
       }},
  };
}

// Runs one load and fails the whole program if it does not come back: a
// loader stuck on a pipe or a device would otherwise hold the test run until
// its time-out without saying which one it was.
Outcome LoadWithoutHanging(const Loader& loader, const std::string& path) {
  auto result = std::async(std::launch::async, loader.load, path);
  if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    std::fprintf(stderr, "%s did not come back from %s\n", loader.name, path.c_str());
    std::_Exit(1);
  }
  return result.get();
}

struct HostileFile {
  const char* what;
  std::string path;
  std::string reason;  // as the helper words it, after the quoted path
};

void ExpectEveryLoaderRefuses(const HostileFile& file) {
  for (const Loader& loader : AllLoaders()) {
    SCOPED_TRACE(std::string(loader.name) + " given " + file.what);
    const Outcome outcome = LoadWithoutHanging(loader, file.path);
    const bool huge = std::string(file.what) == "a 300 MB sparse file";
    if (huge && loader.onHugeFile) {
      EXPECT_EQ(outcome.refused, loader.hugeFileRefused);
      EXPECT_NE(outcome.message.find(loader.onHugeFile), std::string::npos) << outcome.message;
      continue;
    }
    EXPECT_TRUE(outcome.refused) << outcome.message;
    if (loader.name == std::string("raw image") || loader.name == std::string("release.cfg") ||
        loader.name == std::string("KT70Flash settings file")) {
      continue;  // these report by their result alone
    }
    EXPECT_NE(outcome.message.find("'" + file.path + "' " + file.reason), std::string::npos) << outcome.message;
  }
}

TEST(InputFiles, PipesDevicesFoldersAndHugeFilesAreRefusedAtOnceByEveryLoader) {
  TempDir dir;
  const std::string pipe = dir.File("named.pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string folder = dir.File("folder.zyc");
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const std::string huge = dir.File("huge.zyc");
  {
    const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, kHugeFileBytes), 0);  // sparse: no disk used
    ::close(fd);
  }
  const HostileFile files[] = {
      {"a named pipe", pipe, "is a named pipe, not a file."},
      {"/dev/zero", "/dev/zero", "is a device, not a file."},
      {"a folder", folder, "is a folder, not a file."},
      {"a 300 MB sparse file", huge, "is too large: 314572800 bytes"},
  };
  for (const HostileFile& file : files) ExpectEveryLoaderRefuses(file);
}

TEST(InputFiles, AFileTheUserMayNotReadIsRefusedByEveryLoader) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root, which may read any file: the unreadable case cannot be made";
  TempDir dir;
  const std::string locked = dir.File("locked.zyc");
  {
    const int fd = ::open(locked.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "data", 4), 4);
    ::close(fd);
  }
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  ExpectEveryLoaderRefuses({"a file without read permission", locked, "may not be read (no permission)."});
}

}  // namespace
