/*
 * Carries out one rate change at a time on a line the caller owns. The radio is asked over the old
 * rate, and after the configured pause the PC port is set to follow. Raise and ReturnToStartRate
 * share Move and differ only in whether a refusal still moves the port. StepForHead tries the port
 * before it tells the radio anything.
 */
#include "link/LinkRateStep.h"

#include <chrono>
#include <thread>

#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/SerialPort.h"

namespace radiolink {

LinkRateStep::LinkRateStep(SerialPort& port, TRadio& radio, int switchWaitMs)
    : port_(port), radio_(radio), switchWaitMs_(switchWaitMs) {}

bool LinkRateStep::SetPortRate(uint32_t rate) const { return port_.SetBaudRate(rate); }

void LinkRateStep::Wait() const {
  // A wait of zero or less skips the pause.
  if (switchWaitMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(switchWaitMs_));
}

bool LinkRateStep::PortTakes(uint32_t rate, uint32_t current) const {
  const bool taken = SetPortRate(rate);
  // The port is set back whether or not the trial rate was taken, so the trial never leaves the
  // port moved.
  SetPortRate(current);
  return taken;
}

RateChange LinkRateStep::Move(uint32_t rate, bool followRefusal, const RadioAnswer& answered) const {
  RateChange change;
  change.radioConfirmed = radio_.SetBaudRate(rate);
  if (answered) answered(change.radioConfirmed);
  // Raise stops here on a refusal, and both sides stay at the old rate.
  if (!change.radioConfirmed && !followRefusal) return change;
  Wait();
  change.portFollowed = SetPortRate(rate);
  return change;
}

RateChange LinkRateStep::Raise(uint32_t rate, const RadioAnswer& answered) const { return Move(rate, false, answered); }

RateChange LinkRateStep::ReturnToStartRate(const RadioAnswer& answered) const {
  return Move(kStartLinkRate, true, answered);
}

HeadStepResult LinkRateStep::StepForHead(uint32_t current) const {
  const uint32_t linkRate = LinkRateForBaud(current);
  // A zero from LinkRateForBaud means the current rate has no paired link rate, so the line stays
  // put.
  if (linkRate == 0) return {HeadStep::NotNeeded, current};
  if (!port_.SupportsCustomBaudRate()) return {HeadStep::PortLacksCustomRates, current};
  if (!PortTakes(linkRate, current)) return {HeadStep::PortRefused, current};
  const bool confirmed = radio_.SetBaudRate(linkRate);
  Wait();
  // After a refusal the port goes straight to the start rate, which the
  // radio is asked for next anyway.
  const uint32_t rate = confirmed ? linkRate : kStartLinkRate;
  SetPortRate(rate);
  return {confirmed ? HeadStep::Stepped : HeadStep::RadioRefused, rate};
}

}  // namespace radiolink
