/*
 * Completes a set of channel dialogs. Each pointer still null gets a new window parented to the
 * given widget, windows already given are kept, and the filled set is returned by value.
 */
#include "editors/channels/ui/ChannelDialogWindows.h"

#include "editors/channels/ui/TfrmChSelect.h"
#include "editors/channels/ui/TfrmEditAnalogChannel.h"
#include "editors/channels/ui/TfrmGrpEdit.h"
#include "editors/channels/ui/TfrmSelectChannel.h"

namespace editors {

ChannelDialogWindows CompleteChannelDialogWindows(ChannelDialogWindows windows, QWidget* parent) {
  if (windows.selectType == nullptr) windows.selectType = new TfrmSelectChannel(parent);
  if (windows.chooseChannel == nullptr) windows.chooseChannel = new TfrmChSelect(parent);
  if (windows.analog == nullptr) windows.analog = new TfrmEditAnalogChannel(parent);
  if (windows.group == nullptr) windows.group = new TfrmGrpEdit(parent);
  return windows;
}

}  // namespace editors
