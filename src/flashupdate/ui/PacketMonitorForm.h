#pragma once
// "Packet Monitor": the bootloader frames sent and received (Debug menu).

#include "flashupdate/FlashProg.h"
#include "link/ui/MonitorForms.h"

namespace flashupdate {

class TfrmPacketMonitor : public radiolink::TMonitorForm {
  Q_OBJECT
 public:
  explicit TfrmPacketMonitor(FlashProg& prog, QWidget* parent = nullptr);
};

}  // namespace flashupdate
