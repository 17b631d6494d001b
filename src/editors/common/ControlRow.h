#pragma once
// One row per control of an editor page: which named control edits which
// field of the editor's model, how it looks and where it sits. Pages are
// built from these rows in a loop and a binder (editors/common/ui/
// ControlBinder.h) keeps the controls and the model in step, so a control's
// range, unit and help live in one place instead of in a constructor, a load
// function, a store function and a change handler.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "editors/common/DataTable.h"

namespace editors {

enum class ControlKind {
  CheckBox,    // a field read as a bool
  ScrollBar,   // a horizontal scroll bar over low..high
  SpinBox,     // a spin edit over low..high
  ComboBox,    // the item index; items from `items`
  RadioGroup,  // the checked item index of a group box of radio buttons
  Text,        // a line edit of at most `high` characters (0: no limit)
};

// An irregular encoding between the model's value of a field and the
// control's position, for a field the control does not show as it is stored.
struct FieldCodec {
  std::function<FieldValue(const FieldValue& model)> toControl;
  std::function<FieldValue(const FieldValue& control)> toModel;
};

struct ControlRow {
  std::string name{};  // the control's object name
  ControlKind kind = ControlKind::CheckBox;
  std::string field{};               // the model's key for the field it edits
  std::string caption{};             // check box text, or the label before the control
  std::string captionName{};         // object name of that label ("": none)
  int low = 0, high = 0;             // the position's range; for Text, high is the longest text
  int scale = 1;                     // the value label shows position * scale
  std::string labelName{};           // the value label beside the control ("": none)
  std::string labelFormat{};         // e.g. "%d ms"; %d is the scaled position
  std::string zeroLabel{};           // shown instead at position 0 ("": the format)
  std::string page{};                // object name of the page it sits on
  std::string group{};               // caption of the group box on that page ("": the page itself)
  std::string helpKey{};             // "": the control's name
  std::vector<std::string> items{};  // combo and radio-group items
  const FieldCodec* codec = nullptr;

  const std::string& HelpKey() const { return helpKey.empty() ? name : helpKey; }
};

using ControlRows = std::span<const ControlRow>;

// The value label's text for a position.
std::string LabelText(const ControlRow& row, int position);

// The row of the named control, or nullptr.
const ControlRow* FindControl(ControlRows rows, const std::string& name);

// The rows of one page, in table order.
std::vector<ControlRow> RowsOfPage(ControlRows rows, const std::string& page);

}  // namespace editors
