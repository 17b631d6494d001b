/*
 * Handles the squelch level and monitor of the alignment form through the shared AlignContext.
 * Levels 1 to 9 are shown, logged, and sent to the radio when online. A level read from the radio
 * is kept in saved_ for RestoreLevel, where zero means nothing is saved.
 */
#include "service/AlignSquelch.h"

#include <string>

#include "link/Radio.h"

namespace service {

namespace {
constexpr int kSquelchMin = 1;
constexpr int kSquelchMax = 9;
}  // namespace

bool AlignSquelch::LevelChanging(int level) {
  if (level < kSquelchMin || level > kSquelchMax) return false;
  SetLevel(level);
  return true;
}

void AlignSquelch::SetLevel(int level) {
  context_.view.squelchValue = std::to_string(level);
  context_.Log("Set squelch level = " + std::to_string(level));
  if (!context_.offline) context_.radio.SetSquelchLevel(static_cast<uint8_t>(level));
}

void AlignSquelch::ReadLevel() {
  // Clearing first means an offline session or a failed read leaves nothing to restore.
  saved_ = 0;
  if (context_.offline) return;
  uint8_t value = 0;
  if (context_.radio.ReadByte(kSquelchLevelAddress, value)) {
    context_.Log("Read squelch level = " + std::to_string(value));
    saved_ = value;
  }
}

void AlignSquelch::RestoreLevel() {
  if (saved_ == 0) return;
  context_.view.squelchValue = std::to_string(saved_);
  // Offline, the view shows the saved level but saved_ is kept.
  if (context_.offline) return;
  context_.Log("Restore squelch level = " + std::to_string(saved_));
  context_.radio.SetSquelchLevel(saved_);
  saved_ = 0;
}

void AlignSquelch::ToggleMonitor() {
  if (!context_.offline) {
    TRadio& radio = context_.radio;
    uint8_t flags = context_.statusFlags;
    radio.ReadStatusFlags(flags);
    // Bit 0 of the status flags is taken as the monitor state, and the monitor is set to the
    // opposite. If the read fails, the cached flags decide; offline, only the cached bit is
    // flipped.
    radio.SetMonitor((flags & 1) == 0 ? 1 : 0);
    uint8_t after = context_.statusFlags;
    if (radio.ReadStatusFlags(after)) context_.statusFlags = after;
  } else {
    context_.statusFlags ^= 1;
  }
  context_.UpdateBusy();
}

}  // namespace service
