#pragma once
// The AT init string a radio runs on its AT interface: the fixed list of AT
// commands the builder offers, how one command is appended to the string,
// and the three rules a string is checked against. Texts are 8-bit; case
// changes touch ASCII letters only, whatever the user's locale.

#include <map>
#include <string>

// One command of the builder's list.
struct AT_COMMAND {
  std::string command;      // shown in the list, e.g. "AT+WGSCTR=<n>"
  std::string description;  // shown beside it
  std::string appendText;   // what goes into the string; kATParameterMarker marks the parameter
  std::string prompt;       // caption of the parameter field
  bool hasParameter = false;
};

namespace radiolink {

inline constexpr const char* kATParameterMarker = "{XXX}";

inline constexpr const char* kATMustStartWithAT = "AT init string must start with 'AT'";
inline constexpr const char* kATOnlyOneExtended =
    "Only one 'extended syntax' command is allowed (any command starting with '+')";
inline constexpr const char* kATNoRepeatedAT = "Repeat of 'AT' before each command is not allowed";
inline constexpr const char* kATStringIsValid = "AT Init String is valid";

// ASCII upper case; other bytes stay as they are.
std::string ATUpperCase(std::string text);
// Without leading and trailing spaces and control characters.
std::string ATTrim(const std::string& text);

// What "Add To String" made of the init string.
struct ATAppendOutcome {
  bool added = false;
  std::string initString;  // the new string when added, else the old one
  std::string error;       // the message to show when nothing was added
};

// Appends one command: the parameter (when its field is shown) replaces the
// marker and whatever follows it; an empty string starts with "AT", a
// non-empty one gets ";" before the command. The result is upper-cased and
// trimmed. A shown but empty parameter field adds nothing and asks for it.
ATAppendOutcome AppendATCommand(const std::string& initString, const std::string& appendText, bool parameterShown,
                                const std::string& parameter, const std::string& parameterCaption);

class ATInitStringBuilder {
 public:
  // Keys are given in insertion order from 0.
  using CommandMap = std::map<int, AT_COMMAND>;

  // The six commands the radio understands, in their list order.
  void AddStandardCommands();
  // An append text that is empty after trimming becomes the command text.
  void AddCommand(const std::string& command, const std::string& description, const std::string& prompt,
                  const std::string& appendText);

  const CommandMap& CommandTable() const { return commands_; }
  // Null when no command has that key.
  const AT_COMMAND* Find(int key) const;
  // Empty when no command has that key.
  std::string GetAppendText(int key) const;

  // Checks the three rules; the message of the first one broken is kept
  // for GetValidationMessage (empty when the string is valid).
  bool ValidateATString(const std::string& text);
  const std::string& GetValidationMessage() const { return validationMessage_; }

 private:
  CommandMap commands_;
  std::string validationMessage_;
};

}  // namespace radiolink
