/*
 * Decides whether a command that would replace the configuration may go on. Unmodified states pass
 * without a question; otherwise a Yes/No/Cancel question decides, and Yes goes through a save.
 */
#include "shell/UnsavedChanges.h"

#include "platform/Dialogs.h"
#include "shell/ConfigDocument.h"

namespace shell {

bool HoldsUnsavedChanges(DataState state) {
  return state == DataState::NewModified || state == DataState::FileModified || state == DataState::RadioModified;
}

bool SaveChangesFirst(DataState state, ConfigDocument& document) {
  if (!HoldsUnsavedChanges(state)) return true;
  const platform::DialogResult answer =
      platform::ShowMessage(kSaveChangesQuestion, kSaveChangesCaption, platform::DialogIcon::Question,
                            platform::kButtonYes | platform::kButtonNo | platform::kButtonCancel);
  switch (answer) {
    case platform::DialogResult::Yes:
      // Save: Save As when there is no file name yet.
      return document.WriteConfigFile(false);
    case platform::DialogResult::No:
      return true;
    // Cancel and any other answer stop the command.
    default:
      return false;
  }
}

}  // namespace shell
