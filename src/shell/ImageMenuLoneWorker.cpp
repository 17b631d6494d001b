/*
 * Reads and clears the lone-worker flag by loading the menu-enable bitmap from the image, changing
 * one flag and writing the flags back.
 */
#include "shell/ImageMenuLoneWorker.h"

#include "image/UserInterfaceLayout.h"

namespace shell {

namespace {
// The bank argument for both bitmap reads and the write.
constexpr bool kWorking = false;
}

bool ImageMenuLoneWorker::IsLoneWorkerMenuItemSet() const {
  return MenuEnableBitmap::Read(image_, kWorking).Flag(LoneWorkerMenuFlag);
}

void ImageMenuLoneWorker::clearLoneWorkerMenuItem() {
  MenuEnableBitmap menu = MenuEnableBitmap::Read(image_, kWorking);
  // This read-modify-write keeps every other flag of the bitmap as stored.
  menu.SetFlag(LoneWorkerMenuFlag, false);
  menu.WriteFlags(image_, kWorking);
}

}  // namespace shell
