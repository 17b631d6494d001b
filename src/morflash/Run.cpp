#include "morflash/Run.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "morflash/Bootloader.h"
#include "morflash/CommandLine.h"
#include "morflash/FlashImage.h"
#include "morflash/Port.h"
#include "morflash/ProgressTexts.h"
#include "morflash/RunSettings.h"
#include "morflash/SRecord.h"

namespace morflash {
namespace {

constexpr const char* kBanner = "ZYL VOK Flash Utility v1.00\n";
constexpr const char* kPressKey = "Press a key to exit...";

// The last words of a run that ends with a key wait. Without a person at
// the console nothing waits, and nothing asks for a key.
void WaitBeforeExit(Console& console) {
  if (!console.WaitsForKeys()) return;
  console.Printf("%s", kPressKey);
  console.WaitForKey();
}

// The device steps of a run, after the port is open. `step` is the outcome
// of the last device step; once it fails, the steps up to the reset request
// are skipped.
class DeviceRun {
 public:
  DeviceRun(RunSettings& settings, FlashImage& image, Port& port, Console& console)
      : settings_(settings), image_(image), port_(port), console_(console), boot_(settings, image, port, console) {}

  // Returns the exit code; `finishedHeadUpdate` when a head update completed
  // (the run then ends at once).
  int Run(bool& finishedHeadUpdate);

 private:
  void StartBootloader();
  void ReadVersion();
  void Unlock();
  void Erase();
  void Program();
  void UpdateHead(bool& finished);
  void Verify();
  void ReadDevice();
  void WriteOutputFile(uint32_t firstPage);
  void Finish();

  bool Writing() const { return settings_.imageParsed && !settings_.readMode && !settings_.verifyOnly; }
  const Device& Target() const { return DeviceAt(settings_.device); }
  void Fail(int exitCode) {
    result_ = exitCode;
    step_ = -1;
  }

  RunSettings& settings_;
  FlashImage& image_;
  Port& port_;
  Console& console_;
  Bootloader boot_;
  int result_ = kExitLinkOrHeadFailure;
  int step_ = 0;
};

int DeviceRun::Run(bool& finishedHeadUpdate) {
  finishedHeadUpdate = false;
  StartBootloader();
  if (step_ == 0 && !settings_.skipVersion) ReadVersion();
  if (step_ == 0) Unlock();
  if (step_ == 0 && Writing()) Erase();
  if (step_ == 0 && Writing()) Program();
  if (settings_.vokMode) {
    if (step_ == 0) UpdateHead(finishedHeadUpdate);
    if (finishedHeadUpdate) return kExitSuccess;
  } else {
    if (step_ == 0 && !settings_.noVerify && settings_.imageParsed && (!settings_.readMode || settings_.verifyOnly))
      Verify();
    if (step_ == 0 && settings_.readMode) ReadDevice();
  }
  Finish();
  return result_;
}

void DeviceRun::StartBootloader() {
  if (settings_.vokMode) boot_.SendZylIIVokCommand(command::kVokFlashUpdate);
  // The bootloader measures the line rate on a run of zero bytes.
  console_.Printf("\n");
  settings_.timing.Pause(Pauses::kSyncByte);
  for (int i = 0; i < kSyncByteCount; ++i) {
    port_.SendRawByte(0x00);
    settings_.timing.Pause(Pauses::kSyncByte);
  }
  step_ = boot_.NegotiateBaudRate(settings_.wantedBaudCode);
}

void DeviceRun::ReadVersion() {
  if (boot_.ReadBootloaderVersion() != 0) {
    console_.Line("error: timeout waiting for bootloader version.");
    Fail(kExitNoVersion);
  } else if (settings_.verbose) {
    console_.Printf("-bootloader version \"%s\"\n", boot_.VersionText().c_str());
  }
}

void DeviceRun::Unlock() {
  if (settings_.verbose) console_.Printf("-unlock device ");
  if (boot_.UnlockDevice() == 0) {
    if (settings_.verbose) console_.Line("Ok");
  } else {
    console_.Line("\nerror: security ID does not match.");
    Fail(kExitIdMismatch);
  }
}

void DeviceRun::Erase() {
  console_.Printf("%s", kErasingText);
  if (boot_.EraseAll() == 0) {
    console_.Printf(" Ok\n");
  } else {
    console_.Line("\nerror: can not erase device.");
    Fail(kExitEraseFailed);
  }
}

void DeviceRun::Program() {
  console_.Printf("%s\n", kProgrammingText);
  boot_.ResetVokCrc();
  enum class Outcome { Ok, StatusTimeout, ProgramError } outcome = Outcome::Ok;
  const uint32_t first = FlashImage::PageOf(static_cast<uint32_t>(image_.lowestOffset));
  const uint32_t last = FlashImage::PageOf(static_cast<uint32_t>(image_.highestOffset));
  for (uint32_t page = first; page <= last && outcome == Outcome::Ok; page += kPageBytes) {
    if (!image_.IsPageNonBlank(page)) continue;
    console_.Printf(".");
    boot_.ClearStatus();
    boot_.ProgramPage(page);
    settings_.timing.Pause(Pauses::kAfterCommand);
    if (settings_.debugPauses) console_.Line("\n*** Program page:\n");
    if (boot_.ReadStatus() != 0)
      outcome = Outcome::StatusTimeout;
    else if (boot_.Srd() & status::kProgramError)
      outcome = Outcome::ProgramError;
  }
  switch (outcome) {
    case Outcome::Ok:
      console_.Line(" Ok");
      break;
    case Outcome::StatusTimeout:
      console_.Line("\nerror: timeout while programming flash array.");
      Fail(kExitProgramTimeout);
      break;
    case Outcome::ProgramError:
      console_.Line("\nerror: can not program flash array.");
      result_ = kExitProgramError;
      // The verify that follows shows which pages are wrong; a head, though,
      // must not be asked to install an image that failed to program.
      if (settings_.vokMode) step_ = -1;
      break;
  }
}

void DeviceRun::UpdateHead(bool& finished) {
  boot_.ClearStatus();
  // The head's own check covers what it received, not what its flash holds:
  // a page that reads back wrong stops the run before the head is told to
  // install its flash.
  int outcome = settings_.noVerify ? 0 : boot_.VokReadBackCompare();
  if (outcome == 0) outcome = boot_.VokRequestUpdate();
  if (outcome != 0) {
    step_ = -1;  // result stays at the link/head failure code
    return;
  }
  settings_.timing.Pause(Pauses::kAfterUpdateRequest);
  boot_.VokWaitRestart();  // the update stands whether or not the notice is seen
  console_.Printf("\nDone.\n");
  finished = true;
}

void DeviceRun::Verify() {
  console_.Printf("-> Verifying\n");
  int pages = 0;
  int failed = 0;
  const uint32_t first = FlashImage::PageOf(static_cast<uint32_t>(image_.lowestOffset));
  const uint32_t last = FlashImage::PageOf(static_cast<uint32_t>(image_.highestOffset));
  for (uint32_t page = first; page <= last; page += kPageBytes) {
    if (!image_.IsPageNonBlank(page)) continue;
    ++pages;
    if (boot_.ReadPage(page, nullptr) == 1) {
      console_.Printf("!");
    } else {
      console_.Printf("?");
      ++failed;
    }
  }
  if (failed == 0) {
    if (settings_.verbose)
      console_.Printf(" Ok (%d pages)\n", pages);
    else
      console_.Printf(" Ok\n");
  } else {
    result_ = kExitVerifyMismatch;
    console_.Printf(" Failed (%d/%d pages did not match)\n", failed, pages);
  }
}

void DeviceRun::ReadDevice() {
  console_.Printf("-> Reading\n");
  if (!settings_.imageParsed) {
    image_.lowestOffset = 0;
    image_.highestOffset = static_cast<int32_t>(Target().flashTop - Target().flashBase);
  }
  const uint32_t first = FlashImage::PageOf(static_cast<uint32_t>(image_.lowestOffset));
  const uint32_t last = FlashImage::PageOf(static_cast<uint32_t>(image_.highestOffset));
  int pages = 0;
  int failed = 0;
  for (uint32_t page = first; page <= last; page += kPageBytes) {
    if (!image_.IsPageNonBlank(page)) continue;
    ++pages;
    if (boot_.ReadPage(page, image_.readBack.data() + (page - first)) == 1) {
      console_.Printf("!");
    } else {
      console_.Printf("?");
      ++failed;
    }
  }
  if (failed > 0) {
    // A file with holes would pass for the device's contents.
    console_.Printf(" Failed (%d/%d pages could not be read)\n", failed, pages);
    result_ = kExitVerifyMismatch;
    return;
  }
  if (settings_.verbose)
    console_.Printf(" Ok (%d pages)\n", pages);
  else
    console_.Printf(" Ok\n");
  WriteOutputFile(first);
}

void DeviceRun::WriteOutputFile(uint32_t firstPage) {
  console_.Printf("Writing to output file [%s] ... ", settings_.outputName.c_str());
  std::ofstream out(settings_.outputName, std::ios::out | std::ios::trunc);
  const uint32_t lo = Target().flashBase + static_cast<uint32_t>(image_.lowestOffset);
  const uint32_t hi = Target().flashBase + static_cast<uint32_t>(image_.highestOffset);
  console_.Printf("lo = 0x%x, hi = 0x%x\n", lo, hi);
  // Every byte keeps its own address, also when the lowest offset is not a page start.
  const uint8_t* data = image_.readBack.data() + (static_cast<uint32_t>(image_.lowestOffset) - firstPage);
  if (out && WriteSRecordFile(out, data, lo, hi) == 1) {
    console_.Printf("Ok\n");
  } else {
    console_.Printf("failed\n");
    result_ = kExitVerifyMismatch;
  }
}

void DeviceRun::Finish() {
  if (settings_.resetAtEnd) {
    console_.Printf("Sending reset request to bootloader\n");
    boot_.SendResetRequest();
  }
  if (step_ != 0) return;
  if (settings_.verbose) console_.Printf("\nDone.\n");
  if (result_ != kExitProgramError && result_ != kExitVerifyMismatch) result_ = kExitSuccess;
  // Back to 9600 baud for the next run; this side's rate is left as it is.
  port_.SendPacket({kBaudRateTable[0].command});
  settings_.timing.Pause(Pauses::kAfterFinalBaud);
  port_.DrainInput();
}

}  // namespace

int RunMorflash(int argc, const char* const* argv, std::ostream& out, const RunOptions& options) {
  Console console(out, options.keys);
  RunSettings settings;
  settings.timing.scale = options.timeScale;
  settings.timing.minReplyWaitMs = options.minReplyWaitMs;
  auto image = std::make_unique<FlashImage>();

  console.Printf("%s", kBanner);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const int parsed = ParseCommandLine(args, settings, *image, console);
  // Help that was asked for is no failure, and whoever asked for it reads it
  // at their prompt: the run ends at once, without a key wait.
  if (parsed == kUsageAsked) return kExitSuccess;
  if (parsed == -1) {
    WaitBeforeExit(console);
    return kExitCommandLine;
  }

  Port port(settings.slipFraming, console);
  if (!port.Open(settings.portName, kBaudRateTable[0].baud)) {
    console.Printf("Error opening %s\n", settings.portName.c_str());
    const std::string why = WhyPortDidNotOpen(settings.portName);
    if (!why.empty()) console.Line(why);
    WaitBeforeExit(console);
    return kExitPortOpen;
  }
  if (settings.verbose) console.Printf("Opened %s\n", settings.portName.c_str());
  console.DropPendingKeys();

  bool finishedHeadUpdate = false;
  const int result = DeviceRun(settings, *image, port, console).Run(finishedHeadUpdate);
  port.Close();
  if (finishedHeadUpdate) return result;
  WaitBeforeExit(console);
  return result;
}

}  // namespace morflash
