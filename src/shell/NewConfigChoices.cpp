#include "shell/NewConfigChoices.h"

#include "link/RadioInfo.h"
#include "shell/ConfigDocument.h"

namespace shell {

namespace {

constexpr int Type25WUhfHigh = 0;
constexpr int Type25WVhf = 2;
constexpr int Type5WUhfHigh = 3;

}  // namespace

TypeChoices UpdateTypeChoices(int modelIndex, const TypeChoices& current) {
  TypeChoices next = current;
  if (modelIndex == NewConfigModelKT30) {
    next.enabled = {true, false, true, false, false};
    if (next.selected < 0 || next.selected > Type25WVhf) next.selected = Type25WUhfHigh;
  } else if (modelIndex == NewConfigModelKT20) {
    next.enabled = {false, false, false, true, false};
    next.selected = Type5WUhfHigh;
  }
  return next;
}

std::optional<NewConfigIdentity> IdentityForType(int typeIndex) {
  for (const NewConfigIdentity& identity : NewConfigIdentities) {
    if (identity.typeIndex == typeIndex) return identity;
  }
  return std::nullopt;
}

std::string NewConfigTemplatePath(const std::string& folder, uint8_t typeByte) {
  const std::string name = "def" + RadioModelName(typeByte, 0) + ".zyc";
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool ApplyNewConfigChoice(ConfigDocument& document, int typeIndex, const std::string& templateFolder) {
  const auto identity = IdentityForType(typeIndex);
  if (!identity) return false;
  document.CreateNewConfig(identity->productId, identity->typeByte, 0,
                           NewConfigTemplatePath(templateFolder, identity->typeByte));
  return true;
}

}  // namespace shell
