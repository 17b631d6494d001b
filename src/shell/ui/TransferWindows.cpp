/*
 * Creates the progress, poll and fleet unit ID dialogs as children of the main window, then hands
 * them to a MainWindowTransfer whose engine gets the fleet-mode writer. The poll dialog's probe
 * answers true only when the workspace holds a radio and that radio answers a version read within
 * 100 ms.
 */
#include "shell/ui/TransferWindows.h"

#include "link/Radio.h"
#include "shell/FleetModeWrite.h"
#include "shell/Workspace.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MainWindowTransfer.h"
#include "shell/ui/PollRadioDialog.h"
#include "shell/ui/RWProgDialog.h"
#include "shell/ui/UnitIdDataDialog.h"

namespace shell {

namespace {
// The poll dialog's probe: one short version request; the radio is there
// when it answers.
constexpr int kPollTimeoutMs = 100;
}  // namespace

// The probe captures the workspace by reference, so each poll asks whichever radio the workspace
// holds at that moment.
TransferWindows::TransferWindows(TfrmMain& window)
    : progress_(new TfrmRWProg(&window)),
      poll_(new TfrmPollRadio(
          &window,
          [&work = window.Work()] { return work.Radio() != nullptr && work.Radio()->ReadVersion(kPollTimeoutMs); })),
      unitId_(new TfrmUnitIdData(&window)) {
  // Built in the body because TransferDialogs takes references to the three dialogs, which must
  // already exist.
  transfer_ = std::make_unique<MainWindowTransfer>(window, TransferDialogs{*progress_, *poll_, *unitId_});
  transfer_->Engine().SetFleetModeWriter(WriteFleetModeData);
}

TransferWindows::~TransferWindows() = default;

}  // namespace shell
