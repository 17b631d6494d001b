/*
 * Turns a control row's position into its value label text, and finds rows by control name or by
 * page. Both lookups scan the rows in table order.
 */
#include "editors/common/ControlRow.h"

namespace editors {

std::string LabelText(const ControlRow& row, int position) {
  if (position == 0 && !row.zeroLabel.empty()) return row.zeroLabel;
  std::string text = row.labelFormat;
  // The position is widened before scaling, so position 30 at scale 100 gives "3000". Only the
  // first %d is replaced, and a format without one is returned as it is.
  const std::string number = std::to_string(static_cast<long long>(position) * row.scale);
  const size_t at = text.find("%d");
  if (at == std::string::npos) return text;
  return text.replace(at, 2, number);
}

const ControlRow* FindControl(ControlRows rows, const std::string& name) {
  // Returns the first row with a matching name, as a pointer into the caller's rows.
  for (const ControlRow& row : rows)
    if (row.name == name) return &row;
  return nullptr;
}

std::vector<ControlRow> RowsOfPage(ControlRows rows, const std::string& page) {
  std::vector<ControlRow> out;
  for (const ControlRow& row : rows)
    if (row.page == page) out.push_back(row);
  return out;
}

}  // namespace editors
