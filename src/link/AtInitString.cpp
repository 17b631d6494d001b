/*
 * Builds a radio's AT init string. The builder keeps the standard commands in a map keyed by
 * insertion position, AppendATCommand joins one command's append text onto the string and fills in
 * its parameter, and ValidateATString checks a finished string against three rules. The
 * upper-casing and trimming helpers serve both appending and checking.
 */
#include "link/AtInitString.h"

namespace radiolink {

namespace {

// Bytes up to space count as blank; the unsigned cast keeps bytes of 0x80 and above from counting
// as control characters.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

struct StandardCommand {
  const char* command;
  const char* description;
  const char* prompt;
  const char* appendText;
};

// The radio's AT commands in list order; their keys are their positions.
constexpr StandardCommand kStandardCommands[] = {
    {"ATE0", "Set echo off.", "", "E0"},
    {"ATE1", "Set echo on.", "", "E1"},
    {"AT+GMR?", "Request the firmware revision.", "", "+GMR"},
    {"AT+GOI?", "Request the MAC address.", "", "+GOI"},
    {"AT+GSN?", "Request the radio serial number.", "", "+GSN"},
    {"AT+WGSCTR=<n>",
     "Log received selcall digits, where <n> is 1 - \"log received selcall digits\", 0 - \"don't log\".",
     "Value for <n>", "+WGSCTR={XXX}"},
};

}  // namespace

std::string ATUpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string ATTrim(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

ATAppendOutcome AppendATCommand(const std::string& initString, const std::string& appendText, bool parameterShown,
                                const std::string& parameter, const std::string& parameterCaption) {
  ATAppendOutcome outcome;
  outcome.initString = initString;
  if (parameterShown && ATTrim(parameter).empty()) {
    outcome.error = "Please provide \"" + parameterCaption + "\"";
    return outcome;
  }
  std::string text = appendText;
  const size_t marker = text.find(kATParameterMarker);
  // The parameter replaces the marker and everything after it: "+WGSCTR={XXX}" with 1 becomes
  // "+WGSCTR=1". With the field hidden, the text goes in as it is.
  if (parameterShown && marker != std::string::npos) text = text.substr(0, marker) + parameter;

  // A blank string starts afresh: "" plus "E0" gives "ATE0", and adding "+GMR" to that gives
  // "ATE0;+GMR".
  const std::string joined = ATTrim(initString).empty() ? "AT" + text : initString + ";" + text;
  outcome.initString = ATTrim(ATUpperCase(joined));
  outcome.added = true;
  return outcome;
}

void ATInitStringBuilder::AddStandardCommands() {
  for (const StandardCommand& c : kStandardCommands) AddCommand(c.command, c.description, c.prompt, c.appendText);
}

void ATInitStringBuilder::AddCommand(const std::string& command, const std::string& description,
                                     const std::string& prompt, const std::string& appendText) {
  AT_COMMAND entry;
  entry.command = command;
  entry.description = description;
  entry.prompt = prompt;
  entry.appendText = ATTrim(appendText).empty() ? command : appendText;
  entry.hasParameter = entry.appendText.find(kATParameterMarker) != std::string::npos;
  // The next key is the current size, so keys run 0, 1, 2 and so on as long as commands are added
  // only here.
  const int key = static_cast<int>(commands_.size());
  commands_[key] = std::move(entry);
}

const AT_COMMAND* ATInitStringBuilder::Find(int key) const {
  const auto it = commands_.find(key);
  return it == commands_.end() ? nullptr : &it->second;
}

std::string ATInitStringBuilder::GetAppendText(int key) const {
  const AT_COMMAND* command = Find(key);
  return command ? command->appendText : std::string();
}

bool ATInitStringBuilder::ValidateATString(const std::string& text) {
  validationMessage_.clear();
  const std::string upper = ATUpperCase(text);
  const std::string trimmed = ATTrim(upper);
  if (trimmed.rfind("AT", 0) != 0) {
    validationMessage_ = kATMustStartWithAT;
    return false;
  }
  size_t plusCount = 0;
  // Counts every '+', parameters included: "ATE0;+GMR;+GSN" has two and fails.
  for (char c : trimmed) plusCount += (c == '+');
  if (plusCount > 1) {
    validationMessage_ = kATOnlyOneExtended;
    return false;
  }
  // Searched in the untrimmed upper-case text: "ATE0;ATE1" fails here.
  if (upper.find(";AT") != std::string::npos) {
    validationMessage_ = kATNoRepeatedAT;
    return false;
  }
  return true;
}

}  // namespace radiolink
