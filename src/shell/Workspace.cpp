#include "shell/Workspace.h"

#include <exception>

#include "image/EEPROM.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/RadioSession.h"
#include "link/SerialPort.h"
#include "platform/Event.h"
#include "shell/LinkRates.h"

namespace shell {

Workspace::Workspace() = default;

Workspace::~Workspace() { Close(); }

bool Workspace::Open(platform::MessageTarget* window, radiolink::SessionHost& host) {
  image_ = std::make_unique<image::EEPROM>(kImageSize);
  try {
    port_ = std::make_unique<SerialPort>();
  } catch (const std::exception&) {
    return false;
  }
  radio_ = std::make_unique<TRadio>(image_.get(), *port_);
  configRadio_ = std::make_unique<TradioInfo>();
  connectedRadio_ = std::make_unique<TradioInfo>();
  radio_->SetMainWindow(window);
  appLayer_ = std::make_unique<TES_AppLayer>(radio_.get());
  session_ = std::make_unique<radiolink::RadioSession>(*port_, *radio_, *connectedRadio_, *appLayer_, host);
  session_->LinkSpeed = kStartupLinkSpeed;
  abortEvent_ = std::make_unique<platform::Event>(true, false);
  return true;
}

void Workspace::Close() {
  session_.reset();
  // The application layer goes first: its destructor joins its worker and
  // unhooks it from the radio, so the radio must still be there.
  appLayer_.reset();
  abortEvent_.reset();
  connectedRadio_.reset();
  configRadio_.reset();
  // Joins the protocol receive threads, then the port's reader and writer.
  radio_.reset();
  port_.reset();
  image_.reset();
}

}  // namespace shell
