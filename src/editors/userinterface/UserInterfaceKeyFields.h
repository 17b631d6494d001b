#pragma once
// The key lines of the user-interface editor as bound controls: per slot and
// action a function list, kParamControlCount parameter lists with their
// labels and a "Prompt to Confirm" box, named after the slot
// ("cbKeyFuncRHF1Press", "cbRHF1PressParam1", "lblRHF1PressParam1",
// "cbRHF1PressConfirm"). KeyLineFields answers for them from the editor's
// key lines: values, the lists and labels a line's function gives it, and
// which of them show, so the window binds them through ControlBinder.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editors/common/ControlRow.h"
#include "editors/common/FieldModel.h"

namespace editors {

class UserInterfaceEditor;

// Parameter lists a line has room for; a function uses up to three.
inline constexpr int kParamControlCount = 5;
inline constexpr int kLoneWorkerSlot = 24;

// The caption of the slot's row ("F1", "A/SEL", "Emerg.").
const char* KeySlotCaption(int slot);

// Lines never shown, whatever they hold: the MIC - key has no function on
// screen, the GPIO inputs and Alarm In take press functions only. Their
// image entries stay as they are.
bool IsFixedKeyLine(int action, int slot);

std::string KeyFunctionControl(int action, int slot);
std::string KeyParamControl(int action, int slot, int column);
std::string KeyParamLabel(int action, int slot, int column);
std::string KeyConfirmControl(int action, int slot);

// Every line's controls, slot by slot, press before hold. A control's field
// key is its name.
ControlRows KeyLineRows();

class KeyLineFields : public FieldModel {
 public:
  KeyLineFields();

  // The editor of the current showing; the window replaces it at each.
  void SetEditor(UserInterfaceEditor& editor) { editor_ = &editor; }

  FieldValue Get(const std::string& field) const override;
  void Set(const std::string& field, const FieldValue& value) override;
  bool Enabled(const std::string& field) const override;
  bool Visible(const std::string& field) const override;
  std::optional<std::vector<std::string>> ListItems(const std::string& field) const override;
  std::optional<std::string> CaptionText(const std::string& field) const override;

 private:
  enum class Part { Function, Param, Confirm };
  struct Target {
    Part part = Part::Function;
    int action = 0;
    int slot = 0;
    int column = 0;
  };
  const Target& Find(const std::string& field) const;
  // A parameter column the line's function gives it.
  bool ParamShown(const Target& target) const;

  UserInterfaceEditor* editor_ = nullptr;
  std::map<std::string, Target> targets_;
};

}  // namespace editors
