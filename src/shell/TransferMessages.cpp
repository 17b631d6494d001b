// The transfer state machine: one step per WM_RADIO_TRANSFER message, on
// the GUI thread, inside the progress dialog's modal loop.
#include <algorithm>

#include "image/EEPROM.h"
#include "image/ImageLayout.h"
#include "link/AppLayer.h"
#include "link/CalibrationArea.h"
#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/SerialPort.h"
#include "platform/Event.h"
#include "shell/ConfigMigration.h"
#include "shell/MainWindowLogic.h"
#include "shell/RegistrySettings.h"
#include "shell/TransferCodes.h"
#include "shell/TransferEngine.h"
#include "shell/TransferHost.h"

namespace shell {

namespace {

// Bank flags of the image calls: true selects the transfer image the worker moves, false the
// working image.
constexpr bool kTransferBank = true;
constexpr bool kWorkingBank = false;

// Failure and log texts of the start steps, shown in the progress dialog.
const char* const kHandshakeFailure = "Unable to handshake with the radio.";
const char* const kFormatFailure = "Configuration format not compatible.";
const char* const kCalibrationUnread = "Unable to read the radio's calibration and serial number";
const char* const kCalibrationKept = "Calibration and serial number kept as the radio holds them";
const char* const kMsmFailure = "Radio has an MSM P25 Module installed, please use the ZYL KT70 Series P25 Programmer.";

// The migration's lines go to the progress dialog's log and event list.
class ProgressMigrationLog : public shell::MigrationLog {
 public:
  // Hands the configuration migration's lines and events to the progress dialog during StartWrite.
  explicit ProgressMigrationLog(TransferProgressView& progress) : progress_(progress) {}
  void AddLogLine(const std::string& line) override { progress_.AddLine(line); }
  void AddEvent(const std::string& text) override { progress_.AddEvent(text); }

 private:
  TransferProgressView& progress_;
};

}  // namespace

bool TransferEngine::Dispatch(const platform::Message& message) {
  switch (message.id) {
    // Device changes are claimed, so the window does not handle them, and otherwise ignored.
    case WM_DEVICECHANGE:
      return true;
    case WM_WRITE_NEXT_RADIO:
      OnWriteNextRadio(message.wParam);
      return true;
    case WM_RADIO_TRANSFER:
      OnTransferMessage(message.wParam, message.lParam);
      return true;
    default:
      return false;
  }
}

void TransferEngine::OnWriteNextRadio(uintptr_t wParam) {
  // Only wParam 0 acts: the progress dialog is set up to notify with 0, and RunTransferDialog
  // posts 0.
  if (wParam != 0) return;
  // Inside a command (the closing progress dialog's loop) the next write
  // waits until that command has returned.
  if (commandRunning_) {
    writeNextPending_ = true;
    return;
  }
  // Outside a command the next write is a whole new Write Radio, starting again from its checks.
  WriteRadio();
}

void TransferEngine::OnTransferMessage(uintptr_t code, intptr_t value) {
  TransferProgressView& progress = dialogs_.progress;
  switch (code) {
    case TRANSFER_START_READ:
      StartRead();
      break;
    case TRANSFER_START_WRITE:
      StartWrite();
      break;
    case TRANSFER_READ_STARTED:
    case TRANSFER_WRITE_STARTED: {
      const bool reading = code == TRANSFER_READ_STARTED;
      progress.SetMessage(reading ? "Reading EEPROM" : "Writing EEPROM");
      progress.SetProgressPosition(0);
      // The value is end - start; a 128 kB read from 0 to 0x1FFFF gives a maximum of 131071.
      progressMaximum_ = static_cast<int>(value);
      progress.SetProgressRange(0, progressMaximum_);
      AddLine(reading ? "Reading radio EEPROM" : "Writing radio EEPROM");
      break;
    }
    case TRANSFER_PROGRESS:
      // Clamped so a count beyond the maximum leaves the bar full; with a maximum of 65535, a
      // value of 70000 shows 65535.
      progress.SetProgressPosition(static_cast<int>(std::min<intptr_t>(value, progressMaximum_)));
      break;
    case TRANSFER_READ_DONE:
      // Every read end clears the file name, timeouts and cancels included.
      host_.ClearCurrentFileName();
      FinishTransfer(code, value);
      break;
    case TRANSFER_WRITE_DONE:
      FinishTransfer(code, value);
      break;
    default:
      // Codes outside the table are logged with their number and otherwise ignored.
      AddLine("\t? state=" + std::to_string(code));
      break;
  }
}

void TransferEngine::ResetAbortEvent() {
  objects_.abortEvent.Reset();
  // The reset event is handed to the application layer so the dialog's Cancel reaches its
  // requests.
  objects_.appLayer.SetAbortEvent(&objects_.abortEvent);
}

uint32_t TransferEngine::TransferEndForRadio() const {
  // 128 kB ends at 0x1FFFF; any other size, 64 kB included, ends at 0xFFFF.
  return session_.EeSizeKb == 128 ? kTransferEnd128K : kTransferEnd64K;
}

bool TransferEngine::RefuseMsmRadio() {
  std::array<uint8_t, 3> msmBytes{};
  // Module detection runs only when the identified radio does not already report an MSM; a found
  // module ends the transfer, so the rate is restored, programming mode left and the port closed.
  if (!objects_.connectedRadio.HasMsm() && !session_.DetectMsmModule(msmBytes)) return false;
  dialogs_.progress.AddFailure(kMsmFailure);
  EndTransfer();
  dialogs_.progress.SetRunState(kRunFinished);
  return true;
}

// The handshake and EEPROM information both starts need. A failure is
// reported and ends the run, leaving the radio in programming mode and the
// port open.
bool TransferEngine::HandshakeForTransfer() {
  TransferProgressView& progress = dialogs_.progress;
  std::string error;
  if (!session_.IdentifyRadio(error)) {
    // The session's error text is logged before the fixed failure, and only when it is not empty.
    if (!error.empty()) AddLine(error);
    progress.AddFailure(kHandshakeFailure);
    progress.SetRunState(kRunFinished);
    return false;
  }
  if (!session_.ReadRadioEeInfo()) {
    progress.AddFailure(kFormatFailure);
    progress.SetRunState(kRunFinished);
    return false;
  }
  return true;
}

void TransferEngine::StartRead() {
  TransferProgressView& progress = dialogs_.progress;
  progress.SetMessage("Initialising");
  // The transfer image is reset before the handshake, so the read always fills a fresh one.
  objects_.image.ResetTransferImage(false);
  ResetAbortEvent();
  if (!HandshakeForTransfer()) return;
  std::string version;
  objects_.radio.GetVersionText(version);
  AddLine("Radio firmware: " + version);
  host_.Repaint();
  // The rate is raised only after the handshake; failure ends the transfer with the configured
  // highest rate in the message.
  if (!session_.IncreaseBaudRate()) {
    progress.AddFailure("Unable to increase radio baudrate to " + std::to_string(host_.Settings().maxBdRate));
    EndTransfer();
    progress.SetRunState(kRunFinished);
    return;
  }
  // The MSM check runs at the raised rate, just before the worker starts.
  if (RefuseMsmRadio()) return;
  AddLine("About to read EEPROM (" + std::to_string(session_.EeSizeKb) + "kB)");
  StartEepromRead(0, TransferEndForRadio());
}

void TransferEngine::StartWrite() {
  TransferProgressView& progress = dialogs_.progress;
  progress.SetMessage("Initialising");
  ResetAbortEvent();
  if (!HandshakeForTransfer()) return;
  // The target values come from the session's EEPROM information, read during the handshake.
  shell::MigrationTarget target;
  target.EeSupportedFormatVersion = session_.EeSupportedFormatVersion;
  target.EeSizeKb = session_.EeSizeKb;
  target.EeListsTargetVersion = session_.EeListsTargetVersion;
  ProgressMigrationLog log(progress);
  // The image is converted for the radio's supported format before any byte is sent; failure ends
  // the transfer.
  if (!shell::DowngradeConfigForTarget(objects_.image, target, log)) {
    progress.AddFailure("Unable to generate a configuration for this target.");
    progress.SetRunState(kRunFinished);
    EndTransfer();
    return;
  }
  if (!KeepCalibrationOfOtherRadio()) return;
  std::string version;
  objects_.radio.GetVersionText(version);
  AddLine("Radio firmware: " + version);
  host_.Repaint();
  // The prepare request goes out at the start rate, before it is raised.
  radiolink::WaitForRadio([this] { objects_.radio.SendPrepareWrite(0); });
  progress.SetMessage("Preparing to write to radio");
  // A write that cannot raise the rate ends like a read does: the radio
  // leaves programming mode and the port is closed.
  if (!session_.IncreaseBaudRate()) {
    progress.AddFailure("Unable to increase radio baudrate to " + std::to_string(host_.Settings().maxBdRate));
    EndTransfer();
    progress.SetRunState(kRunFinished);
    return;
  }
  objects_.appLayer.SetNotifyWindow(objects_.mainWindow, WM_RADIO_TRANSFER);
  if (RefuseMsmRadio()) return;
  AddLine("About to write EEPROM (" + std::to_string(session_.EeSizeKb) + "kB)");
  StartEepromWrite(0, TransferEndForRadio());
}

// A radio's calibration and serial number were set with test equipment and
// cannot be had back from a configuration. Only a configuration that holds
// this radio's serial number (read from it or saved from it) is written
// whole, so that a restore from the radio's own backup, or calibration
// changed offline for it, still reaches it; any other sends the radio's own
// bytes back. A radio whose area cannot be read is not written at all.
bool TransferEngine::KeepCalibrationOfOtherRadio() {
  radiolink::CalibrationArea area;
  bool read = false;
  // The area is read from the radio through the link before the worker takes it over.
  radiolink::WaitForRadio([&] { read = area.Read(objects_.radio); });
  if (!read) {
    dialogs_.progress.AddFailure(kCalibrationUnread);
    EndTransfer();
    dialogs_.progress.SetRunState(kRunFinished);
    return false;
  }
  // A match against the working image's serial number writes the configuration whole; otherwise
  // only the transfer image gets the radio's own area, and the working image keeps its bytes.
  if (area.IsSerialOf(objects_.image, kWorkingBank)) return true;
  area.CopyAreaTo(objects_.image, kTransferBank);
  AddLine(kCalibrationKept);
  return true;
}

bool TransferEngine::StartEepromRead(uint32_t start, uint32_t end) { return StartWorker(start, end, kTransferRead); }

bool TransferEngine::StartEepromWrite(uint32_t start, uint32_t end) { return StartWorker(start, end, kTransferWrite); }

bool TransferEngine::StartWorker(uint32_t start, uint32_t end, int direction) {
  const bool reading = direction == kTransferRead;
  // Posted before the thread exists, so it comes before every progress message.
  platform::PostMessage(objects_.mainWindow, WM_RADIO_TRANSFER,
                        reading ? TRANSFER_READ_STARTED : TRANSFER_WRITE_STARTED, static_cast<intptr_t>(end - start));
  // Kept in the public fields for the rest of the run.
  TransferStart = start;
  TransferEnd = end;
  TransferDirection = direction;
  TransferJob job;
  job.start = start;
  job.end = end;
  job.direction = direction;
  // Wide addressing is chosen for any size above 64 kB, such as 128.
  job.wide = session_.EeSizeKb > 64;
  // User-storage protection is asked for only on writes.
  job.protectUserStorage = !reading && host_.ProtectUserStorage();
  // A worker that will not start still yields a done message, so FinishTransfer reports it and
  // EndTransfer closes the link as on any other end.
  if (!worker_.Start(job)) {
    platform::PostMessage(objects_.mainWindow, WM_RADIO_TRANSFER, reading ? TRANSFER_READ_DONE : TRANSFER_WRITE_DONE,
                          TRANSFER_NOT_STARTED);
    return false;
  }
  return true;
}

void TransferEngine::FinishTransfer(uintptr_t code, intptr_t result) {
  TransferProgressView& progress = dialogs_.progress;
  // The done message is the worker's last act.
  worker_.Join();
  progress.SetRunState(kRunFinished);
  switch (result) {
    case TRANSFER_READ_TIMEOUT:
      progress.SetMessage("Timeout reading from radio");
      progress.AddFailure("Timeout occurred while reading from the radio");
      break;
    case TRANSFER_WRITE_TIMEOUT:
      progress.SetMessage("Timeout writing to radio");
      progress.AddFailure("Timeout occurred while writing to the radio");
      break;
    case TRANSFER_READ_CANCELLED:
      progress.SetMessage("Operation cancelled");
      AddLine("Reading from radio cancelled");
      break;
    case TRANSFER_WRITE_CANCELLED:
      progress.SetMessage("Operation cancelled");
      AddLine("Writing to radio cancelled");
      break;
    case TRANSFER_READ_COMPLETE:
      progress.SetMessage("Completed EEPROM read");
      progress.SetProgressPosition(progressMaximum_);
      AddLine("Completed EEPROM read");
      CompleteRead();
      break;
    case TRANSFER_WRITE_COMPLETE:
      progress.SetMessage("Completed EEPROM write");
      progress.SetProgressPosition(progressMaximum_);
      AddLine("Completed EEPROM write");
      // The suggested name comes from the serial number of the radio just written.
      host_.SetSuggestedFileName(objects_.connectedRadio.GetSerialText());
      break;
    case TRANSFER_NOT_STARTED:
      progress.SetMessage("Transfer not started");
      progress.AddFailure("Unable to start the transfer");
      break;
    default:
      progress.SetMessage("Unexpected message?? " + std::to_string(result));
      AddLine("Unexpected message?? " + std::to_string(result));
      break;
  }
  // Write Next appears after every write end in fleet mode, whatever the result.
  if (code == TRANSFER_WRITE_DONE) progress.SetWriteNextVisible(host_.Settings().fleetModeEnabled);
  // Every result, success or failure, ends with the rate restored and the port closed.
  EndTransfer();
}

void TransferEngine::CompleteRead() {
  TransferProgressView& progress = dialogs_.progress;
  image::EEPROM& image = objects_.image;
  // The version is read from the transfer image before it is accepted.
  const int version = image.ReadByte(image::kConfigFormatVersionAddr, kTransferBank);
  // A blank byte (0xFF) is taken as format 1 and written back as such.
  if (version == 0xFF) {
    image.WriteByte(image::kConfigFormatVersionAddr, 1, kTransferBank);
    AddLine("Blank format version, changed to v1");
  } else if (version > kProgrammerConfigVersion) {
    progress.AddFailure("Radio config version (v" + std::to_string(version) +
                        ") is incompatible with programmer config version (v" +
                        std::to_string(kProgrammerConfigVersion) + ").\r\nPlease upgrade your programmer.");
    return;
  } else {
    AddLine("Radio configuration format v" + std::to_string(version));
  }
  // The received data goes to the local copy, the default database is loaded and only then is the
  // transfer image accepted, so the upgrade runs on the accepted image.
  objects_.appLayer.CopyReceivedToLocal();
  objects_.appLayer.LoadDefaultDatabase();
  image.AcceptTransferImage();
  std::string log;
  shell::UpgradeConfigVersions(image, log, objects_.connectedRadio.GetFormat());
  AddLine(log);
  // The data state, model caption and suggested name are updated only after a read that was
  // accepted.
  host_.SetDataState(DataEvent::RadioRead);
  host_.UpdateModelCaption();
  host_.SetSuggestedFileName(objects_.connectedRadio.GetSerialText());
}

void TransferEngine::EndTransfer() {
  dialogs_.progress.SetRunState(kRunFinished);
  // The session reports each step of restoring the rate through AddLine; failure is logged and the
  // shutdown goes on.
  if (!session_.RestoreBaudRate([this](const std::string& line) { AddLine(line); })) {
    AddLine("Failed to restore default baudrate");
  }
  AddLine("Resetting radio");
  // Programming mode is left at the restored rate, before the port closes.
  radiolink::WaitForRadio([this] { objects_.radio.ExitProgMode(false); });
  objects_.port.Close();
  // The caption shows the port closed.
  session_.UpdatePortCaption();
}

}  // namespace shell
