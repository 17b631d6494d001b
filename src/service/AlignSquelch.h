#pragma once
// The squelch of the alignment form: the squelch page sets its own level and
// gives the radio's level back when it is left, and the Squelch button
// toggles the monitor, which opens the squelch.

#include <cstdint>

#include "service/AlignContext.h"

namespace service {

class AlignSquelch {
 public:
  explicit AlignSquelch(AlignContext& context) : context_(context) {}

  // Answers whether the squelch up-down may take the level.
  bool LevelChanging(int level);
  void SetLevel(int level);
  // Keeps the radio's level for Restore.
  void ReadLevel();
  void RestoreLevel();
  void ForgetLevel() { saved_ = 0; }
  uint8_t SavedLevel() const { return saved_; }
  void ToggleMonitor();

 private:
  AlignContext& context_;
  uint8_t saved_ = 0;
};

}  // namespace service
