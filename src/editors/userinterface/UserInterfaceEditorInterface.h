#pragma once
// What the main window asks of the user-interface editor outside its own
// window: before a write to a radio it has the editor check and store its
// data, and it may have to switch the lone-worker menu item off for a radio
// that cannot keep the function.

namespace editors {

class UserInterfaceEditorInterface {
 public:
  virtual ~UserInterfaceEditorInterface() = default;

  // Loads the editor from the working image and runs its OK step without
  // showing it. True only when the OK step stored the normalised image;
  // false whenever it did not: any validation error (shown, the image left
  // as it was) or the user's Cancel of the warning about Monitor on a key
  // press. A false answer means the image must not be written to a radio.
  virtual bool ValidateAndStore() = 0;

  // The Lone Worker item (flag 59) of the editor's copy of the menu-enable
  // bitmap, as its last load left it.
  virtual bool IsLoneWorkerMenuItemSet() const = 0;

  // Clears flag 59 in the editor's copy and its lone-worker menu flag, then
  // writes the copy's 18 flag bytes to the working image.
  virtual void clearLoneWorkerMenuItem() = 0;
};

}  // namespace editors
