#pragma once
// The windows of a radio transfer (progress, poll and fleet unit ID) and the
// engine that drives them, made together once the main window has started
// and plugged into it. They live as long as the main window is open.

#include <memory>

namespace shell {

class MainWindowTransfer;
class TfrmMain;
class TfrmPollRadio;
class TfrmRWProg;
class TfrmUnitIdData;

class TransferWindows {
 public:
  explicit TransferWindows(TfrmMain& window);
  ~TransferWindows();
  TransferWindows(const TransferWindows&) = delete;
  TransferWindows& operator=(const TransferWindows&) = delete;

  MainWindowTransfer& Transfer() { return *transfer_; }
  TfrmRWProg& Progress() { return *progress_; }
  TfrmPollRadio& Poll() { return *poll_; }
  TfrmUnitIdData& UnitId() { return *unitId_; }

 private:
  // Children of the main window; Qt frees them with it.
  TfrmRWProg* progress_ = nullptr;
  TfrmPollRadio* poll_ = nullptr;
  TfrmUnitIdData* unitId_ = nullptr;
  std::unique_ptr<MainWindowTransfer> transfer_;
};

}  // namespace shell
