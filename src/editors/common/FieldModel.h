#pragma once
// What an editor's model offers the widgets bound to it: values by field key,
// and the rules that enable or show a field's controls. The keys are the
// editor's own (the names in its control table); an editor answers an
// unknown key with UnknownField, so a misspelt row fails where it is bound
// instead of showing a silent 0.

#include <optional>
#include <string>
#include <vector>

#include "editors/common/DataTable.h"

namespace editors {

class FieldModel {
 public:
  virtual ~FieldModel() = default;

  virtual FieldValue Get(const std::string& field) const = 0;
  // The model may keep another value than the one given (a clamp, a rule);
  // the bound controls show what Get answers afterwards.
  virtual void Set(const std::string& field, const FieldValue& value) = 0;

  virtual bool Enabled(const std::string& /*field*/) const { return true; }
  virtual bool Visible(const std::string& /*field*/) const { return true; }

  // A list whose items depend on the model's state (nothing: the items the
  // control was given stay).
  virtual std::optional<std::vector<std::string>> ListItems(const std::string& /*field*/) const { return std::nullopt; }
  // The caption label's text, where it depends on the model's state
  // (nothing: the label keeps its text).
  virtual std::optional<std::string> CaptionText(const std::string& /*field*/) const { return std::nullopt; }
};

}  // namespace editors
