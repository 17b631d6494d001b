#pragma once
// The bootloader packet monitor without its window: the frames the
// bootloader client sends and receives, and its time-outs.

#include "flashupdate/FlashProg.h"
#include "link/MonitorLogic.h"

namespace flashupdate {

// The flash tool's byte monitor: its port's message, 1000 bytes a take and
// the port-state lines.
radiolink::ByteMonitorStyle FlashToolByteMonitorStyle();

class BootloaderMonitorLogic : public radiolink::MonitorLogic {
 public:
  BootloaderMonitorLogic(FlashProg& prog, LineSink addLine, ClearSink clearMemo);
  bool HandleMessage(const platform::Message& message) override;

 protected:
  void Register(platform::MessageTarget* window) override;
  void Withdraw() override;

 private:
  FlashProg& prog_;
};

}  // namespace flashupdate
