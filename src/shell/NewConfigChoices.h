#pragma once
// What the new-configuration dialog offers and what each choice builds: the
// model list, the five radio types with the rule that enables them, and the
// identity (product id, type byte, template file) of each type that can be
// chosen.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image/ImageLayout.h"

namespace shell {

class ConfigDocument;

// The model list, in order: KT20 and KT30.
inline constexpr std::array<std::string_view, 2> kNewConfigModelNames = {image::ModelNameTable[0],
                                                                         image::ModelNameTable[1]};
inline constexpr int kNewConfigModelKT20 = 0;
inline constexpr int kNewConfigModelKT30 = 1;

// The type buttons, in order (the band texts of the radio types).
inline constexpr auto& kNewConfigTypeTexts = image::RadioTypeTextTable;
inline constexpr int kNewConfigTypeCount = static_cast<int>(image::RadioTypeTextTable.size());

// The texts of the dialog for File / New and for the first-idle prompt.
struct NewConfigDialogTexts {
  const char* caption;
  const char* prompt;
  const char* warning;
};
inline constexpr NewConfigDialogTexts kFileNewDialogTexts = {
    "New Configuration", "Please select radio model and type for the new configuration.",
    "WARNING: This will erase the current configuration."};
inline constexpr NewConfigDialogTexts kStartupModelDialogTexts = {"Select Model",
                                                                  "Please select radio model and type to begin.", ""};

struct NewConfigIdentity {
  int typeIndex;
  uint16_t productId;
  uint8_t typeByte;
};

// The types that can be chosen and the radio each stands for.
inline constexpr std::array<NewConfigIdentity, 3> kNewConfigIdentities = {{
    {0, 0x3900, 0xE0},  // 25W, UHF 450-520MHz
    {2, 0x3900, 0xA0},  // 25W, VHF 136-174MHz
    {3, 0x3700, 0x60},  // 5W, UHF 450-520MHz
}};

struct TypeChoices {
  std::array<bool, kNewConfigTypeCount> enabled{};
  int selected = -1;  // -1: none
};

// The enabling rule, run at creation and on every model change. A 25 W
// model offers types 0 and 2 and falls back to type 0 when a 5 W type was
// selected; a 5 W model offers only type 3 and selects it. Any other model
// index leaves the choices as they are.
TypeChoices UpdateTypeChoices(int modelIndex, const TypeChoices& current);

// The identity of a type; none for a type that builds no configuration.
std::optional<NewConfigIdentity> IdentityForType(int typeIndex);

// "def" + model name + ".zyc", in the folder (the current folder when empty).
std::string NewConfigTemplatePath(const std::string& folder, uint8_t typeByte);

// Builds the new configuration for the chosen type from its template in the
// folder, or from the built-in defaults. False (nothing changed) when the
// type builds none.
bool ApplyNewConfigChoice(ConfigDocument& document, int typeIndex, const std::string& templateFolder);

}  // namespace shell
