/*
 * Checks that every key-line control of the user-interface editor is a named field that
 * KeyLineFields can read and write, and that setting a function control lands in the editor's line
 * for that action and slot. The fixture builds an image with the builder, gives it and an MSM
 * database to a new editor, shows the editor, and only then binds the fields to it. Tests pick a
 * line's function by its position in the line's offered list and then check the editor's line and
 * the visibility, captions and items of the parameter and confirm controls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "ConfigBuilder.h"
#include "ScriptedDialogs.h"
#include "editors/userinterface/UserInterfaceEditor.h"
#include "editors/userinterface/UserInterfaceKeyFields.h"
#include "msm/MsmDatabase.h"

namespace editors {
namespace {

class UserInterfaceKeyFieldsTest : public ::testing::Test {
 protected:
  // The context is moved into the editor, so it is not used after that; the editor is already
  // shown when fields_ is bound to it.
  UserInterfaceKeyFieldsTest() {
    builder_.SettledUserInterface();
    UserInterfaceContext context;
    context.image = &builder_.Image();
    context.msmDatabase = &database_;
    editor_ = std::make_unique<UserInterfaceEditor>(std::move(context));
    editor_->Show();
    fields_.SetEditor(*editor_);
  }

  // The first function the line offers that takes parameters, by position.
  int FunctionWithParams(int action, int slot) const {
    // Parameter counts depend on the zone mode: with zones on, code 9 takes Zone and Channel, and
    // with zones off only Channel. So the search asks KeyFunctionParams with the editor's current
    // mode.
    const KeyLine& line = editor_->Line(action, slot);
    for (size_t i = 0; i < line.offered.size(); ++i)
      if (KeyFunctionParams(line.offered[i], editor_->ZonesOn()).count > 0) return static_cast<int>(i);
    // -1 means no offered function takes parameters; one test asserts against that and another
    // then skips the set.
    return -1;
  }

  // Members are built in declaration order, so dialogs_, builder_ and database_ exist before the
  // constructor body creates editor_, and editor_ is destroyed before them.
  testing_support::ScriptedDialogs dialogs_;
  testing_support::ConfigBuilder builder_;
  msm::TES_MSMDatabase database_;
  std::unique_ptr<UserInterfaceEditor> editor_;
  KeyLineFields fields_;
};

TEST_F(UserInterfaceKeyFieldsTest, EveryControlOfEveryLineIsItsOwnField) {
  std::set<std::string> names;
  for (const ControlRow& row : KeyLineRows()) {
    // Each row name must be unique, must match its field, and must be readable; a name outside the
    // rows throws UnknownField.
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_EQ(row.field, row.name);
    EXPECT_NO_THROW(fields_.Get(row.field)) << row.name;
  }
  EXPECT_THROW(fields_.Get("cbKeyFuncHookPress"), UnknownField);
}

// Each line's controls reach that line and no other: the same choice made
// through each line's function list lands in the editor's line for it.
TEST_F(UserInterfaceKeyFieldsTest, AChoiceReachesTheLineItsControlNames) {
  struct Case {
    int action;
    int slot;
  };
  // Press and hold on ordinary slots, the last slot 23, and the lone-worker slot, which has only a
  // press line.
  for (const Case c : {Case{image::kKeyActionPress, 0}, Case{image::kKeyActionHold, 0}, Case{image::kKeyActionHold, 23},
                       Case{image::kKeyActionPress, kLoneWorkerSlot}, Case{image::kKeyActionPress, 11}}) {
    SCOPED_TRACE(std::to_string(c.action) + "/" + std::to_string(c.slot));
    const int position = FunctionWithParams(c.action, c.slot);
    ASSERT_GE(position, 0);
    const std::string function = KeyFunctionControl(c.action, c.slot);
    // The field value is a position in line.offered, not a function code, so the read-back and the
    // editor's line.function both compare against that position.
    fields_.Set(function, int64_t{position});
    const KeyLine& line = editor_->Line(c.action, c.slot);
    EXPECT_EQ(line.function, position);
    EXPECT_EQ(fields_.Get(function), FieldValue(int64_t{position}));
    EXPECT_EQ(fields_.ListItems(function)->size(), line.offered.size());

    // The parameters the function takes show with their labels; the rest
    // are hidden and empty.
    const int count = static_cast<int>(line.params.size());
    ASSERT_GT(count, 0);
    for (int n = 0; n < kParamControlCount; ++n) {
      const std::string param = KeyParamControl(c.action, c.slot, n);
      EXPECT_EQ(fields_.Visible(param), n < count) << param;
      if (n < count) {
        EXPECT_EQ(fields_.CaptionText(param), line.params[static_cast<size_t>(n)].label);
        EXPECT_EQ(fields_.ListItems(param), line.params[static_cast<size_t>(n)].items);
      } else {
        EXPECT_FALSE(fields_.CaptionText(param).has_value());
        EXPECT_TRUE(fields_.ListItems(param)->empty());
        // An unused parameter control reads -1, the same empty value as a line with no function.
        EXPECT_EQ(fields_.Get(param), FieldValue(int64_t{-1}));
      }
    }
  }
  // The lone-worker action has only a press line.
  EXPECT_EQ(editor_->Line(image::kKeyActionHold, kLoneWorkerSlot).function, -1);
}

TEST_F(UserInterfaceKeyFieldsTest, FixedLinesNeverShow) {
  struct Case {
    int action;
    int slot;
    bool shown;
  };
  // Slot 14 is fixed only on hold and slot 16 only on press; slot 12 is fixed on both actions.
  for (const Case c : {Case{image::kKeyActionPress, 12, false}, Case{image::kKeyActionHold, 12, false},
                       Case{image::kKeyActionPress, 14, true}, Case{image::kKeyActionHold, 14, false},
                       Case{image::kKeyActionHold, 15, false}, Case{image::kKeyActionHold, 17, false},
                       Case{image::kKeyActionHold, 16, true}}) {
    SCOPED_TRACE(std::to_string(c.action) + "/" + std::to_string(c.slot));
    EXPECT_EQ(fields_.Visible(KeyFunctionControl(c.action, c.slot)), c.shown);
    EXPECT_EQ(IsFixedKeyLine(c.action, c.slot), !c.shown);
    if (c.shown) continue;
    // Whatever the line holds, its parameters and confirm box stay hidden.
    const int position = FunctionWithParams(c.action, c.slot);
    // Choosing a function that takes parameters through the hidden control must still leave the
    // parameters and the confirm box hidden; when no such function is offered, only the loaded
    // state is checked.
    if (position >= 0) fields_.Set(KeyFunctionControl(c.action, c.slot), int64_t{position});
    EXPECT_FALSE(fields_.Visible(KeyParamControl(c.action, c.slot, 0)));
    EXPECT_FALSE(fields_.Visible(KeyConfirmControl(c.action, c.slot)));
  }
}

}  // namespace
}  // namespace editors
