/*
 * Finds help lines by key across entries in order; HelpFocus serves a control's lines only when a
 * control other than the last one is entered.
 */
#include "editors/common/HelpTable.h"

#include <algorithm>

namespace editors {

namespace {
const std::vector<std::string> kNoLines;
}

const std::vector<std::string>& HelpTable::Lines(const std::string& key) const {
  for (const HelpEntry& entry : entries_)
    if (std::find(entry.keys.begin(), entry.keys.end(), key) != entry.keys.end()) return entry.lines;
  return kNoLines;
}

// Compares addresses, so a key whose entry has no lines still has help.
bool HelpTable::Has(const std::string& key) const { return &Lines(key) != &kNoLines; }

std::optional<std::vector<std::string>> HelpFocus::Enter(const std::string& control, const std::string& helpKey) {
  if (last_ == control) return std::nullopt;
  last_ = control;
  return table_.Lines(helpKey);
}

}  // namespace editors
