#pragma once
// The menu items that talk to the radio beside an update: Info/Check radio
// firmware, and the Flash and Debug menus of debug mode with the bootloader
// driven step by step (port, boot-mode request, version, erase, write, run)
// and the radio commands by hand (the two resets, programming mode, the link
// rate up and down, the MAC address). They run on the UI thread, each only
// while no update or write holds the line.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "flashupdate/UpdateParts.h"
#include "link/LinkRateStep.h"
#include "platform/Event.h"
#include "platform/Messages.h"

namespace flashupdate {

class FlashMenus {
 public:
  // What the menus need of the updater.
  class Host {
   public:
    virtual ~Host() = default;
    // No update or write holds the line.
    virtual bool LineFree() const = 0;
    virtual int ControlStateValue() const = 0;
    virtual void SetControlState(int state) = 0;
    // Set by the cancel button; a write stops on it at its next block.
    virtual platform::Event& CancelEvent() = 0;
  };

  FlashMenus(const UpdateParts& parts, Host& host);
  FlashMenus(const FlashMenus&) = delete;
  FlashMenus& operator=(const FlashMenus&) = delete;

  // Info/Check radio firmware: the radio's versions in a message, the port
  // closed afterwards. Nothing (and no conversation) while the line is taken.
  std::optional<std::string> CheckRadioFirmware();

  // The Flash menu.
  void MenuOpenPort();
  void MenuClosePort();
  void BootModeRequest();
  void MenuBootloaderVersion();
  void MenuErase();
  // Starts the programming worker on the loaded controller image; its
  // notices must come back through OnFlashProgStatus. Holds the updating
  // state until the end notice.
  void MenuWrite(platform::MessageTarget* window);
  void OnFlashProgStatus(uintptr_t code, intptr_t value);
  void MenuRun();
  bool ManualWriteRunning() const { return manualWrite_; }

  // The Debug menu's radio commands.
  void SendBootloaderReset();
  void SendZylIIReset();
  void MenuSetProgMode();
  void RateUp();
  void RateDown();
  void ReadRadioMacAddress();

 private:
  void Log(const std::string& line);
  void ReportError(const std::string& text);
  // The bootloader hands over to the application and the port follows it
  // back to the default rate.
  void RunApplication();
  // By hand the PC follows the radio at once: whoever drives the menu
  // paces it.
  radiolink::LinkRateStep RateStep();

  UpdateParts parts_;
  Host& host_;
  std::atomic<bool> manualWrite_{false};
};

}  // namespace flashupdate
