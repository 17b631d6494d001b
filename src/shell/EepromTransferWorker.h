#pragma once
// Moves the whole configuration image between the transfer image (the
// transfer bank of the image) and the radio's EEPROM, block by block, on a
// thread of its own. Its only outputs are the transfer image and the
// messages it posts to the main window: started is posted by the engine,
// then one progress message per block and one done message at the end.
//
// Everything the worker needs is copied into the job when it starts (the
// "Protect User Storage" switch among it), so it reads nothing of the
// window while it runs. The thread is joined before the next start and
// when the worker goes.

#include <cstdint>
#include <functional>
#include <thread>

#include "image/ImageFwd.h"
#include "image/ImageLayout.h"

class TRadio;
namespace platform {
class Event;
class MessageTarget;
}  // namespace platform

namespace shell {

// The user-storage area a protected write never sends.
inline constexpr uint32_t kUserStorageFirst = image::kUserStorageAddr;
inline constexpr uint32_t kUserStorageEnd =
    image::kUserStorageAddr + image::kUserStorageSize;  // one past the last byte

struct TransferJob {
  uint32_t start = 0;
  uint32_t end = 0;   // the transfer stops once the next block address reaches it
  int direction = 0;  // TransferDirection
  bool wide = false;  // 32-bit-address block commands (radios above 64 kB)
  bool protectUserStorage = false;
};

// The part of the block at `address` that a write sends.
struct BlockPiece {
  uint32_t address = 0;
  int length = 0;
};
BlockPiece WritePieceOfBlock(uint32_t address, bool protectUserStorage);

class EepromTransferWorker {
 public:
  // Starts `body` on a new thread in `thread`; false when it cannot.
  using Launcher = std::function<bool(std::thread& thread, std::function<void()> body)>;

  // `window` receives WM_RADIO_TRANSFER messages; the objects outlive this.
  EepromTransferWorker(TRadio& radio, image::EEbuffer& image, platform::Event& abortEvent,
                       platform::MessageTarget* window);
  ~EepromTransferWorker();
  EepromTransferWorker(const EepromTransferWorker&) = delete;
  EepromTransferWorker& operator=(const EepromTransferWorker&) = delete;

  // Tests replace the thread start to see a failure.
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

  // Joins the previous run, then starts the job. False when the thread
  // could not be started (nothing is posted then).
  bool Start(const TransferJob& job);
  // Waits for the run to end. Safe to call when none runs.
  void Join();

  // The block loop, on the calling thread; answers the result it posts.
  int Run(const TransferJob& job);

 private:
  bool ReadBlock(const TransferJob& job, uint32_t address);
  bool WriteBlock(const TransferJob& job, uint32_t address);
  void Post(uintptr_t code, intptr_t value);

  TRadio& radio_;
  image::EEbuffer& image_;
  platform::Event& abortEvent_;
  platform::MessageTarget* window_;
  Launcher launcher_;
  std::thread thread_;
};

}  // namespace shell
