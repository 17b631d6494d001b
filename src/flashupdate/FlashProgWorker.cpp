// FlashProg's programming worker: sends the loaded image to the bootloader
// in 400-byte blocks and reports each block and the end by message.

#include <array>

#include "flashupdate/FlashProg.h"

bool FlashProg::StartWrite(platform::Event& cancel, platform::MessageTarget* window, uint32_t end, uint32_t start,
                           platform::ThreadMessageQueue* thread) {
  // The window and the update worker may both try to start a run; only one
  // of them may win.
  bool idle = false;
  if (!workerRunning_.compare_exchange_strong(idle, true)) return false;
  std::lock_guard<std::mutex> lock(workerLock_);
  // A run that ended has marked itself idle as its last step; collect it.
  if (worker_.joinable()) worker_.join();

  workerArgs_.cancel = &cancel;
  workerArgs_.window = window;
  workerArgs_.thread = thread;
  workerArgs_.start = start;
  workerArgs_.end = end;
  // The cancel belongs to the caller: one set before the start, or during
  // the erase before it, still stops this run.
  if (window != nullptr)
    platform::PostMessage(window, WM_FLASHPROG_STATUS, kFlashProgStarted, kFlashProgEncryptedWrite);
  if (thread != nullptr) thread->Post(UM_UPDATE_STATUS, kFlashProgStarted, kFlashProgEncryptedWrite);
  workerArgs_.operation = kFlashProgEncryptedWrite;
  worker_ = std::thread(&FlashProg::WorkerThread, this);
  return true;
}

void FlashProg::WorkerThread() {
  const WorkerArgs args = workerArgs_;
  // Bytes past the end of the image keep what the block held before (0x4B
  // in the first block): the image is meant to be whole blocks.
  std::array<uint8_t, kEncryptedBlockBytes> block;
  block.fill(0x4B);
  intptr_t result = kFlashProgOk;
  uint64_t offset = args.start;

  auto post = [&args](uintptr_t what, intptr_t value) {
    if (args.window != nullptr) platform::PostMessage(args.window, WM_FLASHPROG_STATUS, what, value);
    if (args.thread != nullptr) args.thread->Post(UM_UPDATE_STATUS, what, value);
  };

  for (;;) {
    if (shuttingDown_) {
      result = kFlashProgCancelled;
      break;
    }
    if (args.cancel->IsSet()) {
      result = kFlashProgCancelled;
      break;
    }
    for (size_t i = 0; i < block.size(); ++i) {
      const uint64_t address = offset + i;
      if (address <= UINT32_MAX) memory_.ReadByte(static_cast<uint32_t>(address), block[i]);
    }
    const bool accepted = WriteEncryptedBlock(block.data(), block.size());
    if (!accepted) result = kFlashProgBlockRefused;
    post(kFlashProgStep, static_cast<intptr_t>(offset));
    if (!accepted) break;
    offset += kEncryptedBlockBytes;
    if (offset >= args.end) break;
  }

  post(kFlashProgEnded, result);
  workerRunning_ = false;
}
