/*
 * Checks the table of settings controls against a model loaded from an erased image. Every row
 * needs a unique name, a page and a value the model can answer. Combo indexes and spin or scroll
 * positions must lie within the row's range. Every entry of the option-bit and value-field tables
 * must name exactly one row.
 */
#include "editors/settings/RadioSettingsControls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ScriptedDialogs.h"
#include "editors/settings/RadioSettingsModel.h"
#include "editors/settings/RadioSettingsOptionBits.h"
#include "editors/settings/RadioSettingsValueFields.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"
#include "msm/MsmDatabase.h"

namespace {

using editors::ControlKind;
using editors::ControlRow;

TEST(RadioSettingsControls, EveryRowIsAnsweredByTheModelAndEveryStoredSettingHasARow) {
  testing_support::ScriptedDialogs dialogs;
  image::EEbuffer image(image::ImageSize);
  image.Fill(255, false);
  msm::TES_MSMDatabase database;
  editors::RadioSettingsContext context;
  context.image = &image;
  context.msmDatabase = &database;
  editors::RadioSettingsModel model(context);
  model.Load();

  std::set<std::string> names;
  for (const ControlRow& row : editors::RadioSettingsControls()) {
    SCOPED_TRACE(row.name);
    // insert reports false for a repeated name, so a second row with the same name fails here.
    EXPECT_TRUE(names.insert(row.name).second) << "named twice";
    EXPECT_FALSE(row.page.empty());
    editors::FieldValue value;
    ASSERT_NO_THROW(value = model.Get(row.field));
    // An index of -1 is accepted and means that no item is chosen. The range check runs only for
    // lists that have items.
    if (row.kind == ControlKind::ComboBox && !row.items.empty()) {
      const int64_t index = std::get<int64_t>(value);
      EXPECT_GE(index, -1);
      EXPECT_LT(index, static_cast<int64_t>(row.items.size()));
    }
    if (row.kind == ControlKind::SpinBox || row.kind == ControlKind::ScrollBar) {
      EXPECT_LE(row.low, row.high);
      const int64_t position = std::get<int64_t>(value);
      EXPECT_GE(position, row.low);
      EXPECT_LE(position, row.high);
    }
  }
  // Names were gathered in the loop above, so a count of one proves that each table entry has its
  // own control row.
  for (const editors::OptionBitRow& bit : editors::OptionBitTable()) {
    EXPECT_EQ(names.count(std::string(bit.control)), 1u) << bit.control << " has no control row";
  }
  for (const editors::ValueFieldRow& field : editors::ValueFieldTable()) {
    EXPECT_EQ(names.count(std::string(field.control)), 1u) << field.control << " has no control row";
  }
}

}  // namespace
