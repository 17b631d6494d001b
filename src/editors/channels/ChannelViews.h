#pragma once
// The column sets of the channel grid. The grid shows the channel rows
// through one of these views, chosen by the channel filter; each view is a
// list of columns over the rows' fields with the way each shows its value.
// A column's name is its view's name followed by its field, which is also
// the key of its help text.

#include <string>
#include <vector>

#include "editors/common/DataTable.h"

namespace editors {

enum class ChannelView { AllTypes, Analog, P25C, P25T, Group, Every };

// How a column shows its field.
enum class ColumnText {
  Plain,      // the number or text as it is
  Check,      // a check box
  Frequency,  // MHz as "##0.00000"
  Subtone,    // SubtoneText of the code
  Power,      // "1W", "5W", "10W", "25W"
  TypeName,   // the channel type's name
  ScanType,   // the group scan type's name
  NacHex,     // "0x" and at least three upper-case hex digits
};

struct ChannelViewColumn {
  const char* field;
  const char* caption;
  ColumnText text;
};

// "cxGridChannelsDBTableView_AllTypes" and so on.
std::string ChannelViewName(ChannelView view);
const std::vector<ChannelViewColumn>& ChannelViewColumns(ChannelView view);
std::string ChannelColumnName(ChannelView view, const ChannelViewColumn& column);
// The view of a filter kind (0, 1, 4, 5); false for a kind without one.
bool ViewOfFilterKind(int kind, ChannelView& view);

// The display text of a value; empty for a field that was never set.
std::string ColumnDisplayText(ColumnText text, const FieldValue& value);

// The power levels of the Tx power index and the group scan types.
inline constexpr const char* kPowerLevelTexts[] = {"1W", "5W", "10W", "25W"};
inline constexpr const char* kScanVoteTypeNames[] = {"Open scan", "Priority scan", "RSSI voting", "Busy voting"};

}  // namespace editors
