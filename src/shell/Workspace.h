#pragma once
// The objects one run of KT20_KT30 works on: the configuration image, the
// serial port and the radio on it, the records of the configuration's radio
// and of the radio on the cable, the application layer with its working and
// received MSM databases, the radio session and the event that aborts a
// transfer. The program keeps one workspace for its whole life; the main
// window opens it when it is made and closes it when it closes, so a process
// may make and close several windows one after another. Windows and commands
// are given the workspace, or the part of it they need.

#include <cstdint>
#include <memory>

#include "image/ImageFwd.h"
#include "image/ImageLayout.h"
#include "link/RadioLinkFwd.h"

namespace platform {
class Event;
class MessageTarget;
}  // namespace platform

namespace radiolink {
class RadioSession;
class SessionHost;
}  // namespace radiolink

namespace shell {

// The configuration image: 0x20000 bytes, both banks.
inline constexpr int32_t kImageSize = image::ImageSize;

class Workspace {
 public:
  Workspace();
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  // Makes the objects of a run. The radio reports to `window` and the
  // session to `host`; both must outlive Close(). False when the serial port
  // cannot be made: then the image alone exists. Only a closed workspace is
  // opened.
  bool Open(platform::MessageTarget* window, radiolink::SessionHost& host);
  // Frees what Open made; a closed workspace stays so.
  void Close();

  // Null while the workspace is closed.
  image::EEPROM* Image() const { return image_.get(); }
  SerialPort* Port() const { return port_.get(); }
  TRadio* Radio() const { return radio_.get(); }
  // The radio the loaded configuration is for.
  TradioInfo* ConfigRadio() const { return configRadio_.get(); }
  // The radio last identified on the cable.
  TradioInfo* ConnectedRadio() const { return connectedRadio_.get(); }
  // Speaks with the radio's P25 module; owns the working and received MSM
  // databases.
  TES_AppLayer* AppLayer() const { return appLayer_.get(); }
  radiolink::RadioSession* Session() const { return session_.get(); }
  platform::Event* AbortEvent() const { return abortEvent_.get(); }

 private:
  std::unique_ptr<image::EEPROM> image_;
  std::unique_ptr<SerialPort> port_;
  std::unique_ptr<TRadio> radio_;
  std::unique_ptr<TradioInfo> configRadio_;
  std::unique_ptr<TradioInfo> connectedRadio_;
  std::unique_ptr<platform::Event> abortEvent_;
  std::unique_ptr<TES_AppLayer> appLayer_;
  std::unique_ptr<radiolink::RadioSession> session_;
};

}  // namespace shell
