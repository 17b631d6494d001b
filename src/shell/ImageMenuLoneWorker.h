#pragma once
// Stands in for the user-interface editor where Write Radio asks it about
// the lone-worker menu item, until the editor itself is connected: it reads
// and clears flag 59 of the working image's menu-enable bitmap directly, and
// has nothing of its own to validate or store.

#include "editors/settings/UserInterfaceEditorInterface.h"

class EEbuffer;

namespace shell {

class ImageMenuLoneWorker : public editors::UserInterfaceEditorInterface {
 public:
  explicit ImageMenuLoneWorker(EEbuffer& image) : image_(image) {}

  bool ValidateAndStore() override { return true; }
  bool IsLoneWorkerMenuItemSet() const override;
  void clearLoneWorkerMenuItem() override;

 private:
  EEbuffer& image_;
};

}  // namespace shell
