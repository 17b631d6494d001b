/*
 * Turns the dialog's choices into a new configuration. UpdateTypeChoices keeps the enabled buttons
 * and the selection consistent with the model. IdentityForType maps a type index to a product id
 * and type byte. ApplyNewConfigChoice passes those and a template path to the document.
 */
#include "shell/NewConfigChoices.h"

#include "link/RadioInfo.h"
#include "shell/ConfigDocument.h"

namespace shell {

namespace {

// Indexes of the type buttons.
constexpr int kType25WUhfHigh = 0;
constexpr int kType25WVhf = 2;
constexpr int kType5WUhfHigh = 3;

}  // namespace

TypeChoices UpdateTypeChoices(int modelIndex, const TypeChoices& current) {
  TypeChoices next = current;
  if (modelIndex == kNewConfigModelKT30) {
    next.enabled = {true, false, true, false, false};
    // Example: a selected 3 or -1 becomes 0.
    if (next.selected < 0 || next.selected > kType25WVhf) next.selected = kType25WUhfHigh;
  } else if (modelIndex == kNewConfigModelKT20) {
    next.enabled = {false, false, false, true, false};
    // A KT20 always forces type 3, whatever was selected.
    next.selected = kType5WUhfHigh;
  }
  return next;
}

std::optional<NewConfigIdentity> IdentityForType(int typeIndex) {
  for (const NewConfigIdentity& identity : kNewConfigIdentities) {
    if (identity.typeIndex == typeIndex) return identity;
  }
  return std::nullopt;
}

std::string NewConfigTemplatePath(const std::string& folder, uint8_t typeByte) {
  // The file name uses the model name for typeByte. A folder without a trailing '/' gets one
  // added, so "tpl" gives "tpl/def" + name + ".zyc".
  const std::string name = "def" + RadioModelName(typeByte, 0) + ".zyc";
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool ApplyNewConfigChoice(ConfigDocument& document, int typeIndex, const std::string& templateFolder) {
  const auto identity = IdentityForType(typeIndex);
  // A type with no identity returns before the document is touched.
  if (!identity) return false;
  document.CreateNewConfig(identity->productId, identity->typeByte, 0,
                           NewConfigTemplatePath(templateFolder, identity->typeByte));
  return true;
}

}  // namespace shell
