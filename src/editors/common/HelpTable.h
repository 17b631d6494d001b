#pragma once
// Help texts of an editor's controls: each entry gives the help keys that
// share one text and the text's lines (one memo line each; an empty text is
// an empty line). A control's help key is its object name unless its
// control row names another, so a scroll bar and its labels can share
// one entry.

#include <optional>
#include <string>
#include <vector>

namespace editors {

struct HelpEntry {
  std::vector<std::string> keys;
  std::vector<std::string> lines;
};

class HelpTable {
 public:
  HelpTable() = default;
  explicit HelpTable(std::vector<HelpEntry> entries) : entries_(std::move(entries)) {}

  // The lines of the first entry that holds the key; none for a key without help.
  const std::vector<std::string>& Lines(const std::string& key) const;
  bool Has(const std::string& key) const;
  // Every entry in lookup order.
  const std::vector<HelpEntry>& Entries() const { return entries_; }

 private:
  std::vector<HelpEntry> entries_;
};

// Which help to show as the user moves between controls: entering the
// control served last changes nothing, so moving the mouse over one control
// does not rebuild its text.
class HelpFocus {
 public:
  explicit HelpFocus(const HelpTable& table) : table_(table) {}
  explicit HelpFocus(HelpTable&&) = delete;  // the table must outlive the focus

  // The lines to show, or nullopt when `control` was served last.
  std::optional<std::vector<std::string>> Enter(const std::string& control, const std::string& helpKey);
  std::optional<std::vector<std::string>> Enter(const std::string& control) { return Enter(control, control); }
  // The next control entered is served whatever came before.
  void Forget() { last_.reset(); }

 private:
  const HelpTable& table_;
  std::optional<std::string> last_;
};

}  // namespace editors
