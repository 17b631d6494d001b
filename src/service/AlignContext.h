#pragma once
// The state the parts of the alignment form share: the radio and image they
// work on, whether the form runs offline, the radio's band and calibration
// layout, and the view every part writes to. One instance per form; the
// parts hold a reference to it.

#include <cstdint>
#include <functional>
#include <string>

#include "image/ImageFwd.h"
#include "service/AlignView.h"

class TRadio;

namespace service {

struct AlignContext {
  AlignContext(TRadio& radioIn, image::EEbuffer& imageIn) : radio(radioIn), image(imageIn) {}

  bool NewerLayout() const { return layout >= kNewerCalibrationLayout; }
  void Log(const std::string& line) { view.log.push_back(line); }
  uint8_t ImageByte(int32_t address) const;
  // Waits through `wait` when the window gave one, else sleeps.
  void Wait(int ms) const;
  // The busy mark follows the status flags' signal bits.
  void UpdateBusy();

  TRadio& radio;
  image::EEbuffer& image;
  std::function<void(int ms)> wait;
  AlignTimings timings;

  bool offline = false;
  int bandIndex = 3;
  uint16_t layout = kNewerCalibrationLayout;
  // A calibration value reached the radio since the form was shown.
  bool written = false;
  // A channel is selected, rather than an alignment frequency.
  bool channelMode = true;
  uint8_t statusFlags = 0;

  AlignView view;
};

// The image bank alignment reads and writes.
inline constexpr bool kAlignWorkingBank = false;

}  // namespace service
