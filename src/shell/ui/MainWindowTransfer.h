#pragma once
// Connects the transfer engine to KT20_KT30's main window: it makes the
// engine on the window's workspace and radio session, plugs Read Radio, Write Radio and
// the window's messages into it (SetTransferHooks), and answers the engine's
// questions about the window. It also holds the run's one user-interface
// editor, which checks and normalises every image Write Radio sends. Made after the window, with the dialogs the
// engine drives; it unplugs itself when it goes.

#include <memory>

#include "editors/userinterface/UserInterfaceEditor.h"
#include "shell/TransferEngine.h"
#include "shell/TransferHost.h"

namespace shell {

class TfrmMain;

class MainWindowTransfer : public TransferHost {
 public:
  // The window must have started (StartFailed() false); the dialogs outlive this.
  MainWindowTransfer(TfrmMain& window, const TransferDialogs& dialogs);
  ~MainWindowTransfer() override;
  MainWindowTransfer(const MainWindowTransfer&) = delete;
  MainWindowTransfer& operator=(const MainWindowTransfer&) = delete;

  TransferEngine& Engine() { return *engine_; }

  const RegistrySettings& Settings() const override;
  void SetPanelText(radiolink::SessionPanel panel, const std::string& text) override;
  void UpdateControlsByFeatures() override;
  shell::DataState DataState() const override;
  void SetDataState(DataEvent event) override;
  void UpdateModelCaption() override;
  void Repaint() override;
  void ClearCurrentFileName() override;
  void SetSuggestedFileName(const std::string& text) override;
  bool ProtectUserStorage() const override;
  bool UserStorageChanged() const override;
  void ClearUserStorageChanged() override;
  void SetBusy(bool busy) override;

 private:
  TfrmMain& window_;
  std::unique_ptr<editors::UserInterfaceEditor> userInterface_;
  std::unique_ptr<TransferEngine> engine_;
};

}  // namespace shell
