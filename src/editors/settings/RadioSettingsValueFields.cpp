/*
 * Converts a setting stored in an image number field to the value its control shows, and back
 * again. ShownValue handles an unreadable read, the erased all-ones pattern, sign, scale and the
 * row's out-of-range rule. StoredValue clamps the shown value, divides it by the scale and masks
 * the result to the field's width. Load and Store apply these to ReadField and WriteField on one
 * bank.
 */
#include "editors/settings/RadioSettingsValueFields.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "image/EEbuffer.h"

namespace editors {

namespace {
constexpr bool kWorking = false;
}

const ValueFieldRow* FindValueField(std::string_view control) {
  for (const ValueFieldRow& row : ValueFieldTable()) {
    if (row.control == control) return &row;
  }
  return nullptr;
}

const ValueFieldRow& ValueFieldOf(image::ImageField field) {
  for (const ValueFieldRow& row : ValueFieldTable()) {
    if (row.field == field) return row;
  }
  // The message includes the field's name from the image field table.
  throw std::logic_error("no radio setting is stored in the image field \"" + std::string(image::FieldRow(field).name) +
                         "\"");
}

int32_t ClampToControl(const ValueFieldRow& row, int32_t shown) { return std::clamp(shown, row.minimum, row.maximum); }

// A negative stored value means the read failed, so the fallback is shown.
int32_t ShownValue(const ValueFieldRow& row, int64_t stored) {
  if (stored < 0) return row.fallback;
  const uint32_t allBits = image::FieldMask(image::FieldRow(row.field));
  // The erased check compares the raw value with all the field's bits before sign or scale are
  // applied.
  if (row.erasedShows && static_cast<uint32_t>(stored) == allBits) return *row.erasedShows;
  int64_t value = stored;
  // A signed field is taken as one byte, so a stored 0xFE becomes -2.
  if (row.isSigned) value = static_cast<int8_t>(static_cast<uint8_t>(stored));
  // With scale 10, a stored 25 is shown as 250.
  value *= row.scale;
  if (value >= row.minimum && value <= row.maximum) return static_cast<int32_t>(value);
  if (row.rule == OutOfRange::Fallback) return row.fallback;
  // The Clamp rule snaps the value to the nearer bound, so with a maximum of 10 a stored 200 is
  // shown as 10.
  return value < row.minimum ? row.minimum : row.maximum;
}

uint32_t StoredValue(const ValueFieldRow& row, int32_t shown) {
  const int32_t value = ClampToControl(row, shown);
  // With scale 10, a shown 255 is stored as 26 when rounding and as 25 otherwise.
  const int32_t stored = row.roundOnStore ? (value + row.scale / 2) / row.scale : value / row.scale;
  // The mask keeps only the field's bits, so for example a negative value becomes its low bits.
  return static_cast<uint32_t>(stored) & image::FieldMask(image::FieldRow(row.field));
}

int32_t LoadValueField(const image::EEbuffer& image, const ValueFieldRow& row) {
  return ShownValue(row, image::ReadField(image, row.field, kWorking));
}

void StoreValueField(image::EEbuffer& image, const ValueFieldRow& row, int32_t shown) {
  image::WriteField(image, row.field, StoredValue(row, shown), kWorking);
}

}  // namespace editors
