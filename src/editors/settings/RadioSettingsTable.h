#pragma once
// Every setting of the radio settings editor, declared once: its control's
// name (which is also the model's key), the kind and range of the control,
// its caption, value label, page and group, and where the value lives - a
// bit of an option byte, a plain number field of the image, or a value the
// model keeps and encodes itself. The control rows of the window, the
// model's Get, Set, Enabled and Visible, the option-bit and value-field
// tables and the help keys are all read from this one list.

#include <optional>
#include <string_view>
#include <vector>

#include "editors/common/ControlRow.h"
#include "editors/common/FieldModel.h"
#include "editors/settings/RadioSettingsOptionBits.h"
#include "editors/settings/RadioSettingsValueFields.h"
#include "image/ImageFields.h"

namespace editors {

class RadioSettingsModel;
struct RadioSetting;

// How the model reaches a setting it keeps itself; a row held in an option
// bit or a value field leaves get and set empty and is reached through
// that. Enabled and visible are answered as true where they are empty.
struct SettingAccess {
  FieldValue (*get)(const RadioSettingsModel&, const RadioSetting&) = nullptr;
  void (*set)(RadioSettingsModel&, const RadioSetting&, const FieldValue&) = nullptr;
  bool (*enabled)(const RadioSettingsModel&) = nullptr;
  bool (*visible)(const RadioSettingsModel&) = nullptr;
};

// How the window shows a setting's control.
struct SettingLook {
  std::string_view caption{};      // check box text, or the label before the control
  std::string_view captionName{};  // object name of that label
  std::string_view group{};        // caption of its group box ("": the page itself)
  std::string_view labelName{};    // the value label beside the control
  std::string_view labelFormat{};
  int scale = 1;                   // the value label shows position * scale
  std::string_view controlName{};  // the window's control, where it is not named as the setting
};

struct RadioSetting {
  std::string_view name;
  ControlKind kind = ControlKind::CheckBox;
  std::string_view page{};
  SettingLook look{};
  int low = 0, high = 0;  // the control's range; for text, the longest text
  std::vector<std::string> items{};
  image::ImageField bit = image::ImageField::None;  // the option bit it is held in
  std::optional<ValueFieldRow> value{};             // the number field it is stored in
  SettingAccess access{};
  int index = 0;               // which of a set of like settings (ident k, tap list i)
  std::string_view helpKey{};  // "": the name
};

const std::vector<RadioSetting>& RadioSettingsTable();
const RadioSetting* FindRadioSetting(std::string_view name);

// Group captions shared with the window's named groups.
namespace settings_groups {
inline constexpr const char* kAudioEnable = "Audio Enable";
inline constexpr const char* kBeepEnable = "Beep Enable";
inline constexpr const char* kEmergBeep = "Emergency Beep Tone Volume";
inline constexpr const char* kAutoPowerOff = "Auto Power-off";
inline constexpr const char* kSquelchLevel = "Squelch Level";
inline constexpr const char* kAtModem = "Modem";
inline constexpr const char* kAtP25Data = "P25 Data";
inline constexpr const char* kPage = "Page";
}  // namespace settings_groups

}  // namespace editors
