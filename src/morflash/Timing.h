#pragma once
// Every fixed pause and every reply poll of the bootloader conversation, in
// one place. `scale` shortens the fixed pauses (tests run against an emulated
// bootloader that answers at once); the program itself always runs at 1.
// Reply waits keep their full length.

#include <chrono>
#include <cstddef>

namespace morflash {

// Fixed pauses, in milliseconds.
struct Pauses {
  static constexpr int kAfterCommand = 50;  // after every baud command, ID check and page program
  static constexpr int kSyncByte = 50;      // before and after each of the start-up 0x00 bytes
  static constexpr int kAfterUpdateRequest = 100;
  static constexpr int kBeforeRestartPoll = 2000;
  static constexpr int kAfterRestart = 100;  // after the port went back to 9600 baud
  static constexpr int kAfterFinalBaud = 50;
};

// How long a reply is waited for: up to `checks` times `pauseMs`, and until
// `enough` bytes are waiting. The count of waiting bytes is looked at every
// millisecond within that time, so a reply is taken as soon as it is there
// rather than at the next whole pause.
struct PollStep {
  size_t enough;
  int checks;
  int pauseMs;
};

struct Polls {
  static constexpr PollStep kVersion{8, 10, 50};
  static constexpr PollStep kStatus{2, 10, 50};
  static constexpr PollStep kStatusFramed{5, 10, 50};
  static constexpr PollStep kPageRead{256, 100, 50};
  static constexpr PollStep kHeadPageRead{258, 100, 50};
  static constexpr PollStep kUpdateRequest{4, 100, 100};
  static constexpr PollStep kRestartNotice{2, 1000, 10};
};

constexpr int kEraseStatusReads = 50;
constexpr int kSyncByteCount = 18;

struct Timing {
  using Clock = std::chrono::steady_clock;
  double scale = 1.0;
  // The shortest reply wait, where longer than the program's own: a test
  // machine under load may be slow to run the emulated bootloader.
  int minReplyWaitMs = 0;
  void Pause(int ms) const;
  // The end of a reply wait of `ms` from now (never shortened).
  Clock::time_point Deadline(int ms) const;
  // One short sleep between two looks at the line (not scaled).
  static void Nap();
};

}  // namespace morflash
