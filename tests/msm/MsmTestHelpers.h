/*
 * Shared test helpers. The PrintTo overload sits in namespace msm so gtest finds it and prints, on
 * failure, each item's id, kind and field total, followed by every field's value, or the length
 * and SecondWord for a variable field. The msm_test helpers build a table image through
 * ImageSizeOf and BuildImage, assemble numeric sub-items from type/value pairs, and check the
 * field-total invariant.
 */
#pragma once
// Helpers shared by the MSM database tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "msm/MsmDatabase.h"

namespace msm {

// Readable failure messages for item comparisons.
inline void PrintTo(const TDbRecordItem& item, std::ostream* out) {
  *out << "{item " << item.Id << " kind " << item.Kind << " total " << item.FieldTotal() << ":";
  for (const auto& subItem : item.SubItems()) {
    *out << " [" << subItem.Id << ":";
    for (const auto& field : subItem.Fields) {
      *out << " " << field.Id << "/" << field.Type << "=";
      if (field.IsVariable())
        *out << field.Data.DataLength() << " bytes, word " << field.Data.SecondWord;
      else
        *out << field.Value;
    }
    *out << "]";
  }
  *out << "}";
}

}  // namespace msm

namespace msm_test {

using Bytes = std::vector<std::uint8_t>;

// The buffer is sized with ImageSizeOf first, so the two expectations check both that BuildImage
// succeeds and that the size it reports matches the bytes it writes. On failure the buffer is
// still returned, so the caller keeps running.
inline Bytes BuildImageOf(const msm::TES_MSMDatabase& db, bool includeHidden = false, int table = 0) {
  Bytes image(db.ImageSizeOf(includeHidden, table));
  std::size_t length = 0;
  std::string error;
  EXPECT_TRUE(db.BuildImage(image, length, includeHidden, error, table)) << error;
  EXPECT_EQ(length, image.size());
  return image;
}

inline msm::TDbRecordSubItem SubItemOf(std::uint16_t id,
                                       const std::vector<std::pair<std::uint32_t, std::uint32_t>>& typesAndValues) {
  msm::TDbRecordSubItem subItem;
  subItem.Id = id;
  std::uint16_t fieldId = 0;
  // Field ids follow pair order, so {{16-bit, 5}, {8-bit, 6}} gives field 0 = 5 and field 1 = 6.
  for (auto [type, value] : typesAndValues)
    subItem.Fields.push_back(msm::TDbRecordContentRecord::Numeric(fieldId++, type, value));
  return subItem;
}

// The invariants every item must keep, whoever built it.
inline void ExpectConsistent(const std::vector<msm::TDbRecordItem>& items) {
  // FieldTotal is kept separately from the sub-items, so every builder and parser must keep it
  // equal to the sum of the sub-items' field counts.
  for (const auto& item : items) {
    std::size_t sum = 0;
    for (const auto& subItem : item.SubItems()) sum += subItem.FieldCount();
    EXPECT_EQ(item.FieldTotal(), sum) << "item " << item.Id;
  }
}

}  // namespace msm_test
