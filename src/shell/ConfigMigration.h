#pragma once
// Bringing a configuration to the versions this program edits, and back down
// to what a radio accepts.
//
// A configuration carries four version marks: the configuration format
// (byte 44), the options storage (byte 952, holding options from format 5
// on), the lists format (word 4000) and the menu-enable version (word 300).
// Whenever a configuration enters the program (a file read, a radio read)
// the working image is upgraded to the newest of each. Before a write the
// transfer image is built from the working image and brought down to the
// target radio's format, size and lists version.
//
// Plain image code: the caller passes the image and the target radio's
// values, and collects the log lines.

#include <string>

#include "image/EEbuffer.h"
#include "image/ImageLayout.h"

namespace shell {

// Where the downgrade's lines go: the transfer progress window's log and its
// event list.
class MigrationLog {
 public:
  virtual ~MigrationLog() = default;
  virtual void AddLogLine(const std::string& line) = 0;
  virtual void AddEvent(const std::string& text) = 0;
};

// What the handshake learnt of the radio to be written.
struct MigrationTarget {
  int EeSupportedFormatVersion = 0;  // newest configuration format the radio accepts
  int EeSizeKb = 128;                // 64 or 128
  int EeListsTargetVersion = 0;      // lists format the radio accepts
};

inline constexpr int32_t kOptionsStorageFormat = 5;  // byte 952 holds options from this format on
// Channel records from channel 1073 on, which a 64 KB radio cannot hold.
inline constexpr int32_t kUnsupportedSpaceFirst = image::kSmallRadioUnsupportedFirst;
inline constexpr int32_t kUnsupportedSpaceLast = image::kSmallRadioUnsupportedLast;
inline constexpr const char* kUnsupportedSpaceEvent =
    "Your configuration includes changes in unsupported EEPROM space.\n"
    "For example, one or more channels from 1073-2000 appear to be in your configuration and won't be written to "
    "your radio.";

// Upgrades the working image (which holds the same data as the transfer
// image when this starts) and appends its log lines to `log`. sourceFormat:
// byte 44 as stored in the file (0xFF for a blank one) or the connected
// radio's supported format. Never fails; problems show only in the log.
void UpgradeConfigVersions(image::EEbuffer& image, std::string& log, int sourceFormat);

// Builds the transfer image for the target radio from the working image.
// False when no configuration could be built for it (an unknown format, or
// the lists could not be prepared); the write must then not start.
bool DowngradeConfigForTarget(image::EEbuffer& image, const MigrationTarget& target, MigrationLog& log);

// The adjustments of the transfer image for the target, after byte 44.
bool AdjustImageForTarget(image::EEbuffer& image, const MigrationTarget& target, MigrationLog& log);

// Menu-enable version 5, or 3 with the Bluetooth item on for radios of
// format 3 and older (the working image then carries the flag too).
void DowngradeMenuEnableVersion(image::EEbuffer& image, int targetFormat, MigrationLog& log);

// Makes sure the radio gets both recent lists with 20 entries, in the lists
// format it accepts. False when that format is unknown or the lists cannot
// be written in it.
bool DowngradeEeLists(image::EEbuffer& image, int listsTargetVersion, MigrationLog& log);

}  // namespace shell
