#pragma once
// The dialogs the zones and channels editor opens to add, edit and place
// channels. Each is made once, when the program starts, and reused for
// every showing; the shell makes them with the editor and hands them over.

class QWidget;
class TfrmChSelect;
class TfrmEditAnalogChannel;
class TfrmGrpEdit;
class TfrmSelectChannel;

namespace editors {

struct ChannelDialogWindows {
  TfrmSelectChannel* selectType = nullptr;
  TfrmChSelect* chooseChannel = nullptr;
  TfrmEditAnalogChannel* analog = nullptr;
  TfrmGrpEdit* group = nullptr;
};

// Makes each window the set lacks, as a child of parent, and answers the
// complete set.
ChannelDialogWindows CompleteChannelDialogWindows(ChannelDialogWindows windows, QWidget* parent);

}  // namespace editors
