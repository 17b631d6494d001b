#pragma once
// The plain numeric settings of the radio settings editor: where each lies,
// the range its control offers, the scale between stored units and shown
// units, and what an out-of-range stored value shows. The store writes what
// the control shows, so OK turns an out-of-range value into that.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "image/ImageFields.h"
#include "image/ImageFwd.h"

namespace editors {

enum class OutOfRange {
  Fallback,  // shows `fallback`
  Clamp,     // shows the nearest end of the range
};

struct ValueFieldRow {
  std::string_view control;
  image::ImageField field;
  bool isSigned;    // the stored byte is an i8
  int32_t minimum;  // shown units
  int32_t maximum;
  int32_t scale;  // shown = stored x scale
  OutOfRange rule;
  int32_t fallback;  // shown units
  // What an erased field (all bits set: 255 in a byte, 65535 in a word)
  // shows when that differs from the rule.
  std::optional<int32_t> erasedShows = std::nullopt;
  // The store rounds to the nearest stored unit instead of truncating.
  bool roundOnStore = false;
};

namespace value_fields {
using F = image::ImageField;
using R = OutOfRange;
inline constexpr bool kI8 = true;
inline constexpr bool kU = false;
}  // namespace value_fields

// The rows of the settings stored in value fields, in the order of the
// settings table (RadioSettingsTable.h), which declares them.
const std::vector<ValueFieldRow>& ValueFieldTable();

const ValueFieldRow* FindValueField(std::string_view control);
// The row of the setting stored in `field`, for a caller that shows a
// setting as its control does without naming the control. Throws
// std::logic_error when no setting is stored there, so that a table that
// lost the row fails that caller's tests rather than reading through nothing.
const ValueFieldRow& ValueFieldOf(image::ImageField field);

// What the control shows for the stored field value `stored` (-1: the
// field could not be read).
int32_t ShownValue(const ValueFieldRow& row, int64_t stored);
// What the store writes for the shown value; the shown value is first
// brought into the control's range (a control cannot hold another).
uint32_t StoredValue(const ValueFieldRow& row, int32_t shown);
// The shown value brought into the control's range.
int32_t ClampToControl(const ValueFieldRow& row, int32_t shown);

int32_t LoadValueField(const image::EEbuffer& image, const ValueFieldRow& row);
void StoreValueField(image::EEbuffer& image, const ValueFieldRow& row, int32_t shown);

}  // namespace editors
