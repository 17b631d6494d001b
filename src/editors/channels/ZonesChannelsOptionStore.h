#pragma once
// The options of the zones and channels editor's Channels, Scan Config and
// Voting Config pages: read from the image when the editor is shown and
// written back at OK. The option bytes the editor shares with other
// settings are kept as loaded, so storing changes only the bits it owns.

#include <cstdint>

#include "image/ImageFwd.h"

namespace editors {

// The check boxes and scroll bars of the Channels, Scan Config and Voting
// Config pages, as values. Positions are kept inside each control's range.
struct ZonesChannelsOptions {
  bool enableZones = false;                      // byte 35 bit 3 clear
  bool enableGlobalBusyLockout = false;          // byte 42 bit 5
  bool enableExtendedNames = false;              // byte 40 bit 7 clear
  bool enablePriorityScan = false;               // byte 35 bit 5
  bool priScanTransmitOnHoldChannel = false;     // byte 35 bit 1
  bool exitOnPriorityChannel = false;            // byte 35 bit 7
  bool priorityCheckIntervalAnalogue = false;    // byte 35 bit 2
  bool priorityCheckIntervalP25C = false;        // byte 35 bit 4, shown hidden and never stored
  int priorityCheckRate = 1;                     // byte 50, 1..63
  int priorityCheckIntervalAnalogueSeconds = 2;  // byte 46, 1..60
  int anlBusyCheckTimeMs = 100;                  // byte 1016, 100..250
  bool revoteWhileBusy = false;                  // word 1014 bit 1
  bool forceRevoteAfterPtt = false;              // bit 2
  bool pttOnHomeChannel = false;                 // bit 3
  bool scanRepeaterInput = false;                // bit 4
  int fastVoteThreshold = 0;                     // byte 1005, 0..65
  int rssiLet = 0;                               // byte 1008, 0..255
  int rssiChannelHoldTime = 0;                   // byte 1010, 0..60
  int rssiChannelIgnoreTime = 0;                 // byte 1011, 0..10
  int forcedRevoteTime = 0;                      // byte 1012, 0..30
  int voteExpiryTime = 0;                        // byte 1013, 0..30
  int macIgnoreTime = 0;                         // byte 1020, 0..100
  int macHoldTime = 0;                           // byte 1021, 0..255
};

class ZonesChannelsOptionStore {
 public:
  void Load(const image::EEbuffer& image);
  void Store(image::EEbuffer& image);

  ZonesChannelsOptions& Values() { return options_; }
  const ZonesChannelsOptions& Values() const { return options_; }
  // Extended names were on in the configuration as loaded.
  bool ExtendedNamesLoaded() const;

 private:
  ZonesChannelsOptions options_;
  uint8_t loadedByte35_ = 0, loadedByte38_ = 0, loadedByte40_ = 0, loadedByte42_ = 0;
};

}  // namespace editors
