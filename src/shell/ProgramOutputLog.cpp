/*
 * Splits program output into lines as bytes arrive in chunks cut anywhere. The unfinished tail
 * stays raw in partial_, and CR stripping and name substitution run only when a line is stored or
 * read, so a name cut across two chunks still matches.
 */
#include "shell/ProgramOutputLog.h"

#include <utility>

namespace shell {
namespace {

// A line ended with CR LF shows without the CR.
std::string WithoutCarriageReturn(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

std::string WithShownNames(std::string text, const std::vector<ShownName>& names) {
  for (const ShownName& name : names) {
    // An empty text would match at every position.
    if (name.text.empty()) continue;
    // The search resumes after the inserted text, so a shownAs that contains the text cannot match
    // again and loop.
    for (size_t at = text.find(name.text); at != std::string::npos;
         at = text.find(name.text, at + name.shownAs.size())) {
      text.replace(at, name.text.size(), name.shownAs);
    }
  }
  return text;
}

ProgramOutputLog::ProgramOutputLog(std::vector<ShownName> names) : names_(std::move(names)) {}

void ProgramOutputLog::Take(std::string_view bytes) {
  for (size_t end; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1)) {
    partial_.append(bytes.substr(0, end));
    lines_.push_back(WithShownNames(WithoutCarriageReturn(std::move(partial_)), names_));
    // A moved-from string has unspecified contents, so it is cleared before the next line builds
    // on it.
    partial_.clear();
  }
  partial_.append(bytes);
}

void ProgramOutputLog::End() {
  if (partial_.empty()) return;
  lines_.push_back(LastLine());
  partial_.clear();
}

std::string ProgramOutputLog::LastLine() const { return WithShownNames(WithoutCarriageReturn(partial_), names_); }

}  // namespace shell
