#pragma once
// The flash tool's line to the radio: the configured port and highest rate,
// the rate the line runs at, and the status panels that show them. The
// settings change on the UI thread and the worker reads them; both move the
// rate.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "flashupdate/FlashToolSettings.h"
#include "link/LinkRateStep.h"

class FlashProg;

namespace flashupdate {

class UpdateView;

inline constexpr uint32_t kDefaultRate = radiolink::kStartLinkRate;

class FlashLine {
 public:
  // Both outlive the line.
  FlashLine(FlashProg& prog, UpdateView& view);

  void SetSettings(const FlashPortSettings& settings);
  FlashPortSettings Settings() const;
  // The rate panel shows the rate in debug mode only.
  void SetDebugMode(bool debugMode) { debugMode_ = debugMode; }

  uint32_t Rate() const { return rate_; }
  void SetRate(uint32_t rate) { rate_ = rate; }
  // "COM" and the configured port's number.
  std::string PortName() const;
  // The port's name, whether it is open, and (debug mode) the rate.
  void ShowStatus();
  // The configured port opened at the default rate, and the status brought
  // up to date either way; false when it did not open.
  bool OpenAtDefaultRate();

 private:
  FlashProg& prog_;
  UpdateView& view_;
  mutable std::mutex settingsLock_;
  FlashPortSettings settings_;
  std::atomic<bool> debugMode_{false};
  std::atomic<uint32_t> rate_{kDefaultRate};
};

}  // namespace flashupdate
