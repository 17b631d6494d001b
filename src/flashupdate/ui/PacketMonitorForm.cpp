/*
 * Builds the packet monitor as a generic monitor form with these widget names, and gives it
 * bootloader monitor logic that writes to and clears the form's memo.
 */
#include "flashupdate/ui/PacketMonitorForm.h"

#include "flashupdate/PacketMonitorLogic.h"

namespace flashupdate {

TfrmPacketMonitor::TfrmPacketMonitor(FlashProg& prog, QWidget* parent)
    : TMonitorForm("frmPacketMonitor", "Packet Monitor",
                   {"pktMonMemo", "startButton", "pauseButton", "closeButton", "btnClear"}, parent) {
  SetLogic(std::make_unique<BootloaderMonitorLogic>(prog, MemoAppender(), MemoClearer()));
}

}  // namespace flashupdate
