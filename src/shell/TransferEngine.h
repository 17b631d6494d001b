#pragma once
// The Read Radio and Write Radio commands and the state machine of a radio
// transfer, without widgets. The commands connect to the radio, check and
// prepare the configuration, post the start of the transfer to the main
// window and show the modal progress dialog; the main window hands every
// WM_RADIO_TRANSFER (2042) and WM_WRITE_NEXT_RADIO (2032) message it gets to
// Dispatch, which completes the handshake, raises the link rate, starts the
// worker, takes a read image over and ends every transfer.
//
// The main window is reached through TransferHost, the dialogs through the
// views of TransferViews.h, so tests drive the whole road with fakes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "image/ImageFwd.h"
#include "link/RadioLinkFwd.h"
#include "link/RadioSession.h"
#include "platform/Messages.h"
#include "shell/EepromTransferWorker.h"
#include "shell/TransferViews.h"

namespace editors {
class UserInterfaceEditorInterface;
}

namespace platform {
class Event;
}

namespace shell {

class TransferHost;

// The workspace's objects the engine works on; they outlive it.
struct TransferObjects {
  image::EEPROM& image;
  SerialPort& port;
  TRadio& radio;
  TradioInfo& configRadio;     // the radio the configuration is for
  TradioInfo& connectedRadio;  // the radio on the cable
  TES_AppLayer& appLayer;
  platform::Event& abortEvent;          // manual reset; the progress dialog's Cancel sets it
  platform::MessageTarget* mainWindow;  // receives 2032 and 2042
};

// The dialogs the engine drives; they outlive it.
struct TransferDialogs {
  TransferProgressView& progress;
  PollRadioView& poll;
  UnitIdView& unitId;
};

// Writes the fleet unit's values into the working image.
using FleetModeWriter =
    std::function<bool(image::EEPROM& image, const std::string& unitId, const std::string& startupString,
                       bool selcallOwnIdent, bool writeStartupString, const std::string& identText)>;

class TransferEngine {
 public:
  // Connects through a session of its own, hosted by `host`.
  TransferEngine(const TransferObjects& objects, const TransferDialogs& dialogs, TransferHost& host);
  // Connects through `session`, which the program's other tools share; it
  // outlives the engine.
  TransferEngine(const TransferObjects& objects, const TransferDialogs& dialogs, TransferHost& host,
                 radiolink::RadioSession& session);
  // Joins a worker that still runs.
  ~TransferEngine();
  TransferEngine(const TransferEngine&) = delete;
  TransferEngine& operator=(const TransferEngine&) = delete;

  // The user-interface editor Write Radio checks and normalises the image
  // with; without one Write Radio refuses, since it could not check.
  void SetUserInterfaceEditor(editors::UserInterfaceEditorInterface* editor);
  void SetFleetModeWriter(FleetModeWriter writer) { fleetModeWriter_ = std::move(writer); }
  EepromTransferWorker& Worker() { return worker_; }
  // The session the engine connects through.
  radiolink::RadioSession& Connection() { return session_; }

  // --- Commands ---
  void btnReadRadio_Click();
  void btnWriteRadio_Click() { WriteRadio(); }
  // True when the transfer was started.
  bool WriteRadio();
  bool IsLoneWorkerTobeDisabled();

  // --- Window messages ---
  // True when the message is the engine's (537, 2032, 2042); any other is
  // left to the window.
  bool Dispatch(const platform::Message& message);
  void OnWriteNextRadio(uintptr_t wParam);
  void OnTransferMessage(uintptr_t code, intptr_t value);
  void EndTransfer();

  // --- Worker start ---
  bool StartEepromRead(uint32_t start, uint32_t end);
  bool StartEepromWrite(uint32_t start, uint32_t end);

  // True from a command's start until its progress dialog has closed.
  bool CommandRunning() const { return commandRunning_; }

  uint32_t TransferStart = 0;
  uint32_t TransferEnd = 0;
  int TransferDirection = 0;

 private:
  // `shared` null: the engine makes its own session.
  TransferEngine(const TransferObjects& objects, const TransferDialogs& dialogs, TransferHost& host,
                 radiolink::RadioSession* shared);

  // The connecting steps C1..C5 share this.
  bool ConnectAndEnterProgMode(const std::string& caption);
  bool OpenPortIfClosed();
  void LeaveProgModeAndClose();
  bool CheckConfigurationForRadio();
  bool RunFleetModeDialog();
  // S1..S6: posts the start and shows the progress dialog until it closes.
  void RunTransferDialog(uintptr_t startCode, int runState);

  bool HandshakeForTransfer();
  void StartRead();
  void StartWrite();
  // Puts the radio's own calibration area into the transfer image unless the
  // configuration is this radio's; false (the run ended) when it cannot be read.
  bool KeepCalibrationOfOtherRadio();
  bool RefuseMsmRadio();
  void FinishTransfer(uintptr_t code, intptr_t result);
  void CompleteRead();
  bool StartWorker(uint32_t start, uint32_t end, int direction);
  uint32_t TransferEndForRadio() const;
  void AddLine(const std::string& text) { dialogs_.progress.AddLine(text); }
  void ResetAbortEvent();

  TransferObjects objects_;
  TransferDialogs dialogs_;
  TransferHost& host_;
  std::unique_ptr<radiolink::RadioSession> ownSession_;
  radiolink::RadioSession& session_;
  EepromTransferWorker worker_;
  editors::UserInterfaceEditorInterface* uiEditor_ = nullptr;
  FleetModeWriter fleetModeWriter_;

  bool commandRunning_ = false;
  bool writeNextPending_ = false;
  int progressMaximum_ = 1;
};

}  // namespace shell
