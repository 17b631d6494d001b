#pragma once
// The field-service deviation limits: the highest audio transmit deviation of
// narrow- and wide-band channels, two words of the image that a technician
// may set without a full alignment. The window shows, steps and takes typed values;
// loading, the range checks and the store are decided here, so tests drive
// them without a window.

#include <cstdint>
#include <string>
#include <vector>

#include "editors/common/HelpTable.h"
#include "image/ImageFwd.h"
#include "image/ImageLayout.h"

namespace service {

struct DeviationLimit {
  int32_t address;
  int minimum;
  int maximum;
  int step;
  int defaultValue;
  const char* outOfRangeText;
};

inline constexpr DeviationLimit kNarrowBandLimit{
    image::kDeviationLimitAddr0, 1800, 2200, 5, 2000, "Maximum NB audio transmit deviation is out of range"};
inline constexpr DeviationLimit kWideBandLimit{
    image::kDeviationLimitAddr1, 3600, 4400, 10, 4000, "Maximum WB audio transmit deviation is out of range"};

// A stored word as the window shows it: the erased word and any value
// outside the range become the default; only the latter is announced.
struct ShownDeviation {
  int position = 0;
  bool outOfRange = false;
};
ShownDeviation ShowDeviation(const DeviationLimit& limit, int storedWord);

// A typed value as the up-down could have given it: inside the range, on the
// nearest step from the minimum (half a step rounds up).
int SettleDeviation(const DeviationLimit& limit, int typed);

class FieldServiceLimits {
 public:
  explicit FieldServiceLimits(image::EEbuffer& image) : image_(image) {}

  // Reads both words and announces a stored value out of range (information
  // message). Answers the positions to show.
  void Load();
  int NarrowBand() const { return narrow_; }
  int WideBand() const { return wide_; }
  void SetNarrowBand(int value) { narrow_ = value; }
  void SetWideBand(int value) { wide_ = value; }

  // Refuses a position out of range with an error message and stores
  // nothing; otherwise stores both words. `changed` tells whether the image
  // now differs from before, so the caller knows the configuration changed.
  bool Ok(bool& changed);

 private:
  image::EEbuffer& image_;
  int narrow_ = kNarrowBandLimit.defaultValue;
  int wide_ = kWideBandLimit.defaultValue;
};

// Help lines of the two groups, keyed by the object names of each group's
// label, field and up-down.
const editors::HelpTable& FieldServiceHelp();

}  // namespace service
