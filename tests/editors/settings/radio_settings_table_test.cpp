#include "editors/settings/RadioSettingsTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using editors::ControlKind;
using editors::RadioSetting;

// A setting is kept in exactly one place: an option bit, a value field, or
// the model's own state behind a get and a set. A row that names none
// would throw at its first Get; a get without a set would show a value the
// user cannot change.
TEST(RadioSettingsTable, EverySettingIsKeptInExactlyOnePlace) {
  std::set<std::string_view> names;
  for (const RadioSetting& row : editors::RadioSettingsTable()) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_TRUE(names.insert(row.name).second) << "declared twice";
    EXPECT_FALSE(row.page.empty());
    EXPECT_EQ(editors::FindRadioSetting(row.name), &row);
    const bool inBit = row.bit != image::ImageField::None;
    const bool inValue = row.value.has_value();
    EXPECT_FALSE(inBit && inValue);
    EXPECT_FALSE(inBit && row.access.set) << "an option bit is set through its field";
    if (row.access.get) {
      EXPECT_TRUE(row.access.set) << "shown but never taken back";
    }
    EXPECT_TRUE(inBit || inValue || (row.access.get && row.access.set)) << "kept nowhere";
  }
  EXPECT_EQ(editors::FindRadioSetting("noSuchControl"), nullptr);
}

// The bit rows are single bits of the bytes the editor holds copies of, so
// a check box edits its copy and the store writes it back with the others.
TEST(RadioSettingsTable, OptionBitsAreSingleBitsOfHeldBytes) {
  const auto& held = editors::OptionByteCopies::kFields;
  for (const RadioSetting& row : editors::RadioSettingsTable()) {
    if (row.bit == image::ImageField::None) continue;
    SCOPED_TRACE(std::string(row.name));
    const image::ImageFieldRow& bits = image::FieldRow(row.bit);
    EXPECT_EQ(bits.bitCount, 1);
    EXPECT_NE(std::find(held.begin(), held.end(), bits.aliasOf), held.end()) << "not in a held byte";
  }
}

// A spin edit or scroll bar offers exactly the range the store accepts, and
// a list stored as a number has an item for every value in range.
TEST(RadioSettingsTable, ControlsOfferTheRangeTheirFieldStores) {
  for (const RadioSetting& row : editors::RadioSettingsTable()) {
    if (!row.value) continue;
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(row.value->control, row.name);
    switch (row.kind) {
      case ControlKind::SpinBox:
      case ControlKind::ScrollBar:
        EXPECT_EQ(row.low, row.value->minimum);
        EXPECT_EQ(row.high, row.value->maximum);
        break;
      case ControlKind::ComboBox:
        EXPECT_EQ(row.value->minimum, 0);
        EXPECT_EQ(static_cast<size_t>(row.value->maximum) + 1, row.items.size());
        break;
      default:
        break;
    }
  }
}

}  // namespace
