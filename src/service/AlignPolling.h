#pragma once
// The read-outs the alignment pages poll: RSSI and noise volts on the
// receiver pages, the frequency error on the frequency page, and the
// S-meter points, which average RSSI readings into the calibration.

#include "service/AlignContext.h"

namespace service {

class AlignPolling {
 public:
  explicit AlignPolling(AlignContext& context) : context_(context) {}

  // Both pollings off, the read-outs empty.
  void Reset();
  void SetRssiPolling(bool on);
  void SetFreqErrorPolling(bool on);
  void RssiTimerTick();
  void FreqErrorTimerTick();
  void SetSMeterPoint(int point);  // 1: S1, 2: S9+

 private:
  AlignContext& context_;
};

}  // namespace service
