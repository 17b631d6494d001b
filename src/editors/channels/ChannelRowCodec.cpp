/*
 * Converts between analog or group channel records and the fields of the channel table's current
 * row. The Fill methods put a browsing row into edit state, write every column from the record,
 * then post. The Take methods write the row back over an existing record bit by bit. The Read
 * methods reset the record first, so bits without a column get their reset values. The bit columns
 * come from kAnalogRowBits and kGroupRowBits, each entry naming a field, a record byte and a bit.
 */
#include "editors/channels/ChannelRowCodec.h"

#include <algorithm>
#include <cmath>

#include "editors/channels/RecordBits.h"
#include "editors/channels/ZonesChannelsRows.h"
#include "image/ChannelUtils.h"

namespace editors {

namespace {

// Picks the analog record byte that a bit-table entry refers to; any other byte reads as 0, so
// such a bit shows unchecked.
uint8_t RecordBits(const image::ch_analog_struct& c, RecordByte b) {
  switch (b) {
    case RecordByte::Flags:
      return c.flags;
    case RecordByte::OptionsA:
      return c.optionsA;
    case RecordByte::OptionsB:
      return c.optionsB;
    default:
      return 0;
  }
}

}  // namespace

void ChannelRowCodec::FillAnalogRow(const image::ch_analog_struct& c) {
  DataTable& t = rows_;
  // Only a browsing row is switched to edit; a row already being inserted or edited stays in that
  // state and is posted as it is.
  if (t.GetState() == DataTable::State::Browse) t.Edit();
  t.SetInt("Type", image::ChTypeAnalog);
  // The row's Zone is one-based: record zone 0 shows as 1.
  t.SetInt("Zone", c.zone + 1);
  t.SetString("Name", c.name);
  // Hertz to megahertz: 476425000 becomes 476.425.
  t.SetFloat("TxFreq", c.txFrequency / 1000000.0);
  t.SetFloat("RxFreq", c.rxFrequency / 1000000.0);
  t.SetInt("TxSubtone", c.txSubtone);
  t.SetInt("RxSubtone", c.rxSubtone);
  for (const RowBit& b : kAnalogRowBits) t.SetBool(b.field, Bit(RecordBits(c, b.byte), b.bit));
  t.SetInt("TxPower", (c.optionsA & kTxPowerMask) >> kTxPowerShift);
  t.Post();
}

void ChannelRowCodec::FillGroupRow(const image::ch_group_struct& g) {
  DataTable& t = rows_;
  if (t.GetState() == DataTable::State::Browse) t.Edit();
  t.SetInt("Type", image::ChTypeGroup);
  t.SetInt("Zone", g.zone + 1);
  t.SetString("Name", g.name);
  for (const RowBit& b : kGroupRowBits)
    t.SetBool(b.field, Bit(b.byte == RecordByte::GroupOptions ? g.options : g.flags, b.bit));
  t.SetInt("ScanType", GroupScanTypeOf(g.options));
  int count = 0;
  for (int k = 0; k < image::kGroupMemberCount; ++k) {
    const uint16_t m = g.members[static_cast<size_t>(k)];
    // Member slots are shown one-based, with 0 for an empty slot. ChCount counts the used slots
    // wherever they sit among the members.
    t.SetInt(MemberFieldName(k), m == image::kNoChannel ? 0 : m + 1);
    if (m != image::kNoChannel) ++count;
  }
  t.SetInt("ChCount", count);
  t.Post();
}

void ChannelRowCodec::ReadAnalogRow(image::ch_analog_struct& c) const {
  image::ResetAnalogChannel(c);
  TakeAnalogRow(c);
}

void ChannelRowCodec::TakeAnalogRow(image::ch_analog_struct& c) const {
  const DataTable& t = rows_;
  c.zone = static_cast<uint16_t>(t.GetInt("Zone") - 1);
  c.name = t.GetString("Name");
  for (const RowBit& b : kAnalogRowBits) {
    const bool on = t.GetBool(b.field);
    if (b.byte == RecordByte::Flags)
      SetBit(c.flags, b.bit, on);
    else if (b.byte == RecordByte::OptionsA)
      SetBit(c.optionsA, b.bit, on);
    else
      SetBit(c.optionsB, b.bit, on);
  }
  // The old power bits are cleared first. The shifted index is masked, so a TxPower out of range
  // cannot set bits outside the power field.
  c.optionsA =
      static_cast<uint8_t>((c.optionsA & ~kTxPowerMask) | ((t.GetInt("TxPower") << kTxPowerShift) & kTxPowerMask));
  // Rounded to the nearest hertz: truncating the product of a binary
  // fraction such as 476.425 by a million gives 476424999 and would move
  // the stored frequency down by one 50 Hz unit on every store.
  auto hz = [](double mhz) {
    // Negative values clamp to 0, and results above the 32-bit range clamp to 4294967295.
    const double v = std::llround(std::max(0.0, mhz) * 1000000.0);
    return static_cast<uint32_t>(std::min(v, 4294967295.0));
  };
  c.txFrequency = hz(t.GetFloat("TxFreq"));
  c.rxFrequency = hz(t.GetFloat("RxFreq"));
  c.txSubtone = static_cast<int>(t.GetInt("TxSubtone"));
  c.rxSubtone = static_cast<int>(t.GetInt("RxSubtone"));
}

void ChannelRowCodec::ReadGroupRow(image::ch_group_struct& g) const {
  image::ResetGroupChannel(g);
  TakeGroupRow(g);
}

void ChannelRowCodec::TakeGroupRow(image::ch_group_struct& g) const {
  const DataTable& t = rows_;
  g.zone = static_cast<uint16_t>(t.GetInt("Zone") - 1);
  g.name = t.GetString("Name");
  for (const RowBit& b : kGroupRowBits) {
    if (b.byte == RecordByte::GroupOptions)
      SetBit(g.options, b.bit, t.GetBool(b.field));
    else
      SetBit(g.flags, b.bit, t.GetBool(b.field));
  }
  SetGroupScanType(g.options, static_cast<int>(t.GetInt("ScanType")));
  for (int k = 0; k < image::kGroupMemberCount; ++k) {
    const int64_t mac = t.GetInt(MemberFieldName(k));
    // The inverse of the fill: 0 becomes kNoChannel, and channel n becomes record index n - 1.
    g.members[static_cast<size_t>(k)] = mac == 0 ? image::kNoChannel : static_cast<uint16_t>(mac - 1);
  }
}

}  // namespace editors
