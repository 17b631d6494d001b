/*
 * Converts between the image and ZonesChannelsOptions. Load keeps the four shared option bytes
 * (zone, audio, system and subtone) as they were read, takes the flags out of them and the other
 * fields, and clamps the numbers into each control's range. Store sets the owned bits in those
 * kept bytes, writes the other fields, and writes the kept bytes back last. Store depends on an
 * earlier Load: without one the kept bytes are zero and every bit Store does not set is written as
 * zero. ExtendedNamesLoaded reads the kept byte, so after Store it reports the stored value.
 */
#include "editors/channels/ZonesChannelsOptionStore.h"

#include <algorithm>
#include <utility>

#include "image/EEbuffer.h"
#include "image/ImageFields.h"

namespace editors {

namespace {

using image::ImageField;

// A scroll bar keeps its position inside its range.
int Clamp(int value, int low, int high) { return std::clamp(value, low, high); }

}  // namespace

void ZonesChannelsOptionStore::Load(const image::EEbuffer& image) {
  // Each option byte is narrowed to 8 bits before it is kept.
  auto optionByte = [&image](ImageField field) { return static_cast<uint8_t>(image::ReadField(image, field, false)); };
  loadedByte35_ = optionByte(ImageField::ZoneOptions);
  loadedByte38_ = optionByte(ImageField::AudioOptions);
  loadedByte40_ = optionByte(ImageField::SystemOptions);
  loadedByte42_ = optionByte(ImageField::SubtoneOptions);
  options_.enableZones = image::FieldIn(ImageField::ZonesEnabled, loadedByte35_) != 0;
  options_.enableGlobalBusyLockout = image::FieldIn(ImageField::GlobalBusyLockout, loadedByte42_) != 0;
  options_.enableExtendedNames = image::FieldIn(ImageField::ExtendedNamesEnabled, loadedByte40_) != 0;

  auto field = [&image](ImageField id) { return static_cast<int>(image::ReadField(image, id, false)); };
  auto bit35 = [this](ImageField id) { return image::FieldIn(id, loadedByte35_) != 0; };
  ZonesChannelsOptions& o = options_;
  const auto voting = static_cast<uint32_t>(field(ImageField::VotingOptions));
  o.revoteWhileBusy = image::FieldIn(ImageField::RevoteWhileBusy, voting) != 0;
  o.forceRevoteAfterPtt = image::FieldIn(ImageField::ForceRevoteAfterPtt, voting) != 0;
  o.pttOnHomeChannel = image::FieldIn(ImageField::PttOnHomeChannel, voting) != 0;
  o.scanRepeaterInput = image::FieldIn(ImageField::ScanRepeaterInput, voting) != 0;
  o.fastVoteThreshold = Clamp(field(ImageField::FastVoteThreshold), 0, 65);
  o.rssiLet = Clamp(field(ImageField::RssiLet), 0, 255);
  o.rssiChannelHoldTime = Clamp(field(ImageField::RssiChannelHoldTime), 0, 60);
  o.rssiChannelIgnoreTime = Clamp(field(ImageField::RssiChannelIgnoreTime), 0, 10);
  o.forcedRevoteTime = Clamp(field(ImageField::ForcedRevoteTime), 0, 30);
  const int expiry = field(ImageField::VoteExpiryTime);
  // 255 reads as 0; other values are clamped, so 40 becomes 30.
  o.voteExpiryTime = expiry == 255 ? 0 : Clamp(expiry, 0, 30);
  o.macIgnoreTime = Clamp(field(ImageField::MacIgnoreTime), 0, 100);
  o.macHoldTime = Clamp(field(ImageField::MacHoldTime), 0, 255);
  o.enablePriorityScan = bit35(ImageField::PriorityScanEnabled);
  o.priScanTransmitOnHoldChannel = bit35(ImageField::PriScanTransmitOnHoldChannel);
  o.exitOnPriorityChannel = bit35(ImageField::ExitOnPriorityChannel);
  o.priorityCheckIntervalAnalogue = bit35(ImageField::PriorityCheckIntervalAnalogue);
  o.priorityCheckIntervalP25C = bit35(ImageField::PriorityCheckIntervalP25C);
  // The lowest position is 1, so a stored 0 becomes 1.
  o.priorityCheckRate = Clamp(field(ImageField::PriorityCheckRate), 1, 63);
  const int interval = field(ImageField::PriorityCheckIntervalSeconds);
  // Out-of-range values fall back to 2 instead of clamping: 0 becomes 2, 61 becomes 2, and 45
  // stays 45.
  o.priorityCheckIntervalAnalogueSeconds = (interval == 0 || interval > 60) ? 2 : interval;
  const int busy = field(ImageField::AnlBusyCheckTime);
  // Out-of-range values fall back to 100: 99 and 251 both become 100, and 180 stays 180.
  o.anlBusyCheckTimeMs = (busy < 100 || busy > 250) ? 100 : busy;
}

void ZonesChannelsOptionStore::Store(image::EEbuffer& image) {
  const ZonesChannelsOptions& o = options_;
  auto setIn = [](uint8_t& byte, ImageField bit, bool on) { byte = image::WithField(bit, byte, on ? 1u : 0u); };
  // Flags are set inside the kept bytes and not written directly; the bytes themselves are written
  // at the end.
  setIn(loadedByte35_, ImageField::ZonesEnabled, o.enableZones);
  setIn(loadedByte42_, ImageField::GlobalBusyLockout, o.enableGlobalBusyLockout);
  setIn(loadedByte40_, ImageField::ExtendedNamesEnabled, o.enableExtendedNames);
  setIn(loadedByte35_, ImageField::PriorityScanEnabled, o.enablePriorityScan);
  setIn(loadedByte35_, ImageField::PriScanTransmitOnHoldChannel, o.priScanTransmitOnHoldChannel);
  setIn(loadedByte35_, ImageField::ExitOnPriorityChannel, o.exitOnPriorityChannel);
  setIn(loadedByte35_, ImageField::PriorityCheckIntervalAnalogue, o.priorityCheckIntervalAnalogue);
  auto store = [&image](ImageField field, uint32_t value) { image::WriteField(image, field, value, false); };
  store(ImageField::PriorityCheckRate, static_cast<uint32_t>(o.priorityCheckRate));
  store(ImageField::PriorityCheckIntervalSeconds, static_cast<uint32_t>(o.priorityCheckIntervalAnalogueSeconds));
  store(ImageField::AnlBusyCheckTime, static_cast<uint32_t>(o.anlBusyCheckTimeMs));
  // The voting word is written whole: the bits the editor does not show are
  // cleared.
  uint16_t voting = 0;
  voting = image::WithField(ImageField::RevoteWhileBusy, voting, o.revoteWhileBusy);
  voting = image::WithField(ImageField::ForceRevoteAfterPtt, voting, o.forceRevoteAfterPtt);
  voting = image::WithField(ImageField::PttOnHomeChannel, voting, o.pttOnHomeChannel);
  voting = image::WithField(ImageField::ScanRepeaterInput, voting, o.scanRepeaterInput);
  store(ImageField::VotingOptions, voting);
  // These values were clamped at Load and are stored as they stand.
  const std::pair<ImageField, int> bytes[] = {
      {ImageField::FastVoteThreshold, o.fastVoteThreshold},
      {ImageField::RssiLet, o.rssiLet},
      {ImageField::RssiChannelHoldTime, o.rssiChannelHoldTime},
      {ImageField::RssiChannelIgnoreTime, o.rssiChannelIgnoreTime},
      {ImageField::ForcedRevoteTime, o.forcedRevoteTime},
      {ImageField::VoteExpiryTime, o.voteExpiryTime},
      {ImageField::MacIgnoreTime, o.macIgnoreTime},
      {ImageField::MacHoldTime, o.macHoldTime},
  };
  for (auto [field, value] : bytes) store(field, static_cast<uint32_t>(value));

  // Written last, each kept byte carries the shared bits as loaded and the owned bits as set
  // above. The audio byte is never changed here and goes back as loaded.
  store(ImageField::ZoneOptions, loadedByte35_);
  store(ImageField::AudioOptions, loadedByte38_);
  store(ImageField::SystemOptions, loadedByte40_);
  store(ImageField::SubtoneOptions, loadedByte42_);
}

// Reads the kept byte, which Store updates, so the result follows the last Store after Load.
bool ZonesChannelsOptionStore::ExtendedNamesLoaded() const {
  return image::FieldIn(ImageField::ExtendedNamesEnabled, loadedByte40_) != 0;
}

}  // namespace editors
