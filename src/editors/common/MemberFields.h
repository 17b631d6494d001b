#pragma once
// A field model over a plain struct that holds one value per control of a
// dialog: each key names a member (bool, int or string) of the struct, and
// may carry the rule that runs after a user's change, the test that enables
// its controls and whether they are shown at all. The dialog's model keeps
// its rules as member functions; the table says which field triggers which,
// so the window binds its controls through ControlBinder and never copies a
// value by hand.

#include <span>
#include <string>
#include <type_traits>
#include <variant>

#include "editors/common/DataTable.h"
#include "editors/common/FieldModel.h"

namespace editors {

template <typename Owner, typename Values>
struct MemberField {
  const char* key;
  std::variant<bool Values::*, int Values::*, std::string Values::*> member;
  // Runs after the member took the user's value (null: no rule).
  void (*rule)(Owner& owner) = nullptr;
  // Whether the field's controls take input (null: always).
  bool (Owner::*enabled)() const = nullptr;
  bool visible = true;
};

// Answers FieldModel's questions for `owner`, whose control values are
// `values`, from its field table. An unknown key throws UnknownField.
template <typename Owner, typename Values>
class MemberFieldModel : public FieldModel {
 public:
  using Field = MemberField<Owner, Values>;

  MemberFieldModel(Owner& owner, Values& values, std::span<const Field> fields)
      : owner_(owner), values_(values), fields_(fields) {}

  FieldValue Get(const std::string& key) const override {
    return std::visit(
        [this](auto member) -> FieldValue {
          const auto& value = values_.*member;
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int>)
            return int64_t{value};
          else
            return value;
        },
        Find(key).member);
  }

  void Set(const std::string& key, const FieldValue& value) override {
    const Field& field = Find(key);
    std::visit(
        [&](auto member) {
          auto& target = values_.*member;
          using Target = std::decay_t<decltype(target)>;
          if constexpr (std::is_same_v<Target, bool>)
            target = DataTable::AsBool(value);
          else if constexpr (std::is_same_v<Target, int>)
            target = static_cast<int>(DataTable::AsInt(value));
          else
            target = DataTable::AsString(value);
        },
        field.member);
    if (field.rule) field.rule(owner_);
  }

  bool Enabled(const std::string& key) const override {
    const Field& field = Find(key);
    return field.enabled == nullptr || (owner_.*field.enabled)();
  }

  bool Visible(const std::string& key) const override { return Find(key).visible; }

 private:
  const Field& Find(const std::string& key) const {
    for (const Field& field : fields_)
      if (key == field.key) return field;
    throw UnknownField(key);
  }

  Owner& owner_;
  Values& values_;
  std::span<const Field> fields_;
};

}  // namespace editors
