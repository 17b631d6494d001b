/*
 * Copies the image between its transfer bank and the radio, block by block, on a worker thread,
 * and reports through window messages. Start joins any earlier thread, then hands Run to the
 * launcher. Run checks the abort event before each block and retries each block up to
 * kTransferBlockAttempts times. It stops on cancel, failure or reaching job.end, and always posts
 * a done message last. Writes pass through WritePieceOfBlock, which trims or drops blocks that
 * touch user storage when protection is on.
 */
#include "shell/EepromTransferWorker.h"

#include <array>
#include <system_error>

#include "image/EEbuffer.h"
#include "link/Radio.h"
#include "platform/Event.h"
#include "platform/Messages.h"
#include "shell/TransferCodes.h"

namespace shell {

namespace {

constexpr bool kTransferBank = true;

// A std::thread that cannot start throws std::system_error; it is turned into false and leaves
// `thread` unassigned.
bool DefaultLaunch(std::thread& thread, std::function<void()> body) {
  try {
    thread = std::thread(std::move(body));
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace

// The block is sent whole when protection is off or the block lies wholly outside [first, end). A
// block starting before user storage sends only its head: with address = F - 16, where F is
// kUserStorageFirst, the piece is {F - 16, 16}. A block running past the end sends only its tail
// from kUserStorageEnd. A block fully inside gets length 0.
BlockPiece WritePieceOfBlock(uint32_t address, bool protectUserStorage) {
  const uint32_t blockEnd = address + kTransferBlockBytes;
  if (!protectUserStorage || blockEnd <= kUserStorageFirst || address >= kUserStorageEnd) {
    return {address, static_cast<int>(kTransferBlockBytes)};
  }
  if (address < kUserStorageFirst) return {address, static_cast<int>(kUserStorageFirst - address)};
  if (blockEnd > kUserStorageEnd) return {kUserStorageEnd, static_cast<int>(blockEnd - kUserStorageEnd)};
  return {address, 0};
}

EepromTransferWorker::EepromTransferWorker(TRadio& radio, image::EEbuffer& image, platform::Event& abortEvent,
                                           platform::MessageTarget* window)
    : radio_(radio), image_(image), abortEvent_(abortEvent), window_(window), launcher_(DefaultLaunch) {}

EepromTransferWorker::~EepromTransferWorker() { Join(); }

bool EepromTransferWorker::Start(const TransferJob& job) {
  // Assigning to a still-joinable std::thread would call std::terminate, so the previous run is
  // joined first.
  Join();
  // The job is captured by value, so the thread owns its copy after Start returns.
  return launcher_(thread_, [this, job] { Run(job); });
}

void EepromTransferWorker::Join() {
  if (thread_.joinable()) thread_.join();
}

void EepromTransferWorker::Post(uintptr_t code, intptr_t value) {
  platform::PostMessage(window_, WM_RADIO_TRANSFER, code, value);
}

bool EepromTransferWorker::ReadBlock(const TransferJob& job, uint32_t address) {
  std::array<uint8_t, kTransferBlockBytes> block{};
  const int count = static_cast<int>(kTransferBlockBytes);
  for (int attempt = 0; attempt < kTransferBlockAttempts; ++attempt) {
    const int n = job.wide ? radio_.ReadBytesWide(count, address, block.data())
                           : radio_.ReadBytes(count, static_cast<uint16_t>(address), block.data());
    // Any positive count is success; only those n bytes go into the image.
    if (n > 0) {
      image_.WriteBlock(static_cast<int32_t>(address), block.data(), kTransferBank, n);
      return true;
    }
  }
  return false;
}

bool EepromTransferWorker::WriteBlock(const TransferJob& job, uint32_t address) {
  const BlockPiece piece = WritePieceOfBlock(address, job.protectUserStorage);
  // A fully protected block counts as written without touching the radio.
  if (piece.length == 0) return true;
  std::array<uint8_t, kTransferBlockBytes> block{};
  image_.ReadBlock(static_cast<int32_t>(piece.address), block.data(), kTransferBank, piece.length);
  for (int attempt = 0; attempt < kTransferBlockAttempts; ++attempt) {
    const bool ok = job.wide ? radio_.WriteBytesWide(piece.length, piece.address, block.data())
                             : radio_.WriteBytes(piece.length, static_cast<uint16_t>(piece.address), block.data());
    if (ok) return true;
  }
  return false;
}

int EepromTransferWorker::Run(const TransferJob& job) {
  const bool reading = job.direction == kTransferRead;
  int result = 0;
  uint32_t address = job.start;
  for (bool done = false; !done;) {
    if (abortEvent_.IsSet()) {
      // Resetting here keeps the next run from starting out cancelled.
      abortEvent_.Reset();
      result = reading ? TRANSFER_READ_CANCELLED : TRANSFER_WRITE_CANCELLED;
      break;
    }
    if (reading ? !ReadBlock(job, address) : !WriteBlock(job, address)) {
      result = reading ? TRANSFER_READ_TIMEOUT : TRANSFER_WRITE_TIMEOUT;
      break;
    }
    address += kTransferBlockBytes;
    // The end test follows the increment, so the last block may reach past job.end when the range
    // is not a whole number of blocks.
    if (address >= job.end) {
      result = reading ? TRANSFER_READ_COMPLETE : TRANSFER_WRITE_COMPLETE;
      done = true;
    }
    // Progress is the byte count past job.start, and is posted for the final block too, before the
    // done message.
    Post(TRANSFER_PROGRESS, static_cast<intptr_t>(address - job.start));
  }
  Post(reading ? TRANSFER_READ_DONE : TRANSFER_WRITE_DONE, result);
  return result;
}

}  // namespace shell
