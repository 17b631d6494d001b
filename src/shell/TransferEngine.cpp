// The Read Radio and Write Radio commands: everything before the transfer
// proper, up to the modal progress dialog.
#include "shell/TransferEngine.h"

#include <chrono>
#include <thread>

#include "editors/settings/SelcallIdents.h"
#include "editors/userinterface/UserInterfaceEditorInterface.h"
#include "image/ChData.h"
#include "image/EEPROM.h"
#include "image/ImageFields.h"
#include "image/ImageLayout.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/SerialPort.h"
#include "platform/Dialogs.h"
#include "platform/Event.h"
#include "shell/RegistrySettings.h"
#include "shell/TransferCodes.h"
#include "shell/TransferHost.h"

namespace shell {

using platform::DialogIcon;
using platform::DialogResult;

namespace {

// The bank flag for every image read and write in the commands: false selects the working image,
// which the editors show, not the transfer image the worker moves.
constexpr bool kWorking = false;
// EnterProgMode is tried up to this many times; the loop stops at the first success.
constexpr int kProgModeAttempts = 5;
// Where the MSM database proposes a fleet unit's id: item, sub-item, field.
constexpr uint16_t kUnitIdItem = 112;
constexpr uint16_t kUnitIdSubItem = 1;
constexpr uint16_t kUnitIdField = 4;

// Shown when Write Radio finds the data state None, after the port has been opened.
const char* const kNoConfigurationText =
    "No configuration loaded from radio or file.\nPlease create a new configuration that matches your radio, \n"
    " load an existing configuration from a file,\nor read a radio's configuration before writing to a radio.";
// Asked only outside fleet mode while Protect User Storage is unchecked; only OK goes on.
const char* const kUnprotectedStorageText =
    "User Storage Area is currently unprotected.\nIf you continue, you will over-write radio User Storage "
    "data.\nContinue?";
// Asked only outside fleet mode when the protection is on and the user-storage editor has stored
// changes, which will not reach the radio.
const char* const kProtectedChangedStorageText =
    "User Storage Area is currently protected and you have changed the User Storage Data.\nIf you continue, you "
    "will not update the radio with this data.\nOtherwise, you should cancel and uncheck the \nProgram -> Protect "
    "User Storage option and then try again.\nContinue?";

// The busy cursor for the whole of a command, however it ends.
class BusyScope {
 public:
  // Every return path of a command, the early ones included, turns the cursor off again through
  // the destructor; copying is deleted so it is never switched off twice.
  explicit BusyScope(TransferHost& host) : host_(host) { host_.SetBusy(true); }
  ~BusyScope() { host_.SetBusy(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  TransferHost& host_;
};

// The unit ID's share of the selcall ident: the low nibble of the ident
// format, or 5 outside 2..8.
int IdentUnitIdDigits(int format) {
  // Example: format 0x36 gives 6 digits; 0x3A gives 10, outside 2..8, so 5; 0x01 gives 1, so 5 as
  // well.
  const int digits = format & 0x0F;
  return digits >= 2 && digits <= 8 ? digits : 5;
}

// Callers go on only on Ok; Cancel or any other answer stops the command.
DialogResult AskOkCancel(const std::string& text, const std::string& caption) {
  return platform::ShowMessage(text, caption, DialogIcon::Warning, platform::kButtonOk | platform::kButtonCancel);
}

}  // namespace

// Passes null, so the private constructor builds a session of the engine's own.
TransferEngine::TransferEngine(const TransferObjects& objects, const TransferDialogs& dialogs, TransferHost& host)
    : TransferEngine(objects, dialogs, host, nullptr) {}

TransferEngine::TransferEngine(const TransferObjects& objects, const TransferDialogs& dialogs, TransferHost& host,
                               radiolink::RadioSession& session)
    : TransferEngine(objects, dialogs, host, &session) {}

// ownSession_ is declared before session_, so it is already built when session_ binds to it; if
// the members were declared in another order, session_ would bind through a null pointer.
TransferEngine::TransferEngine(const TransferObjects& objects, const TransferDialogs& dialogs, TransferHost& host,
                               radiolink::RadioSession* shared)
    : objects_(objects),
      dialogs_(dialogs),
      host_(host),
      ownSession_(shared != nullptr ? nullptr
                                    : std::make_unique<radiolink::RadioSession>(
                                          objects.port, objects.radio, objects.connectedRadio, objects.appLayer, host)),
      session_(shared != nullptr ? *shared : *ownSession_),
      worker_(objects.radio, objects.image, objects.abortEvent, objects.mainWindow) {}

// Waiting here keeps the worker thread from running on after the engine's members it was given are
// gone.
TransferEngine::~TransferEngine() { worker_.Join(); }

void TransferEngine::SetUserInterfaceEditor(editors::UserInterfaceEditorInterface* editor) { uiEditor_ = editor; }

// ---------------------------------------------------------------------------
// Connecting

bool TransferEngine::OpenPortIfClosed() {
  // Opens through the session only when the port is closed, then refreshes the port caption; the
  // result is whether the port is open afterwards, and callers end the command quietly on false.
  objects_.port.CheckStillPresent();
  if (!objects_.port.IsOpen()) {
    session_.OpenComPort();
    session_.UpdatePortCaption();
  }
  return objects_.port.IsOpen();
}

void TransferEngine::LeaveProgModeAndClose() {
  // A silent radio lets the request wait out its time-out.
  radiolink::WaitForRadio([this] { objects_.radio.ExitProgMode(false); });
  // The radio is told to leave programming mode first, while the port is still open to carry the
  // request.
  session_.ReleaseComPort();
}

bool TransferEngine::ConnectAndEnterProgMode(const std::string& caption) {
  // The poll dialog comes first; any answer but OK releases the port without talking to the radio.
  if (dialogs_.poll.ShowModal() != kModalOk) {
    session_.ReleaseComPort();
    return false;
  }
  bool inProgMode = false;
  bool versionRead = false;
  // Each attempt on a silent radio waits out its time-out: the windows keep
  // painting meanwhile.
  radiolink::WaitForRadio([&] {
    for (int attempt = 0; attempt < kProgModeAttempts && !inProgMode; ++attempt) {
      inProgMode = objects_.radio.EnterProgMode();
    }
    if (!inProgMode) return;
    // The settle delay is skipped when the session's timing is zero or negative; the version read
    // then uses its own timing.
    const int settle = session_.Timings().settleAfterProgMode;
    if (settle > 0) std::this_thread::sleep_for(std::chrono::milliseconds(settle));
    versionRead = objects_.radio.ReadVersion(session_.Timings().readVersion);
  });
  // Both failures report under the command's caption and leave programming mode and close the port
  // before returning false.
  if (!inProgMode) {
    platform::ShowMessage("Unable to communicate with radio (Prog Mode).", caption, DialogIcon::Warning);
    LeaveProgModeAndClose();
    return false;
  }
  if (!versionRead) {
    platform::ShowMessage("Unable to communicate with radio (Read Version).", caption, DialogIcon::Warning);
    LeaveProgModeAndClose();
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Commands

void TransferEngine::btnReadRadio_Click() {
  // A command started while another's progress dialog is up is ignored.
  if (commandRunning_) return;
  BusyScope busy(host_);
  // Hidden at the start; only a finished write in fleet mode shows it again.
  dialogs_.progress.SetWriteNextVisible(false);
  if (!OpenPortIfClosed()) return;
  if (!ConnectAndEnterProgMode("Read radio")) return;
  // The flag is cleared before the transfer runs, whatever the read's outcome.
  host_.ClearUserStorageChanged();
  // The handshake and the worker start happen later, when the posted start code reaches Dispatch
  // inside the progress dialog.
  RunTransferDialog(TRANSFER_START_READ, kRunReading);
}

bool TransferEngine::WriteRadio() {
  if (commandRunning_) return false;
  // The editor's check and store run before the busy cursor and before the port is touched; a
  // missing editor refuses the write.
  if (uiEditor_ == nullptr || !uiEditor_->ValidateAndStore()) return false;
  BusyScope busy(host_);
  dialogs_.progress.SetWriteNextVisible(false);
  if (!OpenPortIfClosed()) return false;
  if (host_.DataState() == DataState::None) {
    platform::ShowMessage(kNoConfigurationText, "Write Radio", DialogIcon::Warning);
    return false;
  }
  // Fleet mode skips both user-storage questions.
  const bool fleetMode = host_.Settings().fleetModeEnabled;
  if (!fleetMode) {
    if (!host_.ProtectUserStorage()) {
      if (AskOkCancel(kUnprotectedStorageText, "Warning") != DialogResult::Ok) return false;
    } else if (host_.UserStorageChanged()) {
      if (AskOkCancel(kProtectedChangedStorageText, "Warning") != DialogResult::Ok) return false;
    }
  }
  if (!ConnectAndEnterProgMode("Write radio")) return false;
  std::string error;
  // The session's error text is not shown here; a failure leaves programming mode and closes the
  // port.
  if (!session_.IdentifyRadio(error)) {
    platform::ShowMessage("Unable to read radio info", "Write Radio", DialogIcon::Warning);
    LeaveProgModeAndClose();
    return false;
  }
  // Both steps leave programming mode and close the port themselves when they refuse.
  if (!CheckConfigurationForRadio()) return false;
  if (fleetMode && !RunFleetModeDialog()) return false;
  // True means the progress dialog ran and has closed, whatever the transfer's result.
  RunTransferDialog(TRANSFER_START_WRITE, kRunWriting);
  return true;
}

bool TransferEngine::CheckConfigurationForRadio() {
  image::EEPROM& image = objects_.image;
  // Every channel record is read from the working image.
  image::ChData channels(static_cast<uint16_t>(image::kChannelRecordCount));
  channels.ReadFromImage(image, objects_.appLayer.WorkingDatabase, kWorking);
  // P25 channels of both kinds are zeroed and written back into the working image before any
  // question, so they stay removed even if the user then cancels.
  const bool hadP25 = channels.CountP25Channels() > 0;
  if (hadP25) {
    channels.ZeroOfType(image::ChTypeP25Conventional);
    channels.ZeroOfType(image::ChTypeP25Trunked);
    channels.WriteToImage(image, objects_.appLayer.WorkingDatabase);
  }

  const TradioInfo& config = objects_.configRadio;
  const TradioInfo& radio = objects_.connectedRadio;
  // The band and power comparison runs only when no P25 channel was found; for example a 25 W
  // configuration on a 5 W radio without P25 channels counts as a mismatch.
  const bool mismatch =
      !hadP25 && (config.GetBandBits() != radio.GetBandBits() || config.GetPowerWatts() != radio.GetPowerWatts());
  // Worked out before the question so it can be listed in it.
  const bool disableLoneWorker = IsLoneWorkerTobeDisabled();
  // One question covers both findings; when only the lone worker applies, the text starts with its
  // own "- " line.
  if (mismatch || disableLoneWorker) {
    std::string text;
    if (mismatch) {
      text += "Mismatch of configuration and radio type:";
      text += "\n- config is for " + config.GetModelName() + " " + config.GetBandText();
      text += "\n- radio is " + radio.GetModelName() + " " + radio.GetBandText();
    }
    if (disableLoneWorker) {
      text += "\n- ";
      text += "Loneworker will not be available on " + radio.GetModelName() + " and shall be disabled.";
    }
    text += "\n\nDo you wish to continue?";
    if (AskOkCancel(text, "Radio type check") != DialogResult::Ok) {
      LeaveProgModeAndClose();
      return false;
    }
  }
  // Applied only after the user agreed: the options field in the working image is set to 0xFF and
  // the editor's menu item is cleared.
  if (disableLoneWorker) {
    image::WriteField(image, image::ImageField::LoneWorkerOptions, 0xFF, kWorking);
    if (uiEditor_ != nullptr) uiEditor_->clearLoneWorkerMenuItem();
  }
  return true;
}

bool TransferEngine::IsLoneWorkerTobeDisabled() {
  const TradioInfo& radio = objects_.connectedRadio;
  // A radio with an MSM or at least 25 W keeps the lone worker; otherwise it goes when the image
  // enables it (field value 1) or the editor's menu item is set.
  if (radio.HasMsm() || radio.GetPowerWatts() >= 25) return false;
  return image::ReadField(objects_.image, image::ImageField::LoneWorkerEnabled, kWorking) == 1 ||
         (uiEditor_ != nullptr && uiEditor_->IsLoneWorkerMenuItemSet());
}

bool TransferEngine::RunFleetModeDialog() {
  const RegistrySettings& settings = host_.Settings();
  std::array<uint8_t, TRadio::kSerialNumberBytes> serial{};
  std::string serialText;
  bool serialRead = false;
  // A serial number that cannot be read gives a warning only; the dialog then gets an empty serial
  // text.
  radiolink::WaitForRadio([&] { serialRead = objects_.radio.ReadSerialNumber(serial); });
  if (serialRead) {
    serialText = radiolink::SerialNumberText(serial.data(), serial.size());
  } else {
    platform::ShowMessage("WARNING: Couldn't retrieve radio serial number");
  }
  uint32_t unitId = 0;
  // A unit id the database does not hold is taken as 0.
  if (!objects_.appLayer.WorkingDatabase.GetFieldValue(kUnitIdItem, kUnitIdSubItem, kUnitIdField, unitId)) unitId = 0;
  // The ident format's low nibble fixes the unit id's share of the ident.
  const int format =
      static_cast<int>(image::ReadField(objects_.image, image::ImageField::SelcallIdentFormat, kWorking));

  FleetDialogData data;
  data.serialNumber = serialText;
  data.unitId = unitId;
  data.writeStartupString = settings.fleetModeWriteStartupString;
  data.startupStringPrefix = settings.startupStringPrefix;
  data.unitIdDigits = settings.fleetModeNumUnitIdDigits;
  data.selcallOwnIdent = settings.fleetModeSelcallOwnId;
  data.identLength = editors::SelcallIdentLength(objects_.image);
  data.identUnitIdDigits = IdentUnitIdDigits(format);
  data.selcallPrefix = settings.fleetModeSelcallPrefix;
  dialogs_.unitId.SetFleetData(data);
  // Cancel leaves programming mode and closes the port; the transfer is not started.
  if (dialogs_.unitId.ShowModal() != kModalOk) {
    LeaveProgModeAndClose();
    return false;
  }
  const FleetDialogResult result = dialogs_.unitId.GetFleetData();
  // Without a writer set, the dialog's values are not written, and the transfer still goes ahead.
  if (fleetModeWriter_) {
    fleetModeWriter_(objects_.image, result.unitId, result.startupString, settings.fleetModeSelcallOwnId,
                     settings.fleetModeWriteStartupString, result.identText);
  }
  return true;
}

void TransferEngine::RunTransferDialog(uintptr_t startCode, int runState) {
  TransferProgressView& progress = dialogs_.progress;
  // Set first, so a Write Next message that arrives during this dialog is deferred by
  // OnWriteNextRadio.
  commandRunning_ = true;
  objects_.appLayer.SetNotifyWindow(objects_.mainWindow, WM_RADIO_TRANSFER);
  // The range 0..1 holds until the started message sets the real maximum.
  progress.SetProgressRange(0, 1);
  progress.SetProgressPosition(0);
  progressMaximum_ = 1;
  progress.ClearLog();
  progress.SetMessage("");
  progress.SetCancelCaption("Cancel");
  // The start code is posted before the dialog opens; its modal loop is what delivers it.
  platform::PostMessage(objects_.mainWindow, WM_RADIO_TRANSFER, startCode, 0);
  // Cleared so a Cancel from an earlier run cannot stop this one.
  objects_.abortEvent.Reset();
  progress.SetCancelEvent(&objects_.abortEvent);
  progress.SetRunState(runState);
  // Only a write gets the Write Next notification, with wParam 0, the only value OnWriteNextRadio
  // acts on.
  if (runState == kRunWriting) progress.SetNotifyWindow(objects_.mainWindow, WM_WRITE_NEXT_RADIO, 0);
  // Blocks until the dialog closes; every transfer message is handled inside this loop.
  progress.ShowModal();
  commandRunning_ = false;
  // "Write Next Radio" pressed while the dialog was up starts the next
  // write only now, from the main window's own loop.
  if (writeNextPending_) {
    writeNextPending_ = false;
    platform::PostMessage(objects_.mainWindow, WM_WRITE_NEXT_RADIO, 0, 0);
  }
}

}  // namespace shell
