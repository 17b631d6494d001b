#pragma once
// What the transfer engine needs of the main window besides the process
// objects: its settings, its status-bar panels and captions, the data state,
// the file name and the user-storage switches. The main window implements it
// through a thin adapter; tests implement it with plain members, so the
// engine runs without a window. It is also the host of a radio session the
// engine makes for itself when it is given none.

#include <string>

#include "link/RadioSession.h"
#include "shell/MainWindowContract.h"

namespace shell {

class RegistrySettings;

class TransferHost : public radiolink::SessionHost {
 public:
  // Port number, highest link rate and the fleet-mode settings.
  virtual const RegistrySettings& Settings() const = 0;

  // Enables the commands that the connected radio's features allow.
  virtual void UpdateControlsByFeatures() = 0;
  virtual shell::DataState DataState() const = 0;
  virtual void SetDataState(DataEvent event) = 0;
  virtual void UpdateModelCaption() = 0;
  virtual void Repaint() = 0;
  // Forgets the current file name and rebuilds the window caption.
  virtual void ClearCurrentFileName() = 0;
  // Proposes the name of the next save (from the radio's serial number).
  virtual void SetSuggestedFileName(const std::string& text) = 0;

  // The Program menu's "Protect User Storage" check item.
  virtual bool ProtectUserStorage() const = 0;
  // Set when the user-storage editor stored changed data.
  virtual bool UserStorageChanged() const = 0;
  virtual void ClearUserStorageChanged() = 0;

  // The busy cursor, on for the whole of a command.
  virtual void SetBusy(bool busy) = 0;

  // The session's questions, answered from the settings.
  int ComPort() const final;
  int MaxLinkRate() const final;
  void RadioIdentified() final { UpdateControlsByFeatures(); }
};

}  // namespace shell
