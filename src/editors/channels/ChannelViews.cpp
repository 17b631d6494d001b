/*
 * Describes the channel grid's views and the names their grid controls go by. For each view there
 * is a list of columns, each with its table field, its header text and how its value is shown. A
 * view's name is a fixed prefix plus the view's own name, and a column's name is the view name
 * plus the field, e.g. cxGridChannelsDBTableView_Analog plus TxFreq. ViewOfFilterKind turns a
 * filter number into a view, and ColumnDisplayText turns a field value into the text of a cell.
 */
#include "editors/channels/ChannelViews.h"

#include <array>
#include <charconv>

#include "editors/channels/SubtoneText.h"
#include "image/ChData.h"
#include "platform/Hex.h"

namespace editors {

namespace {

using T = ColumnText;

// Every view starts with the channel number and the name.
const std::vector<ChannelViewColumn> kAllTypes = {
    {"Index", "Ch #", T::Plain},
    {"Name", "Name", T::Plain},
    {"Type", "Type", T::TypeName},
    {"Hidden", "Hidden", T::Check},
};

// The analog view adds frequencies, subtones and power, then the flag columns, with Hidden last as
// in the type-wide view.
const std::vector<ChannelViewColumn> kAnalog = {
    {"Index", "Ch #", T::Plain},
    {"Name", "Name", T::Plain},
    {"TxFreq", "Tx Freq", T::Frequency},
    {"RxFreq", "Rx Freq", T::Frequency},
    {"TxSubtone", "Tx Subtone", T::Subtone},
    {"RxSubtone", "Rx Subtone", T::Subtone},
    {"TxPower", "Tx Power", T::Power},
    {"Scan", "Scan", T::Check},
    {"NB", "NB", T::Check},
    {"SqlSw", "Sql Sw", T::Check},
    {"Qmem", "Qmem", T::Check},
    {"Talkaround", "Talkaround", T::Check},
    {"BusyLockout", "Busy Lockout", T::Check},
    {"RxOnly", "Rx Only", T::Check},
    {"DigiSelcall", "Digi Selcall", T::Check},
    {"Hidden", "Hidden", T::Check},
};

const std::vector<ChannelViewColumn> kP25C = {
    {"Index", "Ch #", T::Plain},
    {"Name", "Name", T::Plain},
    {"TxFreq", "Tx Freq", T::Frequency},
    {"RxFreq", "Rx Freq", T::Frequency},
    {"TxNACHexString", "Tx NAC", T::Plain},
    {"RxNACHexString", "Rx NAC", T::Plain},
    {"TxTG", "Tx TG", T::Plain},
    {"RxTG", "Rx TG", T::Plain},
    {"TxPower", "Tx Power", T::Power},
    {"Scan", "Scan", T::Check},
};

const std::vector<ChannelViewColumn> kP25T = {
    {"Index", "Ch #", T::Plain},       {"Name", "Name", T::Plain},      {"TrunkedSys", "Trunked Sys #", T::Plain},
    {"TGId", "TG ID", T::Plain},       {"UnitId", "Unit ID", T::Plain}, {"WACNId", "WACN", T::Plain},
    {"SysId", "Sys ID", T::Plain},     {"SiteId", "Site ID", T::Plain}, {"RFSSId", "RFSS ID", T::Plain},
    {"TxPower", "Tx Power", T::Power},
};

const std::vector<ChannelViewColumn> kGroup = {
    {"Index", "Ch #", T::Plain},       {"Name", "Name", T::Plain}, {"ScanType", "Scan Type", T::ScanType},
    {"ChCount", "Ch Count", T::Plain}, {"Scan", "Scan", T::Check}, {"Hidden", "Hidden", T::Check},
};

// Every record, used or not: what identifies it and where it is.
const std::vector<ChannelViewColumn> kEvery = {
    {"Index", "Ch #", T::Plain},         {"Name", "Name", T::Plain},          {"Type", "Type", T::TypeName},
    {"TxFreq", "Tx Freq", T::Frequency}, {"RxFreq", "Rx Freq", T::Frequency}, {"TxNAC", "Tx NAC", T::NacHex},
    {"RxNAC", "Rx NAC", T::NacHex},      {"Hidden", "Hidden", T::Check},
};

bool IsNull(const FieldValue& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace

std::string ChannelViewName(ChannelView view) {
  static const std::array<const char*, 6> names = {"AllTypes", "Analog", "P25C", "P25T", "Group", "Every"};
  // Indexed by the view's numeric value, so this list must keep the enum's order.
  return std::string("cxGridChannelsDBTableView_") + names[static_cast<size_t>(view)];
}

// Returns a reference to a list that lives for the whole program.
const std::vector<ChannelViewColumn>& ChannelViewColumns(ChannelView view) {
  switch (view) {
    case ChannelView::AllTypes:
      return kAllTypes;
    case ChannelView::Analog:
      return kAnalog;
    case ChannelView::P25C:
      return kP25C;
    case ChannelView::P25T:
      return kP25T;
    case ChannelView::Group:
      return kGroup;
    case ChannelView::Every:
      break;
  }
  // Every, and any value the switch does not list, gets the every-record columns.
  return kEvery;
}

std::string ChannelColumnName(ChannelView view, const ChannelViewColumn& column) {
  return ChannelViewName(view) + column.field;
}

// Only filter kinds 0, 1, 4 and 5 have a view. For any other kind the result is false and view
// keeps its previous value.
bool ViewOfFilterKind(int kind, ChannelView& view) {
  switch (kind) {
    case 0:
      view = ChannelView::AllTypes;
      return true;
    case 1:
      view = ChannelView::Analog;
      return true;
    case 4:
      view = ChannelView::Group;
      return true;
    case 5:
      view = ChannelView::Every;
      return true;
    default:
      return false;
  }
}

std::string ColumnDisplayText(ColumnText text, const FieldValue& value) {
  // A null field value shows as a blank cell in every column type.
  if (IsNull(value)) return {};
  switch (text) {
    case ColumnText::Plain:
      if (std::holds_alternative<std::string>(value)) return std::get<std::string>(value);
      // A floating-point Plain value breaks out to the frequency formatting below, with five
      // decimals.
      if (std::holds_alternative<double>(value)) break;
      return std::to_string(DataTable::AsInt(value));
    case ColumnText::Check:
      return DataTable::AsBool(value) ? "1" : "0";
    case ColumnText::Frequency:
      break;
    case ColumnText::Subtone:
      return SubtoneText(static_cast<int>(DataTable::AsInt(value)));
    case ColumnText::Power: {
      const int64_t index = DataTable::AsInt(value);
      // Power indexes 0 to 3 map to their level texts; any other index shows blank.
      return index >= 0 && index < 4 ? kPowerLevelTexts[index] : std::string();
    }
    case ColumnText::TypeName: {
      const int64_t type = DataTable::AsInt(value);
      // An empty record (15) or an unknown type has no name in the list.
      return type >= 0 && type < static_cast<int64_t>(image::ChannelTypeNames.size())
                 ? std::string(image::ChannelTypeNames[static_cast<size_t>(type)])
                 : std::string();
    }
    case ColumnText::ScanType: {
      const int64_t type = DataTable::AsInt(value);
      // Scan types outside 0 to 3 show blank.
      return type >= 0 && type < 4 ? kScanVoteTypeNames[type] : std::string();
    }
    case ColumnText::NacHex:
      // The NAC value is cast to 32 bits before hex formatting.
      return "0x" + platform::HexNumber(static_cast<uint32_t>(DataTable::AsInt(value)), 3);
  }
  // "##0.00000": five decimals, whatever the user's locale.
  char buffer[64];
  // std::to_chars writes only the characters needed and returns where it stopped, so the string
  // ends at result.ptr; 476.425 gives "476.42500".
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, DataTable::AsFloat(value), std::chars_format::fixed, 5);
  return std::string(buffer, result.ptr);
}

}  // namespace editors
