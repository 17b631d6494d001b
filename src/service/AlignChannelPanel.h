#pragma once
// The channel side of the alignment form's left panel: the channel the
// radio is on, read from the image's channel list and shown with its type,
// zone, name and frequencies; stepping with the arrows (repeating while held)
// and typing a channel number; and which noise-volts scale the channel's
// bandwidth enables.

#include <cstdint>
#include <memory>
#include <string>

#include "image/ImageFwd.h"
#include "service/AlignContext.h"

namespace msm {
class TES_MSMDatabase;
}

namespace service {

class AlignChannelPanel {
 public:
  explicit AlignChannelPanel(AlignContext& context);
  ~AlignChannelPanel();
  AlignChannelPanel(const AlignChannelPanel&) = delete;
  AlignChannelPanel& operator=(const AlignChannelPanel&) = delete;

  // Reads the channel list from the image; Close lets it go.
  void Open(const msm::TES_MSMDatabase& database);
  void Close();

  void ShowChannel();
  void UpdateNvScaleEnabling();
  // Back from an alignment frequency to the channel; `send` selects it in
  // the radio again.
  void EnterChannelMode(bool send);

  void ArrowPressed(bool up);
  void KeyTimerTick();
  void ArrowReleased();
  void ChannelEnter(const std::string& text, bool fromButton);

 private:
  bool OneStep();

  AlignContext& context_;
  std::unique_ptr<image::ChData> channels_;
  int keyDirection_ = 1;

  struct ChannelInfo {
    int type = 0;
    uint16_t zone = 0;
    uint32_t rxHz = 0, txHz = 0;
    std::string name;
    bool rxOnly = false;
    bool narrowband = true;
  } shown_;
};

}  // namespace service
